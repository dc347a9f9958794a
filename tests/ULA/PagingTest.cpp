/*
 * Checks how writes to the paging ports 0x7FFD and 0x1FFD, TR-DOS paging and reset map memory on
 * the 128K, +3, Scorpion, Pentagon and Inves models. Each test builds a machine through the
 * MachineTest fixture and drives Machine's port and paging methods. It then compares the global
 * slot tables ReadPages, WritePages and ContendedPage, and ScreenPage, against the RamPages and
 * RomBanks arrays. Writes to a ROM slot are expected to land in RomSink.
 */
#include <string>

#include "MachineFixture.h"

namespace {

using PagingTest = MachineTest;

TEST_F(PagingTest, Spectrum128MapsSlot3ScreenAndRom) {
    BuildMachine<TSp128>(1);
    // With 0x07, bits 0–2 put RAM page 7 in slot 3, which counts as contended. Bits 3 and 4 are
    // clear, so the screen stays in page 5 and ROM 0 stays in slot 0.
    Machine->OutPort(0x7FFD, 0x07);
    EXPECT_EQ(ReadPages[3], RamPages[7]);
    EXPECT_EQ(WritePages[3], RamPages[7]);
    EXPECT_EQ(ContendedPage[3], 1);
    EXPECT_EQ(ScreenPage, RamPages[5]);
    EXPECT_EQ(ReadPages[0], RomBanks[0]);
    // 0x1A is 0b11010. Bits 0–2 give page 2, which is uncontended. Bit 3 moves the screen to page
    // 7, and bit 4 selects ROM 1.
    Machine->OutPort(0x7FFD, 0x1A);
    EXPECT_EQ(ReadPages[3], RamPages[2]);
    EXPECT_EQ(ContendedPage[3], 0);
    EXPECT_EQ(ScreenPage, RamPages[7]);
    EXPECT_EQ(ReadPages[0], RomBanks[1]);
}

TEST_F(PagingTest, Spectrum128LockHoldsUntilReset) {
    BuildMachine<TSp128>(1);
    // Bit 5 locks the port. The next write is dropped, Port7FFD keeps 0x20, and slot 3 keeps page
    // 0 until the reset unlocks it.
    Machine->OutPort(0x7FFD, 0x20);
    Machine->OutPort(0x7FFD, 0x07);
    EXPECT_EQ(Port7FFD, 0x20);
    EXPECT_EQ(ReadPages[3], RamPages[0]);
    Machine->MachineReset();
    Machine->OutPort(0x7FFD, 0x07);
    EXPECT_EQ(ReadPages[3], RamPages[7]);
}

struct AllRamCase {
    uint8_t port1FFD;
    int pages[4];
    uint8_t contended[4];
};

class Plus3AllRam : public MachineTest, public ::testing::WithParamInterface<AllRamCase> {};

TEST_P(Plus3AllRam, MapsFourRamPages) {
    BuildMachine<TSp_Ams>(3);
    const AllRamCase& c = GetParam();
    Machine->OutPort(0x1FFD, c.port1FFD);
    for (int slot = 0; slot < 4; ++slot) {
        EXPECT_EQ(ReadPages[slot], RamPages[c.pages[slot]]) << "slot " << slot;
        EXPECT_EQ(WritePages[slot], RamPages[c.pages[slot]]) << "slot " << slot;
        EXPECT_EQ(ContendedPage[slot], c.contended[slot]) << "slot " << slot;
    }
}

// Bit 0 of 0x1FFD switches to all-RAM, and bits 1–2 pick one of four layouts; for example, 0x05
// maps pages 4, 5, 6 and 3 to slots 0–3. In these cases pages 4 to 7 are contended and pages 0 to
// 3 are not.
INSTANTIATE_TEST_SUITE_P(Modes, Plus3AllRam,
                         ::testing::Values(AllRamCase{0x01, {0, 1, 2, 3}, {0, 0, 0, 0}},
                                           AllRamCase{0x03, {4, 5, 6, 7}, {1, 1, 1, 1}},
                                           AllRamCase{0x05, {4, 5, 6, 3}, {1, 1, 1, 0}},
                                           AllRamCase{0x07, {4, 7, 6, 3}, {1, 1, 1, 0}}),
                         [](const auto& info) {
                             // Test names list the four pages, for example Pages4563.
                             std::string name = "Pages";
                             for (int page : info.param.pages) name += std::to_string(page);
                             return name;
                         });

// The ROM bank in slot 0 takes bit 4 of 0x7FFD as its low bit and bit 2 of 0x1FFD as its high bit.
// So 0x10 and 0x04 give bank 1 + 2 = 3.
TEST_F(PagingTest, Plus3NormalModePicksRomFromBothPorts) {
    BuildMachine<TSp_Ams>(3);
    Machine->OutPort(0x7FFD, 0x10);
    Machine->OutPort(0x1FFD, 0x04);
    EXPECT_EQ(ReadPages[0], RomBanks[3]);
    EXPECT_EQ(WritePages[0], RomSink);
    // Leaving all-RAM must restore the normal layout: ROM 1 from the still-set 0x7FFD bit, and
    // contended RamPages[5] in slot 1.
    Machine->OutPort(0x1FFD, 0x07); // all-RAM, then back to normal
    Machine->OutPort(0x1FFD, 0x00);
    EXPECT_EQ(ReadPages[0], RomBanks[1]);
    EXPECT_EQ(WritePages[0], RomSink);
    EXPECT_EQ(ReadPages[1], RamPages[5]);
    EXPECT_EQ(ContendedPage[1], 1);
}

// The lock from 0x7FFD also blocks 0x1FFD, so Port1FFD stays 0 and ROM 0 remains.
TEST_F(PagingTest, Plus3SecondPortLockedWithTheFirst) {
    BuildMachine<TSp_Ams>(3);
    Machine->OutPort(0x7FFD, 0x20);
    Machine->OutPort(0x1FFD, 0x01);
    EXPECT_EQ(Port1FFD, 0);
    EXPECT_EQ(ReadPages[0], RomBanks[0]);
}

// Bit 4 of 0x1FFD adds 8 to the 0x7FFD page, so 3 + 8 gives page 11, uncontended. Bit 0 maps
// writable RAM page 0 into slot 0. Bit 1 alone selects ROM bank 2, with writes going to RomSink.
TEST_F(PagingTest, ScorpionHighPagesAndRamAtZero) {
    BuildMachine<TSp_Scorp>(1);
    Machine->OutPort(0x1FFD, 0x10);
    Machine->OutPort(0x7FFD, 0x03);
    EXPECT_EQ(ReadPages[3], RamPages[11]);
    EXPECT_EQ(ContendedPage[3], 0);
    Machine->OutPort(0x1FFD, 0x01);
    EXPECT_EQ(ReadPages[0], RamPages[0]);
    EXPECT_EQ(WritePages[0], RamPages[0]);
    Machine->OutPort(0x1FFD, 0x02);
    EXPECT_EQ(ReadPages[0], RomBanks[2]);
    EXPECT_EQ(WritePages[0], RomSink);
}

// The locked 0x7FFD still leaves page 0 in slot 3, but 0x1FFD bit 4 lifts it to page 8.
TEST_F(PagingTest, ScorpionSecondPortIgnoresTheLock) {
    BuildMachine<TSp_Scorp>(1);
    Machine->OutPort(0x7FFD, 0x20);
    Machine->OutPort(0x1FFD, 0x10);
    EXPECT_EQ(ReadPages[3], RamPages[8]);
}

// Slot 0 shows RomBanks[3] while TR-DOS is paged in, even after a 0x7FFD write. Paging out is
// expected to bring back RomBanks[1].
TEST_F(PagingTest, PentagonKeepsTRDOSAcrossPaging) {
    BuildMachine<TSp_Penta>(1);
    Machine->OutPort(0x7FFD, 0x10);
    EXPECT_EQ(ReadPages[0], RomBanks[1]);
    Machine->PageInTRDOS();
    Machine->OutPort(0x7FFD, 0x00);
    EXPECT_EQ(ReadPages[0], RomBanks[3]);
    Machine->PageOutTRDOS();
    EXPECT_EQ(ReadPages[0], RomBanks[1]);
}

// Reset clears TRDOSPaged and returns slot 0 to ROM 0, even on the 48K.
TEST_F(PagingTest, ResetPagesTRDOSOut) {
    BuildMachine<TSp48>(0);
    Machine->PageInTRDOS();
    EXPECT_EQ(ReadPages[0], RomBanks[3]);
    Machine->MachineReset();
    EXPECT_EQ(TRDOSPaged, 0);
    EXPECT_EQ(ReadPages[0], RomBanks[0]);
}

TEST_F(PagingTest, InvesResetFillsRomSink) {
    // RomSink[100] is cleared first, so the 0xFF seen afterwards must come from building the Inves
    // machine.
    RomSink[100] = 0;
    BuildMachine<TSpInves>(0);
    EXPECT_EQ(RomSink[100], 0xFF);
    EXPECT_EQ(IsInves, 1);
    delete Machine;
    Machine = nullptr;
    BuildMachine<TSp48>(0);
    EXPECT_EQ(IsInves, 0) << "construction clears the Inves+ flag again";
}

} // namespace
