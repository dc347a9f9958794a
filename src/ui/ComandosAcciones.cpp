// The "&Acciones" commands of the main window: "Tutorial" records an RZX file from the machine
// as it is, "Reproducir" plays one, "Detener" ends either. Each runs with the emulation stopped
// (the window resumes it at the next idle moment). A recording carries on across menu use; a
// playback ends by itself after its last frame, on the emulation thread, and the commands and
// the status bar's picture follow on ours.
#include "Acciones/RZXCommands.h"
#include "Comun_S_C/Host.h"
#include "Medios/Abrir.h"
#include "ULA/EmulationThread.h"
#include "ULA/MachineState.h"
#include "ui/Ajustes.h"
#include "ui/FileDialogs.h"
#include "ui/Fondo.h"

namespace {

constexpr TFileDialogKind GrabaAccion{"Graba Acciones", TMediaKind::Recording, true};
constexpr TFileDialogKind AbreAccion{"Abre Acciones", TMediaKind::Recording};

void Report(const TFileOutcome& outcome) {
    if (!outcome.Ok()) ReportError(outcome.Error.c_str(), {});
}

} // namespace

void TFondo::ConnectActionCommands() {
    const TAcciones& a = *acciones_;
    connect(a[TCommand::RecordTutorial], &QAction::triggered, this, &TFondo::RecordActionsCommand);
    connect(a[TCommand::ActionsStop], &QAction::triggered, this, &TFondo::StopActionsCommand);
    connect(a[TCommand::ActionsPlay], &QAction::triggered, this, &TFondo::PlayActionsCommand);
}

// The window goes: a recording is written now.
void TFondo::DisconnectActionCommands() { StopRZX(); }

void TFondo::ActionsChanged() {
    (*acciones_)[TCommand::ActionsStop]->setEnabled(RZXMode != TRZXMode::None);
    status_->RepaintActivity();
}

void TFondo::RecordActionsCommand() {
    Pause();
    const QString file =
        AskSaveFile(this, DialogTitle(GrabaAccion), GrabaAccion, TCarpeta(Ajustes.CargarAccion));
    if (file.isEmpty()) return;
    Report(StartRecording(file.toStdString()));
}

void TFondo::StopActionsCommand() {
    Pause();
    StopRZX();
}

// A recording whose snapshot is a file of its own asks for it with the snapshot dialog.
void TFondo::PlayActionsCommand() {
    Pause();
    const QString file = AskOpenFile(this, AbreAccion, TCarpeta(Ajustes.CargarAccion), false);
    if (file.isEmpty()) return;
    const TFileOutcome outcome = StartPlayback(file.toStdString(), [this] {
        const QString snapshot = AskOpenFile(this, AbreSnap, TCarpeta(Ajustes.CargarSnap));
        return !snapshot.isEmpty() && LoadSnapshotFile(snapshot.toStdString()).Ok();
    });
    Report(outcome);
    if (outcome.Ok()) AddRecentFile(file);
    if (outcome.Ok() || outcome.MachineReset) ModelChanged();
    // A recording that plays starts a stopped machine.
    if (outcome.Ok()) ResumePending = 1;
}
