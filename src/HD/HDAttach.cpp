// Attaching images: at the model switch from the name in the options, and from the options page.
#include <filesystem>
#include <memory>

#include "HD/HD.h"
#include "ULA/Host.h"
#include "ULA/Machine.h"
#include "ULA/Models.h"

THD* OpenHardDisk() {
    std::error_code error;
    if (HardDiskFile.empty() || !std::filesystem::exists(HardDiskFile, error)) return nullptr;
    auto disk = std::make_unique<THD>(HardDiskFile);
    if (disk->Opened()) return disk.release();
    ReportError("Error HD", "");
    return nullptr;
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

const char* HardDiskOpenText(THDOpenResult result) {
    switch (result) {
    case THDOpenResult::Opened: return "attached";
    case THDOpenResult::Missing: return "no such file";
    case THDOpenResult::NotWritable: return "cannot be opened for reading and writing";
    case THDOpenResult::NotHDF: return "not an HDF image (no \"RS-I\" signature)";
    case THDOpenResult::BadLayout: return "its geometry or data offset does not fit the file";
    case THDOpenResult::NotFitted: return "the model has no IDE interface (use a +3e model, 13 or 14)";
    }
    return "";
}
