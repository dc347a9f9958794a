/*
 * Runs one snapshot object's Load or Save and turns any thrown exception into an "Error Snapshot"
 * outcome carrying its message. It also writes the screen on show as a bare file.
 */
#include "Snaps/SnapshotFiles.h"

#include "Comun_S_C/SaveFile.h"
#include "Snaps/Snapshot.h"
#include "ULA/Machine.h"

TFileOutcome Failure(const char* key, const std::string& detail, bool machineReset) {
    return {key, detail, machineReset};
}

TFileOutcome LoadSnapshot(TSnapshot& snapshot) {
    try {
        snapshot.Load();
        // A loaded program runs: the machine is no longer at its start-up.
        UntouchedSinceReset = false;
        return {};
    } catch (const std::exception& e) {
        TFileOutcome outcome = Failure("Error Snapshot", e.what());
        // A file refused before its first change keeps the machine running as it was; otherwise it
        // is reset.
        if (snapshot.MachineTouched() && Machine) {
            Machine->MachineReset();
            outcome.MachineReset = true;
        }
        return outcome;
    }
}

TFileOutcome SaveSnapshot(TSnapshot& snapshot) {
    try {
        snapshot.Save();
        // Commit runs only after Save has built the whole file, so a failing Save writes nothing.
        snapshot.Commit();
        return {};
    } catch (const std::exception& e) {
        return Failure("Error Snapshot", e.what());
    }
}

std::vector<uint8_t> ScreenOnShow() {
    return ScreenPage ? std::vector<uint8_t>(ScreenPage, ScreenPage + ScreenBytes) : std::vector<uint8_t>{};
}

TFileOutcome SaveScreenFile(const std::string& fileName) {
    // With no screen page there is nothing to write, so it fails without trying.
    if (!ScreenPage) return Failure("Error Snapshot", "no machine to take the screen from");
    try {
        SaveFile(fileName, ScreenOnShow());
        return {};
    } catch (const std::exception& e) {
        return Failure("Error Snapshot", e.what());
    }
}
