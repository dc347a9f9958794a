#include "ui/Acciones.h"

#include <QActionGroup>

#include "ULA/Models.h"
#include "ui/Artwork.h"

namespace {

// How a command starts. Later: its work belongs to a part of the program not built yet, so it
// stays disabled until then; Floppy: enabled while the machine has a floppy controller.
enum class TStart { Enabled, Disabled, Checked, Hidden, Later, Floppy };

struct TCommand {
    const char* name;
    const char* caption;
    const char* key;
    TStart start;
    int artwork; // a TArtwork, or -1
};

constexpr int NoArt = -1;
constexpr int Art(TArtwork a) { return static_cast<int>(a); }

constexpr TCommand Commands[] = {
    {"Ar_Sn_Cargar", "Cargar", "", TStart::Enabled, Art(TArtwork::Snapshot)},
    {"Ar_Sn_Grabar", "Grabar", "F2", TStart::Enabled, Art(TArtwork::Snapshot)},
    {"Ar_Ci_Introducir", "Introducir", "", TStart::Enabled, Art(TArtwork::Tape)},
    {"Ar_Ci_Extraer", "Extraer", "", TStart::Disabled, NoArt},
    {"Ar_Ci_Reproducir", "Reproducir", "", TStart::Disabled, Art(TArtwork::Play)},
    {"Ar_Ci_Detener", "Detener", "", TStart::Disabled, Art(TArtwork::Halt)},
    {"Ar_Ci_Navegar", "Navegar", "", TStart::Disabled, Art(TArtwork::Browse)},
    {"Ar_Di_Introducir", "Introducir", "", TStart::Floppy, Art(TArtwork::Disk)},
    {"Ar_Di_Extraer", "Extraer", "", TStart::Disabled, NoArt},
    {"Ar_Di_Grabar", "Grabar", "", TStart::Disabled, NoArt},
    {"Ar_Di_Crear", "Crear...", "", TStart::Floppy, NoArt},
    {"Ar_Di_Protegido", "Protegido", "", TStart::Checked, NoArt},
    {"Ar_Pa_Bmp", "Grabar bmp", "", TStart::Enabled, NoArt},
    {"Ar_Pa_Scr", "Grabar scr", "", TStart::Enabled, NoArt},
    {"Ar_Ac_Gr_Competicion", "Competición", "", TStart::Disabled, NoArt},
    {"Ar_Ac_Gr_Tutorial", "Tutorial", "", TStart::Enabled, Art(TArtwork::RZXRecord)},
    {"Ar_Ac_Detener", "Detener", "", TStart::Disabled, NoArt},
    {"Ar_Ac_Reproducir", "Reproducir", "", TStart::Enabled, Art(TArtwork::RZXPlay)},
    {"Ar_Ac_Comentarios", "Comentarios", "", TStart::Disabled, NoArt},
    {"AbreTodo", "Abrir todo", "F3", TStart::Enabled, Art(TArtwork::OpenAll)},
    {"Ar_Salir", "Salir", "F10", TStart::Enabled, NoArt},
    {"V10", "10 %", "", TStart::Enabled, NoArt},
    {"V25", "25 %", "", TStart::Enabled, NoArt},
    {"V33", "33 %", "", TStart::Enabled, NoArt},
    {"V50", "50 %", "", TStart::Enabled, NoArt},
    {"V66", "66 %", "", TStart::Enabled, NoArt},
    {"V75", "75 %", "", TStart::Enabled, NoArt},
    {"V100", "100 %", "", TStart::Checked, NoArt},
    {"Em_Idioma", "Idioma", "", TStart::Enabled, NoArt},
    {"Em_Opciones", "Opciones", "F5", TStart::Enabled, NoArt},
    {"Em_Debug", "Debug", "", TStart::Enabled, NoArt},
    {"Em_NMI", "N.M.I.", "", TStart::Enabled, NoArt},
    {"Em_Reset", "Reset", "", TStart::Enabled, NoArt},
    {"Ay_Ayuda", "Ayuda", "", TStart::Disabled, NoArt},
    {"Ay_Teclado", "Teclado", "F1", TStart::Enabled, NoArt},
    {"Ay_Creditos", "Créditos", "", TStart::Enabled, NoArt},
    {"Arrancar", "Arrancar/Parar", "F6", TStart::Enabled, Art(TArtwork::Start)},
    {"PantallaVentana", "Ventana/Pantalla", "F4", TStart::Enabled, Art(TArtwork::Display)},
    {"Action1", "", "", TStart::Hidden, NoArt},
    {"Action2", "", "", TStart::Hidden, NoArt},
    {"Action3", "", "", TStart::Hidden, NoArt},
    {"Action4", "", "", TStart::Hidden, NoArt},
    {"Action5", "", "", TStart::Hidden, NoArt},
    {"Action6", "", "", TStart::Hidden, NoArt},
    {"Action7", "", "", TStart::Hidden, NoArt},
    {"Action8", "", "", TStart::Hidden, NoArt},
    {"Action9", "", "", TStart::Hidden, NoArt},
    {"Action10", "", "", TStart::Hidden, NoArt},
};

// The menu tree in display order: a submenu (number, caption) or an action, in a parent menu
// (0 is the menu bar).
struct TMenuEntry {
    int parent;
    int submenu;      // 0 for an action
    const char* text; // the submenu's caption or the action's name
};

constexpr TMenuEntry MenuTree[] = {
    {0, -12, "&Archivo"},
    {-12, -7, "&Snapshot"},
    {-7, 0, "Ar_Sn_Cargar"},
    {-7, 0, "Ar_Sn_Grabar"},
    {-12, -8, "&Cinta"},
    {-8, 0, "Ar_Ci_Introducir"},
    {-8, 0, "Ar_Ci_Extraer"},
    {-8, 0, "Ar_Ci_Reproducir"},
    {-8, 0, "Ar_Ci_Detener"},
    {-8, 0, "Ar_Ci_Navegar"},
    {-12, -9, "&Disco"},
    {-9, 0, "Ar_Di_Introducir"},
    {-9, 0, "Ar_Di_Extraer"},
    {-9, 0, "Ar_Di_Grabar"},
    {-9, 0, "Ar_Di_Crear"},
    {-9, 0, "Ar_Di_Protegido"},
    {-12, -15, "&Pantalla"},
    {-15, 0, "Ar_Pa_Bmp"},
    {-15, 0, "Ar_Pa_Scr"},
    {-12, -10, "&Acciones"},
    {-10, -11, "&Grabar"},
    {-11, 0, "Ar_Ac_Gr_Competicion"},
    {-11, 0, "Ar_Ac_Gr_Tutorial"},
    {-10, 0, "Ar_Ac_Detener"},
    {-10, 0, "Ar_Ac_Reproducir"},
    {-10, 0, "Ar_Ac_Comentarios"},
    {-12, 0, "AbreTodo"},
    {-12, -4, "&Recientes"},
    {-4, 0, "Action1"},
    {-4, 0, "Action2"},
    {-4, 0, "Action3"},
    {-4, 0, "Action4"},
    {-4, 0, "Action5"},
    {-4, 0, "Action6"},
    {-4, 0, "Action7"},
    {-4, 0, "Action8"},
    {-4, 0, "Action9"},
    {-4, 0, "Action10"},
    {-12, 0, "Ar_Salir"},
    {0, -13, "&Emulación"},
    {-13, 0, "Arrancar"},
    {-13, -5, "&Modelo"},
    {-13, -6, "&Volumen"},
    {-13, 0, "Em_Idioma"},
    {-13, 0, "Em_Opciones"},
    {-13, 0, "Em_Debug"},
    {-13, 0, "Em_NMI"},
    {-13, 0, "Em_Reset"},
    {0, -14, "A&yuda"},
    {-14, 0, "Ay_Ayuda"},
    {-14, 0, "Ay_Teclado"},
    {-14, 0, "Ay_Creditos"},
};

constexpr const char* ToolBarCommands[] = {"Arrancar",         "AbreTodo",      "PantallaVentana",
                                           "Ar_Ci_Reproducir", "Ar_Ci_Detener", "Ar_Ci_Navegar"};

QString ModelName(int m) { return QStringLiteral("M%1").arg(m + 1); }
constexpr const char* VolumeNames[VolumeCommandCount] = {"V10", "V25", "V33", "V50", "V66", "V75", "V100"};

// One action, owned by the window so that its shortcut works with the bars hidden.
QAction* MakeAction(QWidget* owner, const QString& name, const char* caption, const char* key, TStart how,
                    int artwork) {
    auto* action = new QAction(QString::fromUtf8(caption), owner);
    action->setObjectName(name);
    action->setStatusTip(action->text());
    if (*key) action->setShortcut(QKeySequence(QString::fromLatin1(key)));
    if (artwork != NoArt) action->setIcon(ArtworkIcon(static_cast<TArtwork>(artwork)));
    action->setEnabled(how == TStart::Enabled || how == TStart::Checked);
    action->setVisible(how != TStart::Hidden);
    if (how == TStart::Checked) {
        action->setCheckable(true);
        action->setChecked(true);
    }
    owner->addAction(action);
    return action;
}

} // namespace

