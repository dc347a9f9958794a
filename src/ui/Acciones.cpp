/*
 * Builds every action of the main window from compile-time tables: Commands has one row per
 * TCommand, MenuTree lays out the menus in display order, and ToolBarCommands lists the tool bar.
 * The constructor first makes all command actions and the model actions with MakeAction, then puts
 * models and volumes in exclusive groups. It then walks MenuTree to create submenus and place
 * actions, and finally fills the Model and Volume submenus and the tool bar. Actions are stored
 * and looked up by command value, so the row order must match TCommand, which the static_asserts
 * check.
 */
#include "ui/Acciones.h"

#include <QActionGroup>

#include "ULA/Models.h"
#include "ui/Artwork.h"

namespace {

// How a command starts. Later: its work belongs to a part of the program not built yet, so it
// stays disabled until then; Floppy: enabled while the machine has a floppy controller.
enum class TStart { Enabled, Disabled, Checked, Hidden, Later, Floppy };

// One command's starting setup; the constructor turns each row into one QAction.
struct TCommandRow {
    TCommand id;
    const char* name; // the action's object name
    const char* caption;
    // A QKeySequence text such as "F2"; an empty string gives no shortcut.
    const char* key;
    TStart start;
    // Stored as int so that NoArt (-1) fits beside the TArtwork values.
    int artwork;         // a TArtwork, or -1
    // nullptr for the size and recent-file commands, which CommandMenuKey then returns.
    const char* menuKey; // its text in the language files' MENUS section, or nullptr
};

constexpr int NoArt = -1;
constexpr int Art(TArtwork a) { return static_cast<int>(a); }

// One row per command, in the order of TCommand.
constexpr TCommandRow Commands[] = {
    {TCommand::SnapshotLoad, "Ar_Sn_Cargar", "Cargar", "", TStart::Enabled, Art(TArtwork::Snapshot),
     "Snapshot 1"},
    {TCommand::SnapshotSave, "Ar_Sn_Grabar", "Grabar", "F2", TStart::Enabled, Art(TArtwork::Snapshot),
     "Snapshot 2"},
    {TCommand::TapeInsert, "Ar_Ci_Introducir", "Introducir", "", TStart::Enabled, Art(TArtwork::Tape),
     "Cinta 1"},
    {TCommand::TapeEject, "Ar_Ci_Extraer", "Extraer", "", TStart::Disabled, NoArt, "Cinta 2"},
    {TCommand::TapePlay, "Ar_Ci_Reproducir", "Reproducir", "", TStart::Disabled, Art(TArtwork::Play),
     "Cinta 3"},
    {TCommand::TapeStop, "Ar_Ci_Detener", "Detener", "", TStart::Disabled, Art(TArtwork::Halt), "Cinta 4"},
    {TCommand::TapeBrowse, "Ar_Ci_Navegar", "Navegar", "", TStart::Disabled, Art(TArtwork::Browse),
     "Cinta 5"},
    {TCommand::DiskInsert, "Ar_Di_Introducir", "Introducir", "", TStart::Floppy, Art(TArtwork::Disk),
     "Disco 1"},
    {TCommand::DiskEject, "Ar_Di_Extraer", "Extraer", "", TStart::Disabled, NoArt, "Disco 2"},
    {TCommand::DiskSave, "Ar_Di_Grabar", "Grabar", "", TStart::Disabled, NoArt, "Disco 3"},
    {TCommand::DiskCreate, "Ar_Di_Crear", "Crear...", "", TStart::Floppy, NoArt, "Disco 4"},
    {TCommand::DiskProtected, "Ar_Di_Protegido", "Protegido", "", TStart::Checked, NoArt, "Disco 5"},
    {TCommand::ScreenBmp, "Ar_Pa_Bmp", "Grabar bmp", "", TStart::Enabled, NoArt, "Pantalla 1"},
    {TCommand::ScreenScr, "Ar_Pa_Scr", "Grabar scr", "", TStart::Enabled, NoArt, "Pantalla 2"},
    {TCommand::RecordCompetition, "Ar_Ac_Gr_Competicion", "Competición", "", TStart::Disabled, NoArt,
     "Acciones 5"},
    {TCommand::RecordTutorial, "Ar_Ac_Gr_Tutorial", "Tutorial", "", TStart::Enabled, Art(TArtwork::RZXRecord),
     "Acciones 6"},
    {TCommand::ActionsStop, "Ar_Ac_Detener", "Detener", "", TStart::Disabled, NoArt, "Acciones 2"},
    {TCommand::ActionsPlay, "Ar_Ac_Reproducir", "Reproducir", "", TStart::Enabled, Art(TArtwork::RZXPlay),
     "Acciones 3"},
    {TCommand::ActionsComments, "Ar_Ac_Comentarios", "Comentarios", "", TStart::Disabled, NoArt,
     "Acciones 4"},
    {TCommand::OpenAll, "AbreTodo", "Abrir todo", "F3", TStart::Enabled, Art(TArtwork::OpenAll), "AbreTodo"},
    {TCommand::Quit, "Ar_Salir", "Salir", "F10", TStart::Enabled, NoArt, "Salir"},
    {TCommand::Volume10, "V10", "10 %", "", TStart::Enabled, NoArt, "Volumen 1"},
    {TCommand::Volume25, "V25", "25 %", "", TStart::Enabled, NoArt, "Volumen 2"},
    {TCommand::Volume33, "V33", "33 %", "", TStart::Enabled, NoArt, "Volumen 3"},
    {TCommand::Volume50, "V50", "50 %", "", TStart::Enabled, NoArt, "Volumen 4"},
    {TCommand::Volume66, "V66", "66 %", "", TStart::Enabled, NoArt, "Volumen 5"},
    {TCommand::Volume75, "V75", "75 %", "", TStart::Enabled, NoArt, "Volumen 6"},
    {TCommand::Volume100, "V100", "100 %", "", TStart::Checked, NoArt, "Volumen 7"},
    {TCommand::Language, "Em_Idioma", "Idioma", "", TStart::Enabled, NoArt, "Idioma"},
    {TCommand::Options, "Em_Opciones", "Opciones", "F5", TStart::Enabled, NoArt, "Opciones"},
    {TCommand::Debug, "Em_Debug", "Debug", "", TStart::Enabled, NoArt, "Debug"},
    {TCommand::Nmi, "Em_NMI", "N.M.I.", "", TStart::Enabled, NoArt, "NMI"},
    {TCommand::Reset, "Em_Reset", "Reset", "", TStart::Enabled, NoArt, "Reset"},
    {TCommand::Help, "Ay_Ayuda", "Ayuda", "", TStart::Enabled, NoArt, "AAyuda"},
    {TCommand::Keyboard, "Ay_Teclado", "Teclado", "F1", TStart::Enabled, NoArt, "Teclado"},
    {TCommand::Credits, "Ay_Creditos", "Créditos", "", TStart::Enabled, NoArt, "Creditos"},
    {TCommand::StartStop, "Arrancar", "Arrancar/Parar", "F6", TStart::Enabled, Art(TArtwork::Start), "Play"},
    {TCommand::WindowScreen, "PantallaVentana", "Ventana/Pantalla", "F4", TStart::Enabled,
     Art(TArtwork::Display), "Ventana-Pantalla"},
    {TCommand::Size1x, "Ta_1x", "1x", "", TStart::Enabled, NoArt, nullptr},
    {TCommand::Size2x, "Ta_2x", "2x", "", TStart::Enabled, NoArt, nullptr},
    {TCommand::Size3x, "Ta_3x", "3x", "", TStart::Enabled, NoArt, nullptr},
    {TCommand::Size4x, "Ta_4x", "4x", "", TStart::Enabled, NoArt, nullptr},
    {TCommand::Recent1, "Action1", "", "", TStart::Hidden, NoArt, nullptr},
    {TCommand::Recent2, "Action2", "", "", TStart::Hidden, NoArt, nullptr},
    {TCommand::Recent3, "Action3", "", "", TStart::Hidden, NoArt, nullptr},
    {TCommand::Recent4, "Action4", "", "", TStart::Hidden, NoArt, nullptr},
    {TCommand::Recent5, "Action5", "", "", TStart::Hidden, NoArt, nullptr},
    {TCommand::Recent6, "Action6", "", "", TStart::Hidden, NoArt, nullptr},
    {TCommand::Recent7, "Action7", "", "", TStart::Hidden, NoArt, nullptr},
    {TCommand::Recent8, "Action8", "", "", TStart::Hidden, NoArt, nullptr},
    {TCommand::Recent9, "Action9", "", "", TStart::Hidden, NoArt, nullptr},
    {TCommand::Recent10, "Action10", "", "", TStart::Hidden, NoArt, nullptr},
};
// Together with the next check, this lets Commands[c] be read as command c: a new command needs
// its row at the same position as its TCommand value.
static_assert(std::size(Commands) == CommandCount);
static_assert([] {
    for (int c = 0; c < CommandCount; ++c)
        if (static_cast<int>(Commands[c].id) != c) return false;
    return true;
}());

// The menu tree in display order: a submenu (with its caption) or an action, in a parent menu
// (TSubmenu::None is the menu bar).
struct TMenuEntry {
    // The menu this entry goes into; it must have been made by an earlier row of MenuTree, since
    // the walk creates submenus in order.
    TSubmenu parent;
    TSubmenu submenu;    // None for an action
    const char* caption; // the submenu's
    TCommand command;    // the action
};
// The command field is only filler: the constructor reads it only for rows whose submenu is None.
constexpr TMenuEntry Menu(TSubmenu parent, TSubmenu submenu, const char* caption) {
    return {parent, submenu, caption, TCommand::SnapshotLoad};
}
constexpr TMenuEntry Item(TSubmenu parent, TCommand command) {
    return {parent, TSubmenu::None, nullptr, command};
}

// A submenu's row has to precede every row naming it as parent. Model and Volume have no rows of
// their own here, because the constructor fills them after the walk.
constexpr TMenuEntry MenuTree[] = {
    Menu(TSubmenu::None, TSubmenu::File, "&Archivo"),
    Menu(TSubmenu::File, TSubmenu::Snapshot, "&Snapshot"),
    Item(TSubmenu::Snapshot, TCommand::SnapshotLoad),
    Item(TSubmenu::Snapshot, TCommand::SnapshotSave),
    Menu(TSubmenu::File, TSubmenu::Tape, "&Cinta"),
    Item(TSubmenu::Tape, TCommand::TapeInsert),
    Item(TSubmenu::Tape, TCommand::TapeEject),
    Item(TSubmenu::Tape, TCommand::TapePlay),
    Item(TSubmenu::Tape, TCommand::TapeStop),
    Item(TSubmenu::Tape, TCommand::TapeBrowse),
    Menu(TSubmenu::File, TSubmenu::Disk, "&Disco"),
    Item(TSubmenu::Disk, TCommand::DiskInsert),
    Item(TSubmenu::Disk, TCommand::DiskEject),
    Item(TSubmenu::Disk, TCommand::DiskSave),
    Item(TSubmenu::Disk, TCommand::DiskCreate),
    Item(TSubmenu::Disk, TCommand::DiskProtected),
    Menu(TSubmenu::File, TSubmenu::Screen, "&Pantalla"),
    Item(TSubmenu::Screen, TCommand::ScreenBmp),
    Item(TSubmenu::Screen, TCommand::ScreenScr),
    Menu(TSubmenu::File, TSubmenu::Actions, "&Acciones"),
    Menu(TSubmenu::Actions, TSubmenu::Record, "&Grabar"),
    Item(TSubmenu::Record, TCommand::RecordCompetition),
    Item(TSubmenu::Record, TCommand::RecordTutorial),
    Item(TSubmenu::Actions, TCommand::ActionsStop),
    Item(TSubmenu::Actions, TCommand::ActionsPlay),
    Item(TSubmenu::Actions, TCommand::ActionsComments),
    Item(TSubmenu::File, TCommand::OpenAll),
    Menu(TSubmenu::File, TSubmenu::Recent, "&Recientes"),
    Item(TSubmenu::Recent, TCommand::Recent1),
    Item(TSubmenu::Recent, TCommand::Recent2),
    Item(TSubmenu::Recent, TCommand::Recent3),
    Item(TSubmenu::Recent, TCommand::Recent4),
    Item(TSubmenu::Recent, TCommand::Recent5),
    Item(TSubmenu::Recent, TCommand::Recent6),
    Item(TSubmenu::Recent, TCommand::Recent7),
    Item(TSubmenu::Recent, TCommand::Recent8),
    Item(TSubmenu::Recent, TCommand::Recent9),
    Item(TSubmenu::Recent, TCommand::Recent10),
    Item(TSubmenu::File, TCommand::Quit),
    Menu(TSubmenu::None, TSubmenu::Emulation, "&Emulación"),
    Item(TSubmenu::Emulation, TCommand::StartStop),
    Menu(TSubmenu::Emulation, TSubmenu::Model, "&Modelo"),
    Menu(TSubmenu::Emulation, TSubmenu::Volume, "&Volumen"),
    Menu(TSubmenu::Emulation, TSubmenu::Size, "&Tamaño"),
    Item(TSubmenu::Size, TCommand::Size1x),
    Item(TSubmenu::Size, TCommand::Size2x),
    Item(TSubmenu::Size, TCommand::Size3x),
    Item(TSubmenu::Size, TCommand::Size4x),
    Item(TSubmenu::Emulation, TCommand::Language),
    Item(TSubmenu::Emulation, TCommand::Options),
    Item(TSubmenu::Emulation, TCommand::Debug),
    Item(TSubmenu::Emulation, TCommand::Nmi),
    Item(TSubmenu::Emulation, TCommand::Reset),
    Menu(TSubmenu::None, TSubmenu::Help, "A&yuda"),
    Item(TSubmenu::Help, TCommand::Help),
    Item(TSubmenu::Help, TCommand::Keyboard),
    Item(TSubmenu::Help, TCommand::Credits),
};

// Placed on the tool bar in this order.
constexpr TCommand ToolBarCommands[] = {TCommand::StartStop, TCommand::OpenAll,  TCommand::WindowScreen,
                                        TCommand::TapePlay,  TCommand::TapeStop, TCommand::TapeBrowse};

// Object names "M1", "M2", ... for models 0, 1, ...
QString ModelName(int m) { return QStringLiteral("M%1").arg(m + 1); }

// One action, owned by the window so that its shortcut works with the bars hidden.
QAction* MakeAction(QWidget* owner, const QString& name, const char* caption, const char* key, TStart how,
                    int artwork) {
    // Captions are UTF-8 because some carry accents, such as "Competición".
    auto* action = new QAction(QString::fromUtf8(caption), owner);
    action->setObjectName(name);
    action->setStatusTip(action->text());
    if (*key) action->setShortcut(QKeySequence(QString::fromLatin1(key)));
    if (artwork != NoArt) action->setIcon(ArtworkIcon(static_cast<TArtwork>(artwork)));
    // Only Enabled and Checked start enabled; Disabled, Later, Floppy and Hidden all start
    // disabled, and Hidden is also invisible.
    action->setEnabled(how == TStart::Enabled || how == TStart::Checked);
    action->setVisible(how != TStart::Hidden);
    if (how == TStart::Checked) {
        action->setCheckable(true);
        action->setChecked(true);
    }
    // Parented to owner and added to it, so the action lives and its shortcut works as long as the
    // window does.
    owner->addAction(action);
    return action;
}

} // namespace

