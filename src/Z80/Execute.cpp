// The execution loop, the prefix routines, interrupts, NMI, reset and the frame runners.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstring>

#include "Comun_S_C/Host.h"
#include "ULA/Models.h"
#include "ULA/RZXHooks.h"
#include "ULA/Screen.h"
#include "Z80/Access.h"
#include "Z80/CBOps.h"
#include "Z80/Flags.h"
#include "Z80/MainOps.h"
#include "Z80/Tables.h"
#include "Z80/Z80.h"

namespace {

// Where a chain of DD/FD prefixes may be cut: once TStates reaches ChainTStateLimit or
// FetchCount reaches ChainFetchLimit, a prefix followed by another DD or FD ends the step.
// ExecuteUntil puts the T-state limit ChainSlack past its own, so the short chains real code
// holds always run as one step, while a memory full of prefixes still ends the frame.
constexpr int32_t ChainSlack = 32 * 4;
int32_t ChainTStateLimit = INT32_MAX;
int32_t ChainFetchLimit = INT32_MAX;

bool IsIndexPrefix(uint8_t op) { return op == 0xDD || op == 0xFD; }

// DD or FD followed by DD or FD: the earlier prefix is spent and the later one governs. The
// chain is walked here rather than by recursion, so no length grows the stack. A frame may end
// inside a chain only between two index prefixes, after the limit: the prefix already counted
// is spent in any case, and the next step starts with the prefix that governs, exactly as the
// chain would have gone on (an interrupt may then come in between).
void IndexChain(const HandlerTable* table) {
    for (;;) {
        if ((TStates >= ChainTStateLimit || FetchCount >= ChainFetchLimit) &&
            IsIndexPrefix(PlainRead(Z80.PC)))
            return;
        const uint8_t op = FetchOpcode();
        if (!IsIndexPrefix(op)) return (*table)[op]();
        table = op == 0xDD ? &OpDD : &OpFD;
    }
}

// The data bus is taken to hold 0xFF, so IM 0 runs RST 38 and IM 2 reads the vector at I*256+FF.
// MEMPTR takes the handler's address, as after a call; no flags were computed.
void AcceptInterrupt(bool recordHook) {
    Z80.Halted = 0;
    Z80.R++;
    Z80.IFF1 = Z80.IFF2 = 0;
    Z80.FlagsAt = NoFlagsAt;
    if (recordHook && RZXMode == TRZXMode::Recording && RZXHooks.RecordFrame) RZXHooks.RecordFrame();
    TStates += Z80.IM == 0 ? 6 : 7;
    PushWord(Z80.PC);
    if (Z80.IM == 2) {
        const uint32_t vector = Z80.I << 8 | 0xFF;
        Z80.PC = ReadWordCycles(vector);
    } else {
        Z80.PC = 0x0038;
    }
    Z80.MEMPTR = Z80.PC;
}

// Fetch and dispatch of one opcode; while halted, a NOP whose fetch at PC (past the HALT) is
// read and ignored, so the ULA contends it as any opcode fetch there.
inline void FetchAndDispatch() {
    if (Z80.Halted) {
        ReadCycle(Z80.PC, 4);
        Z80.R++;
        FetchCount++;
        return;
    }
    OpMain[FetchOpcode()]();
}

// An opcode's routine as its table holds it, called directly: the case of a switch on the opcode
// runs the routine inline, so the step has no call and no return of its own.
template <int Op>
[[gnu::always_inline]] inline void RunMain() {
    constexpr Handler routine = ops::DecodeMain<Op>();
    routine();
}
template <int Op>
[[gnu::always_inline]] inline void RunCB() {
    constexpr Handler routine = ops::DecodeCB<Op>();
    routine();
}

// Written out once here: a switch cannot take its cases from a template pack.
#define MOXTEL_CASE(run, op)                                                                                 \
    case op:                                                                                                 \
        return run<op>();
#define MOXTEL_CASES4(run, op)                                                                               \
    MOXTEL_CASE(run, op) MOXTEL_CASE(run, op + 1) MOXTEL_CASE(run, op + 2) MOXTEL_CASE(run, op + 3)
#define MOXTEL_CASES16(run, op)                                                                              \
    MOXTEL_CASES4(run, op) MOXTEL_CASES4(run, op + 4) MOXTEL_CASES4(run, op + 8) MOXTEL_CASES4(run, op + 12)
#define MOXTEL_CASES64(run, op)                                                                              \
    MOXTEL_CASES16(run, op)                                                                                  \
    MOXTEL_CASES16(run, op + 16) MOXTEL_CASES16(run, op + 32) MOXTEL_CASES16(run, op + 48)
#define MOXTEL_CASES256(run)                                                                                 \
    MOXTEL_CASES64(run, 0) MOXTEL_CASES64(run, 64) MOXTEL_CASES64(run, 128) MOXTEL_CASES64(run, 192)

[[gnu::always_inline]] inline void DispatchMain(uint8_t op) {
    switch (op) { MOXTEL_CASES256(RunMain) }
}
[[gnu::always_inline]] inline void DispatchCB(uint8_t op) {
    switch (op) { MOXTEL_CASES256(RunCB) }
}

#undef MOXTEL_CASES256
#undef MOXTEL_CASES64
#undef MOXTEL_CASES16
#undef MOXTEL_CASES4
#undef MOXTEL_CASE

// The Beta disk interface pages its ROM in when the 48K BASIC ROM runs at 0x3Dxx and out at
// the first fetch above the ROM; the Scorpion fetches from ROM on even T-states only.
void BetaAndScorpionRules() {
    if (BetaEnabled) {
        const uint32_t high = Z80.PC >> 8;
        if (high == 0x3D && ReadPages[0] == Rom48Page && !TRDOSPaged) Machine->PageInTRDOS();
        if (TRDOSPaged && high >= 0x40) Machine->PageOutTRDOS();
    }
    if (ModelIndex == ModelScorpion && Z80.PC < 0x4000) TStates += TStates & 1;
}

// True when the processor is neither halted nor just past an EI: the two flags are read as one
// half-word, which the loop tests on every step.
bool StepIsPlain() {
    constexpr size_t at = offsetof(TZ80State, Halted);
    static_assert(offsetof(TZ80State, EIPending) == at + 1 && at % 2 == 0);
    uint16_t word;
    std::memcpy(&word, reinterpret_cast<const unsigned char*>(&Z80) + at, sizeof word);
    return word == 0;
}

// One step the long way: inside the interrupt window, just past an EI, or halted.
template <bool MachineRules>
void FullStep(int32_t start) {
    if (start < IntEnd && Z80.IFF1 && !Z80.EIPending) AcceptInterrupt(true);
    Z80.EIPending = 0;
    if constexpr (MachineRules) BetaAndScorpionRules();
    FetchAndDispatch();
}

// Every step adds T-states, so once a run is past the interrupt window it stays past it, and
// the common step is the test of the step flags, the fetch and the dispatch alone. Flattened:
// every routine the loop reaches in this file is compiled into it, so the unprefixed handlers
// and their bus cycles run with no call at all (zexdoc about a fifth faster than with calls).
template <bool MachineRules>
[[gnu::flatten]] void Execute(int32_t limit) {
    int32_t start = TStates;
    // Tape timing takes differences only: the count wraps, in unsigned arithmetic.
    const auto countTape = [&start] {
        const int32_t end = TStates;
        TapeClock = static_cast<int32_t>(uint32_t(TapeClock) + uint32_t(end - start));
        start = end;
    };
    for (; start < limit && start < IntEnd; countTape()) FullStep<MachineRules>(start);
    for (; start < limit; countTape()) {
        if (!StepIsPlain()) [[unlikely]] {
            FullStep<MachineRules>(start);
        } else {
            if constexpr (MachineRules) BetaAndScorpionRules();
            DispatchMain(FetchOpcode());
        }
    }
}

// A recording writes a frame at each accepted interrupt, and hears of the end of every frame
// run, where it may write one too (see TRZX::FrameRunEnded).
void EndRecordedFrameRun() {
    if (RZXMode == TRZXMode::Recording && RZXHooks.FrameRunEnded) RZXHooks.FrameRunEnded();
}

} // namespace

