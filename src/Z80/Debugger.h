// Running the processor one instruction at a time, for the monitor and the runner.
//
// Everything goes through ExecuteUntil, one instruction per call, so the normal frame runners
// carry nothing for the debugger and an instruction takes the same time under it as without it.
#pragma once

#include <cstdint>

constexpr int MaxBreakpoints = 10;

// The addresses at which a run stops. An address is not range-checked: one outside 0 to 65535
// never matches.
struct TBreakpoints {
    int32_t Address[MaxBreakpoints] = {};
    int Count = 0;

    // Appends address; false when the list is full.
    bool Add(int32_t address);
    // Removes entry index (0 to Count - 1), the later ones moving up by one.
    void Remove(int index);
    bool Contains(uint32_t pc) const;
};

// One instruction (a whole prefix chain), after accepting an interrupt if one is due. On the
// Inves+ the interrupt window is the one its frame runner opens at this T-state.
void StepInstruction();

// The monitor's single step: one instruction; when it ends the frame, TStates wraps with no
// other end-of-frame work.
void SingleStep();

enum class TRunStop : uint8_t { FrameEnd, Break };

// Runs instructions until PC equals target (-1 for none) or a breakpoint after an instruction
// (so a run started on one executes at least one) or after an interrupt is accepted (so a
// breakpoint on the vector is reached), or until TStates reaches FrameTStates. The caller ends
// the frame.
TRunStop RunToBreak(const TBreakpoints& breakpoints, int32_t target);