TAcciones::TAcciones(QWidget* owner, QMenuBar* menuBar, QToolBar* toolBar) {
    // Each action is stored at its command's value, which the Commands order guarantees.
    for (const TCommandRow& c : Commands)
        commands_[static_cast<size_t>(c.id)] =
            MakeAction(owner, QString::fromLatin1(c.name), c.caption, c.key, c.start, c.artwork);

    // The model commands are the rows of the model table; the default model starts checked.
    auto* models = new QActionGroup(owner);
    for (int m = 0; m < ModelCount; ++m) {
        const TStart start = m == Model48K ? TStart::Checked : TStart::Enabled;
        models_[static_cast<size_t>(m)] =
            MakeAction(owner, ModelName(m), Models[m].Caption, "", start, NoArt);
        ModelAction(m)->setCheckable(true);
        models->addAction(ModelAction(m));
    }
    auto* volumes = new QActionGroup(owner);
    // The volume actions were already made from Commands; grouping them makes them exclusive, with
    // Volume100 starting checked.
    for (int v = 0; v < VolumeCommandCount; ++v) {
        VolumeAction(v)->setCheckable(true);
        volumes->addAction(VolumeAction(v));
    }

    for (const TMenuEntry& e : MenuTree) {
        if (e.submenu != TSubmenu::None) {
            // Top-level menus go on the menu bar and are also listed in topMenus_; the others go
            // into their parent's menu.
            QMenu* menu = e.parent == TSubmenu::None
                              ? menuBar->addMenu(QString::fromUtf8(e.caption))
                              : Submenu(e.parent)->addMenu(QString::fromUtf8(e.caption));
            submenus_[static_cast<size_t>(e.submenu)] = menu;
            if (e.parent == TSubmenu::None) topMenus_.append(menu);
        } else {
            // An action row adds the already made action for its command to its parent's menu.
            Submenu(e.parent)->addAction((*this)[e.command]);
        }
    }
    // Model actions come from the model table rather than TCommand, so they are added here, after
    // the walk has made the Model submenu.
    for (int m = 0; m < ModelCount; ++m) Submenu(TSubmenu::Model)->addAction(ModelAction(m));
    for (int v = 0; v < VolumeCommandCount; ++v) Submenu(TSubmenu::Volume)->addAction(VolumeAction(v));

    for (TCommand c : ToolBarCommands) toolBar->addAction((*this)[c]);
}

QAction* TAcciones::VolumeAction(int v) const {
    // Counts from Volume10, so the volume commands must stay contiguous in TCommand, as Volume10
    // to Volume100 are now.
    return (*this)[static_cast<TCommand>(static_cast<int>(TCommand::Volume10) + v)];
}
QAction* TAcciones::RecentAction(int i) const {
    // Recent1 to Recent10 must likewise stay contiguous, with index 0 for Recent1.
    return (*this)[static_cast<TCommand>(static_cast<int>(TCommand::Recent1) + i)];
}

// Indexes Commands by command value, which the static_asserts make valid for every command below
// CommandCount.
const char* CommandMenuKey(TCommand command) { return Commands[static_cast<size_t>(command)].menuKey; }
