// The +3 controller driven by any sequence of port accesses over a small disk: each input byte
// pair is an access (bit 0 of the first: write the second byte to the data register, else read
// it; bit 1 turns the motor on, bit 2 protects the disk), so commands, parameters and transfers
// of every length meet tracks, sectors and drives that may not be there.
#include "FuzzReader.h"
#include "ULA/FDC3.h"

namespace {

void MakeDisk(TUnidad& drive) {
    drive.NewDisk(false);
    drive.Tracks = 3;
    for (uint8_t t = 0; t < 2; ++t) {
        TPista& track = drive.SideList[0].Add();
        for (uint8_t r = 1; r <= 4; ++r)
            track.Add(t, 0, r, uint8_t(r - 1), 128 << (r - 1)).ST2 = r == 2 ? 0x40 : 0;
    }
    drive.SideList[0].Add(); // a track without sectors
}

// A Read Data of the whole first track, then a Format Track: a seed that reaches the execution phase.
std::vector<uint8_t> Seed() {
    std::vector<uint8_t> accesses;
    for (uint8_t b : {0x46, 0x00, 0x00, 0x00, 0x01, 0x02, 0x04, 0x2A, 0xFF})
        accesses.insert(accesses.end(), {0x03, b});
    for (int i = 0; i < 2000; ++i) accesses.insert(accesses.end(), {0x02, 0x00});
    for (uint8_t b : {0x4D, 0x00, 0x01, 0x02, 0x2A, 0xE5}) accesses.insert(accesses.end(), {0x03, b});
    return accesses;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return FuzzStart({{"read-format.fdc", Seed}}); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TFDC_3 fdc;
    MakeDisk(fdc.DriveA());
    for (size_t i = 0; i + 1 < size; i += 2) {
        SetDiskMotor(data[i] & 2);
        fdc.DriveA().Protected = data[i] & 4;
        if (data[i] & 1)
            fdc.WriteRegister(0, data[i + 1]);
        else
            fdc.ReadRegister(0);
    }
    SetDiskMotor(false);
    return 0;
}
