// SP snapshots: the round trip on the 48K, a file laid out by hand, the interrupt status word and
// the header checks that refuse a file before the machine changes.
#include <string>

#include "Medios/Abrir.h"
#include "SnapFixture.h"
#include "Snaps/SnapSP.h"

namespace snaptest {
namespace {

using SpFile = SnapTest;

TEST_F(SpFile, RoundTripOn48K) {
    Start(Model48K);
    FillRam(21);
    SetRegisters();
    PortFE = BorderColour = 6;
    const TMachineImage before = MachineImage();
    const Bytes file = SaveAs("sp");
    ASSERT_EQ(int64_t(file.size()), TSnapSP::FileSize);

    Start(Model48K);
    FillRam(22);
    LoadFrom(".SP", file);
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
    LoadFrom(".SP", f.B);
    SetRegisters(); // what the file holds
    const TRegisters expected = Registers();
    Machine->MachineReset();
    FillRam(25);
    LoadFrom(".SP", f.B);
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
    LoadFrom(".SP", f.B);
    EXPECT_EQ(Z80.IM, GetParam().im);
    EXPECT_EQ(Z80.IFF1, GetParam().iff);
    EXPECT_EQ(Z80.IFF2, GetParam().iff);
}

INSTANTIATE_TEST_SUITE_P(Words, SpStatus,
                         ::testing::Values(StatusCase{0, 1, 0}, StatusCase{1, 1, 1}, StatusCase{2, 2, 0},
                                           StatusCase{3, 2, 1}, StatusCase{0xFFFC, 1, 0}),
                         [](const auto& info) { return "Status" + std::to_string(info.param.status); });

// Mode 0 and mode 1 both save with bit 1 clear.
TEST_F(SpFile, ModeZeroComesBackAsModeOne) {
    Start(Model48K);
    SetRegisters();
    Z80.IM = 0;
    const Bytes file = SaveAs("sp");
    EXPECT_EQ(file[36], 0x01);
    LoadFrom(".SP", file);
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
    LoadFrom(".SP", f.B);
    EXPECT_EQ(Z80.PC, 0x9ABCu);
    EXPECT_TRUE(std::equal(f.B.begin() + TSnapSP::HeaderSize, f.B.end(), RamPages[5]));
    EXPECT_TRUE(Bytes(RamPages[2], RamPages[2] + PageSize) == page2);
}

TEST_F(SpFile, PreviewSays48KbAndShowsTheScreen) {
    FillRam(29);
    TLayout f = SpHeader(0x5053, 0xC000, 0x4000, 0);
    f.Page(5);
    TPreviewBitmap bitmap{}, expected{};
    std::string description;
    FindMedium(".SP")->ReadSnapshot(TStream(f.B))->Preview(bitmap, description);
    ScreenToBitmap(RamPages[5], expected);
    EXPECT_EQ(description, "48Kb");
    EXPECT_TRUE(bitmap == expected);
}

} // namespace
} // namespace snaptest
