#include "Snaps/SnapshotFiles.h"

#include <filesystem>

#include "Cintas/Deck.h"
#include "Snaps/Snapshot.h"
#include "ULA/Machine.h"

namespace {

TFileOutcome Failure(const char* key, const std::string& detail) { return {key, detail, false}; }

// A file's name without its folder, for the detail lines.
std::string BaseName(const std::string& fileName) {
    return std::filesystem::path(fileName).filename().string();
}

} // namespace

TFileOutcome LoadSnapshotFile(const std::string& fileName) {
    const std::string extension = FileExtension(fileName);
    if (!SnapshotReadable(extension))
        return Failure("Error Extension", "no snapshot format for " + BaseName(fileName));
    std::unique_ptr<TSnapshot> snapshot;
    try {
        snapshot = SnapshotForReading(extension, TStream::FromFile(fileName, SnapshotMaxBytes(extension)));
        snapshot->Load();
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

void PreviewFile(const std::string& fileName, TPreviewBitmap& bitmap, std::string& description) {
    PreviewScreen.fill(0);
    description.clear();
    const std::string extension = FileExtension(fileName);
    TStream stream = TStream::FromFile(fileName);
    std::unique_ptr<TPrevio> file;
    if (SnapshotReadable(extension))
        file = SnapshotForReading(extension, std::move(stream));
    else
        file = MakeTape(fileName, std::move(stream));
    file->Preview(bitmap, description);
}
