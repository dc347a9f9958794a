// SP snapshots: the round trip on the 48K, a file laid out by hand, the interrupt status word and
// the header checks that refuse a file before the machine changes.
#include "SnapFixture.h"
#include "Snaps/SnapSP.h"
#include "Snaps/SnapshotFiles.h"

namespace snaptest {
namespace {

// The 38-byte header with the registers of SetRegisters (F before A).
TLayout SpHeader(unsigned signature, unsigned length, unsigned start, unsigned status) {
    TLayout f;
    f.U16(signature).U16(length).U16(start);
    f.U16(0x2345).U16(0x3456).U16(0x4567).U8(0x12).U8(0xA5).U16(0x5678).U16(0x6789); // BC DE HL F A IX IY
    f.U16(0x89AB).U16(0x9ABC).U16(0xABCD).U8(0x78).U8(0x9A);                         // BC' DE' HL' F' A'
    f.U8(0x95).U8(0x3F).U16(0xC002).U16(0x9ABC).U16(0).U8(4).U8(0).U16(status); // R I SP PC - border - status
    return f;
}

using SpFile = SnapTest;

TEST_F(SpFile, RoundTripOn48K) {
    Start(Model48K);
    FillRam(21);
    SetRegisters();
    PortFE = BorderColour = 6;
    const TMachineImage before = MachineImage();
    std::unique_ptr<TSnapshot> writer = SnapshotForWriting(File("machine.sp").string());
    writer->Save();
    ASSERT_EQ(int64_t(writer->Written().size()), TSnapSP::FileSize);

    Start(Model48K);
    FillRam(22);
    SnapshotForReading(".SP", TStream(writer->Written()))->Load();
    const TMachineImage after = MachineImage();
    EXPECT_EQ(after.Regs, before.Regs);
    EXPECT_TRUE(after.Ram == before.Ram);
    EXPECT_EQ(BorderColour, 6);
    EXPECT_EQ(PortFE, 6);
}

// Every field at its offset, and the RAM pages 5, 2, 0 after the header.
TEST_F(SpFile, HandMadeFileLoads) {
    Start(Model48K);
    FillRam(23);
    TLayout f = SpHeader(0x5053, 0xC000, 0x4000, 0x0003);
    f.Page(5).Page(2).Page(0);
    ASSERT_EQ(int64_t(f.B.size()), TSnapSP::FileSize);
    const Bytes ram = MachineImage().Ram;
    FillRam(24);
    SnapshotForReading(".SP", TStream(f.B))->Load();
    SetRegisters(); // what the file holds
    const TRegisters expected = Registers();
    Machine->MachineReset();
    FillRam(25);
    SnapshotForReading(".SP", TStream(f.B))->Load();
    EXPECT_EQ(Registers(), expected);
    EXPECT_EQ(BorderColour, 4);
    EXPECT_TRUE(MachineImage().Ram == ram);
}

struct StatusCase {
    unsigned status;
    uint8_t im, iff;
};

class SpStatus : public SnapTest, public ::testing::WithParamInterface<StatusCase> {};

// Bit 0 gives both flip-flops, bit 1 mode 2; anything else is mode 1 (mode 0 never loads).
TEST_P(SpStatus, ModeAndFlipFlops) {
    TLayout f = SpHeader(0x5053, 0xC000, 0x4000, GetParam().status);
    f.B.resize(TSnapSP::FileSize);
    SnapshotForReading(".SP", TStream(f.B))->Load();
    EXPECT_EQ(Z80.IM, GetParam().im);
    EXPECT_EQ(Z80.IFF1, GetParam().iff);
    EXPECT_EQ(Z80.IFF2, GetParam().iff);
}

INSTANTIATE_TEST_SUITE_P(Words, SpStatus,
                         ::testing::Values(StatusCase{0, 1, 0}, StatusCase{1, 1, 1}, StatusCase{2, 2, 0},
                                           StatusCase{3, 2, 1}, StatusCase{0xFFFC, 1, 0}));

// Mode 0 and mode 1 both save with bit 1 clear.
TEST_F(SpFile, ModeZeroComesBackAsModeOne) {
    Start(Model48K);
    SetRegisters();
    Z80.IM = 0;
    std::unique_ptr<TSnapshot> writer = SnapshotForWriting(File("im0.sp").string());
    writer->Save();
    EXPECT_EQ(writer->Written()[36], 0x01);
    SnapshotForReading(".SP", TStream(writer->Written()))->Load();
    EXPECT_EQ(Z80.IM, 1);
}

// A file cut short in its RAM loads what it holds and leaves the rest of RAM as it was.
TEST_F(SpFile, ShortFileLoadsWhatItHolds) {
    Start(Model48K);
    FillRam(26);
    TLayout f = SpHeader(0x5053, 0xC000, 0x4000, 0);
    f.Add(RamPages[5], 100);
    FillRam(27);
    const Bytes page2(RamPages[2], RamPages[2] + PageSize);
    SnapshotForReading(".SP", TStream(f.B))->Load();
    EXPECT_EQ(Z80.PC, 0x9ABCu);
    EXPECT_TRUE(std::equal(f.B.begin() + TSnapSP::HeaderSize, f.B.end(), RamPages[5]));
    EXPECT_TRUE(Bytes(RamPages[2], RamPages[2] + PageSize) == page2);
}

struct HeaderCase {
    const char* what;
    Bytes file;
};

class SpBadHeader : public SnapTest, public ::testing::WithParamInterface<HeaderCase> {};

// Refused before the model is selected: the machine runs on as it was.
TEST_P(SpBadHeader, RefusedWithTheMachineUntouched) {
    Start(Model16K);
    FillRam(28);
    SetRegisters();
    const TMachineImage before = MachineImage();
    const fs::path path = File("bad.sp");
    WriteFile(path, GetParam().file);
    const TFileOutcome outcome = LoadSnapshotFile(path.string());
    EXPECT_EQ(outcome.Error, "Error Snapshot");
    EXPECT_FALSE(outcome.MachineReset);
    EXPECT_TRUE(MachineImage() == before);
    TPreviewBitmap bitmap{};
    std::string description;
    EXPECT_THROW(PreviewFile(path.string(), bitmap, description), TFormatError);
}

Bytes Full(TLayout f) { return f.B.resize(TSnapSP::FileSize), f.B; }

INSTANTIATE_TEST_SUITE_P(
    Headers, SpBadHeader,
    ::testing::Values(HeaderCase{"signature", Full(SpHeader(0x5053 ^ 0x2000, 0xC000, 0x4000, 0))},
                      HeaderCase{"length", Full(SpHeader(0x5053, 0x4000, 0x4000, 0))},
                      HeaderCase{"start", Full(SpHeader(0x5053, 0xC000, 0x8000, 0))},
                      HeaderCase{"short header", Bytes{'S', 'P', 0x00, 0xC0, 0x00, 0x40}},
                      HeaderCase{"empty", Bytes{}}));

TEST_F(SpFile, PreviewSays48KbAndShowsTheScreen) {
    FillRam(29);
    TLayout f = SpHeader(0x5053, 0xC000, 0x4000, 0);
    f.Page(5);
    TPreviewBitmap bitmap{}, expected{};
    std::string description;
    SnapshotForReading(".SP", TStream(f.B))->Preview(bitmap, description);
    ScreenToBitmap(RamPages[5], expected);
    EXPECT_EQ(description, "48Kb");
    EXPECT_TRUE(bitmap == expected);
}

} // namespace
} // namespace snaptest
