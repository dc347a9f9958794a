// "Abrir todo", the recent files, the command line and dropped files: a file goes to the command
// of its kind (AbreTodo.h) through PendingFile, so that command opens it without asking.
#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

#include "Medios/Abrir.h"
#include "ULA/Host.h"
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

void TFondo::ConnectOpenCommands() {
    setAcceptDrops(true);
    const TAcciones& a = *acciones_;
    connect(a["AbreTodo"], &QAction::triggered, this, &TFondo::AbreTodo);
    for (int i = 0; i < TRecientes::Max; ++i) {
        const QByteArray name = "Action" + QByteArray::number(i + 1);
        connect(a[name.constData()], &QAction::triggered, this, [this, i] { OpenRecent(i); });
    }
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
        if (const int model = ModelForDisk(PendingFile.toStdString(), ModelIndex);
            model >= 0 && model != ModelIndex)
            SelectModelCommand(model);
        (*acciones_)["Ar_Di_Introducir"]->trigger();
        break;
    case TOpenKind::Recording: PlayActionsCommand(); break;
    case TOpenKind::None:
        if (IsArchive(PendingFile.toStdString())) ReportError("Error ZIP", {});
        break;
    }
    PendingFile.clear();
}

bool TFondo::OpenFile(const QString& name) {
    if (!Opens(name)) return false;
    PendingFile = name;
    AbreTodo();
    return true;
}

// A name the program does not open would only leave a dead entry on the recent list.
void TFondo::OpenCommandLineFile(const QString& name) {
    if (OpenKindOf(name) == TOpenKind::None) {
        OpenFile(name); // an archive says why it gives nothing
        return;
    }
    AddRecentFile(name);
    OpenRecent(0);
}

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
}

void TFondo::SetRecentFiles(const QStringList& names) {
    recientes_ = TRecientes();
    for (auto name = names.rbegin(); name != names.rend(); ++name) recientes_.Add(*name);
    RecentChanged();
}

void TFondo::RecentChanged() {
    for (int i = 0; i < TRecientes::Max; ++i) {
        const QByteArray name = "Action" + QByteArray::number(i + 1);
        QAction* action = (*acciones_)[name.constData()];
        const bool filled = i < recientes_.Names().size();
        action->setVisible(filled);
        action->setEnabled(filled);
        action->setText(recientes_.Caption(i));
        action->setStatusTip(recientes_.Names().value(i));
        action->setIcon(filled ? ArtworkIcon(RecentArtwork(recientes_.Names()[i])) : QIcon());
    }
}
