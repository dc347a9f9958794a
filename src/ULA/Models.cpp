#include "ULA/Models.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "AY/Sound.h"
#include "Comun_S_C/Host.h"
#include "HD/HD.h"
#include "ULA/Machine.h"
#include "ULA/Memory.h"
#include "ULA/Options.h"
#include "ULA/SoundTiming.h"

namespace {

constexpr int RomFileMax = 4 * PageSize;
constexpr const char* TRDOSRomFile = "Trdos.rom";

// Up to `limit` bytes of a ROM file (from the ROM folder, else from the host's other places);
// false when it is missing, unreadable or empty.
bool ReadRomFile(const char* name, size_t limit, std::vector<uint8_t>& data) {
    std::filesystem::path path = std::filesystem::path(RomFolder) / name;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error) && FindOtherRom) path = FindOtherRom(name);
    if (path.empty() || !std::filesystem::is_regular_file(path, error)) return false;
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    data.resize(limit);
    file.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(limit));
    if (file.bad()) return false;
    data.resize(static_cast<size_t>(file.gcount()));
    return !data.empty();
}

// The Beta disk is fitted by the option on the models that can take it, always on the Pentagon.
bool BetaFitted(const TModel& model) {
    switch (model.Floppy) {
    case TFloppyFit::BetaOption: return OptBeta;
    case TFloppyFit::BetaAlways: return true;
    default: return false;
    }
}

TFloppyKind ControllerKind(const TModel& model) {
    if (model.Floppy == TFloppyFit::Plus3) return TFloppyKind::Plus3;
    return BetaFitted(model) ? TFloppyKind::Beta : TFloppyKind::None;
}

TSp* NewMachine(TMachineClass c) {
    switch (c) {
    case TMachineClass::Inves: return new TSpInves;
    case TMachineClass::Sp128: return new TSp128;
    case TMachineClass::Ams: return new TSp_Ams;
    case TMachineClass::Penta: return new TSp_Penta;
    case TMachineClass::Scorp: return new TSp_Scorp;
    default: return new TSp48;
    }
}

// A missing file: the error, then the 48K instead, unless the 48K itself is what failed. Without
// "Trdos.rom" the 48K is built without the Beta disk: with the "Betadisk" option on it would ask
// for the same file, and no machine could be built at all.
bool FallBack(int m, const char* file) {
    ReportError("Error ROM", file);
    const bool noTRDOS = std::string_view(file) == TRDOSRomFile;
    const uint8_t beta = std::exchange(OptBeta, noTRDOS ? 0 : OptBeta);
    if (m != Model48K || noTRDOS) SelectModel(Model48K);
    OptBeta = beta;
    return false;
}

} // namespace

bool SelectModel(int m) {
    if (m < 0 || m >= ModelCount) return false;
    if (m == ModelIndex && ModelLoaded && Machine) return true;
    const TModel& model = Models[m];
    // Both files are read before anything changes, so a missing one leaves the machine intact.
    std::vector<uint8_t> rom, trdos;
    if (!ReadRomFile(model.RomFile, RomFileMax, rom)) return FallBack(m, model.RomFile);
    // The Scorpion's TR-DOS is bank 3 of its own ROM file.
    if (BetaFitted(model) && m != ModelScorpion && !ReadRomFile(TRDOSRomFile, PageSize, trdos))
        return FallBack(m, TRDOSRomFile);

    ModelIndex = static_cast<uint8_t>(m);
    ModelLoaded = 1;
    DefaultMapping(model.Rom48Bank);
    // The banks are contiguous; those beyond the file's length keep what they held.
    std::copy(rom.begin(), rom.end(), reinterpret_cast<uint8_t*>(RomBanks));
    std::copy(trdos.begin(), trdos.end(), RomBanks[3]);
    delete Machine; // frees the old controller and hard disk
    Machine = nullptr;
    FloppyController = NewFloppyController(ControllerKind(model));
    if (model.IDE) HardDisk = OpenHardDisk();
    RamKB = model.RamKB;
    Machine = NewMachine(model.Class);
    if (m == Model16K) ReadPages[2] = ReadPages[3] = FFPage; // writes still land in RAM 2 and 0
    RecomputeSoundTiming(); // the T-state to sample map follows the new frame length
    return true;
}

void DefaultMapping(int rom48Bank) {
    ReadPages[0] = RomBanks[0];
    WritePages[0] = RomSink;
    ReadPages[1] = WritePages[1] = RamPages[5];
    ReadPages[2] = WritePages[2] = RamPages[2];
    ReadPages[3] = WritePages[3] = RamPages[0];
    ContendedPage[0] = ContendedPage[2] = ContendedPage[3] = 0;
    ContendedPage[1] = 1;
    Rom48Page = RomBanks[rom48Bank];
}

THDOpenResult AttachHardDisk(const std::string& path) {
    HardDiskFile = path;
    if (!Models[ModelIndex].IDE || !Machine) return THDOpenResult::NotFitted;
    delete HardDisk;
    HardDisk = nullptr;
    auto disk = std::make_unique<THD>(path);
    const THDOpenResult result = disk->OpenResult();
    if (disk->Opened()) HardDisk = disk.release();
    Machine->MachineReset();
    return result;
}
