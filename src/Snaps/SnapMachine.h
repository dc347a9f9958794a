// What the snapshot formats share in putting a machine into a saved state: the AY register
// file, the ULA port, the paging latches written through the machine's own ports, the T-state
// count, the RAM pages a model saves and the Beta disk interface.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "Comun_S_C/OutStream.h"
#include "Comun_S_C/Stream.h"

constexpr int AYStateBytes = 17; // selected register, then registers 0 to 15

// Reads the selected register and registers 0 to 15, loads them as writes would and starts the
// write log afresh from them.
void ReadAYState(TStream& stream);
void WriteAYState(TOutStream& out);
// The same from values: the selected register (masked to 0 to 15) and registers 0 to 15.
void RestoreAYState(uint8_t selected, const uint8_t* registers);

// Restores the ULA port's latch: PortFE, the border and, unless a tape is playing, the EAR input
// that follows the port's output bits (on boards without issue-dependent EAR it reads high once
// the port is written, unlike after a reset).
void RestoreUlaPort(uint8_t value);

// The RAM pages a model of ramKB keeps in a snapshot, in address order for the 16K and the 48K
// (5; 5, 2, 0), otherwise all of them from page 0.
std::vector<int> SavedRamPages(int32_t ramKB);

// The Beta disk interface as snapshots keep it: whether TR-DOS is paged in and the controller's
// registers.
struct TBetaState {
    bool Paged = false;
    uint8_t System = 0, Track = 0, Sector = 0, Data = 0, Status = 0;
};
// The interface's state; none on a machine without it.
std::optional<TBetaState> BetaState();
// Pages TR-DOS in when saved so and sets the controller's registers (nothing on a machine
// without the interface). Called outside TR-DOS, after the paging latches. A command in
// progress is not restorable: the status shows it ended.
void RestoreBetaState(const TBetaState& state);

// Restores the paging latches a file holds by writing them to their ports, locks cleared
// first. 0x1FFD goes first: on the +2A/+3 a locked 0x7FFD would refuse it, and on the Pentagon
// it reaches 0x7FFD, whose own write then sets the paging. A restore is no instruction: the
// ports' contention leaves TStates as it was.
void RestorePagingLatches(std::optional<uint8_t> port7FFD, std::optional<uint8_t> port1FFD);

// Puts a saved T-state count into TStates, brought into the frame: a count from a file may be
// anything, and one outside the frame would stall the processor for many frames. The gap rule's
// last contended access, which no file holds, is put long ago.
void RestoreTStates(int64_t count);

// The processor as a file leaves it: a HALT, an EI's hold on interrupts and the flags latch
// belong to the machine that ran before and must not stop or change the loaded program.
void ClearTransientProcessorState();
