// "Abrir todo", the recent files, the command line and drag and drop: a file goes to the command
// of its kind (AbreTodo.h) through PendingFile, so that command opens it without asking. A
// medium that opened starts the machine, and loads itself into one at its start-up.
#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>

#include "Acciones/AutoLoad.h"
#include "Comun_S_C/Host.h"
#include "Discos/DiskCommands.h"
#include "Medios/Abrir.h"
#include "ULA/EmulationThread.h"
#include "ULA/MachineState.h"
#include "ui/AbreTodo.h"
#include "ui/Ajustes.h"
#include "ui/FileDialogs.h"
#include "ui/Fondo.h"

namespace {

constexpr TFileDialogKind AbreTodoKind{"Abre Todo", TMediaKind::Archive};

// The one local file a drag carries, or an empty name.
QString DraggedFile(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().size() != 1 || !data->urls().first().isLocalFile())
        return {};
    return data->urls().first().toLocalFile();
}

// Whether "Abrir todo" does something with a file: opens it, or says why an archive gives nothing.
bool Opens(const QString& file) {
    return OpenKindOf(file) != TOpenKind::None || IsArchive(file.toStdString());
}

} // namespace

static_assert(TRecientes::Max == RecentCommandCount);

void TFondo::ConnectOpenCommands() {
    setAcceptDrops(true);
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
    switch (OpenKindOf(PendingFile)) {
    case TOpenKind::Snapshot: LoadSnapshotCommand(); break;
    case TOpenKind::Tape: InsertTapeCommand(); break;
    case TOpenKind::Disk:
        // A damaged disk is refused before the model changes: the running program is kept.
        if (const std::string error = CheckDiskFile(PendingFile.toStdString()); !error.empty()) {
            ReportError(error.c_str(), {});
            break;
        }
        if (const int model = ModelForDisk(PendingFile.toStdString(), ModelIndex);
            model >= 0 && model != ModelIndex)
            SelectModelCommand(model);
        (*acciones_)[TCommand::DiskInsert]->trigger();
        break;
    case TOpenKind::Recording: PlayActionsCommand(); break;
    case TOpenKind::None:
        if (IsArchive(PendingFile.toStdString())) ReportError("Error ZIP", {});
        break;
    }
    PendingFile.clear();
}

void TFondo::MediumOpened(TLoadMedium medium) {
    if (AutoLoad(medium)) RedrawPicture();
    ResumePending = 1;
}

bool TFondo::OpenFile(const QString& name) {
    if (!Opens(name)) return false;
    PendingFile = name;
    AbreTodo();
    return true;
}

// The command that opens it puts it on the recent list, so a file that does not open leaves no
// dead entry there.
void TFondo::OpenCommandLineFile(const QString& name) { OpenFile(name); }

void TFondo::dragEnterEvent(QDragEnterEvent* e) {
    const QString file = DraggedFile(e->mimeData());
    if (!file.isEmpty() && Opens(file)) e->acceptProposedAction();
}

void TFondo::dropEvent(QDropEvent* e) {
    if (OpenFile(DraggedFile(e->mimeData()))) e->acceptProposedAction();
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
