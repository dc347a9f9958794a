// The Z80 register file and the processor's counters.
//
// The processor is plain global state, not an object: one register file and one set of
// counters, reached directly by the instruction handlers, the frame runners, the debugger and
// the snapshot formats. Timing is counted in T-states within the current frame.
#pragma once

#include <bit>
#include <cstdint>

static_assert(std::endian::native == std::endian::little, "register halves assume a little-endian host");

// Every 16-bit register lives in a 32-bit cell whose upper half is always 0; snapshot readers
// write two bytes into a cell and rely on that. In AF, A is the LOW byte and F the high byte
// (the reverse of the Z80's own order); the other pairs keep B, D, H, IXH, IYH high.
struct TZ80State {
    uint32_t AF, BC, DE, HL, IX, IY, PC, SP;
    uint32_t AltAF, AltBC, AltDE, AltHL;
    // The chip's hidden address register (WZ): set by jumps, calls, returns, indexed operands,
    // 16-bit loads and stores, I/O and the block instructions; BIT n,(HL) shows bits 13 and 11 of
    // it in F. Snapshot formats that keep it read and write it here.
    uint32_t MEMPTR;
    // The address after the last instruction that computed flags (NoFlagsAt when the last one
    // did not): SCF and CCF see the chip's Q latch as F when it is the address they stand at,
    // else as 0.
    uint32_t FlagsAt;
    uint8_t I;
    uint8_t R;  // all 8 bits count; LD A,R shows bit 7 from R7
    uint8_t R7; // bit 7 of R as last loaded
    uint8_t IM;
    uint8_t Halted;    // Halted and EIPending share an aligned half-word: see StepIsPlain
    uint8_t EIPending; // the last instruction was EI: no interrupt is accepted before the next one
    uint8_t IFF1, IFF2;
};

inline TZ80State Z80;

constexpr uint32_t NoFlagsAt = 0x10000; // no PC: the Q latch reads 0

// Byte halves of a register cell, for handlers and file formats alike.
inline uint8_t& LowByte(uint32_t& pair) { return reinterpret_cast<uint8_t*>(&pair)[0]; }
inline uint8_t& HighByte(uint32_t& pair) { return reinterpret_cast<uint8_t*>(&pair)[1]; }

inline int32_t TStates = 0; // T-state within the current frame; the overshoot carries over
// Interrupts are accepted at an instruction start while TStates < IntEnd: the first
// InterruptWindow T-states of the frame (on the Inves+, of its display).
constexpr int32_t InterruptWindow = 32;
inline int32_t IntEnd = InterruptWindow;
inline int32_t TapeClock = 0;  // T-states run by ExecuteUntil; only the tape deck reduces it
inline int32_t FetchCount = 0; // M1 cycles, for RZX frames
inline uint8_t InDisplay = 0;  // 1 while the frame runner is in the display stretch
inline uint32_t IndexAddr = 0; // IX+d or IY+d worked out by the DDCB/FDCB prefix

// The routine that runs one frame: RunFrame, RunFrameDelayedInt or RunFrameRZX.
using FrameRoutine = void (*)();
inline FrameRoutine FrameRunner = nullptr;
