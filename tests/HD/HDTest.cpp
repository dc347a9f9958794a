// The disk's registers and commands as the +3e's ROM drives them.
#include "HDFixture.h"

namespace {

// All image offsets below are Data plus the sector's index times the bytes each sector takes in
// the file: 256 on a half image and 512 on a full one, as the full-image writes at Data + 512
// show.
constexpr size_t Data = 128; // data offset of a new image

// A full image keeps 512 file bytes per sector, but only the even byte of each word reaches the
// 8-bit interface. So two sectors give 512 bytes, where byte i is file byte 2i. For example,
// got[200] is 400 mod 256 = 144.
TEST_F(HDImage, TwoSectorReadOnAFullImageGivesTheEvenBytes) {
    // The false argument makes a full image; the half-image tests pass true.
    Create({2, 2, 4}, false);
    WriteFileBytes(Data, Pattern(1024, 0));
    // The arguments are cylinder, head, first sector (counted from 1) and sector count.
    Issue(CmdRead, 0, 0, 1, 2);
    EXPECT_TRUE(disk->ReadRegister(RegStatus) & StatusDataRequestBit);
    const std::vector<uint8_t> got = ReadData(512);
    for (size_t i = 0; i < 512; ++i) ASSERT_EQ(got[i], static_cast<uint8_t>(2 * i)) << "byte " << i;
    EXPECT_EQ(disk->ReadRegister(RegStatus), 0x52);
    // With no transfer pending, the data register reads 0xFF, so a stray extra read cannot return
    // sector data.
    EXPECT_EQ(disk->ReadRegister(RegData), 0xFF) << "no transfer after the last word";
}

// Sector 2 of a full image starts at Data + 512. Filling it with 0xEE first shows that the odd
// bytes are actively zeroed, not just left alone.
TEST_F(HDImage, WriteToAFullImageStoresEvenBytesAndZeroOdd) {
    Create({2, 2, 4}, false);
    WriteFileBytes(Data + 512, std::vector<uint8_t>(512, 0xEE));
    Issue(CmdWrite, 0, 0, 2);
    WriteData(Pattern(256, 1));
    EXPECT_EQ(disk->ReadRegister(RegStatus), 0x52);
    const std::vector<uint8_t> f = FileBytes();
    for (size_t i = 0; i < 256; ++i) {
        ASSERT_EQ(f[Data + 512 + 2 * i], static_cast<uint8_t>(1 + i)) << "byte " << i;
        ASSERT_EQ(f[Data + 512 + 2 * i + 1], 0) << "byte " << i;
    }
    EXPECT_EQ(f[Data + 1024], 0) << "the next sector is untouched";
}

// On a half image the bytes follow each other, and the address is cylinder, head, sector.
TEST_F(HDImage, HalfImageRoundTripAtAnAddress) {
    Create({3, 2, 4}, true);
    // The index is (cylinder * heads + head) * sectors + sector - 1 = (1*2 + 1)*4 + 3 - 1 = 14, so
    // the bytes sit at 128 + 14*256 = 3712.
    const size_t sector = (1 * 2 + 1) * 4 + 3 - 1; // cylinder 1, head 1, sector 3
    Issue(CmdWrite, 1, 1, 3);
    WriteData(Pattern(256, 7));
    const std::vector<uint8_t> f = FileBytes();
    const auto stored = f.begin() + static_cast<std::ptrdiff_t>(Data + sector * 256);
    EXPECT_EQ(std::vector<uint8_t>(stored, stored + 256), Pattern(256, 7));
    Issue(CmdRead, 1, 1, 3);
    EXPECT_EQ(ReadData(256), Pattern(256, 7));
}

// A count of 0 means 256 sectors. The 8x4x16 image has 512 sectors, so all of them fit. The byte
// at index 255 is in the 256th sector and must arrive; the one at index 256 is in the 257th and
// must not.
TEST_F(HDImage, SectorCountZeroTransfersTwoHundredAndFiftySixSectors) {
    Create({8, 4, 16}, true);
    WriteFileBytes(Data + 255 * 256, {0x55});
    WriteFileBytes(Data + 256 * 256, {0x66});
    Issue(CmdRead, 0, 0, 1, 0);
    // Right after the command, the count register still reads the 0 that was written, not 256.
    EXPECT_EQ(disk->ReadRegister(RegCount), 0);
    const std::vector<uint8_t> got = ReadData(256 * 256);
    EXPECT_EQ(got[255 * 256], 0x55);
    EXPECT_EQ(disk->ReadRegister(RegStatus) & StatusDataRequestBit, 0);
    EXPECT_EQ(disk->ReadRegister(RegData), 0xFF) << "sector 257 is not read";
}

// Writing 0xE5 reads back as 0xA5, which is the same value with 0x40 cleared. The low four bits
// still select head 5, which is legal on a 16-head geometry.
TEST_F(HDImage, DriveHeadReadsBackWithoutBitSix) {
    Create({1, 16, 1}, true);
    disk->WriteRegister(RegDriveHead, 0xE5);
    EXPECT_EQ(disk->ReadRegister(RegDriveHead), 0xA5);
    EXPECT_EQ(disk->Head, 5);
}

// 0xB0 differs from the usual 0xA0 only in bit 4, the bit that selects device one. While it is
// set, every register reads 0xFF and a command neither starts a transfer nor raises activity.
// Writing 0xA0 brings the image back in its idle state.
TEST_F(HDImage, DeviceOneReadsFFAndIgnoresCommands) {
    Create({2, 2, 4}, true);
    disk->WriteRegister(RegDriveHead, 0xB0);
    for (int r = 0; r < 8; ++r) EXPECT_EQ(disk->ReadRegister(r), 0xFF) << "register " << r;
    disk->WriteRegister(RegStatus, CmdRead);
    EXPECT_EQ(disk->Transfer, THDTransfer::None);
    EXPECT_EQ(HardDiskActive, 0);
    disk->WriteRegister(RegDriveHead, 0xA0);
    EXPECT_EQ(disk->ReadRegister(RegStatus), 0x52);
}

// The read left pending at cylinder 1, head 1, sector 4, count 3 must not survive Reset. Every
// register returns to its start-up value, and the activity flag drops.
TEST_F(HDImage, ResetState) {
    Create({2, 2, 4}, true);
    Issue(CmdRead, 1, 1, 4, 3);
    disk->Reset();
    EXPECT_EQ(disk->ReadRegister(RegDriveHead), 0xA0);
    EXPECT_EQ(disk->ReadRegister(RegCylLow), 0);
    EXPECT_EQ(disk->ReadRegister(RegSector), 1);
    EXPECT_EQ(disk->ReadRegister(RegCount), 1);
    EXPECT_EQ(disk->ReadRegister(RegStatus), 0x52);
    EXPECT_EQ(disk->ReadRegister(RegError), 1);
    EXPECT_EQ(disk->ReadRegister(RegData), 0xFF);
    EXPECT_EQ(HardDiskActive, 0);
}

struct TCommandCase {
    const char* Name;
    uint8_t Command;
    uint8_t Status, Error;
};

class CommandResult : public HDImage, public ::testing::WithParamInterface<TCommandCase> {};

// Every command goes to cylinder 1, head 1, sector 2. Activity must be 1 exactly when the status
// shows a data request, meaning a transfer is still waiting for the host.
TEST_P(CommandResult, StatusAndError) {
    Create({2, 2, 4}, true);
    Issue(GetParam().Command, 1, 1, 2);
    EXPECT_EQ(disk->ReadRegister(RegStatus), GetParam().Status);
    EXPECT_EQ(disk->ReadRegister(RegError), GetParam().Error);
    EXPECT_EQ(HardDiskActive, (GetParam().Status & StatusDataRequestBit) ? 1 : 0);
}

// The lambda names each instance after its Name field, so names must stay unique and made of
// letters and digits for the test framework to accept them.
INSTANTIATE_TEST_SUITE_P(
    Commands, CommandResult,
    ::testing::Values(TCommandCase{"Recalibrate", 0x10, 0x50 | 0x02, 0},
                      TCommandCase{"ReadSectors", 0x20, 0x5A, 0}, TCommandCase{"WriteSectors", 0x30, 0x5A, 0},
                      TCommandCase{"ReadVerify", 0x40, 0x52, 0}, TCommandCase{"FormatTrack", 0x50, 0x5A, 0},
                      TCommandCase{"Seek", 0x70, 0x52, 0}, TCommandCase{"ExecuteDiagnostic", 0x90, 0x52, 1},
                      TCommandCase{"InitialiseParameters", 0x91, 0x52, 0},
                      TCommandCase{"IdentifyDevice", 0xEC, 0x5A, 0}, TCommandCase{"Nop", 0x00, 0x53, 4},
                      TCommandCase{"ReadMultiple", 0xC4, 0x53, 4},
                      TCommandCase{"SetFeatures", 0xEF, 0x53, 4}),
    [](const auto& info) { return std::string(info.param.Name); });

// The command is sent with cylinder 1, so reading 0 back shows that Recalibrate rewrote the
// cylinder register.
TEST_F(HDImage, RecalibrateReturnsToCylinderZero) {
    Create({2, 2, 4}, true);
    Issue(0x10, 1, 0, 1);
    EXPECT_EQ(disk->ReadRegister(RegCylLow), 0);
}

// The snapshot of the file taken before the command must match byte for byte after 256 bytes of
// data are accepted.
TEST_F(HDImage, FormatTrackTakesTheDataAndDropsIt) {
    Create({2, 2, 4}, true);
    const std::vector<uint8_t> before = FileBytes();
    Issue(0x50, 0, 0, 1);
    WriteData(std::vector<uint8_t>(256, 0xAA));
    EXPECT_EQ(disk->ReadRegister(RegStatus), 0x52);
    EXPECT_EQ(FileBytes(), before);
}

// The identity stored in the image, one low byte per word through the 8-bit interface.
TEST_F(HDImage, IdentifyServesTheStoredIdentity) {
    // Word 1 holds the cylinder count, and only its low byte passes: 300 & 0xFF = 44. Words 3 and
    // 6 hold heads and sectors. With one byte per word, a byte index equals a word index.
    Create({300, 7, 45}, false);
    Issue(CmdIdentify, 0, 0, 1);
    const std::vector<uint8_t> id = ReadData(256);
    EXPECT_EQ(id[0], 0x4A);
    EXPECT_EQ(id[1], 300 & 0xFF);
    EXPECT_EQ(id[3], 7);
    EXPECT_EQ(id[6], 45);
    EXPECT_EQ(id[39], 'a') << "the model text's first word, low byte";
    EXPECT_EQ(disk->ReadRegister(RegStatus), 0x52);
}

// The write to sector 1 stops after 100 of its 256 bytes. The read of sector 2 (at Data + 256)
// then returns the stored pattern, and sector 1 keeps the zero it was created with.
TEST_F(HDImage, ANewCommandAbandonsATransfer) {
    Create({2, 2, 4}, true);
    WriteFileBytes(Data + 256, Pattern(256, 9));
    Issue(CmdWrite, 0, 0, 1);
    WriteData(Pattern(100, 1));
    Issue(CmdRead, 0, 0, 2);
    EXPECT_EQ(ReadData(256), Pattern(256, 9));
    EXPECT_EQ(FileBytes()[Data], 0) << "the half-written sector never reached the file";
}

// The activity hook gets a captureless lambda, so the count it bumps lives at namespace scope.
int ActivityCalls = 0;

// Two calls are expected: one when the command starts and one when the last of its two sectors has
// been read, with none in between.
TEST_F(HDImage, ActivityFromCommandToTheEndOfItsTransfer) {
    Create({2, 2, 4}, true);
    ActivityCalls = 0;
    Host.HardDiskActivityChanged = [] { ++ActivityCalls; };
    Issue(CmdRead, 0, 0, 1, 2);
    EXPECT_EQ(HardDiskActive, 1);
    ReadData(256);
    EXPECT_EQ(HardDiskActive, 1) << "one sector of two";
    ReadData(256);
    EXPECT_EQ(HardDiskActive, 0);
    EXPECT_EQ(ActivityCalls, 2);
    // Clearing the hooks keeps later tests from calling this lambda.
    Host = {};
}

// Destroying the disk object in the middle of a write must lower the activity flag by itself.
TEST_F(HDImage, ClosingDuringATransferEndsTheActivity) {
    Create({2, 2, 4}, true);
    Issue(CmdWrite, 0, 0, 1);
    EXPECT_EQ(HardDiskActive, 1);
    disk.reset();
    EXPECT_EQ(HardDiskActive, 0);
}

// Addresses outside the disk: the command fails with "ID not found" and the file stays as it was.
struct TAddressCase {
    const char* Name;
    uint8_t Command;
    int Cylinder, Head, Sector, Count;
};

class OutOfRange : public HDImage, public ::testing::WithParamInterface<TAddressCase> {};

// On a 2x2x4 image, cylinders 0–1, heads 0–1 and sectors 1–4 are valid. Each case still sends a
// sector of data, to show it is refused rather than stored.
TEST_P(OutOfRange, IdNotFoundAndNothingChanges) {
    Create({2, 2, 4}, true);
    const std::vector<uint8_t> before = FileBytes();
    const TAddressCase& c = GetParam();
    Issue(c.Command, c.Cylinder, c.Head, c.Sector, c.Count);
    WriteData(Pattern(256, 1));
    EXPECT_EQ(disk->ReadRegister(RegStatus), 0x53);
    EXPECT_EQ(disk->ReadRegister(RegError), ErrorIdNotFoundBits);
    EXPECT_EQ(disk->ReadRegister(RegData), 0xFF);
    EXPECT_EQ(HardDiskActive, 0);
    EXPECT_EQ(FileBytes(), before);
}

// "CylinderHighByte" is 0x100, whose low byte 0 would be a valid cylinder, so the high register
// must be checked too. "VerifyRunningOffTheEnd" starts on the last sector (1, 1, 4) and asks for
// two.
INSTANTIATE_TEST_SUITE_P(Addresses, OutOfRange,
                         ::testing::Values(TAddressCase{"CylinderBeyond", CmdWrite, 2, 0, 1, 1},
                                           TAddressCase{"CylinderHighByte", CmdWrite, 0x100, 0, 1, 1},
                                           TAddressCase{"HeadBeyond", CmdWrite, 0, 2, 1, 1},
                                           TAddressCase{"SectorZero", CmdWrite, 0, 0, 0, 1},
                                           TAddressCase{"SectorBeyondTheTrack", CmdWrite, 0, 0, 5, 1},
                                           TAddressCase{"ReadBeyond", CmdRead, 2, 0, 1, 1},
                                           TAddressCase{"VerifyRunningOffTheEnd", CmdVerify, 1, 1, 4, 2},
                                           TAddressCase{"SeekBeyond", CmdSeek, 5, 0, 1, 1}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A multi-sector transfer that reaches the end of the disk stops there with the error.
TEST_F(HDImage, ReadPastTheLastSectorStopsWithIdNotFound) {
    // The disk has just sectors 1 and 2. Reading from sector 2 with a count of 2 delivers one
    // sector, then fails on the next.
    Create({1, 1, 2}, true);
    Issue(CmdRead, 0, 0, 2, 2);
    ReadData(256);
    EXPECT_EQ(disk->ReadRegister(RegData), 0xFF);
    EXPECT_EQ(disk->ReadRegister(RegStatus), 0x53);
    EXPECT_EQ(disk->ReadRegister(RegError), ErrorIdNotFoundBits);
}

// The file is cut to 128 + 512 + 10 = 650 bytes. Sector 2 (bytes 384–639) fits whole, but sector 3
// has only 10 bytes. The write must store sector 2, leave the tail alone and keep the file's size.
TEST_F(HDImage, WritePastTheEndOfATruncatedImageChangesNothing) {
    ASSERT_EQ(CreateHardDiskImage(path, {1, 1, 4}, true), "");
    fs::resize_file(path, Data + 2 * 256 + 10);
    Open();
    Issue(CmdWrite, 0, 0, 2, 2);
    WriteData(Pattern(256, 1));
    WriteData(Pattern(256, 2));
    EXPECT_EQ(disk->ReadRegister(RegStatus), 0x53);
    EXPECT_EQ(disk->ReadRegister(RegError), ErrorIdNotFoundBits);
    const std::vector<uint8_t> f = FileBytes();
    EXPECT_EQ(f.size(), Data + 2 * 256 + 10);
    EXPECT_EQ(f[Data + 256], 1) << "the sector inside the file was written";
    EXPECT_EQ(f[Data + 512], 0) << "the partial sector was not";
}

} // namespace
