// The command set of the main window: every action with its caption, shortcut, picture and
// starting state, the menus they sit in (each submenu known by its number) and the quick-access
// tool bar. Built from one table; the window connects the handlers by action name.
#pragma once

#include <QAction>
#include <QHash>
#include <QMenu>
#include <QMenuBar>
#include <QString>
#include <QToolBar>

class TAcciones {
public:
    // Builds every action (owned by `owner`, so their shortcuts work with the bars hidden), the
    // menus into `menuBar` and the tool bar's buttons into `toolBar`.
    TAcciones(QWidget* owner, QMenuBar* menuBar, QToolBar* toolBar);

    QAction* operator[](const char* name) const;
    // A submenu by its number (-4 "&Recientes" to -15 "&Pantalla").
    QMenu* Submenu(int number) const { return submenus_.value(number); }
    // The top-level menus, whose opening and closing pause the emulation.
    const QList<QMenu*>& TopMenus() const { return topMenus_; }
    // Model command m (0 to ModelCount - 1) and volume command v (0 to 6).
    QAction* ModelAction(int m) const;
    QAction* VolumeAction(int v) const;

private:
    QHash<QString, QAction*> actions_;
    QHash<int, QMenu*> submenus_;
    QList<QMenu*> topMenus_;
};

constexpr int VolumeCommandCount = 7;
