#include "Acciones/RZXCommands.h"

#include <filesystem>
#include <fstream>

#include "Snaps/SnapMachine.h"
#include "ULA/Host.h"
#include "ULA/Machine.h"
#include "ULA/Memory.h"
#include "ULA/Models.h"
#include "Z80/Z80.h"

namespace {

void Changed() {
    if (RZXStateChanged) RZXStateChanged();
}

// The playback's last frame has run: the object goes once its NextFrame has returned.
void NextFrameOfCurrent() {
    CurrentRZX->NextFrame();
    if (CurrentRZX->Finished()) StopRZX();
}

void MakeCurrent(std::unique_ptr<TRZX> rzx, uint8_t mode) {
    CurrentRZX = std::move(rzx);
    RZXRecordFrame = [] { CurrentRZX->EndFrame(); };
    RZXFrameRunEnded = [] { CurrentRZX->FrameRunEnded(); };
    RZXNextFrame = NextFrameOfCurrent;
    RZXNextIn = [] { return CurrentRZX->NextIn(); };
    RZXRecordIn = [](uint8_t value) { CurrentRZX->RecordIn(value); };
    RZXStop = [] { StopRZX(); };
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

TFileOutcome RecordInto(const std::string& fileName) {
    StopRZX();
    if (!Machine || !RZXRecordable(ModelIndex))
        return Failure("Error Acciones", "only the 48K and the 128K can be recorded");
    if (!Writable(fileName)) return Failure("Error Acciones", "cannot write " + fileName);
    try {
        TakeDueInterrupt();
        MakeCurrent(std::make_unique<TRZX>(fileName), 3);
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
    MakeCurrent(std::move(rzx), 1);
    FrameRunner = RunFrameRZX;
    Changed();
    CurrentRZX->NextFrame();
    if (CurrentRZX->Finished()) StopRZX();
    return {};
}

std::string StopRZX() {
    if (!CurrentRZX) return {};
    const bool playing = RZXMode == 1;
    RZXMode = 0;
    FrameRunner = IsInves ? RunFrameDelayedInt : RunFrame;
    RZXRecordFrame = nullptr;
    RZXFrameRunEnded = nullptr;
    RZXNextFrame = nullptr;
    RZXNextIn = nullptr;
    RZXRecordIn = nullptr;
    RZXStop = nullptr;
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
