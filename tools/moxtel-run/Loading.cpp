#include "Loading.h"

#include <filesystem>

#include "Audio.h"
#include "Recording.h"
#include "Snaps/Snapshot.h"
#include "Snaps/SnapshotFiles.h"
#include "Tape.h"
#include "ULA/Host.h"
#include "ULA/Machine.h"
#include "ULA/Models.h"
#include "Z80/Z80.h"

namespace {

std::string FirstError;

void KeepFirstError(const char* key, const std::string& detail) {
    if (!FirstError.empty()) return;
    FirstError = std::string(key) == "Error ROM"
                     ? "missing ROM file " + (std::filesystem::path(RomFolder) / detail).string()
                     : std::string(key) + " " + detail;
}

std::string FolderBesideProgram(const char* name) {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string(name) : (program.parent_path() / name).string();
}

void StartProcessor(const TRunOptions&) { InitProcessor(); }

// Runs a step that may select a model, keeping the first ROM error it reports.
template <typename Step>
auto KeepingRomErrors(Step step) {
    FirstError.clear();
    ShowError = KeepFirstError;
    const auto result = step();
    ShowError = nullptr;
    return result;
}

void BuildModel(const TRunOptions& options) {
    RomFolder = options.Roms.empty() ? FolderBesideProgram("Roms") : options.Roms;
    const bool built = KeepingRomErrors([&] { return SelectModel(options.Model); });
    if (!built || !Machine)
        throw TRunError(FirstError.empty() ? "the machine could not be built" : FirstError);
}

// The snapshot chooses the model it needs; a ROM it lacks is named rather than the format error.
void LoadSnapshot(const TRunOptions& options) {
    if (options.Snapshot.empty()) return;
    const TFileOutcome outcome = KeepingRomErrors([&] { return LoadSnapshotFile(options.Snapshot); });
    if (!outcome.Ok())
        throw TRunError("cannot load snapshot " + options.Snapshot + ": " +
                        (FirstError.empty() ? outcome.Detail : FirstError));
}

using TLoadStep = void (*)(const TRunOptions&);
constexpr TLoadStep LoadSteps[] = {StartProcessor,    BuildModel, LoadSnapshot,
                                   StartRunRecording, StartAudio, InsertRunTape};

} // namespace

void PrepareMachine(const TRunOptions& options) {
    for (TLoadStep step : LoadSteps) step(options);
}

void SaveMachine(const TRunOptions& options) {
    const std::string& name = options.SaveSnapshot;
    if (name.empty()) return;
    const TFileOutcome outcome = FileExtension(name) == "SCR" ? SaveScreenFile(name) : SaveSnapshotFile(name);
    if (!outcome.Ok()) throw TRunError("cannot save snapshot " + name + ": " + outcome.Detail);
}
