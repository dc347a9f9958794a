#include "Loading.h"

#include <filesystem>

#include "Audio.h"
#include "Comun_S_C/Host.h"
#include "Disk.h"
#include "HD/HD.h"
#include "Language.h"
#include "Medios/Abrir.h"
#include "MiDX/Perfil/Lengua.h"
#include "MiDX/Perfil/Lugares.h"
#include "Recording.h"
#include "Tape.h"
#include "ULA/Machine.h"
#include "ULA/Models.h"
#include "ULA/Options.h"
#include "Z80/Z80.h"

namespace {

std::string FirstError;

void KeepFirstError(const char* key, const std::string& detail) {
    if (!FirstError.empty()) return;
    // The language's text names the missing ROM file itself, as the desktop's error box does.
    FirstError = std::string(key) == "Error ROM"
                     ? Lengua.Error(key, (std::filesystem::path(RomFolder) / detail).string())
                     : WithErrorText(detail, key);
}

void StartProcessor(const TRunOptions&) { InitProcessor(); }

// Runs a step that may select a model, keeping the first ROM error it reports.
template <typename Step>
auto KeepingRomErrors(Step step) {
    FirstError.clear();
    Host.ShowError = KeepFirstError;
    const auto result = step();
    Host.ShowError = nullptr;
    return result;
}

// ROM files beside the program, then in the installed places.
std::string InstalledRom(const std::string& name) { return InstalledRomFile(RunningProgramFolder(), name); }

void BuildModel(const TRunOptions& options) {
    HardDiskFile = options.Hdf;
    // A folder named on the command line is the only one looked in.
    RomFolder = options.Roms.empty() ? MainRomFolder(RunningProgramFolder()) : options.Roms;
    FindOtherRom = options.Roms.empty() ? InstalledRom : nullptr;
    OptBeta = options.Beta;
    const bool built = KeepingRomErrors([&] { return SelectModel(RunModel(options)); });
    if (!built || !Machine)
        throw TRunError(FirstError.empty() ? "the machine could not be built" : FirstError);
}

// The snapshot chooses the model it needs; a ROM it lacks is named rather than the format error.
void LoadSnapshot(const TRunOptions& options) {
    if (options.Snapshot.empty()) return;
    const TFileOutcome outcome = KeepingRomErrors([&] { return LoadSnapshotFile(options.Snapshot); });
    if (!outcome.Ok())
        throw TRunError(FirstError.empty() ? WithErrorText("cannot load snapshot " + options.Snapshot + ": " +
                                                               outcome.Detail,
                                                           outcome.Error.c_str())
                                           : "cannot load snapshot " + options.Snapshot + ": " + FirstError);
}

// The model switch attached the image; this names why it could not, once the model is final.
void CheckHardDisk(const TRunOptions& options) {
    if (options.Hdf.empty() || HardDisk) return;
    const THDOpenResult result =
        Models[ModelIndex].IDE ? THD(options.Hdf).OpenResult() : THDOpenResult::NotFitted;
    throw TRunError("--hdf: cannot attach " + options.Hdf + ": " + HardDiskOpenText(result));
}

using TLoadStep = void (*)(const TRunOptions&);
constexpr TLoadStep LoadSteps[] = {LoadRunLanguage,   StartProcessor, BuildModel, LoadSnapshot, InsertRunDisk,
                                   StartRunRecording, CheckHardDisk,  StartAudio, InsertRunTape};

} // namespace

void PrepareMachine(const TRunOptions& options) {
    for (TLoadStep step : LoadSteps) step(options);
}

void CreateRunHardDisk(const TRunOptions& options) {
    const std::string error = CreateHardDiskImage(options.CreateHdf, options.Geometry, !options.FullSectors);
    if (!error.empty()) throw TRunError("--create-hdf: " + error);
}

void SaveMachine(const TRunOptions& options) {
    SaveRunDisk(options);
    const std::string& name = options.SaveSnapshot;
    if (name.empty()) return;
    const TMedio* format = FindMedium(name);
    const TFileOutcome outcome =
        format && format->WriteScreen ? SaveScreenImage(name) : SaveSnapshotFile(name);
    if (!outcome.Ok())
        throw TRunError(
            WithErrorText("cannot save snapshot " + name + ": " + outcome.Detail, outcome.Error.c_str()));
}
