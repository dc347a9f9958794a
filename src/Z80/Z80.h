// The Z80 processor: reset, the execution loop, the frame runners, interrupts and start-up.
//
// The register file and counters are in Z80State.h; the instruction handlers live in six tables
// of 256 routines (Tables.h). Every memory cycle goes through ContendedRead/ContendedWrite
// (ULA/Memory.h) and every port access through Machine->InPort/OutPort (ULA/Machine.h).
#pragma once

#include <cstdint>

#include "Z80/Z80State.h"

// Execute.cpp --------------------------------------------------------------------------------

// Fills FFPage, builds the flag tables and selects RunFrame; run once at program start.
void InitProcessor();
// Sets the register file to its power-on values; TStates is left alone.
void Z80Reset();
// Runs whole instructions while TStates < limit, accepting interrupts while TStates < IntEnd.
void ExecuteUntil(int32_t limit);
// One frame: the stretch before the display, the display (InDisplay = 1), the rest.
void RunFrame();
// One frame of the Inves+, whose interrupt window lies at the start of the display.
void RunFrameDelayedInt();
// One frame of an RZX recording, bounded by the recorded fetch count instead of T-states.
void RunFrameRZX();
// Takes now the interrupt that the next RunFrame would take at its first step (TStates inside
// the window, IFF1 set), without the recording hook; false when none is due. An RZX recording
// starting between frames calls it, so its first frame does not hold that interrupt alone.
bool TakeDueInterrupt();
// Accepts a non-maskable interrupt now.
void Z80NMI();
// Whether the next step of ExecuteUntil would begin by accepting a maskable interrupt.
bool InterruptDue();
// Accepts that interrupt now, as the step would, so that the debugger sees PC at the vector
// before the first instruction there runs.
void AcceptDueInterrupt();

// Flags.cpp ----------------------------------------------------------------------------------

// Fills the flag tables; InitProcessor calls it.
void BuildFlagTables();
