// The Beta disk controller driven by register accesses: the first byte chooses the disk in drive
// A (none, formatted on one or two sides, unformatted, protected), then each pair of bytes is one
// access: the first byte's low three bits name the register, bit 3 makes it a read, bit 4 first puts
// a new disk of the second byte's kind into drive A (as the user may, in the middle of a
// transfer); the second byte is the value written.
#include "FuzzReader.h"
#include "ULA/FDCVG.h"
#include "ULA/TRDOS.h"

namespace {

// Small disks keep the inputs fast; the head still reaches cylinder 79, far beyond them.
void PutDisk(TUnidad& drive, uint8_t kind) {
    switch (kind % 5) {
    case 0: return;
    case 1:
        drive.NewDisk(false);
        BuildTRDOSDisk(drive, 4, 1);
        return;
    case 2:
        drive.NewDisk(false);
        BuildTRDOSDisk(drive, 3, 2);
        return;
    case 3:
        drive.NewDisk(false);
        drive.Tracks = 3;
        drive.Sides = 2;
        for (TPistas& side : drive.SideList)
            for (int t = 0; t < 3; ++t) side.Add();
        return;
    default:
        drive.NewDisk(true);
        BuildTRDOSDisk(drive, 2, 2);
        return;
    }
}

// Read Sector, Write Sector and a formatting stream on sector 1 of track 0, to start from.
std::vector<uint8_t> Seed(uint8_t disk, std::initializer_list<uint8_t> commands) {
    std::vector<uint8_t> input = {disk, 0x07, 0x3C, 0x02, 0x01};
    for (uint8_t c : commands) {
        input.insert(input.end(), {0x00, c});
        for (int i = 0; i < 300; ++i) input.insert(input.end(), {0x03, uint8_t(i == 5 ? 0xFE : i)});
        for (int i = 0; i < 300; ++i) input.insert(input.end(), {0x0B, 0});
    }
    return input;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return FuzzStart({{"read.vg",
                       [] {
                           return Seed(2, {0x80, 0x90});
                       }},
                      {"write.vg",
                       [] {
                           return Seed(1, {0xA0, 0xB0});
                       }},
                      {"format.vg", [] {
                           return Seed(3, {0xF0, 0xC0, 0xE0});
                       }}});
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    TFDC_VG fdc;
    PutDisk(fdc.DriveA(), data[0]);
    for (size_t i = 1; i + 1 < size; i += 2) {
        const uint8_t how = data[i], value = data[i + 1];
        if (how & 0x10) PutDisk(fdc.DriveA(), value);
        if (how & 0x08)
            fdc.ReadRegister(how & 7);
        else
            fdc.WriteRegister(how & 7, value);
    }
    return 0;
}
