// Flag tables and the ALU operations that set F from them.
//
// Bits of F: 7 S, 6 Z, 5 copy, 4 H, 3 copy, 2 P/V, 1 N, 0 C. "Bits 5 and 3 from x" means
// F bits 5 and 3 are those of x. Every routine here that sets F also marks the instruction as
// one that computed flags (the Q latch that SCF and CCF read).
#pragma once

#include <cstdint>

#include "Z80/Access.h"

constexpr uint8_t FlagC = 0x01, FlagN = 0x02, FlagPV = 0x04, Flag3 = 0x08;
constexpr uint8_t FlagH = 0x10, Flag5 = 0x20, FlagZ = 0x40, FlagS = 0x80;
constexpr uint8_t Flags53 = Flag5 | Flag3;

// Filled once by BuildFlagTables (Flags.cpp).
inline uint8_t IncFlags[256];    // INC of v, carry excluded
inline uint8_t DecFlags[256];    // DEC of v, carry excluded
inline uint8_t ParityFlags[256]; // P/V for an even number of 1 bits
inline uint8_t SZ53[256];        // S, Z, 5, 3 of v
inline uint8_t SZ53P[256];       // S, Z, 5, 3 and parity of v

// ADC HL,rr: indexed by bit 11 (or 15) of HL, of rr and of the result.
constexpr uint8_t HalfCarryAdd[8] = {0x00, 0x00, 0x10, 0x00, 0x10, 0x00, 0x10, 0x10};
constexpr uint8_t OverflowAdd[8] = {0x00, 0x04, 0x00, 0x00, 0x00, 0x00, 0x04, 0x00};

inline uint8_t CarryIn() { return F() & FlagC; }

// The instruction running computed F: PC is past all of its bytes by the time it does.
inline void MarkFlags() { Z80.FlagsAt = Z80.PC; }
// The Q latch as SCF or CCF (one opcode byte, just fetched) sees it: F when the instruction
// before computed flags, else 0.
inline uint8_t QLatch() { return Z80.FlagsAt == ((Z80.PC - 1) & 0xFFFF) ? F() : 0; }

// a + b + c into A.
inline void Add8(uint8_t b, uint8_t c) {
    const uint8_t a = A();
    const uint32_t sum = a + b + c;
    const uint8_t r = static_cast<uint8_t>(sum);
    F() = SZ53[r] | (((a & 0x0F) + (b & 0x0F) + c) & FlagH) | ((~(a ^ b) & (a ^ r) & 0x80) >> 5) |
          static_cast<uint8_t>(sum >> 8);
    MarkFlags();
    A() = r;
}

// a - b - c with the flags of a subtraction (bits 5 and 3 from the result); returns the result.
inline uint8_t Subtract(uint8_t a, uint8_t b, uint8_t c) {
    const uint32_t diff = a - b - c;
    const uint8_t r = static_cast<uint8_t>(diff);
    F() = SZ53[r] | (((a & 0x0F) - (b & 0x0F) - c) & FlagH) | (((a ^ b) & (a ^ r) & 0x80) >> 5) | FlagN |
          ((diff >> 8) & FlagC);
    MarkFlags();
    return r;
}
inline void Sub8(uint8_t b, uint8_t c) { A() = Subtract(A(), b, c); }
// CP takes bits 5 and 3 from the operand.
inline void Cp8(uint8_t b) {
    Subtract(A(), b, 0);
    F() = (F() & ~Flags53) | (b & Flags53);
}
inline void And8(uint8_t b) {
    F() = SZ53P[A() &= b] | FlagH;
    MarkFlags();
}
inline void Xor8(uint8_t b) {
    F() = SZ53P[A() ^= b];
    MarkFlags();
}
inline void Or8(uint8_t b) {
    F() = SZ53P[A() |= b];
    MarkFlags();
}

// The eight ALU operations by their opcode field: ADD, ADC, SUB, SBC, AND, XOR, OR, CP.
template <int Op>
inline void Alu(uint8_t b) {
    if constexpr (Op == 0)
        Add8(b, 0);
    else if constexpr (Op == 1)
        Add8(b, CarryIn());
    else if constexpr (Op == 2)
        Sub8(b, 0);
    else if constexpr (Op == 3)
        Sub8(b, CarryIn());
    else if constexpr (Op == 4)
        And8(b);
    else if constexpr (Op == 5)
        Xor8(b);
    else if constexpr (Op == 6)
        Or8(b);
    else
        Cp8(b);
}

