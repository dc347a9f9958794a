// The +3 controller byte by byte on a small disk made here: phases and main status, the result
// bytes of every way a command ends, and the cases where a command must stop at the edge of a
// track or a sector.
#include <optional>
#include <set>

#include "../Discos/DiskFixture.h"
#include "ULA/FDC3.h"

namespace {

// Drive A: one side of two tracks. Track 0: R = 1..4 of 512 bytes; track 1: R = 0x41..0x43.
class FDC3 : public ::testing::Test {
protected:
    void SetUp() override {
        drive.NewDisk(false);
        // Tracks = 2 matches the two tracks added to side 0, and the Seek to cylinder 2 below runs
        // past it.
        drive.Tracks = 2;
        for (int t = 0; t < 2; ++t) {
            TPista& track = drive.SideList[0].Add();
            for (int i = 0; i < (t == 0 ? 4 : 3); ++i) {
                // R = t * 0x40 + 1 + i gives 1..4 on track 0 and 0x41..0x43 on track 1; N = 2 is
                // 512 bytes.
                TSector& s = track.Add(uint8_t(t), 0, uint8_t(t * 0x40 + 1 + i), 2, 512);
                // A pattern keyed by R makes each sector's bytes differ, so a read shows which
                // sector it came from.
                s.Data = Pattern(s.R, 512);
            }
        }
        // With the motor on, commands don't end not ready; the not-ready cases turn it off again.
        SetDiskMotor(true);
    }
    void TearDown() override { SetDiskMotor(false); }

    void Send(std::initializer_list<uint8_t> bytes) {
        for (uint8_t b : bytes) fdc.WriteRegister(0, b);
    }
    Bytes Take(int n) {
        Bytes out;
        for (int i = 0; i < n; ++i) out.push_back(fdc.ReadRegister(0));
        return out;
    }
    // The result phase whole: bytes until the controller is idle again (at most 7).
    Bytes Results() {
        Bytes out;
        while (fdc.Phase == TFase::Result && out.size() < 8) out.push_back(fdc.ReadRegister(0));
        return out;
    }
    // Read Data of R = first..eot on the current cylinder, head 0, drive A.
    void ReadData(uint8_t first, uint8_t eot, uint8_t command = 0x46) {
        // The nine bytes are the command, the drive and head byte, C, H, R, N, EOT, 0x2A and 0xFF.
        Send({command, 0x00, 0, 0, first, 2, eot, 0x2A, 0xFF});
    }
    TSector& Sector(int track, int index) { return (*drive.Track(0, track))[index]; }

    TFDC_3 fdc;
    TUnidad& drive = fdc.DriveA();
};

} // namespace

TEST_F(FDC3, MainStatusFollowsThePhases) {
    EXPECT_EQ(fdc.Status, 0x80);
    fdc.WriteRegister(0, 0x46);
    EXPECT_EQ(fdc.Status, 0x90) << "busy from the first command byte";
    Send({0x00, 0, 0, 1, 2, 1, 0x2A});
    EXPECT_EQ(fdc.ReadRegister(0), 0xFF) << "nothing to read in the command phase";
    fdc.WriteRegister(0, 0xFF);
    EXPECT_EQ(fdc.Status, 0xB0) << "sector data flow to the processor with bit 6 clear";
    EXPECT_EQ(Take(512), Pattern(1, 512));
    // Once the 512th byte is read the status becomes 0xD0, which is 0xB0 with 0x40 set and 0x20
    // cleared: the result phase.
    EXPECT_EQ(fdc.Status, 0xD0);
    EXPECT_EQ(Results().size(), 7u);
    EXPECT_EQ(fdc.Status, 0x80);
}

TEST_F(FDC3, ReadDataRunsToEOTAndEndsWithTheEndOfCylinder) {
    ReadData(2, 3);
    EXPECT_EQ(Take(512), Pattern(2, 512));
    EXPECT_EQ(Take(512), Pattern(3, 512));
    // The results are ST0, ST1, ST2, C, H, R and N. ST1 0x80 marks the end of cylinder after R =
    // 3, and SectorIndex 2 is that sector's place on the track.
    EXPECT_EQ(Results(), (Bytes{0x40, 0x80, 0x00, 0, 0, 3, 2})) << "R still equal to EOT";
    EXPECT_EQ(drive.SectorIndex, 2);
}