TAcciones::TAcciones(QWidget* owner, QMenuBar* menuBar, QToolBar* toolBar) {
    for (const TCommand& c : Commands)
        actions_.insert(QString::fromLatin1(c.name),
                        MakeAction(owner, QString::fromLatin1(c.name), c.caption, c.key, c.start, c.artwork));

    // The model commands are the rows of the model table; the default model starts checked.
    auto* models = new QActionGroup(owner);
    for (int m = 0; m < ModelCount; ++m) {
        const TStart start = m == Model48K ? TStart::Checked : TStart::Enabled;
        actions_.insert(ModelName(m), MakeAction(owner, ModelName(m), Models[m].Caption, "", start, NoArt));
        ModelAction(m)->setCheckable(true);
        models->addAction(ModelAction(m));
    }
    auto* volumes = new QActionGroup(owner);
    for (int v = 0; v < VolumeCommandCount; ++v) {
        VolumeAction(v)->setCheckable(true);
        volumes->addAction(VolumeAction(v));
    }

    for (const TMenuEntry& e : MenuTree) {
        if (e.submenu != 0) {
            QMenu* menu = e.parent == 0 ? menuBar->addMenu(QString::fromUtf8(e.text))
                                        : submenus_.value(e.parent)->addMenu(QString::fromUtf8(e.text));
            submenus_.insert(e.submenu, menu);
            if (e.parent == 0) topMenus_.append(menu);
        } else {
            submenus_.value(e.parent)->addAction((*this)[e.text]);
        }
    }
    for (int m = 0; m < ModelCount; ++m) Submenu(-5)->addAction(ModelAction(m));
    for (int v = 0; v < VolumeCommandCount; ++v) Submenu(-6)->addAction(VolumeAction(v));

    for (const char* name : ToolBarCommands) toolBar->addAction((*this)[name]);
}

QAction* TAcciones::operator[](const char* name) const { return actions_.value(QString::fromLatin1(name)); }
QAction* TAcciones::ModelAction(int m) const { return actions_.value(ModelName(m)); }
QAction* TAcciones::VolumeAction(int v) const { return actions_.value(QString::fromLatin1(VolumeNames[v])); }
