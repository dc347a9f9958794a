// Opening the image the options name, for the model switch (ULA/Models.h attaches it).
#include <filesystem>
#include <memory>

#include "Comun_S_C/Host.h"
#include "HD/HD.h"

// Returns nullptr with no message when no image is named or the file is absent. An existing file
// that THD does not report as opened shows "Error HD" instead. On success the caller takes
// ownership of the released pointer.
THD* OpenHardDisk() {
    std::error_code error;
    if (HardDiskFile.empty() || !std::filesystem::exists(HardDiskFile, error)) return nullptr;
    auto disk = std::make_unique<THD>(HardDiskFile);
    if (disk->Opened()) return disk.release();
    ReportError("Error HD", "");
    return nullptr;
}

// The empty text is reached only for a value outside the listed cases.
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
