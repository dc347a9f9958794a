// The command set of the main window: every action with its caption, shortcut, picture and
// starting state, the menus they sit in (each submenu known by its TSubmenu) and the quick-access
// tool bar. Built from one table; the window connects the handlers by action name.
#pragma once

#include <array>

#include <QAction>
#include <QHash>
#include <QMenu>
#include <QMenuBar>
#include <QString>
#include <QToolBar>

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
    Help
};

class TAcciones {
public:
    // Builds every action (owned by `owner`, so their shortcuts work with the bars hidden), the
    // menus into `menuBar` and the tool bar's buttons into `toolBar`.
    TAcciones(QWidget* owner, QMenuBar* menuBar, QToolBar* toolBar);

    QAction* operator[](const char* name) const;
    QMenu* Submenu(TSubmenu submenu) const { return submenus_[static_cast<size_t>(submenu)]; }
    // The top-level menus, whose opening and closing pause the emulation.
    const QList<QMenu*>& TopMenus() const { return topMenus_; }
    // Model command m (0 to ModelCount - 1) and volume command v (0 to 6).
    QAction* ModelAction(int m) const;
    QAction* VolumeAction(int v) const;

private:
    QHash<QString, QAction*> actions_;
    std::array<QMenu*, static_cast<size_t>(TSubmenu::Help) + 1> submenus_{}; // None: no menu
    QList<QMenu*> topMenus_;
};

constexpr int VolumeCommandCount = 7;
