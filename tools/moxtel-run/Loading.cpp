#include "Loading.h"

#include <filesystem>

#include "Audio.h"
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

void BuildModel(const TRunOptions& options) {
    RomFolder = options.Roms.empty() ? FolderBesideProgram("Roms") : options.Roms;
    FirstError.clear();
    ShowError = KeepFirstError;
    const bool built = SelectModel(options.Model);
    ShowError = nullptr;
    if (!built || !Machine)
        throw TRunError(FirstError.empty() ? "the machine could not be built" : FirstError);
}

using TLoadStep = void (*)(const TRunOptions&);
constexpr TLoadStep LoadSteps[] = {StartProcessor, BuildModel, StartAudio, InsertRunTape};

} // namespace

void PrepareMachine(const TRunOptions& options) {
    for (TLoadStep step : LoadSteps) step(options);
}
