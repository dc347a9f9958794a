// Building blocks of the instruction handlers: register views and timed bus cycles.
//
// Each cycle helper is the access through ContendedRead/ContendedWrite followed by its
// T-states, so contention falls on the T-state at which the cycle begins. The cycle helpers are always
// inline, so every handler holds their uncontended side and calls only for a contended one.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ULA/Machine.h"
#include "ULA/Memory.h"
#include "Z80/Z80State.h"

// Byte offsets of the 8-bit registers in the register file (little-endian cells; in AF the
// accumulator is the low byte).
constexpr int RegA = offsetof(TZ80State, AF), RegF = RegA + 1;
constexpr int RegC = offsetof(TZ80State, BC), RegB = RegC + 1;
constexpr int RegE = offsetof(TZ80State, DE), RegD = RegE + 1;
constexpr int RegL = offsetof(TZ80State, HL), RegH = RegL + 1;
constexpr int RegIXL = offsetof(TZ80State, IX), RegIXH = RegIXL + 1;
constexpr int RegIYL = offsetof(TZ80State, IY), RegIYH = RegIYL + 1;

template <int Offset>
inline uint8_t& Reg() {
    return reinterpret_cast<uint8_t*>(&Z80)[Offset];
}
inline uint8_t& A() { return Reg<RegA>(); }
inline uint8_t& F() { return Reg<RegF>(); }

// The register of an r field (B, C, D, E, H, L, -, A); H and L may stand for an index half.
constexpr int RegOfCode(int code, int h = RegH, int l = RegL) {
    constexpr int plain[8] = {RegB, RegC, RegD, RegE, RegH, RegL, -1, RegA};
    return code == 4 ? h : code == 5 ? l : plain[code];
}

using Pair = uint32_t TZ80State::*;

// The pair of an rp field (BC, DE, HL, SP) and of an rp2 field (BC, DE, HL, AF).
constexpr Pair PairOfCode(int code, Pair hl = &TZ80State::HL) {
    constexpr Pair pairs[4] = {&TZ80State::BC, &TZ80State::DE, &TZ80State::HL, &TZ80State::SP};
    return code == 2 ? hl : pairs[code];
}
constexpr Pair StackPairOfCode(int code, Pair hl = &TZ80State::HL) {
    return code == 3 ? &TZ80State::AF : PairOfCode(code, hl);
}

// Condition codes NZ, Z, NC, C, PO, PE, P, M.
template <int Code>
inline bool Condition() {
    constexpr uint8_t masks[4] = {0x40, 0x01, 0x04, 0x80};
    return ((F() & masks[Code >> 1]) != 0) == ((Code & 1) != 0);
}

// Memory read or write cycle: the access, then its T-states.
[[gnu::always_inline]] inline uint8_t ReadCycle(uint32_t address, int tstates = 3) {
    const uint8_t value = ContendedRead(address);
    TStates += tstates;
    return value;
}
[[gnu::always_inline]] inline void WriteCycle(uint32_t address, uint8_t value, int tstates = 3) {
    ContendedWrite(address, value);
    TStates += tstates;
}

// Two read cycles, at address and at the next address (modulo 65536), as a little-endian word.
// When both bytes lie in one uncontended slot nothing can happen between the cycles, so the
// word is read with one slot lookup.
[[gnu::always_inline]] inline uint32_t ReadWordCycles(uint32_t address) {
    const uint32_t slot = (address >> 14) & 3;
    const uint32_t offset = address & 0x3FFF;
    if (!ContendedPage[slot] && offset != 0x3FFF) [[likely]] {
        const uint8_t* bytes = ReadPages[slot] + offset;
        TStates += 6;
        return bytes[0] | bytes[1] << 8;
    }
    const uint32_t low = ReadCycle(address);
    return low | ReadCycle((address + 1) & 0xFFFF) << 8;
}

