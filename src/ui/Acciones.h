// The command set of the main window: every action with its caption, shortcut, picture and
// starting state, the menus they sit in (each submenu known by its TSubmenu) and the quick-access
// tool bar. Built from one table; the window reaches each command by its TCommand.
#pragma once

#include <array>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QString>
#include <QToolBar>

#include "ULA/Models.h"

// The submenus of the menu bar; None stands for the menu bar itself.
enum class TSubmenu {
    None,
    File,
    Snapshot,
    Tape,
    Disk,
    Screen,
    Actions,
    Record,
    Recent,
    Emulation,
    Model,
    Volume,
    Size,
    Help
};

// Every command of the window with a row in the command table, in the table's order; the
// volume and recent-file commands are consecutive.
enum class TCommand : uint8_t {
    SnapshotLoad,
    SnapshotSave,
    TapeInsert,
    TapeEject,
    TapePlay,
    TapeStop,
    TapeBrowse,
    DiskInsert,
    DiskEject,
    DiskSave,
    DiskCreate,
    DiskProtected,
    ScreenBmp,
    ScreenScr,
    RecordCompetition,
    RecordTutorial,
    ActionsStop,
    ActionsPlay,
    ActionsComments,
    OpenAll,
    Quit,
    Volume10,
    Volume25,
    Volume33,
    Volume50,
    Volume66,
    Volume75,
    Volume100,
    Language,
    Options,
    Debug,
    Nmi,
    Reset,
    Help,
    Keyboard,
    Credits,
    StartStop,
    WindowScreen,
    Size1x, // the window's sizes, consecutive
    Size2x,
    Size3x,
    Size4x,
    Recent1,
    Recent2,
    Recent3,
    Recent4,
    Recent5,
    Recent6,
    Recent7,
    Recent8,
    Recent9,
    Recent10,
};
constexpr int CommandCount = static_cast<int>(TCommand::Recent10) + 1;
constexpr int VolumeCommandCount = 7;
constexpr int RecentCommandCount = 10;

// The key of the language files' MENUS section that names a command; nullptr for the recent
// files, whose captions are their names.
const char* CommandMenuKey(TCommand command);

class TAcciones {
public:
    // Builds every action (owned by `owner`, so their shortcuts work with the bars hidden), the
    // menus into `menuBar` and the tool bar's buttons into `toolBar`.
    TAcciones(QWidget* owner, QMenuBar* menuBar, QToolBar* toolBar);

    QAction* operator[](TCommand command) const { return commands_[static_cast<size_t>(command)]; }
    QMenu* Submenu(TSubmenu submenu) const { return submenus_[static_cast<size_t>(submenu)]; }
    // The top-level menus, whose opening and closing pause the emulation.
    const QList<QMenu*>& TopMenus() const { return topMenus_; }
    // Model command m (0 to ModelCount - 1), volume command v (0 to 6), recent file i (0 to 9).
    QAction* ModelAction(int m) const { return models_[static_cast<size_t>(m)]; }
    QAction* VolumeAction(int v) const;
    QAction* RecentAction(int i) const;

private:
    std::array<QAction*, CommandCount> commands_{};
    std::array<QAction*, ModelCount> models_{};
    std::array<QMenu*, static_cast<size_t>(TSubmenu::Help) + 1> submenus_{}; // None: no menu
    QList<QMenu*> topMenus_;
};
