#include "Discos/ArchivoDisco.h"

#include "Comun_S_C/Previo.h"
#include "Discos/ArchivoDSK.h"
#include "Discos/ArchivoSCL.h"
#include "Discos/ArchivoTRD.h"
#include "ULA/Options.h"

namespace {

template <typename Format>
std::unique_ptr<TArchivoDisco> Make(TUnidad& drive) {
    return std::make_unique<Format>(drive);
}

constexpr TDiskFormat DiskFormats[] = {
    {"DSK", Make<TArchivoDSK>, TFloppyFit::Plus3, ModelPlus3},
    {"TRD", Make<TArchivoTRD>, TFloppyFit::BetaAlways, ModelPentagon},
    {"SCL", Make<TArchivoSCL>, TFloppyFit::BetaAlways, ModelPentagon},
};

} // namespace

void TArchivoDisco::Load(TStream stream, bool protect) {
    Drive.NewDisk(protect);
    bytesMade_ = 0;
    Read(stream);
}

TSector& TArchivoDisco::AddSector(TPista& track, uint8_t c, uint8_t h, uint8_t r, uint8_t n, int32_t length) {
    bytesMade_ += length;
    if (bytesMade_ > MaxDiskBytes) throw TFormatError("the disk image holds more than a disk can");
    return track.Add(c, h, r, n, length);
}

const TDiskFormat* FindDiskFormat(const std::string& extension) {
    for (const TDiskFormat& format : DiskFormats)
        if (extension == format.Extension) return &format;
    return nullptr;
}

// The Beta disk formats are also at home where the "Betadisk" option fits the interface: a disk
// made there could otherwise never be saved.
bool ModelTakesFormat(const TDiskFormat& format, int m) {
    if (m < 0 || m >= ModelCount) return false;
    const TFloppyFit fit = Models[m].Floppy;
    return fit == format.Home ||
           (format.Home == TFloppyFit::BetaAlways && fit == TFloppyFit::BetaOption && OptBeta);
}

bool DiskSaveAllowed(const std::string& extension, int m) {
    const TDiskFormat* format = FindDiskFormat(extension);
    return format && ModelTakesFormat(*format, m);
}
