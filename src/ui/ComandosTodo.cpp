// "Abrir todo", the recent files, the command line and drag and drop: a file goes to the command
// of its kind (AbreTodo.h) through PendingFile, so that command opens it without asking. A
// medium that opened starts the machine, and loads itself into one at its start-up.
#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>

#include "Acciones/AutoLoad.h"
#include "Discos/DiskCommands.h"
#include "ULA/EmulationThread.h"
#include "Comun_S_C/Host.h"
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
        // A damaged disk is refused before the model changes: the running program is kept.
        if (const std::string error = CheckDiskFile(PendingFile.toStdString()); !error.empty()) {
            ReportError(error.c_str(), {});
            break;
        }
        if (const int model = ModelForDisk(kind, ModelIndex); model >= 0) SelectModelCommand(model);
        (*acciones_)[TCommand::DiskInsert]->trigger();
        break;
    case TOpenKind::None: break;
    }
    PendingFile.clear();
}

void TFondo::MediumOpened(TLoadMedium medium) {
    if (AutoLoad(medium)) RedrawPicture();
    ResumePending = 1;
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

// A file dropped onto the window opens as "Abrir todo" opens it; only the first of several.
void TFondo::dragEnterEvent(QDragEnterEvent* e) {
    if (e->mimeData()->hasUrls() && e->mimeData()->urls().first().isLocalFile()) e->acceptProposedAction();
}

void TFondo::dropEvent(QDropEvent* e) {
    if (!e->mimeData()->hasUrls()) return;
    const QUrl url = e->mimeData()->urls().first();
    if (!url.isLocalFile()) return;
    e->acceptProposedAction();
    PendingFile = url.toLocalFile();
    AbreTodo();
}
