#include "Z80/Debugger.h"

#include "ULA/MachineState.h"
#include "Z80/Z80.h"

bool TBreakpoints::Add(int32_t address) {
    if (Count == MaxBreakpoints) return false;
    Address[Count++] = address;
    return true;
}

void TBreakpoints::Remove(int index) {
    if (index < 0 || index >= Count) return;
    for (int i = index; i + 1 < Count; ++i) Address[i] = Address[i + 1];
    --Count;
}

bool TBreakpoints::Contains(uint32_t pc) const {
    for (int i = 0; i < Count; ++i)
        if (static_cast<uint32_t>(Address[i]) == pc) return true;
    return false;
}

namespace {

// RunFrameDelayedInt opens the window at the display start, closed before it.
void OpenInterruptWindow() {
    if (FrameRunner == RunFrameDelayedInt)
        IntEnd = TStates < DisplayStart ? -1 : DisplayStart + InterruptWindow;
}

} // namespace

void StepInstruction() {
    OpenInterruptWindow();
    ExecuteUntil(TStates + 1);
}

void SingleStep() {
    StepInstruction();
    if (TStates >= FrameTStates) TStates -= FrameTStates;
}

TRunStop RunToBreak(const TBreakpoints& breakpoints, int32_t target) {
    const auto reached = [&] {
        return static_cast<int32_t>(Z80.PC) == target || breakpoints.Contains(Z80.PC);
    };
    while (TStates < FrameTStates) {
        // An interrupt taken apart from the instruction after it, so that a breakpoint at the
        // vector is reached; the processor does the same work at the same T-states.
        OpenInterruptWindow();
        if (InterruptDue()) {
            AcceptDueInterrupt();
            if (reached()) return TRunStop::Break;
        }
        StepInstruction();
        if (reached()) return TRunStop::Break;
    }
    return TRunStop::FrameEnd;
}
