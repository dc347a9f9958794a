/*
 * Checks contention timing and slot mapping in the memory layer. Each contention case fills one
 * family's delay table with its build function and marks the slot holding 0x4000 as contended. It
 * then reads 0x4000 at a chosen T-state and takes the delay to be the rise in TStates. Other tests
 * cover the gap rule that skips an access right after a contended one, and how LastContended is
 * carried over frame ends. They also cover the ROM write sink, the untimed plain accessors, the
 * Inves mask and the 128K I/O contention sequences. Tests set shared globals directly and put the
 * ones they change back at the end.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "AY/Sound.h"
#include "FamilyName.h"
#include "ULA/MachineState.h"
#include "ULA/Memory.h"
#include "ULA/Screen.h"

namespace {

// family labels the test name and the failure message. build fills the delay table, gapRule is
// copied into ContentionGapRule before the read, at is the T-state of the access, and expected is
// the delay in T-states.
struct ContentionCase {
    const char* family;
    void (*build)();
    uint8_t gapRule;
    int32_t at;
    int32_t expected;
};

class ContentionLookup : public ::testing::TestWithParam<ContentionCase> {};

TEST_P(ContentionLookup, ReadAtTStateAddsTableDelay) {
    const ContentionCase& c = GetParam();
    c.build();
    ContentionGapRule = c.gapRule;
    // Puts the previous contended access far in the past, so the gap rule cannot skip this read.
    LastContended = -100;
    ContendedPage[1] = 1;
    TStates = c.at;
    ContendedRead(0x4000);
    // The delay is the rise in TStates. For example, the 48K case at 14335 expects TStates at
    // 14341 after the read.
    EXPECT_EQ(TStates - c.at, c.expected) << c.family << " at " << c.at;
}

// The 48K cases trace an eight T-state cycle: 14335 gives 6, 14336 gives 5, 14341 and 14342 give
// 0, and 14343 gives 6 again. The same delay recurs 224 T-states later, or 228 for the 128K. The
// 48K has none 128 T-states into a row and still 6 at offset 120 of row 191. The +3 cases run with
// the gap rule on.
INSTANTIATE_TEST_SUITE_P(
    Families, ContentionLookup,
    ::testing::Values(ContentionCase{"48K", BuildContention48, 0, 14334, 0},
                      ContentionCase{"48K", BuildContention48, 0, 14335, 6},
                      ContentionCase{"48K", BuildContention48, 0, 14336, 5},
                      ContentionCase{"48K", BuildContention48, 0, 14341, 0},
                      ContentionCase{"48K", BuildContention48, 0, 14342, 0},
                      ContentionCase{"48K", BuildContention48, 0, 14343, 6},
                      ContentionCase{"48K", BuildContention48, 0, 14335 + 224, 6},
                      ContentionCase{"48K", BuildContention48, 0, 14335 + 128, 0},
                      ContentionCase{"48K", BuildContention48, 0, 14335 + 191 * 224 + 127, 0},
                      ContentionCase{"48K", BuildContention48, 0, 14335 + 191 * 224 + 120, 6},
                      ContentionCase{"48K", BuildContention48, 0, 14335 + 192 * 224, 0},
                      ContentionCase{"128K", BuildContention128, 0, 14360, 6},
                      ContentionCase{"128K", BuildContention128, 0, 14360 + 228, 6},
                      ContentionCase{"+3", BuildContentionPlus3, 1, 14363, 1},
                      ContentionCase{"+3", BuildContentionPlus3, 1, 14364, 0},
                      ContentionCase{"+3", BuildContentionPlus3, 1, 14365, 7},
                      ContentionCase{"none", ClearContention, 1, 14365, 0}),
    [](const auto& info) { return FamilyName(info.param.family) + "At" + std::to_string(info.param.at); });

// Trace: the read at 14365 waits 7, to 14372. At 14373 no delay is charged. At 14374 the read
// waits 6, to 14380. The rule is switched off at the end because it is a global.
TEST(ContentionGap, AccessRightAfterContentionIsFree) {
    BuildContentionPlus3();
    ContentionGapRule = 1;
    ContendedPage[1] = 1;
    LastContended = -100;
    TStates = 14365;
    ContendedRead(0x4000);
    EXPECT_EQ(TStates, 14372);
    TStates = 14373; // one T-state after the last contention: skipped although the table holds 7
    ContendedRead(0x4000);
    EXPECT_EQ(TStates, 14373);
    TStates = 14374;
    ContendedRead(0x4000);
    EXPECT_EQ(TStates, 14380);
    ContentionGapRule = 0;
}

// A contended access in the last instruction's overshoot must not leave the gap rule waiting
// for a T-state the next frames never reach: contention carries on after the end of the frame.
TEST(ContentionGap, TheLastContendedAccessMovesIntoTheNextFrame) {
    BuildContentionPlus3();
    ContentionGapRule = 1;
    ContendedPage[1] = 1;
    SoundOn = 0; // the frame's end without its sound
    // LastContended lies beyond the frame's end, in the overshoot. After EndOfFrame a read at
    // 14365 is still charged 7, so the carried value does not block contention in the new frame.
    LastContended = FrameTStates + 11;
    TStates = FrameTStates + 4;
    EndOfFrame();
    TStates = 14365;
    ContendedRead(0x4000);
    EXPECT_EQ(TStates, 14372);
    // An age without contended access: each frame ends where a frame would end.
    for (int frame = 0; frame < 40000; ++frame) {
        TStates = FrameTStates;
        EndOfFrame();
    }
    // After 40000 frame ends, LastContended must stay between -FrameTStates and -2, so repeated
    // frame ends cannot drive it ever lower.
    EXPECT_LE(LastContended, -2);
    EXPECT_GE(LastContended, -FrameTStates);
    ContentionGapRule = 0;
    SoundOn = 1;
    TStates = 0;
}

// Slot 0 writes go to RomSink, so the ROM byte 0x5A survives. The slot 0 accesses and the plain
// accessors in contended slot 1 all leave TStates at 14335, inside the 48K window that the
// contention cases show is contended.
TEST(Slots, RomSlotIgnoresWritesAndPlainAccessIsUntimed) {
    BuildContention48();
    ReadPages[0] = RomBanks[0];
    WritePages[0] = RomSink;
    RomBanks[0][0x1234] = 0x5A;
    TStates = 14335;
    ContendedWrite(0x1234, 0x77);
    EXPECT_EQ(ContendedRead(0x1234), 0x5A);
    EXPECT_EQ(TStates, 14335);
    ContendedPage[1] = 1;
    ReadPages[1] = WritePages[1] = RamPages[5];
    PlainWrite(0x4000, 0x42);
    EXPECT_EQ(PlainRead(0x4000), 0x42);
    EXPECT_EQ(TStates, 14335);
}

// With IsInves set, a write whose low byte is 0xFE in slot zero stores its value in InvesMask. The
// same kind of write in slot 1 does not.
TEST(Slots, InvesMaskFollowsWritesToXXFEInSlotZero) {
    IsInves = 1;
    InvesMask = 0xFF;
    ContendedWrite(0x12FE, 0x00);
    EXPECT_EQ(InvesMask, 0x00);
    ContendedWrite(0x4FFE, 0x55); // slot 1: not the mask
    EXPECT_EQ(InvesMask, 0x00);
    ContendedWrite(0x00FE, 0xA5);
    EXPECT_EQ(InvesMask, 0xA5);
    IsInves = 0;
    InvesMask = 0xFF;
}

struct IOCase {
    uint32_t port;
    bool out;
};

class IO128Neutral : public ::testing::TestWithParam<IOCase> {};

// With an all-zero table the 128K sequences leave TStates where they found it.
TEST_P(IO128Neutral, SequencesCostNothingWithoutContention) {
    // ClearContention leaves an all-zero table, so each port and direction should cost nothing.
    ClearContention();
    TStates = 0;
    if (GetParam().out) {
        IOContend128OutBefore(GetParam().port);
        IOContend128OutAfter(GetParam().port);
    } else {
        IOContend128InBefore(GetParam().port);
        IOContend128InAfter();
    }
    EXPECT_EQ(TStates, 0);
}

INSTANTIATE_TEST_SUITE_P(Ports, IO128Neutral,
                         ::testing::Values(IOCase{0x7FFD, true}, IOCase{0x7FFD, false}, IOCase{0x40FE, true},
                                           IOCase{0x40FE, false}, IOCase{0x00FE, true},
                                           IOCase{0xFFFD, false}),
                         [](const auto& info) {
                             // Names come out like "Out7FFD". Eight characters with the terminator
                             // fit in the buffer.
                             char name[12];
                             std::snprintf(name, sizeof name, "%s%04X", info.param.out ? "Out" : "In",
                                           info.param.port);
                             return std::string(name);
                         });

TEST(IO128, HighOddPortReadLooksUpEveryStep) {
    BuildContention128();
    // Port 0x40FF (hi, not lo) from 14361: 14360 +6, 14366 +0, 14367 +0, 14368 +6, 14375 +0,
    // then +1 and -3.
    TStates = 14361;
    IOContend128InBefore(0x40FF);
    IOContend128InAfter();
    // Twelve T-states in total from 14361, ending at 14375 + 1 - 3.
    EXPECT_EQ(TStates, 14373);
}

} // namespace
