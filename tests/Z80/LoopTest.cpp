// The execution loop: interrupts and their window, EI/DI delay, HALT, NMI, R, the prefix chains,
// the Scorpion and Beta disk rules and the frame runners.
#include <string>

#include "Harness.h"
#include "ULA/RZXHooks.h"

namespace {

// Reads the little-endian word at SP, with the high byte's address wrapped.
uint32_t StackWord() { return PlainRead(Z80.SP) | PlainRead((Z80.SP + 1) & 0xFFFF) << 8; }

class Loop : public Z80Test {};

// Interrupt acceptance by mode: T-states of the acceptance plus one NOP at the target.
struct InterruptCase {
    uint8_t mode;
    int32_t tstates;
    // pc is the handler's address; the test expects pc + 1 after the NOP there.
    uint32_t pc;
};

class InterruptModes : public Z80Test, public ::testing::WithParamInterface<InterruptCase> {};

// The window is open at T-state 0, so one step accepts the interrupt and then runs the zero byte
// at the target as a NOP.
TEST_P(InterruptModes, AcceptanceTimeAndTarget) {
    const InterruptCase& c = GetParam();
    Z80.IM = c.mode, Z80.IFF1 = Z80.IFF2 = 1, Z80.I = 0xFF, Z80.PC = 0x8000, Z80.SP = 0xC000;
    // In IM 2 the vector is the word at 0xFFFF and 0x0000, with 0x34 low and 0x12 high, giving
    // 0x1234.
    Poke(0xFFFF, {0x34}), Poke(0x0000, {0x12}); // IM 2 vector at 0xFFFF and, wrapping, 0x0000
    IntEnd = 32;
    Step();
    EXPECT_EQ(TStates, c.tstates + 4);
    EXPECT_EQ(Z80.PC, c.pc + 1);
    EXPECT_EQ(StackWord(), 0x8000u);
    EXPECT_EQ(Z80.IFF1 | Z80.IFF2, 0);
    // Only the NOP counts as a fetch, yet R ends at 2, so acceptance increments R once without a
    // fetch.
    EXPECT_EQ(FetchCount, 1); // acceptance fetches nothing
    EXPECT_EQ(Z80.R, 2);
    EXPECT_EQ(TapeClock, c.tstates + 4);
}

// Acceptance takes 12, 13 and 19 T-states in modes 0, 1 and 2; modes 0 and 1 both go to 0x0038
// here.
INSTANTIATE_TEST_SUITE_P(Modes, InterruptModes,
                         ::testing::Values(InterruptCase{0, 12, 0x0038}, InterruptCase{1, 13, 0x0038},
                                           InterruptCase{2, 19, 0x1234}),
                         [](const auto& info) { return "IM" + std::to_string(info.param.mode); });

// The tape's clock runs on past its largest value and wraps (a tape measures differences).
TEST_F(Loop, TapeClockWrapsAtItsTop) {
    // (INT32_MAX - 1) + 4 is 2^31 + 2, which wraps to INT32_MIN + 2.
    TapeClock = INT32_MAX - 1;
    Step(); // NOP
    EXPECT_EQ(TapeClock, INT32_MIN + 2);
}

TEST_F(Loop, IM2ReadsVectorAcrossTheTopOfMemory) {
    // PC is 0 after reset. The pushed high byte goes to 0xBFFF at 7 and the low byte to 0xBFFE at
    // 10; the vector is then read at 0xFFFF (13) and 0x0000 (16).
    Z80.IM = 2, Z80.IFF1 = 1, Z80.I = 0xFF, Z80.SP = 0xC000;
    IntEnd = 32;
    Step();
    const std::vector<BusEvent> want = {
        {7, 'W', 0xBFFF, 0x00}, {10, 'W', 0xBFFE, 0x00}, {13, 'R', 0xFFFF, 0}, {16, 'R', 0x0000, 0}};
    ASSERT_GE(BusLog.size(), 4u);
    // Only addresses and times are compared, not values.
    for (size_t k = 0; k < 4; ++k) EXPECT_EQ(BusLog[k].address, want[k].address) << k;
    for (size_t k = 0; k < 4; ++k) EXPECT_EQ(BusLog[k].time, want[k].time) << k;
}

TEST_F(Loop, NMITakes11TStatesAndKeepsIFF1InIFF2) {
    Z80.IFF1 = 1, Z80.IFF2 = 0, Z80.PC = 0x1234, Z80.SP = 0x8000, Z80.Halted = 1;
    // The NMI runs at once, without ExecuteUntil, and ends the HALT state.
    Z80NMI();
    EXPECT_EQ(TStates, 11);
    EXPECT_EQ(Z80.PC, 0x0066u);
    EXPECT_EQ(Z80.IFF1, 0);
    EXPECT_EQ(Z80.IFF2, 1);
    EXPECT_EQ(Z80.Halted, 0);
    // R increments once, though FetchCount stays 0.
    EXPECT_EQ(Z80.R, 1);
    EXPECT_EQ(FetchCount, 0);
    EXPECT_EQ(StackWord(), 0x1234u);
    ASSERT_EQ(BusLog.size(), 3u);
    // The first cycle reads at PC and its byte goes unused. The push then starts with PC's high
    // byte, 0x12, at 0x7FFF at T-state 5.
    EXPECT_EQ(BusLog[0], (BusEvent{0, 'R', 0x1234, 0x00}));
    EXPECT_EQ(BusLog[1], (BusEvent{5, 'W', 0x7FFF, 0x12}));
}

// Programs at 0x0000 run with IM 1 and an interrupt window of 32 T-states; the check reads the
// word the interrupt pushed.
struct WindowCase {
    const char* name;
    std::vector<uint8_t> code;
    // eiPending set together with iff1 = 1 models the state just after an EI.
    uint8_t iff1, eiPending;
    uint32_t pushed; // address of the instruction the interrupt came before
};

void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

class InterruptWindow : public Z80Test, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(InterruptWindow, InterruptComesBefore) {
    const WindowCase& c = GetParam();
    // The code sits at 0 and the rest of RAM is zero, so execution runs on through NOPs.
    for (size_t i = 0; i < c.code.size(); ++i) PlainWrite(static_cast<uint32_t>(i), c.code[i]);
    Z80.IM = 1, Z80.SP = 0x8000, Z80.IFF1 = Z80.IFF2 = c.iff1, Z80.EIPending = c.eiPending;
    IntEnd = 32;
    while (Z80.SP == 0x8000 && TStates < 32) Step();
    // A push moves SP to 0x7FFE; if the window closes first, the loop ends with SP unchanged and
    // this fails.
    ASSERT_EQ(Z80.SP, 0x7FFEu);
    EXPECT_EQ(StackWord(), c.pushed);
}

// Four EIs at 0 to 3 hold the interrupt off until the NOP at 4 has run, so 0x0005 is pushed. With
// EI, DI, EI, the NOP at 3 runs first.
INSTANTIATE_TEST_SUITE_P(
    EIAndDI, InterruptWindow,
    ::testing::Values(WindowCase{"EIThenNOPRunsFirst", {0xFB, 0x00, 0x00}, 0, 0, 0x0002},
                      WindowCase{"RunOfEIHoldsItOffToItsEnd", {0xFB, 0xFB, 0xFB, 0xFB}, 0, 0, 0x0005},
                      WindowCase{"EIDIEIThenNOPRunsFirst", {0xFB, 0xF3, 0xFB, 0x00}, 0, 0, 0x0004},
                      WindowCase{"JustPastEINextRunsFirst", {0x00, 0x00}, 1, 1, 0x0001}),
    [](const auto& info) { return std::string(info.param.name); });

// DI acts at once: right after an EI, which holds the interrupt off for one instruction, a DI
// leaves none to be taken.
TEST_F(Loop, DIRightAfterEILetsNoInterruptIn) {
    Poke(0x0000, {0xFB, 0xF3, 0x00, 0x00});
    Z80.IM = 1, Z80.SP = 0x8000;
    IntEnd = 32;
    // EI, DI, then two NOPs at 4 T-states each, so a limit of 16 ends after the fourth
    // instruction.
    ExecuteUntil(16);
    EXPECT_EQ(Z80.SP, 0x8000u);
    EXPECT_EQ(Z80.PC, 4u);
    EXPECT_EQ(Z80.IFF1, 0);
}

TEST_F(Loop, NoInterruptOutsideTheWindow) {
    Z80.IFF1 = Z80.IFF2 = 1, Z80.IM = 1;
    IntEnd = 32;
    // TStates starts at IntEnd, so the window is already closed. The 68 T-states of NOPs from 0
    // leave PC at 17.
    TStates = 32;
    ExecuteUntil(100);
    EXPECT_EQ(Z80.PC, (100u - 32) / 4);
}

TEST_F(Loop, HaltRunsNopsUntilTheNextFrameInterrupt) {
    Poke(0x0000, {0x76});
    Z80.IFF1 = Z80.IFF2 = 1, Z80.IM = 1, Z80.SP = 0x8000;
    IntEnd = 32;
    // Starting past the window at 100, the HALT and 24 halted NOPs fill the span to 200. That
    // makes 25 fetches, each incrementing R.
    TStates = 100;
    ExecuteUntil(200);
    EXPECT_EQ(TStates, 200);
    EXPECT_EQ(Z80.Halted, 1);
    EXPECT_EQ(Z80.PC, 1u);
    EXPECT_EQ(FetchCount, 25);
    EXPECT_EQ(Z80.R, 25);
    // The HALT's own fetch, then each NOP's fetch past it, read and ignored.
    ASSERT_EQ(BusLog.size(), 25u);
    EXPECT_EQ(BusLog[0].address, 0x0000u);
    for (size_t k = 1; k < BusLog.size(); ++k) {
        EXPECT_EQ(BusLog[k].address, 0x0001u);
        EXPECT_EQ(BusLog[k].kind, 'R');
    }
    EXPECT_TRUE(Messages.empty());
    // Rebasing TStates to 0 puts the processor back inside the window, so the next step accepts
    // the interrupt, pushes 0x0001 and runs the NOP at 0x0038.
    TStates -= 200; // end of frame
    ExecuteUntil(1);
    EXPECT_EQ(Z80.Halted, 0);
    EXPECT_EQ(StackWord(), 0x0001u);
    EXPECT_EQ(Z80.PC, 0x0039u);
}

TEST_F(Loop, HaltWithInterruptsOffTellsTheHost) {
    Poke(0x0000, {0x76});
    // The HALT, then one halted NOP; the message has been posted once by T-state 8.
    Step();
    Step();
    EXPECT_EQ(Messages, std::vector<int>{MsgHaltWithInterruptsOff});
    EXPECT_EQ(Z80.Halted, 1);
    EXPECT_EQ(TStates, 8);
}

TEST_F(Loop, RCountsSevenBitsAndKeepsBit7AsLoaded) {
    // LD A,0x80; LD R,A; 200 NOPs; LD A,R.
    std::vector<uint8_t> program = {0x3E, 0x80, 0xED, 0x4F};
    program.insert(program.end(), 200, 0x00);
    program.insert(program.end(), {0xED, 0x5F});
    for (size_t i = 0; i < program.size(); ++i) PlainWrite(static_cast<uint32_t>(i), program[i]);
    while (Z80.PC < program.size()) Step();
    // R counts the 200 NOP fetches plus LD A,R's two fetches before it is read. (0x80 + 202) &
    // 0x7F = 0x4A, and bit 7 stays as loaded, giving 0xCA.
    EXPECT_EQ(Z80.AF & 0xFF, ((0x80 + 200 + 2) & 0x7F) | 0x80);
}

struct ChainCase {
    const char* name;
    std::vector<uint8_t> code;
    int32_t tstates;
    int fetches;
};

void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }

