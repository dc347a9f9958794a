#include "Acciones/RZXCommands.h"

#include <filesystem>
#include <fstream>

#include "Snaps/SnapMachine.h"
#include "Snaps/Snapshot.h"
#include "ULA/Machine.h"
#include "ULA/Memory.h"
#include "ULA/Models.h"
#include "ULA/Screen.h"
#include "Z80/Z80.h"

namespace {

void Changed() {
    if (Host.RZXStateChanged) Host.RZXStateChanged();
}

// The playback's last frame has run: the object goes once its NextFrame has returned.
void NextFrameOfCurrent() {
    CurrentRZX->NextFrame();
    if (CurrentRZX->Finished()) StopRZX();
}

void MakeCurrent(std::unique_ptr<TRZX> rzx, TRZXMode mode) {
    CurrentRZX = std::move(rzx);
    RZXHooks = {
        .RecordFrame = [] { CurrentRZX->EndFrame(); },
        .FrameRunEnded = [] { CurrentRZX->FrameRunEnded(); },
        .NextFrame = NextFrameOfCurrent,
        .NextIn = [] { return CurrentRZX->NextIn(); },
        .RecordIn = [](uint8_t value) { CurrentRZX->RecordIn(value); },
        .Stop = [] { StopRZX(); },
    };
    RZXMode = mode;
}

// Whether a file can be made in the folder of fileName; the recording writes it only at its end.
bool Writable(const std::string& fileName) {
    const std::string probe = fileName + ".tmp";
    const bool ok = static_cast<bool>(std::ofstream(probe, std::ios::binary));
    std::error_code ignored;
    std::filesystem::remove(probe, ignored);
    return ok;
}

} // namespace

bool RZXRecordable(int model) { return model == Model48K || model == Model128K; }

TFileOutcome RecordInto(const std::string& fileName, TRecordingSnapshot kind) {
    StopRZX();
    if (!Machine || !RZXRecordable(ModelIndex))
        return Failure("Error Acciones", "only the 48K and the 128K can be recorded");
    if (!Writable(fileName)) return Failure("Error Acciones", "cannot write " + fileName);
    try {
        TakeDueInterrupt();
        MakeCurrent(std::make_unique<TRZX>(fileName, kind), TRZXMode::Recording);
    } catch (const std::exception& e) {
        return Failure("Error Acciones", e.what());
    }
    Changed();
    return {};
}

TFileOutcome PlayRecording(std::unique_ptr<TRZX> rzx, const std::function<bool()>& loadSnapshot) {
    StopRZX();
    try {
        if (!loadSnapshot()) throw TFormatError("RZX: the recording's snapshot was not given");
    } catch (const std::exception& e) {
        if (Machine) Machine->MachineReset();
        return Failure("Error Acciones", e.what(), true);
    }
    rzx->StartPlayback();
    RestoreTStates(rzx->StartTStates);
    // The recording's own picture from its first frame: the one before it, and cells a short
    // first frame does not reach, would otherwise show.
    RedrawFromMemory(true);
    UntouchedSinceReset = false; // the recording's program runs
    MakeCurrent(std::move(rzx), TRZXMode::Playback);
    FrameRunner = RunFrameRZX;
    Changed();
    CurrentRZX->NextFrame();
    if (CurrentRZX->Finished()) StopRZX();
    return {};
}

std::string StopRZX() {
    if (!CurrentRZX) return {};
    const bool playing = RZXMode == TRZXMode::Playback;
    RZXMode = TRZXMode::None;
    FrameRunner = IsInves ? RunFrameDelayedInt : RunFrame;
    RZXHooks = {};
    std::string error;
    try {
        CurrentRZX->Finish();
    } catch (const std::exception& e) {
        error = e.what();
    }
    CurrentRZX.reset();
    // The played frames kept their own time; the model's runner starts a frame afresh.
    if (playing) TStates = FrameTStates;
    Changed();
    if (!error.empty()) ReportError("Error Acciones", error);
    return error;
}