void PrefixCB() { DispatchCB(FetchOpcode()); }
void PrefixED() { OpED[FetchOpcode()](); }
void PrefixDD() { IndexChain(&OpDD); }
void PrefixFD() { IndexChain(&OpFD); }

void ExecuteUntil(int32_t limit) {
    ChainTStateLimit = limit > INT32_MAX - ChainSlack ? INT32_MAX : limit + ChainSlack;
    ChainFetchLimit = INT32_MAX;
    if (BetaEnabled || ModelIndex == ModelScorpion)
        Execute<true>(limit);
    else
        Execute<false>(limit);
}

void RunFrame() {
    ExecuteUntil(DisplayStart);
    InDisplay = 1;
    ExecuteUntil(DisplayEnd);
    ScreenCatchUp();
    InDisplay = 0;
    ExecuteUntil(FrameTStates);
    EndRecordedFrameRun();
}

void RunFrameDelayedInt() {
    IntEnd = -1;
    ExecuteUntil(DisplayStart);
    InDisplay = 1;
    IntEnd = DisplayStart + InterruptWindow; // the usual window, moved to the display start
    ExecuteUntil(DisplayEnd);
    ScreenCatchUp();
    InDisplay = 0;
    ExecuteUntil(FrameTStates);
    EndRecordedFrameRun();
}

