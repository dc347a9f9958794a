// DSK images, standard and EXTENDED: read into drive A of a +3 controller, written back as
// EXTENDED and read again, then every sector of the first track read through the controller.
#include "Discos/ArchivoDSK.h"
#include "FuzzReader.h"
#include "ULA/FDC3.h"

namespace {

// A disk of two tracks of nine 512-byte sectors, one of them long and weak, as EXTENDED DSK.
std::vector<uint8_t> Extended() {
    TFDC_3 fdc;
    TUnidad& drive = fdc.DriveA();
    drive.NewDisk(false);
    drive.Tracks = 2;
    for (uint8_t t = 0; t < 2; ++t) {
        TPista& track = drive.SideList[0].Add();
        for (uint8_t r = 1; r <= 9; ++r) track.Add(t, 0, r, 2, 512).Data.assign(512, uint8_t(r));
    }
    (*drive.Track(0, 1))[0].SetLength(6144);
    (*drive.Track(0, 1))[0].ST1 = 0x20;
    TOutStream out;
    TArchivoDSK(drive).Save(out);
    return out.Bytes();
}

// The same bytes announced as a standard file, cut after the two tracks of 512-byte slots.
std::vector<uint8_t> Standard() {
    std::vector<uint8_t> file = Extended();
    file[0] = 'M';
    file.resize(256 + 2 * (256 + 9 * 512));
    return file;
}

// Read Data of R = 1..9 on cylinder 0, every byte and result taken.
void ReadFirstTrack(TFDC_3& fdc) {
    SetDiskMotor(true);
    for (uint8_t b : {0x46, 0x00, 0x00, 0x00, 0x01, 0x02, 0x09, 0x2A, 0xFF}) fdc.WriteRegister(0, b);
    for (int i = 0; i < 70000 && fdc.Phase != TFase::Idle; ++i) fdc.ReadRegister(0);
    SetDiskMotor(false);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return FuzzStart({{"extended.dsk", Extended}, {"standard.dsk", Standard}});
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TFDC_3 fdc;
    TUnidad& drive = fdc.DriveA();
    try {
        TArchivoDSK(drive).Load(TStream(std::vector<uint8_t>(data, data + size)), false);
    } catch (const TFormatError&) {
    }
    TOutStream out;
    TArchivoDSK(drive).Save(out);
    TFDC_3 again;
    try {
        TArchivoDSK(again.DriveA()).Load(TStream(out.Bytes()), false);
    } catch (const TFormatError&) {
        std::abort(); // what the writer wrote must read back
    }
    ReadFirstTrack(fdc);
    return 0;
}
