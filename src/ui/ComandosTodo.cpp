// "Abrir todo", the recent files and the command line: a file goes to the command of its kind
// (AbreTodo.h) through PendingFile, so that command opens it without asking.
#include <QAction>
#include <QFileInfo>

#include "ULA/MachineState.h"
#include "ui/AbreTodo.h"
#include "ui/Ajustes.h"
#include "ui/FileDialogs.h"
#include "ui/Fondo.h"

namespace {

constexpr TFileDialogKind AbreTodoKind{"Abre Todo", "", ""};

} // namespace

static_assert(TRecientes::Max == RecentCommandCount);

void TFondo::ConnectOpenCommands() {
    const TAcciones& a = *acciones_;
    connect(a[TCommand::OpenAll], &QAction::triggered, this, &TFondo::AbreTodo);
    for (int i = 0; i < TRecientes::Max; ++i)
        connect(a.RecentAction(i), &QAction::triggered, this, [this, i] { OpenRecent(i); });
}

void TFondo::AbreTodo() {
    Pause();
    if (PendingFile.isEmpty()) {
        PendingFile = AskOpenFile(this, AbreTodoKind, TCarpeta(Ajustes.Todos));
        if (PendingFile.isEmpty()) return;
    }
    const TOpenKind kind = OpenKindOf(PendingFile);
    switch (kind) {
    case TOpenKind::Snapshot: LoadSnapshotCommand(); break;
    case TOpenKind::Tape: InsertTapeCommand(); break;
    case TOpenKind::Plus3Disk:
    case TOpenKind::BetaDisk:
        if (const int model = ModelForDisk(kind, ModelIndex); model >= 0) SelectModelCommand(model);
        (*acciones_)[TCommand::DiskInsert]->trigger();
        break;
    case TOpenKind::None: break;
    }
    PendingFile.clear();
}

void TFondo::OpenRecent(int i) {
    if (i >= recientes_.Names().size()) return;
    PendingFile = recientes_.Names()[i];
    AbreTodo();
}

void TFondo::AddRecentFile(const QString& name) {
    recientes_.Add(name);
    RecentChanged();
    medium_ = QFileInfo(name).fileName();
    UpdateTitle();
}

void TFondo::SetRecentFiles(const QStringList& names) {
    recientes_ = TRecientes();
    for (auto name = names.rbegin(); name != names.rend(); ++name) recientes_.Add(*name);
    RecentChanged();
}

void TFondo::RecentChanged() {
    for (int i = 0; i < TRecientes::Max; ++i) {
        QAction* action = acciones_->RecentAction(i);
        const bool filled = i < recientes_.Names().size();
        action->setVisible(filled);
        action->setEnabled(filled);
        action->setText(recientes_.Caption(i));
        action->setStatusTip(recientes_.Names().value(i));
        action->setIcon(filled ? ArtworkIcon(RecentArtwork(recientes_.Names()[i])) : QIcon());
    }
}