void RunFrameRZX() {
    TStates = 0;
    ChainTStateLimit = FrameTStates;
    ChainFetchLimit = ExpectedFetches;
    while (FetchCount < ExpectedFetches) {
        InDisplay = DisplayStart < TStates && TStates < DisplayEnd;
        Z80.EIPending = 0;
        FetchAndDispatch();
        if (TStates > FrameTStates) TStates -= FrameTStates;
    }
    if (FetchCount > ExpectedFetches) {
        EmulatorMessage(MsgRZXOverrun);
        return;
    }
    ScreenCatchUp();
    if (RZXHooks.NextFrame) RZXHooks.NextFrame();
    // The last recorded frame ends where the recording stopped, not at an interrupt: the
    // model's runner takes the next interrupt in its window.
    if (RZXMode == TRZXMode::Playback && Z80.IFF1) AcceptInterrupt(false);
}

bool TakeDueInterrupt() {
    if (FrameRunner != RunFrame || !InterruptDue()) return false;
    const int32_t start = TStates;
    AcceptInterrupt(false);
    TapeClock = static_cast<int32_t>(uint32_t(TapeClock) + uint32_t(TStates - start));
    return true;
}

bool InterruptDue() { return TStates < IntEnd && Z80.IFF1 && !Z80.EIPending; }

void AcceptDueInterrupt() {
    const int32_t start = TStates;
    AcceptInterrupt(true);
    TapeClock = static_cast<int32_t>(uint32_t(TapeClock) + uint32_t(TStates - start));
}

void Z80NMI() {
    Z80.Halted = 0;
    Z80.R++;
    Z80.IFF2 = Z80.IFF1;
    Z80.IFF1 = 0;
    Z80.EIPending = 0;
    Z80.FlagsAt = NoFlagsAt;
    ContendedRead(Z80.PC);
    TStates += 5;
    PushWord(Z80.PC);
    Z80.PC = Z80.MEMPTR = 0x0066;
}

void Z80Reset() {
    Z80 = TZ80State{};
    Z80.AF = 0xFFFF;
    Z80.SP = 0xFFFF;
    Z80.FlagsAt = NoFlagsAt;
}

void InitProcessor() {
    InitMemory();
    BuildFlagTables();
    FrameRunner = RunFrame;
}
