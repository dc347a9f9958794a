#include "Discos/DiskCommands.h"

#include <optional>

#include "Comun_S_C/FileNames.h"
#include "Comun_S_C/Filtros.h"
#include "Comun_S_C/SaveFile.h"
#include "Discos/ArchivoDisco.h"
#include "ULA/FDC.h"
#include "ULA/MachineState.h"
#include "ULA/Models.h"
#include "Zipi/Zipi.h"

namespace {

void Changed() {
    if (Host.DiskStateChanged) Host.DiskStateChanged();
}

// Geometry of a blank disk: the +3's single-sided 40 tracks, or TR-DOS's two sides of 80.
struct TBlankShape {
    int32_t Tracks, Sides;
};

TBlankShape BlankShape(int m) {
    if (Models[m].Floppy == TFloppyFit::Plus3) return {40, 1};
    return {80, 2};
}

} // namespace

bool DiskInserted() { return FloppyController && FloppyController->DriveA().Present; }

namespace {

// The image of a disk file (or of the disk a ZIP archive holds) with the name that gives its
// format; the error key when there is none.
std::string OpenDiskImage(const std::string& fileName, std::string& name, std::optional<TStream>& image) {
    name = fileName;
    try {
        if (IsZip(fileName)) {
            TZipMember member = TakeFromZip(fileName, FiltroDisco);
            name = member.Name;
            image.emplace(std::move(member.Stream));
        } else if (FindDiskFormat(FileExtension(fileName))) {
            image.emplace(TStream::FromFile(fileName));
        }
    } catch (const TZipError&) {
        return "Error ZIP";
    } catch (const std::exception&) {
        return "Error Disco";
    }
    return FindDiskFormat(FileExtension(name)) ? "" : "Error Extension";
}

// Reads the image on a drive of its own: what a refused image leaves behind is thrown away.
std::string ReadOnSpareDrive(const TDiskFormat& format, const TStream& image) {
    TUnidad spare(0);
    try {
        format.Make(spare)->Load(image, true);
    } catch (const std::exception&) {
        return "Error Disco";
    }
    return {};
}

} // namespace

std::string InsertDisk(const std::string& fileName, bool protect) {
    std::string name;
    std::optional<TStream> image;
    if (std::string error = OpenDiskImage(fileName, name, image); !error.empty()) return error;
    return InsertDiskImage(name, std::move(*image), protect);
}

std::string CheckDiskFile(const std::string& fileName) {
    std::string name;
    std::optional<TStream> image;
    if (std::string error = OpenDiskImage(fileName, name, image); !error.empty()) return error;
    return ReadOnSpareDrive(*FindDiskFormat(FileExtension(name)), *image);
}

std::string InsertDiskImage(const std::string& name, TStream image, bool protect) {
    const TDiskFormat* format = FindDiskFormat(FileExtension(name));
    if (!format) return "Error Extension";
    if (!FloppyController) return "Error Disco";
    if (std::string error = ReadOnSpareDrive(*format, image); !error.empty()) return error;
    ProtectToggle = protect;
    format->Make(FloppyController->DriveA())->Load(std::move(image), protect);
    Changed();
    return {};
}

void EjectDisk() {
    if (!FloppyController) return;
    FloppyController->DriveA().Eject();
    Changed();
}

std::string SaveDisk(const std::string& fileName) {
    const TDiskFormat* format = FindDiskFormat(FileExtension(fileName));
    if (!format) return "Error Extension";
    if (!DiskInserted()) return "Error Disco";
    try {
        TOutStream out;
        format->Make(FloppyController->DriveA())->Save(out);
        SaveFile(fileName, out.Bytes());
    } catch (const std::exception&) {
        return "Error Disco";
    }
    return {};
}

void BlankDisk() {
    if (!FloppyController) return;
    TUnidad& drive = FloppyController->DriveA();
    drive.NewDisk(ProtectToggle);
    const TBlankShape shape = BlankShape(ModelIndex);
    drive.Tracks = shape.Tracks;
    drive.Sides = shape.Sides;
    for (int32_t s = 0; s < shape.Sides; ++s)
        for (int32_t t = 0; t < shape.Tracks; ++t) drive.SideList[static_cast<size_t>(s)].Add();
    Changed();
}

void SetDiskProtection(bool on) {
    ProtectToggle = on;
    if (FloppyController) FloppyController->DriveA().Protected = on;
}

int ModelForDisk(const std::string& fileName, int m) {
    std::string name = fileName;
    if (IsZip(fileName)) {
        try {
            name = TakeFromZip(fileName, FiltroDisco).Name;
        } catch (const TZipError&) {
            return -1;
        }
    }
    const TDiskFormat* format = FindDiskFormat(FileExtension(name));
    if (!format) return -1;
    return ModelTakesFormat(*format, m) ? m : format->HomeModel;
}
