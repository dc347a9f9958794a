// TR-DOS disks made in the test: a formatted disk whose sectors carry a pattern of their own
// place, the Beta disk controller with it in drive A, and the register accesses TR-DOS makes.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ULA/FDCVG.h"
#include "ULA/TRDOS.h"

using Bytes = std::vector<uint8_t>;

// The byte at offset i of logical sector s.
inline uint8_t PatternByte(int32_t s, int32_t i) { return uint8_t(s * 7 + i * 3 + s / 251); }

// A present, formatted TR-DOS disk in drive, every logical sector filled with its pattern.
inline void PatternedDisk(TUnidad& drive, int32_t tracks, int32_t sides, bool protect = false) {
    drive.NewDisk(protect);
    BuildTRDOSDisk(drive, tracks, sides);
    for (int32_t s = 0; s < tracks * sides * TRDOSTrackSectors; ++s) {
        TSector* sector = LogicalSector(drive, s);
        for (int32_t i = 0; i < TRDOSSectorBytes; ++i) sector->Data[size_t(i)] = PatternByte(s, i);
    }
}

// The controller with a two-sided 80-track disk in drive A, first side selected.
class BetaDisk : public ::testing::Test {
protected:
    void SetUp() override {
        PatternedDisk(fdc.DriveA(), 80, 2);
        SelectSide(1);
    }
    void TearDown() override { SetDiskMotor(false); }

    void SelectSide(int side) { fdc.WriteRegister(7, uint8_t(0x2C | (side << 4))); }
    void Command(uint8_t command) { fdc.WriteRegister(0, command); }
    // Seek to cylinder c with the track register following.
    void SeekTo(uint8_t c) {
        fdc.WriteRegister(3, c);
        Command(0x10);
    }
    Bytes ReadData(int count) {
        Bytes b;
        for (int i = 0; i < count; ++i) b.push_back(fdc.ReadRegister(3));
        return b;
    }
    bool Busy() const { return fdc.Status & VGBusy; }
    bool Intrq() const { return fdc.Request & VGIntrq; }

    TFDC_VG fdc;
};

// Logical sector s of the pattern, 256 bytes.
inline Bytes PatternSector(int32_t s) {
    Bytes b(TRDOSSectorBytes);
    for (int32_t i = 0; i < TRDOSSectorBytes; ++i) b[size_t(i)] = PatternByte(s, i);
    return b;
}

// The logical sector of cylinder c, side list j, record r on a two-sided disk.
inline int32_t Logical(int32_t c, int32_t j, int32_t r) {
    return (2 * c + (1 - j)) * TRDOSTrackSectors + r - 1;
}