inline uint8_t Inc8(uint8_t v) {
    F() = (F() & FlagC) | IncFlags[v];
    MarkFlags();
    return static_cast<uint8_t>(v + 1);
}
inline uint8_t Dec8(uint8_t v) {
    F() = (F() & FlagC) | DecFlags[v];
    MarkFlags();
    return static_cast<uint8_t>(v - 1);
}

// The CB rotates and shifts by their opcode field: RLC, RRC, RL, RR, SLA, SRA, SLL, SRL.
template <int Op>
inline uint8_t Shift(uint8_t v) {
    uint8_t r, out;
    if constexpr (Op == 0)
        r = static_cast<uint8_t>(v << 1 | v >> 7), out = v >> 7;
    else if constexpr (Op == 1)
        r = static_cast<uint8_t>(v >> 1 | v << 7), out = v & 1;
    else if constexpr (Op == 2)
        r = static_cast<uint8_t>(v << 1 | CarryIn()), out = v >> 7;
    else if constexpr (Op == 3)
        r = static_cast<uint8_t>(v >> 1 | CarryIn() << 7), out = v & 1;
    else if constexpr (Op == 4)
        r = static_cast<uint8_t>(v << 1), out = v >> 7;
    else if constexpr (Op == 5)
        r = static_cast<uint8_t>((v & 0x80) | v >> 1), out = v & 1;
    else if constexpr (Op == 6)
        r = static_cast<uint8_t>(v << 1 | 1), out = v >> 7;
    else
        r = v >> 1, out = v & 1;
    F() = SZ53P[r] | out;
    MarkFlags();
    return r;
}

// RLCA, RRCA, RLA, RRA: the CB rotate on A, keeping S, Z and P/V.
template <int Op>
inline void RotateA() {
    const uint8_t keep = F() & (FlagS | FlagZ | FlagPV);
    const uint8_t r = Shift<Op>(A());
    F() = keep | (r & Flags53) | (F() & FlagC);
    A() = r;
}

// BIT n of v; bits 5 and 3 from from53 (the register itself, or MEMPTR's high byte for a
// memory operand).
inline void Bit(int n, uint8_t v, uint8_t from53) {
    uint8_t f = (F() & FlagC) | FlagH | (from53 & Flags53);
    if (n == 7 && (v & 0x80)) f |= FlagS;
    if (!(v & (1 << n))) f |= FlagZ | FlagPV;
    F() = f;
    MarkFlags();
}

// RES (Set = false) and SET of bit N; no flags change.
template <bool Set, int N>
constexpr uint8_t ResSet(uint8_t v) {
    return Set ? static_cast<uint8_t>(v | 1 << N) : static_cast<uint8_t>(v & ~(1 << N));
}

void Daa();

// 16-bit arithmetic on HL, IX or IY.
inline uint32_t Add16(uint32_t a, uint32_t b) {
    const uint32_t sum = a + b;
    F() = (F() & (FlagS | FlagZ | FlagPV)) | ((sum >> 8) & Flags53) |
          (((a & 0xFFF) + (b & 0xFFF)) >> 8 & FlagH) | (sum >> 16);
    MarkFlags();
    return sum & 0xFFFF;
}
inline uint32_t Adc16(uint32_t a, uint32_t b) {
    const uint32_t sum = a + b + CarryIn();
    const uint32_t r = sum & 0xFFFF;
    const uint32_t h = (a >> 9 & 4) | (b >> 10 & 2) | (r >> 11 & 1);
    const uint32_t v = (a >> 13 & 4) | (b >> 14 & 2) | (r >> 15 & 1);
    F() = static_cast<uint8_t>((r >> 8 & (FlagS | Flags53)) | (r ? 0 : FlagZ) | HalfCarryAdd[h] |
                               OverflowAdd[v] | (sum >> 16));
    MarkFlags();
    return r;
}
inline uint32_t Sbc16(uint32_t a, uint32_t b) {
    const uint32_t c = CarryIn();
    const uint32_t diff = a - b - c;
    const uint32_t r = diff & 0xFFFF;
    F() = static_cast<uint8_t>((r >> 8 & (FlagS | Flags53)) | (r ? 0 : FlagZ) |
                               (((a & 0xFFF) - (b & 0xFFF) - c) >> 8 & FlagH) |
                               (((a ^ b) & (a ^ r) & 0x8000) >> 13) | FlagN | (diff >> 16 & FlagC));
    MarkFlags();
    return r;
}