TEST_F(FDC3, ASectorNotOnTheTrackGivesNoDataWithTheFirstRead) {
    ReadData(9, 9);
    // R = 9 is not on the track, so the command gives no data. The results after ST0 are ST1 0x04,
    // ST2 0, C 0, H 0, R 9 and N 2.
    EXPECT_EQ(fdc.ReadRegister(0), 0x40) << "the read already returns ST0";
    EXPECT_EQ(Results(), (Bytes{0x04, 0x00, 0, 0, 9, 2}));
}

struct NotReadyCase {
    const char* Name;
    Bytes Command;
};

class FDC3NotReady : public FDC3, public ::testing::WithParamInterface<NotReadyCase> {};

TEST_P(FDC3NotReady, EndsAtOnceWithSevenResultBytes) {
    SetDiskMotor(false);
    for (uint8_t b : GetParam().Command) fdc.WriteRegister(0, b);
    const Bytes result = Results();
    ASSERT_EQ(result.size(), 7u);
    // ST0 takes the drive and head bits of the second command byte. So the ReadData case, with
    // 0x04, expects 0xCC, and ReadTrack, with 0x01, expects 0xC9.
    EXPECT_EQ(result[0], 0xC8 | (GetParam().Command[1] & 7));
}

INSTANTIATE_TEST_SUITE_P(MotorOff, FDC3NotReady,
                         ::testing::Values(NotReadyCase{"ReadData", {0x46, 0x04, 0, 0, 1, 2, 1, 0x2A, 0xFF}},
                                           NotReadyCase{"WriteData", {0x45, 0x00, 0, 0, 1, 2, 1, 0x2A, 0xFF}},
                                           NotReadyCase{"ReadTrack", {0x42, 0x01, 0, 0, 1, 2, 1, 0x2A, 0xFF}},
                                           NotReadyCase{"ReadID", {0x4A, 0x00}},
                                           NotReadyCase{"FormatTrack", {0x4D, 0x00, 2, 9, 0x2A, 0xE5}}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(FDC3, SenseInterruptAfterSeekGivesTheNewCylinderOnce) {
    // Seek is the command, the drive byte and the new cylinder, here 1.
    Send({0x0F, 0x00, 1});
    EXPECT_EQ(fdc.Status, 0x80) << "Seek has no result phase";
    Send({0x08});
    // The first Sense Interrupt gives ST0 0x20 and cylinder 1. The second gives only 0x80, because
    // the seek's interrupt was already taken.
    EXPECT_EQ(Results(), (Bytes{0x20, 1}));
    Send({0x08});
    EXPECT_EQ(Results(), (Bytes{0x80}));
    Send({0x0F, 0x00, 2});
    Send({0x08});
    EXPECT_EQ(Results(), (Bytes{0x70, 1})) << "beyond the disk: equipment check, the head stays";
}

TEST_F(FDC3, AWeakSectorGivesARandomFirstByteAndTheStoredRest) {
    // ST1 0x20 on the stored sector marks it weak, and the sixteen reads must show at least two
    // different first bytes.
    Sector(0, 0).ST1 = 0x20;
    std::set<uint8_t> firsts;
    for (int i = 0; i < 16; ++i) {
        ReadData(1, 1);
        const Bytes data = Take(512);
        firsts.insert(data[0]);
        EXPECT_TRUE(std::equal(data.begin() + 1, data.end(), Pattern(1, 512).begin() + 1));
        EXPECT_EQ(Results()[1], 0xA0) << "data error with the end of cylinder";
    }
    EXPECT_GT(firsts.size(), 1u);
    Sector(0, 0).SetLength(6144);
    ReadData(1, 1);
    EXPECT_EQ(Take(1)[0], Pattern(1, 1)[0]) << "a sector of 6144 bytes is stored whole";
}

TEST_F(FDC3, ReadIDWalksTheTrackAndGivesTheDrivesCylinder) {
    Sector(0, 0).C = 0x33;
    Bytes rs;
    // The four sectors give R 2, 3 and 4, then 1 as the walk wraps round with ST1 0x80, then 2
    // again.
    for (int i = 0; i < 5; ++i) {
        Send({0x4A, 0x00});
        const Bytes result = Results();
        rs.push_back(result[5]);
        if (i == 3) {
            EXPECT_EQ(result[1], 0x80) << "round the track again";
            EXPECT_EQ(result[3], 0) << "the cylinder, not the stored C";
        }
    }
    EXPECT_EQ(rs, (Bytes{2, 3, 4, 1, 2}));
}

TEST_F(FDC3, SenseDriveStatusReportsDrivesCAndDAsSuch) {
    for (uint8_t d = 0; d < 4; ++d) {
        // Sense Drive Status is 0x04 and the drive number. ST3 has 0x80 for drives 2 and 3, 0x20
        // only for drive A, and the drive number in its low two bits.
        Send({0x04, d});
        const uint8_t st3 = Results().at(0);
        EXPECT_EQ(st3 & 0x80, d > 1 ? 0x80 : 0) << "drive " << int(d);
        EXPECT_EQ(st3 & 0x20, d == 0 ? 0x20 : 0) << "only drive A holds a disk";
        EXPECT_EQ(st3 & 3, d);
    }
}

TEST_F(FDC3, FormatTrackWithSectorCount0Makes256Sectors) {
    // The format bytes are the command, the drive, N = 0 for 128 bytes, a sector count of 0
    // meaning 256, 0x2A and the filler 0xE5. Then come four ID bytes, C, H, R and N, per sector,
    // with R running 0..255.
    Send({0x4D, 0x00, 0, 0, 0x2A, 0xE5});
    EXPECT_EQ(fdc.Status, 0xB0);
    for (int i = 0; i < 256; ++i) Send({0, 0, uint8_t(i), 0});
    ASSERT_EQ(fdc.Phase, TFase::Result);
    EXPECT_EQ(Results()[0], 0x00);
    ASSERT_EQ(drive.Track(0, 0)->Count(), 256);
    EXPECT_EQ(Sector(0, 255).R, 255);
    EXPECT_EQ(Sector(0, 255).Length(), 128);
    EXPECT_EQ(Sector(0, 7).Data[100], 0xE5);
}

TEST_F(FDC3, FormattingCannotPutMoreOnATrackThanItsBound) {
    // With N = MaxSizeCode every sector is 32768 bytes, so only MaxFormattedTrackBytes / 32768 of
    // the 256 IDs fit. The rest are still taken, so the command reaches its result.
    Send({0x4D, 0x00, MaxSizeCode, 0, 0x2A, 0xE5});
    for (int i = 0; i < 256; ++i) Send({0, 0, uint8_t(i), MaxSizeCode});
    ASSERT_EQ(fdc.Phase, TFase::Result) << "every ID counted";
    EXPECT_LE(drive.Track(0, 0)->DataBytes(), MaxFormattedTrackBytes);
    EXPECT_EQ(drive.Track(0, 0)->Count(), int32_t(MaxFormattedTrackBytes / SectorSize(MaxSizeCode)));
}

TEST_F(FDC3, WritingToAProtectedDiskChangesNothing) {
    drive.Protected = true;
    Send({0x45, 0x00, 0, 0, 1, 2, 1, 0x2A, 0xFF});
    // ST1 0x02 reports the disk not writable, and the results come at once with no data phase.
    EXPECT_EQ(Results(), (Bytes{0x40, 0x02, 0x00, 0, 0, 1, 2}));
    EXPECT_EQ(Sector(0, 0).Data, Pattern(1, 512));
}

TEST_F(FDC3, WriteDataStoresTheSectorsAndDeletedDataMarksThem) {
    // 0x49 writes deleted data to R 2..3, and its 1024 bytes fill both 512-byte sectors. Byte i
    // goes to offset i of sector 2 and to offset i - 512 of sector 3, so byte 1023 lands at offset
    // 511 as 0xFF.
    Send({0x49, 0x00, 0, 0, 2, 2, 3, 0x2A, 0xFF});
    for (int i = 0; i < 1024; ++i) fdc.WriteRegister(0, uint8_t(i));
    EXPECT_EQ(Results(), (Bytes{0x00, 0x80, 0x00, 0, 0, 3, 2}));
    EXPECT_EQ(Sector(0, 1).Data[1], 1);
    EXPECT_EQ(Sector(0, 2).Data[511], uint8_t(1023));
    EXPECT_EQ(Sector(0, 1).ST2 & 0x40, 0x40);
    // SK passes the marked sectors: a Read Data of 1..3 delivers sector 1 and then ends.
    ReadData(1, 3, 0x66);
    EXPECT_EQ(Take(512), Pattern(1, 512));
    EXPECT_EQ(fdc.Phase, TFase::Execution);
    EXPECT_EQ(fdc.ReadRegister(0), 0x40) << "sectors 2 and 3 passed: no more data";
}

// A transfer longer than the sector found enlarges it rather than writing past its buffer.
TEST_F(FDC3, AWriteLongerThanTheSectorEnlargesIt) {
    Send({0x45, 0x00, 0, 0, 1, 3, 1, 0x2A, 0xFF});
    for (int i = 0; i < 1024; ++i) fdc.WriteRegister(0, 0x77);
    EXPECT_EQ(Results()[1], 0x80);
    EXPECT_EQ(Sector(0, 0).Length(), 1024);
    EXPECT_EQ(Sector(0, 0).Data[1023], 0x77);
}

struct ReadTrackCase {
    const char* Name;
    uint8_t Command, EOT;
    Bytes Marked;  // indexes of sectors carrying the control mark
    Bytes Sectors; // R of the sectors delivered, in order
};

class FDC3ReadTrack : public FDC3, public ::testing::WithParamInterface<ReadTrackCase> {};

TEST_P(FDC3ReadTrack, TakesSectorsAsTheyPassAndEnds) {
    const ReadTrackCase& c = GetParam();
    for (uint8_t i : c.Marked) Sector(0, i).ST2 = 0x40;
    Send({c.Command, 0x00, 0, 0, 1, 2, c.EOT, 0x2A, 0xFF});
    Bytes delivered;
    std::optional<uint8_t> st0;
    while (fdc.Phase == TFase::Execution && delivered.size() < 20) {
        const uint8_t first = fdc.ReadRegister(0);
        // With nothing left to read, that read already gave the first result byte.
        if (fdc.Phase == TFase::Result && fdc.ResultIndex == 1) {
            // ResultIndex 1 shows that the byte just read was the first result byte, ST0.
            st0 = first;
            break;
        }
        // The rest of the 512-byte sector; its first byte, matched against Pattern for R 1..4,
        // names the sector.
        Take(511);
        for (uint8_t r = 1; r <= 4; ++r)
            if (first == Pattern(r, 1)[0]) delivered.push_back(r);
    }
    const Bytes result = Results();
    EXPECT_EQ(delivered, c.Sectors);
    EXPECT_EQ(st0 ? *st0 : result.at(0), 0x40);
}

// EOT counts sectors from the index, so 6 on a four-sector track wraps round to 1 and 2. 0x62 is
// 0x42 with SK: marked indexes 1 and 2 hold R 2 and 3. They are passed but still counted, so EOT 4
// delivers R 1 and 4.
INSTANTIATE_TEST_SUITE_P(
    Ends, FDC3ReadTrack,
    ::testing::Values(ReadTrackCase{"EOTSectorsFromTheIndex", 0x42, 3, {}, {1, 2, 3}},
                      ReadTrackCase{"PastTheLastSectorRoundAgain", 0x42, 6, {}, {1, 2, 3, 4, 1, 2}},
                      ReadTrackCase{"MarkedSectorsWithoutSKAreRead", 0x42, 3, {1}, {1, 2, 3}},
                      ReadTrackCase{"SKPassesMarkedSectorsCountingThem", 0x62, 4, {1, 2}, {1, 4}},
                      ReadTrackCase{"SKOnATrackAllMarkedStillEnds", 0x62, 9, {0, 1, 2, 3}, {}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(FDC3, AnUnknownCommandIsInvalid) {
    Send({0x1F});
    EXPECT_EQ(Results(), (Bytes{0x80}));
    EXPECT_EQ(fdc.Status, 0x80);
}

TEST_F(FDC3, ScanEqualHitsOnAMatchingSector) {
    // Scan Equal, 0x51, over R 1..2 compares the bytes written with sector R 1, which they equal,
    // so ST2 gets 0x08 and R stays 1.
    Send({0x51, 0x00, 0, 0, 1, 2, 2, 0x2A, 1});
    for (uint8_t b : Pattern(1, 512)) fdc.WriteRegister(0, b);
    const Bytes result = Results();
    ASSERT_EQ(result.size(), 7u);
    EXPECT_EQ(result[2], 0x08);
    EXPECT_EQ(result[5], 1);
}

TEST_F(FDC3, ResetKeepsTheDisksAndPutsTheMotorOut) {
    Send({0x0F, 0x00, 1});
    // Reset after a Seek to 1 keeps the head on cylinder 1 and the disk in the drive. It stops the
    // motor and returns the status to 0x80.
    fdc.Reset();
    EXPECT_EQ(DiskMotor, 0);
    EXPECT_EQ(fdc.Status, 0x80);
    EXPECT_EQ(drive.Cylinder, 1);
    EXPECT_TRUE(drive.Present);
}
