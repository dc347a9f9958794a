// The file commands of the main window: the snapshot's "Cargar" and "Grabar", the tape deck's
// "Introducir", "Extraer", "Reproducir", "Detener" and "Navegar", "Grabar bmp" and "Grabar scr".
// Each runs with the emulation stopped (the window resumes it at the next idle moment) and
// reports a failure in one error box.
#include "Acciones/AutoLoad.h"
#include "Cintas/Deck.h"
#include "Comun_S_C/Host.h"
#include "Medios/Abrir.h"
#include "Snaps/ScreenBmp.h"
#include "ULA/EmulationThread.h"
#include "ULA/Machine.h"
#include "ULA/MachineState.h"
#include "ULA/Screen.h"
#include "Z80/Z80.h"
#include "ui/Ajustes.h"
#include "ui/FileDialogs.h"
#include "ui/Fondo.h"
#include "ui/Navegador.h"
#include "ui/Textos.h"

namespace {

// The file's own extension names the filter, as it does the title.
const TFileDialogKind GrabaScr{"", TMediaKind::Image, true, ScreenMedium(ScreenOnShow).Extension,
                               ScreenOnShow};
const TFileDialogKind GrabaBmp{"", TMediaKind::Image, true, ScreenMedium(ScreenBmp).Extension, ScreenBmp};

void Report(const TFileOutcome& outcome) {
    if (!outcome.Ok()) ReportError(outcome.Error.c_str(), {});
}

} // namespace

void TFondo::ConnectFileCommands() {
    const TAcciones& a = *acciones_;
    connect(a[TCommand::SnapshotLoad], &QAction::triggered, this, &TFondo::LoadSnapshotCommand);
    connect(a[TCommand::SnapshotSave], &QAction::triggered, this, &TFondo::SaveSnapshotCommand);
    connect(a[TCommand::TapeInsert], &QAction::triggered, this, &TFondo::InsertTapeCommand);
    connect(a[TCommand::TapeEject], &QAction::triggered, this, &TFondo::EjectTapeCommand);
    connect(a[TCommand::TapePlay], &QAction::triggered, this, &TFondo::PlayTapeCommand);
    connect(a[TCommand::TapeStop], &QAction::triggered, this, &TFondo::StopTapeCommand);
    connect(a[TCommand::TapeBrowse], &QAction::triggered, this, &TFondo::BrowseTapeCommand);
    connect(a[TCommand::ScreenScr], &QAction::triggered, this, &TFondo::SaveScreenCommand);
    connect(a[TCommand::ScreenBmp], &QAction::triggered, this, &TFondo::SaveBmpCommand);
}

void TFondo::DisconnectFileCommands() { CurrentTape.reset(); }

void TFondo::TapeChanged() {
    const TAcciones& a = *acciones_;
    const bool inserted = CurrentTape != nullptr;
    const bool playing = inserted && CurrentTape->Playing;
    a[TCommand::TapeEject]->setEnabled(inserted);
    a[TCommand::TapePlay]->setEnabled(inserted && !playing);
    a[TCommand::TapeStop]->setEnabled(playing);
    a[TCommand::TapeBrowse]->setEnabled(inserted);
    status_->RepaintActivity();
}

void TFondo::InsertTapeCommand() {
    Pause();
    const QString file = AskOpenFile(this, AbreCinta, TCarpeta(Ajustes.CargarCinta));
    if (file.isEmpty()) return;
    const std::string error = InsertTape(file.toStdString());
    if (!error.empty()) return ReportError(error.c_str(), {});
    AddRecentFile(file);
    MediumOpened(TLoadMedium::Tape);
}

void TFondo::EjectTapeCommand() {
    Pause();
    EjectTape();
}

// The tool bar reaches Play and Stop while frames run: stopping first keeps the player's stream
// away from a port read in progress.
void TFondo::PlayTapeCommand() {
    Pause();
    PlayTape();
}

void TFondo::StopTapeCommand() {
    Pause();
    StopTape();
}

void TFondo::BrowseTapeCommand() {
    Pause();
    if (!CurrentTape) return;
    TNavegador browser(this);
    browser.exec();
}

void TFondo::LoadSnapshotCommand() {
    Pause();
    const QString file = AskOpenFile(this, AbreSnap, TCarpeta(Ajustes.CargarSnap));
    if (file.isEmpty()) return;
    const TFileOutcome outcome = LoadSnapshotFile(file.toStdString());
    Report(outcome);
    // A file refused before it changed anything leaves the machine as it was, running or not.
    if ((!outcome.Ok() && !outcome.MachineReset) || !Machine) return;
    if (outcome.Ok()) AddRecentFile(file);
    ModelChanged();
    // A machine that was running goes on with the rest of the frame at once; a stopped one
    // shows the whole of what it now holds, border included, and then runs.
    if (ResumePending) {
        ExecuteUntil(FrameTStates);
        TStates -= FrameTStates;
    } else {
        RedrawFromMemory(true);
    }
    if (outcome.Ok()) ResumePending = 1;
}

// F2 reaches this without a menu: stopping the emulation keeps the machine still while it is
// written.
void TFondo::SaveSnapshotCommand() {
    Pause();
    const QString file = AskSaveSnapshot(this, TCarpeta(Ajustes.GrabarSnap));
    if (file.isEmpty()) return;
    const TFileOutcome outcome = SaveSnapshotFile(file.toStdString());
    Report(outcome);
    if (outcome.Ok()) AddRecentFile(file);
}

void TFondo::SaveScreenCommand() {
    Pause();
    const QString title = DialogText("Titulo Graba Pantalla") + QLatin1Char(' ') + DialogSuffix(GrabaScr);
    const QString file = AskSaveFile(this, title, GrabaScr, screenFolder_);
    if (!file.isEmpty()) Report(SaveScreenFile(file.toStdString()));
}

// The picture is taken as it stands: the emulation is not stopped for it.
void TFondo::SaveBmpCommand() {
    const QString title = DialogText("Titulo Graba Pantalla") + QLatin1Char(' ') + DialogSuffix(GrabaBmp);
    const QString file = AskSaveFile(this, title, GrabaBmp, screenFolder_);
    if (!file.isEmpty()) Report(SaveBmpFile(file.toStdString()));
}