// Two write cycles of a little-endian word, at address and at the next address (modulo 65536);
// PUSH writes the high byte first. Within one uncontended slot that is no Inves+ ROM, nothing
// can tell the two cycles apart, so the word is stored with one slot lookup.
template <bool HighFirst>
[[gnu::always_inline]] inline void WriteWordCycles(uint32_t address, uint32_t value) {
    const uint32_t slot = (address >> 14) & 3;
    const uint32_t offset = address & 0x3FFF;
    if (!ContendedPage[slot] && offset != 0x3FFF && (slot != 0 || !IsInves)) [[likely]] {
        uint8_t* bytes = WritePages[slot] + offset;
        bytes[0] = static_cast<uint8_t>(value);
        bytes[1] = static_cast<uint8_t>(value >> 8);
        TStates += 6;
        return;
    }
    const uint32_t next = (address + 1) & 0xFFFF;
    if constexpr (HighFirst) WriteCycle(next, static_cast<uint8_t>(value >> 8));
    WriteCycle(address, static_cast<uint8_t>(value));
    if constexpr (!HighFirst) WriteCycle(next, static_cast<uint8_t>(value >> 8));
}

// Internal T-states with an address held on the bus: one contended probe per T-state. An
// uncontended slot cannot delay them, and the +2A/+3 gate array (the family with the gap rule;
// Pentagon and Scorpion have no contention) delays memory requests only: then the T-states pass
// at once.
template <int Count>
[[gnu::always_inline]] inline void Probe(uint32_t address) {
    if (!ContendedPage[(address >> 14) & 3] || ContentionGapRule) [[likely]] {
        TStates += Count;
        return;
    }
    for (int i = 0; i < Count; ++i) {
        ContendedRead(address);
        TStates += 1;
    }
}

// I and R as the refresh cycle puts them on the bus (R's bit 7 as last loaded).
inline uint32_t IRAddress() { return Z80.I << 8 | (Z80.R & 0x7F) | (Z80.R7 & 0x80); }
// Internal T-states right after an opcode fetch, which leave IR on the bus.
template <int Count>
[[gnu::always_inline]] inline void ProbeIR() {
    Probe<Count>(IRAddress());
}

[[gnu::always_inline]] inline uint8_t FetchByte(int tstates = 3) {
    const uint8_t value = ReadCycle(Z80.PC, tstates);
    Z80.PC = (Z80.PC + 1) & 0xFFFF;
    return value;
}
[[gnu::always_inline]] inline uint32_t FetchWord() {
    const uint32_t word = ReadWordCycles(Z80.PC);
    Z80.PC = (Z80.PC + 2) & 0xFFFF;
    return word;
}

// An opcode fetch (M1): 4 T-states, R and FetchCount advance.
[[gnu::always_inline]] inline uint8_t FetchOpcode() {
    const uint8_t op = ContendedRead(Z80.PC);
    Z80.PC = (Z80.PC + 1) & 0xFFFF;
    TStates += 4;
    Z80.R++;
    FetchCount++;
    return op;
}

// The stack holds the high byte at the higher address; for AF that is A, which the register
// file keeps in the low byte.
template <Pair P>
inline uint32_t StackValue() {
    const uint32_t v = Z80.*P;
    return P == &TZ80State::AF ? (v >> 8 | v << 8) & 0xFFFF : v;
}
template <Pair P>
inline void SetFromStack(uint32_t v) {
    Z80.*P = P == &TZ80State::AF ? (v >> 8 | v << 8) & 0xFFFF : v;
}

[[gnu::always_inline]] inline void PushWord(uint32_t value) {
    Z80.SP = (Z80.SP - 2) & 0xFFFF;
    WriteWordCycles<true>(Z80.SP, value);
}
[[gnu::always_inline]] inline uint32_t PopWord() {
    const uint32_t word = ReadWordCycles(Z80.SP);
    Z80.SP = (Z80.SP + 2) & 0xFFFF;
    return word;
}

// IX+d or IY+d, modulo 65536.
inline uint32_t Displaced(uint32_t index, uint8_t d) { return (index + static_cast<int8_t>(d)) & 0xFFFF; }
