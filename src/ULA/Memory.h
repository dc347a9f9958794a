// Memory blocks, the slot tables and the four access routines every memory cycle goes through.
//
// The Z80 address space is four 16 KB slots; ReadPages and WritePages say which block each
// slot shows, so ROM can be read but not written and paging is a matter of changing pointers.
// Contention is one table lookup by T-state. The timed pair (ContendedRead/ContendedWrite) serves
// the processor; the plain pair serves the debugger, file formats and the tape traps.
// Memory.cpp: the blocks' start-up, the contention builders and the I/O contention sequences.
#pragma once

#include <cstdint>

#include "AY/Sound.h"
#include "Comun_S_C/Host.h"
#include "ULA/MachineState.h"
#include "ULA/Screen.h"
#include "ULA/UlaTables.h"
#include "Z80/Z80State.h"

constexpr int PageSize = 16384;

// Allocated once for the whole run; RAM keeps its contents across model changes and resets.
inline uint8_t RamPages[16][PageSize];
inline uint8_t RomBanks[4][PageSize]; // contiguous: a ROM file is read from bank 0 onwards
inline uint8_t RomSink[PageSize];     // receives writes aimed at a ROM slot
inline uint8_t FFPage[PageSize];      // 0xFF everywhere; the 16K model reads it above 0x8000

inline uint8_t* ReadPages[4] = {RomBanks[0], RamPages[5], RamPages[2], RamPages[0]};
inline uint8_t* WritePages[4] = {RomSink, RamPages[5], RamPages[2], RamPages[0]};
inline uint8_t ContendedPage[4] = {0, 1, 0, 0};

// One byte per T-state (the delays are 0 to 7), so the table the processor reads at every
// contended access stays small enough for the host's cache.
inline uint8_t ContentionTable[TStateTableSize];
inline uint8_t ContentionGapRule = 0; // +2A/+3, Pentagon, Scorpion: no contention right after contention
inline int32_t LastContended = 0;
inline uint8_t IsInves = 0;
inline uint8_t InvesMask = 0xFF; // Inves+: last byte written to xxFE in slot 0, ANDed into even-port writes

// The delay for an access beginning at T-state t; 0 outside the table (negative T-states come
// from the 128K I/O sequences, which start one T-state early).
inline int32_t ContentionAt(int32_t t) {
    return static_cast<uint32_t>(t) < static_cast<uint32_t>(TStateTableSize) ? ContentionTable[t] : 0;
}

// Adds the memory contention for an access to a contended slot beginning now; false when the
// +3-style gap rule skips it.
inline bool ContendMemory() {
    if (ContentionGapRule && TStates - LastContended <= 1) return false;
    TStates += ContentionAt(TStates);
    LastContended = TStates;
    return true;
}

// Test-only view of the bus: a slot marked ObservedSlot in ContendedPage is contended and reports
// each access, before its contention, to Host.BusObserver. Uncontended slots never reach the check.
constexpr uint8_t ObservedSlot = 2;

inline void StoreByte(uint32_t slot, uint32_t address, uint8_t value) {
    if (slot == 0 && IsInves && (address & 0xFF) == 0xFE) InvesMask = value;
    WritePages[slot][address & 0x3FFF] = value;
}

inline uint8_t PlainRead(uint32_t address) { return ReadPages[(address >> 14) & 3][address & 0x3FFF]; }
inline void PlainWrite(uint32_t address, uint8_t value) {
    WritePages[(address >> 14) & 3][address & 0x3FFF] = value;
}

// The contended side of the two routines below. Each does the whole access. Defined here so that
// the processor's flattened loop compiles them in; elsewhere the compiler may keep them out of
// line, so that the uncontended side stays small inside every instruction handler.
inline uint8_t ContendRead(uint32_t address) {
    if (ContendedPage[(address >> 14) & 3] == ObservedSlot) [[unlikely]]
        Host.BusObserver(BusAccess::Read, address, PlainRead(address));
    ContendMemory();
    return PlainRead(address);
}

// Bring the picture up to now before the byte lands, so cells the ULA already fetched keep the
// value they had when it fetched them.
inline void ContendWrite(uint32_t address, uint8_t value) {
    if (ContendedPage[(address >> 14) & 3] == ObservedSlot) [[unlikely]]
        Host.BusObserver(BusAccess::Write, address, value);
    if (ContendMemory() && InDisplay && SoundOn) ScreenCatchUp();
    StoreByte((address >> 14) & 3, address, value);
}

// A 16-bit address, so that the slot needs no mask and a register cell is read as it stands.
[[gnu::always_inline]] inline uint8_t ContendedRead(uint16_t address) {
    const uint32_t slot = address >> 14;
    if (ContendedPage[slot]) [[unlikely]]
        return ContendRead(address);
    return ReadPages[slot][address & 0x3FFF];
}

[[gnu::always_inline]] inline void ContendedWrite(uint16_t address, uint8_t value) {
    const uint32_t slot = address >> 14;
    if (ContendedPage[slot]) [[unlikely]]
        return ContendWrite(address, value);
    StoreByte(slot, address, value);
}

// Memory.cpp ---------------------------------------------------------------------------------

// Fills FFPage; called once at start-up.
void InitMemory();

// Fill ContentionTable for a model family (Pentagon and Scorpion clear it instead).
void BuildContention48();
void BuildContention128();
void BuildContentionPlus3();
void ClearContention();

// I/O contention, applied by the machine classes around a port's effect. "C" in the tables of
// the hardware notes is IOContend(): the delay at the current T-state.
inline void IOContend() { TStates += ContentionAt(TStates); }

// 48K class and Inves+ (both directions), and +2A/+3 reads: one delay when port bit 0 is 0.
inline void IOContendULA(uint32_t port) {
    if ((port & 1) == 0) IOContend();
}

// 128K class: the sequences before and after the port's effect. They change TStates by the
// delays alone; the instruction adds its own base T-states.
void IOContend128OutBefore(uint32_t port);
void IOContend128OutAfter(uint32_t port);
void IOContend128InBefore(uint32_t port);
void IOContend128InAfter();
