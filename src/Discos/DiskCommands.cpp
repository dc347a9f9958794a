#include "Discos/DiskCommands.h"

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

std::string InsertDisk(const std::string& fileName, bool protect) {
    if (IsZip(fileName)) {
        try {
            TZipMember member = TakeFromZip(fileName, FiltroDisco);
            return InsertDiskImage(member.Name, std::move(member.Stream), protect);
        } catch (const TZipError&) {
            return "Error ZIP";
        }
    }
    if (!FindDiskFormat(FileExtension(fileName))) return "Error Extension";
    try {
        return InsertDiskImage(fileName, TStream::FromFile(fileName), protect);
    } catch (const std::exception&) {
        return "Error Disco";
    }
}

std::string InsertDiskImage(const std::string& name, TStream image, bool protect) {
    const TDiskFormat* format = FindDiskFormat(FileExtension(name));
    if (!format) return "Error Extension";
    if (!FloppyController) return "Error Disco";
    ProtectToggle = protect;
    std::string error;
    try {
        format->Make(FloppyController->DriveA())->Load(std::move(image), protect);
    } catch (const std::exception&) {
        error = "Error Disco";
    }
    Changed();
    return error;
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
