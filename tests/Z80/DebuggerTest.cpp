// The debugger's way of running the processor: the breakpoint list, the single step and the run
// that stops at a breakpoint or at the end of the frame.
#include "Z80/Debugger.h"
#include "Harness.h"
#include "ULA/MachineState.h"
#include "ULA/Screen.h"

namespace {

// Once MaxBreakpoints entries are held, Add reports false and leaves the list as it was, so 0x9000
// is never added.
TEST(Breakpoints, HoldTenAtMost) {
    TBreakpoints list;
    for (int i = 0; i < MaxBreakpoints; ++i) EXPECT_TRUE(list.Add(0x8000 + i));
    EXPECT_FALSE(list.Add(0x9000));
    EXPECT_EQ(list.Count, MaxBreakpoints);
    EXPECT_FALSE(list.Contains(0x9000));
    EXPECT_TRUE(list.Contains(0x8009));
}

// Remove takes an index rather than an address, shifts the later entries down, and ignores an
// index past Count.
TEST(Breakpoints, RemovingTheFirstOfThreeKeepsTheOtherTwoInOrder) {
    TBreakpoints list;
    for (int32_t a : {0x1000, 0x2000, 0x3000}) list.Add(a);
    list.Remove(0);
    ASSERT_EQ(list.Count, 2);
    EXPECT_EQ(list.Address[0], 0x2000);
    EXPECT_EQ(list.Address[1], 0x3000);
    EXPECT_FALSE(list.Contains(0x1000));
    list.Remove(5); // no such entry
    EXPECT_EQ(list.Count, 2);
}

TEST(Breakpoints, OutsideTheAddressSpaceNeverMatch) {
    TBreakpoints list;
    // Whatever Add keeps here, -1 and 0x10000 must not wrap onto 0xFFFF or 0x0000.
    list.Add(-1);
    list.Add(0x10000);
    for (uint32_t pc : {0x0000u, 0xFFFFu}) EXPECT_FALSE(list.Contains(pc)) << pc;
}

using Debugger = Z80Test;

TEST_F(Debugger, SingleStepAcrossTheFrameEndWrapsTStatesAndDoesNothingElse) {
    Poke(0x8000, {0x00, 0x00});
    Z80.PC = 0x8000;
    // A 4 T-state NOP started two T-states before the end finishes at FrameTStates+2. SingleStep
    // only takes FrameTStates off, leaving 2, and skips the end-of-frame work.
    TStates = FrameTStates - 2;
    const int32_t flash = FlashCounter;
    BorderDrawn = 1234;
    SingleStep();
    EXPECT_EQ(Z80.PC, 0x8001u);
    EXPECT_EQ(TStates, 2);
    EXPECT_EQ(FlashCounter, flash) << "no EndOfFrame";
    EXPECT_EQ(BorderDrawn, 1234) << "no EndOfFrame";
    SingleStep();
    EXPECT_EQ(TStates, 6) << "within the frame nothing wraps";
    // BorderDrawn is a shared global, so it is put back for later tests.
    BorderDrawn = 0;
}

TEST_F(Debugger, SingleStepAcceptsADueInterruptThenRunsOneInstruction) {
    Poke(0x8000, {0x00});
    Poke(0x0038, {0x3C}); // INC A
    Z80.PC = 0x8000;
    Z80.IFF1 = Z80.IFF2 = 1;
    Z80.IM = 1;
    Z80.AF = 0;
    // With IntEnd at InterruptWindow the interrupt is accepted at once. Under IM 1 that costs 13
    // T-states and jumps to 0x0038, then INC A takes 4 more and leaves PC at 0x0039.
    IntEnd = InterruptWindow;
    SingleStep();
    EXPECT_EQ(Z80.PC, 0x0039u);
    EXPECT_EQ(Z80.AF & 0xFF, 1u);
    EXPECT_EQ(TStates, 13 + 4);
}

TEST_F(Debugger, OnTheInvesTheWindowOpensAtTheDisplayStart) {
    Poke(0x8000, {0x00, 0x00});
    Z80.IM = 1;
    FrameRunner = RunFrameDelayedInt;
    // With the delayed-interrupt runner the window opens at DisplayStart and accepts from 14364 to
    // 14395 here. Both globals are put back at the end.
    const int32_t displayStart = DisplayStart;
    DisplayStart = 14364;
    for (const auto& [start, accepted] :
         {std::pair{0, false}, {14363, false}, {14364, true}, {14395, true}, {14396, false}}) {
        Z80.PC = 0x8000;
        TStates = start;
        Z80.IFF1 = Z80.IFF2 = 1;
        StepInstruction();
        EXPECT_EQ(Z80.PC == 0x0039, accepted) << start;
        // Each accepted interrupt pushes PC, so SP is reset to keep every trial alike.
        Z80.SP = 0xFFFF;
    }
    FrameRunner = RunFrame;
    DisplayStart = displayStart;
}

// 8000 INC A; 8001 JR 8000, with PC at its start and A = 0.
void Loop() {
    // The JR displacement 0xFD goes back 3 from 0x8003, which lands on 0x8000.
    Poke(0x8000, {0x3C, 0x18, 0xFD});
    Z80.PC = 0x8000;
    Z80.AF = 0;
}

// A run with one breakpoint.
TRunStop RunTo(int32_t breakpoint) {
    TBreakpoints list;
    list.Add(breakpoint);
    // A target of -1 means the run has no target address, so it stops only at the breakpoint or
    // the frame end.
    return RunToBreak(list, -1);
}

TEST_F(Debugger, ARunStopsAfterTheInstructionThatReachesABreakpoint) {
    Loop();
    EXPECT_EQ(RunTo(0x8001), TRunStop::Break);
    EXPECT_EQ(Z80.PC, 0x8001u);
    EXPECT_EQ(Z80.AF & 0xFF, 1u);
}

TEST_F(Debugger, ARunStartedOnABreakpointRunsAtLeastOneInstruction) {
    Loop();
    EXPECT_EQ(RunTo(0x8000), TRunStop::Break);
    EXPECT_EQ(Z80.PC, 0x8000u);
    EXPECT_EQ(Z80.AF & 0xFF, 1u) << "one INC A and the jump back";
}

TEST_F(Debugger, ARunReachesABreakpointOnTheInterruptVectorBeforeTheHandlerRuns) {
    Loop();
    Poke(0x0038, {0x3C}); // INC A
    Z80.IFF1 = Z80.IFF2 = 1;
    Z80.IM = 1;
    IntEnd = InterruptWindow;
    TStates = 8;
    EXPECT_EQ(RunTo(0x0038), TRunStop::Break);
    EXPECT_EQ(Z80.PC, 0x0038u);
    EXPECT_EQ(Z80.AF & 0xFF, 0u) << "nothing of the handler ran";
    // Starting at T-state 8, accepting the interrupt took 13 T-states and the tape clock counted
    // the same 13. The run stopped with PC on 0x0038, before INC A.
    EXPECT_EQ(TStates, 8 + 13);
    EXPECT_EQ(TapeClock, 13);
}

TEST_F(Debugger, ARunStopsAtItsTargetOrAtTheFrameEnd) {
    Loop();
    EXPECT_EQ(RunToBreak(TBreakpoints{}, 0x8001), TRunStop::Break);
    EXPECT_EQ(Z80.PC, 0x8001u);
    EXPECT_EQ(RunToBreak(TBreakpoints{}, -1), TRunStop::FrameEnd);
    EXPECT_GE(TStates, FrameTStates);
    // The loop's longest instruction is the taken JR at 12 T-states, so the run overshoots the
    // frame end by less than 12.
    EXPECT_LT(TStates, FrameTStates + 12);
}

} // namespace
