// What the Z80 and FSU formats share in putting a machine into a saved state: the AY register
// file, the paging latches written through the machine's own ports, and the T-state count.
#pragma once

#include <cstdint>
#include <optional>

#include "Comun_S_C/OutStream.h"
#include "Comun_S_C/Stream.h"

constexpr int AYStateBytes = 17; // selected register, then registers 0 to 15

// Reads the selected register and registers 0 to 15, loads them as writes would and starts the
// write log afresh from them.
void ReadAYState(TStream& stream);
void WriteAYState(TOutStream& out);

// Restores the paging latches a file holds by writing them to their ports, locks cleared
// first. 0x1FFD goes first: on the +2A/+3 a locked 0x7FFD would refuse it, and on the Pentagon
// it reaches 0x7FFD, whose own write then sets the paging. A restore is no instruction: the
// ports' contention leaves TStates as it was.
void RestorePagingLatches(std::optional<uint8_t> port7FFD, std::optional<uint8_t> port1FFD);

// Puts a saved T-state count into TStates, brought into the frame: a count from a file may be
// anything, and one outside the frame would stall the processor for many frames. The gap rule's
// last contended access, which no file holds, is put long ago.
void RestoreTStates(int64_t count);

// The processor as a file leaves it: a HALT or an EI/DI taking effect belongs to the machine
// that ran before and must not stop or switch the loaded program.
void ClearTransientProcessorState();
