#include "Snaps/SnapshotFiles.h"

#include <filesystem>
#include <optional>

#include "Comun_S_C/FileNames.h"
#include "Comun_S_C/Filtros.h"
#include "Snaps/Snapshot.h"
#include "ULA/Machine.h"
#include "ULA/RZXHooks.h"
#include "Zipi/Zipi.h"

namespace {

TFileOutcome Failure(const char* key, const std::string& detail) { return {key, detail, false}; }

// A file's name without its folder, for the detail lines.
std::string BaseName(const std::string& fileName) {
    return std::filesystem::path(fileName).filename().string();
}

} // namespace

TFileOutcome LoadSnapshotFile(const std::string& fileName) {
    std::optional<TZipMember> member;
    if (IsZip(fileName)) {
        try {
            member = TakeFromZip(fileName, FiltroSnap);
        } catch (const TZipError& e) {
            return Failure("Error ZIP", e.what());
        }
    }
    const std::string extension = FileExtension(member ? member->Name : fileName);
    if (!SnapshotReadable(extension))
        return Failure("Error Extension", "no snapshot format for " + BaseName(fileName));
    // A loaded snapshot ends any recording or playback, whether it loads or not.
    if (RZXMode != TRZXMode::None && RZXHooks.Stop) RZXHooks.Stop();
    std::unique_ptr<TSnapshot> snapshot;
    try {
        TStream stream =
            member ? std::move(member->Stream) : TStream::FromFile(fileName, SnapshotMaxBytes(extension));
        snapshot = SnapshotForReading(extension, std::move(stream));
        snapshot->Load();
        // A loaded program runs: the machine is no longer at its start-up.
        UntouchedSinceReset = false;
        return {};
    } catch (const std::exception& e) {
        TFileOutcome outcome = Failure("Error Snapshot", e.what());
        if (snapshot && snapshot->MachineTouched() && Machine) {
            Machine->MachineReset();
            outcome.MachineReset = true;
        }
        return outcome;
    }
}

TFileOutcome SaveSnapshotFile(const std::string& fileName) {
    if (!SnapshotAllowed(WritingFormat(fileName), ModelIndex))
        return Failure("Error FMT", "this model cannot be saved as " + BaseName(fileName));
    std::unique_ptr<TSnapshot> snapshot = SnapshotForWriting(fileName);
    try {
        snapshot->Save();
        snapshot->Commit();
        return {};
    } catch (const std::exception& e) {
        return Failure("Error Snapshot", e.what());
    }
}

TFileOutcome SaveScreenFile(const std::string& fileName) {
    if (!ScreenPage) return Failure("Error Snapshot", "no machine to take the screen from");
    try {
        SaveFile(fileName, std::vector<uint8_t>(ScreenPage, ScreenPage + ScreenBytes));
        return {};
    } catch (const std::exception& e) {
        return Failure("Error Snapshot", e.what());
    }
}
