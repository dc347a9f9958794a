// The file commands of the main window: the tape deck's "Introducir", "Extraer", "Reproducir"
// and "Detener", and "Grabar scr". Each runs with the emulation stopped (the window resumes it
// at the next idle moment) and reports failures in one error box.
#include <QThread>

#include "Cintas/Deck.h"
#include "Snaps/Snapshot.h"
#include "ULA/Host.h"
#include "ULA/MachineState.h"
#include "ui/FileDialogs.h"
#include "ui/Fondo.h"
#include "ui/Textos.h"

namespace {

TFondo* Owner = nullptr;

constexpr TFileDialogSpec GrabaScr{"", "scr|*.scr", "scr"};

} // namespace

void TFondo::ConnectFileCommands() {
    Owner = this;
    const TAcciones& a = *acciones_;
    connect(a["Ar_Ci_Introducir"], &QAction::triggered, this, &TFondo::InsertTapeCommand);
    connect(a["Ar_Ci_Extraer"], &QAction::triggered, this, &TFondo::EjectTapeCommand);
    connect(a["Ar_Ci_Reproducir"], &QAction::triggered, this, &TFondo::PlayTapeCommand);
    connect(a["Ar_Ci_Detener"], &QAction::triggered, this, &TFondo::StopTapeCommand);
    connect(a["Ar_Pa_Scr"], &QAction::triggered, this, &TFondo::SaveScreenCommand);
    // The players start and stop the tape on the emulation thread: the commands follow on ours.
    TapeStateChanged = [] {
        if (QThread::currentThread() == Owner->thread())
            Owner->TapeChanged();
        else
            QMetaObject::invokeMethod(
                Owner, [] { Owner->TapeChanged(); }, Qt::QueuedConnection);
    };
    CurrentActivity = [] { return CurrentTape && CurrentTape->Playing ? unsigned(TapePlaying) : 0u; };
}

void TFondo::DisconnectFileCommands() {
    TapeStateChanged = nullptr;
    CurrentActivity = nullptr;
    CurrentTape.reset();
    Owner = nullptr;
}

void TFondo::TapeChanged() {
    const TAcciones& a = *acciones_;
    const bool inserted = CurrentTape != nullptr;
    const bool playing = inserted && CurrentTape->Playing;
    a["Ar_Ci_Extraer"]->setEnabled(inserted);
    a["Ar_Ci_Reproducir"]->setEnabled(inserted && !playing);
    a["Ar_Ci_Detener"]->setEnabled(playing);
    status_->RepaintActivity();
}

void TFondo::InsertTapeCommand() {
    Pause();
    const QString file = AskOpenFile(this, AbreCinta, tapeFolder_);
    if (file.isEmpty()) return;
    const std::string error = InsertTape(file.toStdString());
    if (!error.empty()) ReportError(error.c_str(), {});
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

void TFondo::SaveScreenCommand() {
    if (!ScreenPage) return;
    Pause();
    const QString title = DialogText("Titulo Graba Pantalla") + QStringLiteral(" scr");
    const QString file = AskSaveFile(this, title, GrabaScr, screenFolder_);
    if (file.isEmpty()) return;
    try {
        SaveFile(file.toStdString(), std::vector<uint8_t>(ScreenPage, ScreenPage + ScreenBytes));
    } catch (const std::exception&) {
        ReportError("Error Grabar", file.toStdString());
    }
}
