// The Beta disk controller: reset, type I commands and the index pulse, sector transfers and
// their errors, Read Address, Write Track with a TR-DOS formatting stream, the system register.
#include <algorithm>

#include "../Discos/TrdosFixture.h"

namespace {

TEST(FDC_VG, ResetEndsARestoreAtTrackZero) {
    TFDC_VG fdc;
    fdc.Track = 5;
    fdc.Sector = 9;
    fdc.Reset();
    EXPECT_EQ(fdc.Request, VGIntrq) << "the Restore ended at once";
    EXPECT_EQ(fdc.Track, 0);
    EXPECT_EQ(fdc.Sector, 1);
    EXPECT_EQ(fdc.System, 0x2C);
    // StepDirection -1 is why a plain Step soon after reset moves the head out, as
    // StepAfterResetMovesOutward shows.
    EXPECT_EQ(fdc.StepDirection, -1);
    EXPECT_TRUE(fdc.Status & VGTrack0);
    EXPECT_TRUE(fdc.Status & VGNotReady) << "no disk";
    EXPECT_FALSE(fdc.Status & VGBusy);
    EXPECT_EQ(DiskMotor, 0);
}

TEST_F(BetaDisk, IndexPulseShowsFromTheSixteenthReadAfterATypeICommand) {
    Command(0x00);
    // Reads 1 to 15 after the Restore show no index pulse; the sixteenth, here through register 1,
    // sets it.
    for (int read = 1; read <= 15; ++read) EXPECT_FALSE(fdc.ReadRegister(0) & VGIndex) << "read " << read;
    fdc.ReadRegister(1); // any register counts
    EXPECT_TRUE(fdc.Status & VGIndex);
    EXPECT_TRUE(fdc.ReadRegister(0) & VGIndex) << "and stays";
}

TEST(FDC_VG, NoIndexPulseWithoutADisk) {
    TFDC_VG fdc;
    for (int read = 0; read < 40; ++read) EXPECT_FALSE(fdc.ReadRegister(0) & VGIndex);
}

TEST_F(BetaDisk, ReadingTheStatusClearsTheInterruptRequest) {
    Command(0x00);
    EXPECT_TRUE(Intrq());
    fdc.ReadRegister(7);
    EXPECT_TRUE(Intrq()) << "the request port leaves it";
    fdc.ReadRegister(0);
    EXPECT_FALSE(Intrq());
}

// Type I commands from a head on cylinder 10 (Seek 10 first): where the head and the track
// register end.
struct HeadCase {
    const char* name;
    std::vector<uint8_t> commands; // after the Seek to 10; 0x1x commands take data = 0x7F
    int cylinder;
    uint8_t track;
};

void PrintTo(const HeadCase& c, std::ostream* os) { *os << c.name; }

class HeadMoves : public BetaDisk, public ::testing::WithParamInterface<HeadCase> {};

TEST_P(HeadMoves, EndOnTheCylinderExpected) {
    fdc.Reset();
    SeekTo(10);
    for (uint8_t command : GetParam().commands) {
        // Seek takes its target from the data register, so each 0x1x command is given 0x7F,
        // cylinder 127.
        if ((command >> 4) == 1) fdc.WriteRegister(3, 0x7F);
        Command(command);
    }
    EXPECT_EQ(fdc.DriveA().Cylinder, GetParam().cylinder);
    EXPECT_EQ(fdc.Track, GetParam().track);
    EXPECT_EQ(bool(fdc.Status & VGTrack0), GetParam().cylinder == 0);
}

// Every case starts from cylinder 10. Seek to 127 stops at 79. Step In with update, then Step,
// gives 12. 0x40 and 0x20, without update, move the head to 12 but leave the track register at 10.
// Step Out to 9, then Step, returns to 10, so the plain Step still takes the direction of the Seek
// to 10.
INSTANTIATE_TEST_SUITE_P(
    TypeI, HeadMoves,
    ::testing::Values(HeadCase{"SeekBeyond79StopsThere", {0x10}, 79, 79},
                      HeadCase{"StepFollowsTheLastSeekInward", {0x50, 0x30}, 12, 12},
                      HeadCase{"StepWithoutUpdateLeavesTheTrackRegister", {0x40, 0x20}, 12, 10},
                      HeadCase{"StepOutThenStepKeepsTheSeekDirection", {0x70, 0x30}, 10, 10},
                      HeadCase{"RestoreGoesToZero", {0x08}, 0, 0},
                      HeadCase{"StepOutStopsAtZero", {0x00, 0x70}, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Step In twice reaches cylinder 2, yet the plain Step goes to 1: the Step Ins left the outward
// direction that reset set.
TEST(FDC_VG, StepAfterResetMovesOutward) {
    TFDC_VG fdc;
    fdc.WriteRegister(0, 0x50); // Step In, update
    fdc.WriteRegister(0, 0x50);
    fdc.WriteRegister(0, 0x30); // Step, update
    EXPECT_EQ(fdc.DriveA().Cylinder, 1);
    EXPECT_EQ(fdc.Track, 1);
}

TEST_F(BetaDisk, VerifySeesATrackRegisterThatDiffersFromTheHead) {
    SeekTo(5);
    fdc.WriteRegister(1, 7);
    // Step In without update puts the head on 6 while the track register holds 7, so verify finds
    // no matching ID.
    Command(0x44); // Step In with verify, no update
    EXPECT_TRUE(fdc.Status & VGRecordNotFound);
    EXPECT_FALSE(fdc.Status & VGHeadLoaded) << "bit 3 of the command clear";
}

TEST_F(BetaDisk, ReadSectorDeliversTheSectorThenEnds) {
    SeekTo(3);
    fdc.WriteRegister(2, 5);
    Command(0x80);
    EXPECT_TRUE(Busy());
    EXPECT_TRUE(fdc.Request & VGDrq);
    EXPECT_EQ(DiskMotor, 1);
    // Logical(3, 1, 5) is sector R 5 on side 1, which the head reads here with no SelectSide call.
    EXPECT_EQ(ReadData(256), PatternSector(Logical(3, 1, 5)));
    EXPECT_FALSE(Busy());
    EXPECT_EQ(fdc.Status, 0);
    EXPECT_TRUE(Intrq());
    EXPECT_FALSE(fdc.Request & VGDrq);
    // The motor runs only for the transfer: it is on at the command and off after the 256th byte.
    EXPECT_EQ(DiskMotor, 0);
    EXPECT_EQ(fdc.Sector, 5);
}

TEST_F(BetaDisk, MultipleSectorsFollowWithoutANewCommand) {
    SeekTo(2);
    SelectSide(0);
    fdc.WriteRegister(2, 15);
    Command(0x90);
    EXPECT_EQ(ReadData(256), PatternSector(Logical(2, 0, 15)));
    EXPECT_TRUE(Busy());
    // After sector 15 the sector register rises to 16 and the command stays busy for it. Past 16
    // the chain looks for 17 and ends.
    EXPECT_EQ(fdc.Sector, 16);
    EXPECT_EQ(ReadData(256), PatternSector(Logical(2, 0, 16)));
    // Past the last sector of the track the chain ends in record not found.
    EXPECT_FALSE(Busy());
    EXPECT_TRUE(fdc.Status & VGRecordNotFound);
    EXPECT_EQ(DiskMotor, 0);
}

// Read Sector that finds no sector: the status it ends with.
struct MissCase {
    const char* name;
    uint8_t sector;
    int trackOffset; // track register - cylinder
    bool eject;
    uint8_t command;
    uint8_t status;
};

void PrintTo(const MissCase& c, std::ostream* os) { *os << c.name; }

class RecordNotFound : public BetaDisk, public ::testing::WithParamInterface<MissCase> {};

TEST_P(RecordNotFound, EndsAtOnceWithTheMotorOff) {
    const MissCase& c = GetParam();
    SeekTo(4);
    if (c.eject) fdc.DriveA().Eject();
    fdc.WriteRegister(1, uint8_t(4 + c.trackOffset));
    fdc.WriteRegister(2, c.sector);
    Command(c.command);
    EXPECT_FALSE(Busy());
    EXPECT_TRUE(Intrq());
    EXPECT_EQ(fdc.Status, c.status);
    EXPECT_EQ(DiskMotor, 0);
}

// Each case starts from cylinder 4. Sectors 17 and 0 are not on the 16-sector track, and a track
// register of 5 matches no ID. An ejected disk adds 0x80 to the 0x12. Write Sector to 17 ends with
// 0x32.
INSTANTIATE_TEST_SUITE_P(ReadSector, RecordNotFound,
                         ::testing::Values(MissCase{"Sector17", 17, 0, false, 0x80, 0x12},
                                           MissCase{"Sector0", 0, 0, false, 0x80, 0x12},
                                           MissCase{"TrackRegisterElsewhere", 1, 1, false, 0x80, 0x12},
                                           MissCase{"NoDisk", 1, 0, true, 0x80, 0x92},
                                           // Side compare: the first side's sectors carry H = 1.
                                           MissCase{"SideCompareOtherSide", 1, 0, false, 0x82, 0x12},
                                           MissCase{"WriteToSector17", 17, 0, false, 0xA0, 0x32}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BetaDisk, SideCompareFindsTheSectorOfItsSide) {
    fdc.WriteRegister(2, 1);
    // 0x8A differs from the 0x82 that misses by 0x08, which makes the compared side 1 and so
    // matches the sectors' H.
    Command(0x8A);
    EXPECT_TRUE(Busy());
    EXPECT_EQ(ReadData(256), PatternSector(Logical(0, 1, 1)));
}

TEST_F(BetaDisk, ReadSectorBeyondTheDiskTracksIsNotFound) {
    // The new image has 40 tracks, so cylinder 50 is past its end.
    PatternedDisk(fdc.DriveA(), 40, 1);
    SeekTo(50);
    fdc.WriteRegister(2, 1);
    Command(0x80);
    EXPECT_TRUE(fdc.Status & VGRecordNotFound);
}

TEST_F(BetaDisk, WriteSectorStoresTheBytes) {
    SeekTo(7);
    fdc.WriteRegister(2, 9);
    Command(0xA0);
    ASSERT_TRUE(Busy());
    for (int i = 0; i < 256; ++i) fdc.WriteRegister(3, uint8_t(255 - i));
    EXPECT_FALSE(Busy());
    EXPECT_EQ(fdc.Status, 0);
    EXPECT_EQ(DiskMotor, 0);
    // Side list 1 at cylinder 7, index 8, holds R 9.
    const TSector& s = (*fdc.DriveA().Track(1, 7))[8];
    for (int i = 0; i < 256; ++i) ASSERT_EQ(s.Data[size_t(i)], 255 - i);
}

TEST_F(BetaDisk, WriteSectorOnAProtectedDiskChangesNothing) {
    PatternedDisk(fdc.DriveA(), 80, 2, true);
    fdc.WriteRegister(2, 1);
    Command(0xA0);
    EXPECT_FALSE(Busy());
    // The write ends before any data, so the 256 bytes written after it are ignored and the sector
    // keeps its pattern.
    EXPECT_EQ(fdc.Status, VGDataRequest | VGProtected | VGWriteFault);
    for (int i = 0; i < 256; ++i) fdc.WriteRegister(3, 0);
    EXPECT_EQ(LogicalSector(fdc.DriveA(), 0)->Data, PatternSector(0));
}

TEST_F(BetaDisk, ASideChangeDuringAWriteLosesTheDataSafely) {
    fdc.WriteRegister(2, 1);
    // Side list 0 is emptied before the command and side 0 is selected in the middle of the
    // transfer, so the 256 bytes find no sector. Logical sector 0 keeps its pattern.
    fdc.DriveA().SideList[0].RemoveAll();
    Command(0xA0);
    SelectSide(0);
    for (int i = 0; i < 256; ++i) fdc.WriteRegister(3, 0);
    EXPECT_FALSE(Busy());
    EXPECT_TRUE(fdc.Status & VGWriteFault);
    EXPECT_EQ(LogicalSector(fdc.DriveA(), 0)->Data, PatternSector(0));
}

TEST_F(BetaDisk, ForceInterruptEndsATransfer) {
    Command(0x80);
    ASSERT_TRUE(Busy());
    Command(0x00);
    EXPECT_TRUE(Busy()) << "ignored while busy";
    // 0xD8 ends the running transfer with the interrupt request raised; plain 0xD0 then leaves it
    // clear.
    Command(0xD8);
    EXPECT_FALSE(Busy());
    EXPECT_EQ(DiskMotor, 0);
    EXPECT_TRUE(Intrq());
    Command(0xD0);
    EXPECT_FALSE(Intrq()) << "no condition, no interrupt";
}

TEST_F(BetaDisk, ReadAddressGivesTheFirstIdOfTheTrack) {
    SeekTo(6);
    SelectSide(0);
    Command(0xC0);
    // The six bytes are C 6, H 0, R 1 and N 1, then two zeros.
    EXPECT_EQ(ReadData(6), (Bytes{6, 0, 1, 1, 0, 0}));
    EXPECT_FALSE(Busy());
}

TEST_F(BetaDisk, ReadAddressWithTheReadyLineLowIsNotReady) {
    fdc.WriteRegister(7, 0x1C);
    Command(0xC0);
    EXPECT_FALSE(Busy());
    EXPECT_TRUE(fdc.Status & VGNotReady);
}

TEST_F(BetaDisk, SystemRegisterSelectsTheDrive) {
    fdc.WriteRegister(7, 0x3D);
    // 0x3D selects the second drive, which holds no disk.
    EXPECT_EQ(fdc.Drive, &fdc.Drives[1]);
    fdc.WriteRegister(2, 1);
    Command(0x80);
    EXPECT_TRUE(fdc.Status & VGNotReady) << "drive B is empty";
}

TEST_F(BetaDisk, UnusedRegistersReadFF) {
    for (int r : {4, 5, 6}) EXPECT_EQ(fdc.ReadRegister(r), 0xFF);
}

// A TR-DOS formatting stream for cylinder c, side list j: per sector a gap, the ID mark, the ID,
// a gap, the data mark and 256 bytes of data.
Bytes FormatStream(uint8_t c, uint8_t j, uint8_t fill) {
    // Sector r's data is fill + r, so each sector of the rebuilt track can be told apart. The side
    // byte is the list number j, and N is 1, which is 256 bytes.
    Bytes stream(80, 0x4E);
    for (uint8_t r = 1; r <= 16; ++r) {
        stream.insert(stream.end(), 12, 0x00);
        stream.insert(stream.end(), 3, 0xF5);
        stream.insert(stream.end(), {0xFE, c, j, r, 1, 0xF7});
        stream.insert(stream.end(), 22, 0x4E);
        stream.insert(stream.end(), 12, 0x00);
        stream.insert(stream.end(), 3, 0xF5);
        stream.push_back(0xFB);
        stream.insert(stream.end(), 256, uint8_t(fill + r));
        stream.insert(stream.end(), {0xF7, 0x4E, 0x4E});
    }
    return stream;
}

TEST_F(BetaDisk, AFormattingStreamRebuildsTheTrack) {
    fdc.DriveA().SideList[1].Clear(3); // as an unformatted track
    SeekTo(3);
    Command(0xF0);
    ASSERT_TRUE(Busy());
    const Bytes stream = FormatStream(3, 1, 0x20);
    // fed counts the bytes the controller took while busy; it never takes the last three, 0xF7 and
    // two 0x4E.
    size_t fed = 0;
    while (Busy() && fed < stream.size()) fdc.WriteRegister(3, stream[fed++]);
    EXPECT_FALSE(Busy());
    EXPECT_TRUE(Intrq());
    // It ends with the data of sector 16, before the closing gap.
    EXPECT_EQ(fed, stream.size() - 3);
    const TPista& track = *fdc.DriveA().Track(1, 3);
    ASSERT_EQ(track.Count(), 16);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(track[i].C, 3);
        EXPECT_EQ(track[i].H, 1);
        EXPECT_EQ(track[i].R, i + 1);
        EXPECT_EQ(track[i].N, 1);
        EXPECT_EQ(track[i].Length(), 256);
        EXPECT_EQ(track[i].Data[0], 0x20 + i + 1);
        EXPECT_EQ(track[i].Data[255], 0x20 + i + 1);
    }
    EXPECT_EQ(fdc.DriveA().Track(1, 4)->Count(), 16) << "the next track is untouched";
}

TEST_F(BetaDisk, WriteTrackBeyondTheImageLeavesItAlone) {
    PatternedDisk(fdc.DriveA(), 40, 1);
    // Cylinder 45 is past the image's 40 tracks, so Write Track ends at once and the stream that
    // follows adds no track.
    SeekTo(45);
    Command(0xF0);
    EXPECT_FALSE(Busy());
    EXPECT_TRUE(fdc.Status & VGWriteFault);
    for (uint8_t b : FormatStream(45, 1, 0)) fdc.WriteRegister(3, b);
    EXPECT_EQ(fdc.DriveA().SideList[1].Count(), 40);
    SelectSide(0);
    // This image has no tracks on side list 0, and Write Track does not make one there.
    SeekTo(0);
    Command(0xF0);
    EXPECT_TRUE(fdc.Status & VGWriteFault) << "a side list without tracks";
    EXPECT_EQ(fdc.DriveA().SideList[0].Count(), 0);
}

TEST_F(BetaDisk, WriteTrackIgnoresIdsOutsideTheTrack) {
    SeekTo(1);
    Command(0xF0);
    // Two ID marks carry R 0 and R 200, which are outside the track. After the data mark and 256
    // data bytes every sector reads R 0, and the command still waits for more.
    for (uint8_t b : Bytes{0xFE, 1, 1, 0, 1, 0xFE, 1, 1, 200, 1, 0xFB}) fdc.WriteRegister(3, b);
    for (int i = 0; i < 256; ++i) fdc.WriteRegister(3, 0x11);
    EXPECT_TRUE(Busy());
    for (int i = 0; i < 16; ++i) EXPECT_EQ((*fdc.DriveA().Track(1, 1))[i].R, 0);
}

TEST_F(BetaDisk, WriteTrackOnAProtectedDiskEnds) {
    fdc.DriveA().Protected = true;
    Command(0xF0);
    EXPECT_FALSE(Busy());
    EXPECT_TRUE(fdc.Status & VGProtected);
    // The protected disk keeps its 16 sectors on side list 1 at cylinder 0.
    EXPECT_EQ(fdc.DriveA().Track(1, 0)->Count(), 16);
}

// A disk of another format (a +3 disk's 128-byte sector) reads as its bytes, then zeros, and a
// write keeps to its buffer.
TEST_F(BetaDisk, AShortForeignSectorIsReadAndWrittenWithinItsBuffer) {
    TUnidad& drive = fdc.DriveA();
    drive.NewDisk(false);
    // A 128-byte sector with N = 0, on side list 1 at cylinder 0, filled with 0x77.
    drive.SideList[1].Add().Add(0, 1, 1, 0, 128).Data.assign(128, 0x77);
    fdc.WriteRegister(2, 1);
    Command(0x80);
    const Bytes read = ReadData(256);
    EXPECT_EQ(std::count(read.begin(), read.begin() + 128, 0x77), 128);
    EXPECT_EQ(std::count(read.begin() + 128, read.end(), 0), 128);
    Command(0xA0);
    for (int i = 0; i < 256; ++i) fdc.WriteRegister(3, 0x11);
    EXPECT_FALSE(Busy());
    EXPECT_EQ((*drive.Track(1, 0))[0].Data, Bytes(128, 0x11));
}

} // namespace