class PrefixChains : public Z80Test, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(PrefixChains, RunAsOneStep) {
    const ChainCase& c = GetParam();
    for (size_t i = 0; i < c.code.size(); ++i) PlainWrite(static_cast<uint32_t>(i), c.code[i]);
    Step();
    EXPECT_EQ(TStates, c.tstates);
    EXPECT_EQ(FetchCount, c.fetches);
    EXPECT_EQ(Z80.R, c.fetches);
    // The whole chain runs in one step, so PC ends past its last byte.
    EXPECT_EQ(Z80.PC, c.code.size());
}

// DD before FD is dropped, and FD 21 loads IY in 18 T-states over 3 fetches. DD before ED has no
// effect, so ED 6B runs unindexed in 24. ED DD, ED 77 and ED 7F each take 8 T-states and 2
// fetches.
INSTANTIATE_TEST_SUITE_P(
    Chains, PrefixChains,
    ::testing::Values(ChainCase{"DDFDLoadsIY", {0xDD, 0xFD, 0x21, 0x34, 0x12}, 18, 3},
                      ChainCase{"ThreeDDAndNop", {0xDD, 0xDD, 0xDD, 0x00}, 16, 4},
                      ChainCase{"DDThenEDHasNoIndexEffect", {0xDD, 0xED, 0x6B, 0x00, 0x90}, 24, 3},
                      ChainCase{"EDThenDDIsANop", {0xED, 0xDD}, 8, 2},
                      ChainCase{"UndefinedED77", {0xED, 0x77}, 8, 2},
                      ChainCase{"UndefinedED7F", {0xED, 0x7F}, 8, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Loop, MemoryFullOfDDStillEndsTheFrame) {
    // Every byte is a DD prefix, so the chain never reaches an instruction, yet the frame must
    // still end.
    for (uint32_t a = 0; a < 0x10000; ++a) PlainWrite(a, 0xDD);
    Z80.SP = 0x8000;
    ExecuteUntil(1000);
    EXPECT_GE(TStates, 1000);
    // The bound allows up to 64 more prefix fetches past the limit.
    EXPECT_LE(TStates, 1000 + 64 * 4);
    // Each DD costs one 4 T-state fetch and nothing else, and nothing is pushed.
    EXPECT_EQ(FetchCount, TStates / 4);
    EXPECT_EQ(Z80.SP, 0x8000u);
}

TEST_F(Loop, ScorpionFetchesFromROMOnEvenTStates) {
    // With ModelIndex 17, a fetch from slot 0 begun at odd T-state 1 ends at 6, one later than the
    // 5 it takes from 0x4000.
    ModelIndex = 17;
    TStates = 1;
    Step();
    EXPECT_EQ(TStates, 6);
    Z80.PC = 0x4000;
    TStates = 1;
    Step();
    EXPECT_EQ(TStates, 5);
}

TEST_F(Loop, BetaDiskPagesItsROMAt3DAndOutAbove4000) {
    // Bank 3 holds JP 0x4000 at 0x3D00. The page named Rom48Page is RAM page 0, which is all zero.
    std::fill(std::begin(RomBanks[3]), std::end(RomBanks[3]), 0);
    RomBanks[3][0x3D00] = 0xC3, RomBanks[3][0x3D01] = 0x00, RomBanks[3][0x3D02] = 0x40; // JP 0x4000
    Rom48Page = RamPages[0];
    BetaEnabled = 1;
    TRDOSPaged = 0;
    Z80.PC = 0x3D00;
    // Execution at 0x3D00 pages bank 3 in before the fetch, so the JP is read from there.
    Step();
    EXPECT_EQ(TRDOSPaged, 1);
    EXPECT_EQ(Z80.PC, 0x4000u);
    // Running at 0x4000, above the first slot, pages it out again.
    Step();
    EXPECT_EQ(TRDOSPaged, 0);
    EXPECT_EQ(ReadPages[0], Rom48Page);
    BetaEnabled = 0;
}

TEST_F(Loop, RunFrameEndsWithTheOvershootAndLeavesTheDisplay) {
    // Instructions of 10 T-states never end exactly on 69888: the last one starts at 69880 and
    // ends at 69890, which RunFrame leaves in TStates.
    for (uint32_t a = 0; a < 0x10000; ++a) PlainWrite(a, 0x21); // LD HL,nn: 10 T-states each
    FrameTStates = 69888, DisplayStart = 14336, DisplayEnd = 57344;
    RunFrame();
    EXPECT_EQ(TStates, 69890);
    EXPECT_EQ(InDisplay, 0);
    EXPECT_EQ(TapeClock, 69890);
}

TEST_F(Loop, DelayedInterruptComesAtTheDisplayStart) {
    Z80.IFF1 = Z80.IFF2 = 1, Z80.IM = 1, Z80.SP = 0x8000;
    FrameTStates = 70908, DisplayStart = 14364, DisplayEnd = 58140;
    // The interrupt is accepted at DisplayStart. The NOPs before it run 14364 / 4 = 3591 times,
    // which is the pushed PC, and the window ends 32 later, at 14396.
    RunFrameDelayedInt();
    EXPECT_EQ(Z80.IFF1, 0);
    EXPECT_EQ(StackWord(), 14364u / 4);
    EXPECT_EQ(IntEnd, 14396);
    // Restores globals that SetUp does not reset, for later tests.
    FrameTStates = 69888, DisplayStart = 14336, DisplayEnd = 57344;
    IntEnd = 32;
}

TEST_F(Loop, RZXFrameRunsToTheRecordedFetchCountThenInterrupts) {
    Z80.IFF1 = Z80.IFF2 = 1, Z80.IM = 1, Z80.SP = 0x8000;
    ExpectedFetches = 100;
    // Static so that the captureless lambda in the hook can count calls; reset here because it
    // outlives the test.
    static int nextFrames;
    nextFrames = 0;
    RZXHooks.NextFrame = [] { ++nextFrames; };
    RZXMode = TRZXMode::Playback;
    TStates = 5000;
    RunFrameRZX();
    RZXMode = TRZXMode::None;
    EXPECT_EQ(FetchCount, 100);
    EXPECT_EQ(nextFrames, 1);
    EXPECT_EQ(StackWord(), 100u);
    // 100 NOPs take 400 T-states and the IM 1 acceptance takes 13; the result leaves out the 5000
    // set before the run.
    EXPECT_EQ(TStates, 400 + 13);
    // Clears the hooks so later tests see none.
    RZXHooks = {};
}

TEST_F(Loop, RZXOverrunTellsTheHostAndStops) {
    // DD then NOP is a two-fetch step, so with one fetch expected the step overruns. The host is
    // told, the run stops after the second fetch, and no interrupt is taken.
    Poke(0x0000, {0xDD, 0x00});
    ExpectedFetches = 1;
    Z80.IFF1 = 1;
    RunFrameRZX();
    EXPECT_EQ(FetchCount, 2);
    EXPECT_EQ(Messages, std::vector<int>{MsgRZXOverrun});
    EXPECT_EQ(Z80.IFF1, 1); // no interrupt
}

} // namespace
