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

void StepInstruction() {
    // RunFrameDelayedInt opens the window at the display start, closed before it.
    if (FrameRunner == RunFrameDelayedInt)
        IntEnd = TStates < DisplayStart ? -1 : DisplayStart + InterruptWindow;
    ExecuteUntil(TStates + 1);
}

void SingleStep() {
    StepInstruction();
    if (TStates >= FrameTStates) TStates -= FrameTStates;
}

TRunStop RunToBreak(const TBreakpoints& breakpoints, int32_t target) {
    while (TStates < FrameTStates) {
        StepInstruction();
        if (static_cast<int32_t>(Z80.PC) == target || breakpoints.Contains(Z80.PC)) return TRunStop::Break;
    }
    return TRunStop::FrameEnd;
}
