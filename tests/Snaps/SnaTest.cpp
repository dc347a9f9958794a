// SNA snapshots: round trips through our writer and reader, files laid out by hand, the stack
// handling of PC on the 48K and the page layouts of the 128K.
#include <cstdio>
#include <string>

#include "Medios/Abrir.h"
#include "SnapFixture.h"
#include "Snaps/SnapSNA.h"

namespace snaptest {
namespace {

using SnaFile = SnapTest;

TEST_F(SnaFile, RoundTripOn48K) {
    Start(Model48K);
    FillRam(1);
    SetRegisters();
    PortFE = BorderColour = 3;
    const TRegisters before = Registers();
    const Bytes file = SaveAs("sna");
    ASSERT_EQ(int64_t(file.size()), TSnapSNA::Size48);
    const TMachineImage saved = MachineImage(); // with PC pushed below SP

    FillRam(2);
    Z80.AF = Z80.PC = Z80.SP = 0;
    PortFE = BorderColour = 6;
    LoadFrom("SNA", file);
    EXPECT_EQ(ModelIndex, Model48K);
    EXPECT_EQ(Registers(), before);
    EXPECT_EQ(MachineImage().Ram, saved.Ram);
    EXPECT_EQ(BorderColour, 3);
    EXPECT_EQ(PortFE, 3);
}

struct PagingCase {
    uint8_t latch;
    int64_t size;
};

class SnaPaging : public SnapTest, public ::testing::WithParamInterface<PagingCase> {};

// Every page, the latch (with its lock and screen bits) and the size the page at 0xC000 decides.
TEST_P(SnaPaging, RoundTripOn128K) {
    REQUIRE_128();
    const PagingCase& c = GetParam();
    Start(Model128K);
    Machine->OutPort(0x7FFD, c.latch);
    FillRam(3);
    SetRegisters();
    PortFE = BorderColour = 5;
    const TMachineImage before = MachineImage();
    const Bytes file = SaveAs("sna");
    ASSERT_EQ(int64_t(file.size()), c.size);

    Start(Model48K);
    FillRam(4);
    LoadFrom("SNA", file);
    const TMachineImage after = MachineImage();
    EXPECT_EQ(ModelIndex, Model128K);
    EXPECT_EQ(after.Regs, before.Regs);
    EXPECT_TRUE(after.Ram == before.Ram) << "RAM pages differ";
    EXPECT_EQ(Port7FFD, c.latch);
    EXPECT_EQ(BorderColour, 5);
    EXPECT_EQ(ReadPages[3], RamPages[c.latch & 7]);
    EXPECT_EQ(ScreenPage, RamPages[(c.latch & 8) ? 7 : 5]);
    EXPECT_EQ(ReadPages[0], RomBanks[(c.latch >> 4) & 1]);
    EXPECT_EQ(PagingLocked(), (c.latch & 0x20) != 0);
}

INSTANTIATE_TEST_SUITE_P(
    Latches, SnaPaging,
    ::testing::Values(PagingCase{0x00, TSnapSNA::Size128}, PagingCase{0x01, TSnapSNA::Size128},
                      PagingCase{0x13, TSnapSNA::Size128}, PagingCase{0x04, TSnapSNA::Size128},
                      PagingCase{0x0E, TSnapSNA::Size128}, PagingCase{0x17, TSnapSNA::Size128},
                      PagingCase{0x02, TSnapSNA::Size128Dual}, PagingCase{0x05, TSnapSNA::Size128Dual},
                      PagingCase{0x26, TSnapSNA::Size128}, PagingCase{0x3D, TSnapSNA::Size128Dual}),
    [](const auto& info) {
        char name[12];
        std::snprintf(name, sizeof name, "Latch%02X", info.param.latch);
        return std::string(name);
    });

// A 48K file written field by field: PC comes off the stack, SP rises by 2, six T-states pass.
TEST_F(SnaFile, FortyEightKLoadPopsPC) {
    Start(Model48K);
    FillRam(5);
    RamPages[2][0x0100] = 0xBC; // 0x8100: the stacked PC
    RamPages[2][0x0101] = 0x9A;
    TLayout f = SnaHeader(0x8100, 0x04, 1, 0x0A);
    f.Page(5).Page(2).Page(0);
    ASSERT_EQ(int64_t(f.B.size()), TSnapSNA::Size48);
    const Bytes ram = MachineImage().Ram;

    Machine->MachineReset();
    const int32_t afterReset = TStates;
    FillRam(6);
    LoadFrom("SNA", f.B);
    TRegisters expected{0x12A5, 0x2345, 0x3456, 0x4567, 0x5678, 0x6789, 0x9ABC, 0x8102, 0x789A,
                        0x89AB, 0x9ABC, 0xABCD, 0x3F,   0x95,   1,      1,      1};
    EXPECT_EQ(Registers(), expected);
    EXPECT_EQ(Z80.R7, 0x95);
    EXPECT_EQ(TStates, afterReset + 6);
    EXPECT_EQ(MachineImage().Ram, ram);
    EXPECT_EQ(PortFE, 0x0A);
    EXPECT_EQ(BorderColour, 2);
}

struct ModeCase {
    const char* Name;
    uint8_t fileMode, interrupts;
    uint8_t im, iff;
};

class SnaInterrupts : public SnapTest, public ::testing::WithParamInterface<ModeCase> {};

// Bit 2 of the interrupt byte gives both flip-flops; a mode byte above 2 runs as mode 1.
TEST_P(SnaInterrupts, ModeAndFlipFlops) {
    const ModeCase& c = GetParam();
    TLayout f = SnaHeader(0x8000, c.interrupts, c.fileMode, 0);
    f.B.resize(TSnapSNA::Size48);
    LoadFrom("SNA", f.B);
    EXPECT_EQ(Z80.IM, c.im);
    EXPECT_EQ(Z80.IFF1, c.iff);
    EXPECT_EQ(Z80.IFF2, c.iff);
}

INSTANTIATE_TEST_SUITE_P(Bytes, SnaInterrupts,
                         ::testing::Values(ModeCase{"Mode0Disabled", 0, 0x00, 0, 0},
                                           ModeCase{"Mode1Enabled", 1, 0x04, 1, 1},
                                           ModeCase{"Mode2EnabledByBit2", 2, 0xFF, 2, 1},
                                           ModeCase{"Mode2DisabledByBit2", 2, 0xFB, 2, 0},
                                           ModeCase{"Mode7ReadAsMode1", 7, 0x04, 1, 1}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Saving pushes PC as RST 0 would but gives the running machine its PC and SP back.
TEST_F(SnaFile, FortyEightKSaveLeavesPCAndSPAndStacksPC) {
    Start(Model48K);
    FillRam(7);
    SetRegisters();
    Z80.SP = 0x9000;
    TStates = 100;
    const Bytes file = SaveAs("sna");
    EXPECT_EQ(Z80.PC, 0x9ABCu);
    EXPECT_EQ(Z80.SP, 0x9000u);
    EXPECT_EQ(TStates, 107);
    EXPECT_EQ(file[23] | file[24] << 8, 0x8FFE);
    const size_t stacked = 27 + (0x8FFE - 0x4000);
    EXPECT_EQ(file[stacked], 0xBC);
    EXPECT_EQ(file[stacked + 1], 0x9A);
    EXPECT_EQ(RamPages[2][0x0FFE], 0xBC); // the push stays in memory
    EXPECT_EQ(file[19], 0x04);
    EXPECT_EQ(file[20], 0x95);
    EXPECT_EQ(file[21], 0x12); // F (the register's high byte) before A
    EXPECT_EQ(file[22], 0xA5);
}

// A 128K file written by hand: page 5 at 0xC000 is the third block, and all six others follow.
TEST_F(SnaFile, OneTwentyEightKFileWithPage5AtTheTop) {
    REQUIRE_128();
    Start(Model48K);
    FillRam(8);
    TLayout f = SnaHeader(0x6000, 0, 1, 1);
    f.Page(5).Page(2).Page(5).U16(0x1234).U8(0x15).U8(0);
    for (int page : {0, 1, 3, 4, 6, 7}) f.Page(page);
    ASSERT_EQ(int64_t(f.B.size()), TSnapSNA::Size128Dual);
    const Bytes ram = MachineImage().Ram;
    FillRam(9);
    LoadFrom("SNA", f.B);
    EXPECT_EQ(Z80.PC, 0x1234u);
    EXPECT_EQ(Z80.SP, 0x6000u);
    EXPECT_EQ(Port7FFD, 0x15);
    EXPECT_EQ(ReadPages[0], RomBanks[1]);
    EXPECT_EQ(ReadPages[3], RamPages[5]);
    EXPECT_TRUE(MachineImage().Ram == ram);
}

TEST_F(SnaFile, PreviewGivesTheSizeAndTheScreen) {
    Start(Model48K);
    FillRam(10);
    for (const auto& [size, text] :
         {std::pair{TSnapSNA::Size48, "48Kb"}, std::pair{TSnapSNA::Size128, "128Kb"},
          std::pair{TSnapSNA::Size128Dual, "128Kb"}}) {
        TLayout f = SnaHeader(0x8000, 0, 1, 0);
        f.Page(5);
        f.B.resize(size);
        TPreviewBitmap bitmap{}, expected{};
        std::string description;
        PreviewScreen.fill(0);
        FindMedium("SNA")->ReadSnapshot(TStream(f.B))->Preview(bitmap, description);
        ScreenToBitmap(RamPages[5], expected);
        EXPECT_EQ(description, text);
        EXPECT_TRUE(bitmap == expected) << size;
    }
}

} // namespace
} // namespace snaptest
