#include "Discos/DiskCommands.h"

#include "Discos/FDC.h"
#include "Snaps/Snapshot.h"
#include "ULA/MachineState.h"
#include "ULA/Models.h"

namespace {

void Changed() {
    if (DiskStateChanged) DiskStateChanged();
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

std::string InsertDiskImage(TDiskMaker make, TStream image, bool protect) {
    if (!FloppyController) return "Error Disco";
    ProtectToggle = protect;
    std::string error;
    try {
        make(FloppyController->DriveA())->Load(std::move(image), protect);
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

std::string SaveDiskImage(const std::string& fileName, TDiskMaker make) {
    if (!DiskInserted()) return "Error Disco";
    try {
        TOutStream out;
        make(FloppyController->DriveA())->Save(out);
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
