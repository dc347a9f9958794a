/*
 * Carries out the disk commands on drive A, notifying the host through DiskStateChanged after each
 * change to the drive. Inserting first loads the image onto a spare drive through CheckDiskImage,
 * so a bad image is refused before drive A is touched. Only then is the image loaded again into
 * drive A.
 */
#include "Discos/DiskCommands.h"

#include "Comun_S_C/SaveFile.h"
#include "Discos/ArchivoDisco.h"
#include "ULA/FDC.h"
#include "ULA/MachineState.h"
#include "ULA/Models.h"

namespace {

void Changed() {
    // The host callback is optional.
    if (Host.DiskStateChanged) Host.DiskStateChanged();
}

// Geometry of a blank disk: the +3's single-sided 40 tracks, or TR-DOS's two sides of 80.
struct TBlankShape {
    int32_t Tracks, Sides;
};

TBlankShape BlankShape(int m) {
    // Models fitted with the +3 floppy get 40 tracks on one side; every other model gets 80 tracks
    // on two.
    if (Models[m].Floppy == TFloppyFit::Plus3) return {40, 1};
    return {80, 2};
}

} // namespace

bool DiskInserted() { return FloppyController && FloppyController->DriveA().Present; }

std::string CheckDiskImage(TDiskMaker make, const TStream& image) {
    // A throwaway drive, gone on return, so the check never changes drive A.
    TUnidad spare(0);
    try {
        // Any exception the load throws counts as an unreadable image.
        make(spare)->Load(image, true);
    } catch (const std::exception&) {
        return "Error Disco";
    }
    return {};
}

std::string InsertDiskImage(TDiskMaker make, TStream image, bool protect) {
    if (!FloppyController) return "Error Disco";
    if (std::string error = CheckDiskImage(make, image); !error.empty()) return error;
    // The toggle is set only after the check has passed, so a refused image leaves it as it was.
    ProtectToggle = protect;
    make(FloppyController->DriveA())->Load(std::move(image), protect);
    Changed();
    return {};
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
        // SaveFile runs inside the try, so a failed write also returns "Error Disco".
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
    // Tracks are added without sectors, leaving the disk unformatted.
    for (int32_t s = 0; s < shape.Sides; ++s)
        for (int32_t t = 0; t < shape.Tracks; ++t) drive.SideList[static_cast<size_t>(s)].Add();
    Changed();
}

void SetDiskProtection(bool on) {
    ProtectToggle = on;
    // The toggle changes even with no controller, so the next disk inserted starts with it.
    if (FloppyController) FloppyController->DriveA().Protected = on;
}
