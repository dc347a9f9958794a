// The auto-play check: whether the code after an IN of the ULA port is a loader testing the EAR
// bit (bit 6), read from the bytes that follow the IN.
//
// Recognised within the six bytes after the IN:
//   - AND 0x20 or AND 0x40 anywhere (the ROM's loader, and most others);
//   - an AND whose mask holds the EAR bit where the code has moved it, or BIT 6 of the register
//     read;
//   - shifts (RRA, RRCA, RLA, RLCA) and ADD A,A, followed by a conditional jump, return or call on
//     carry or sign when that flag holds the EAR bit;
//   - a compare or XOR of A with a register or (HL): the previous level kept by the loader.
// A conditional branch on a keyboard bit (the BREAK test) is passed over; an AND that keeps no
// EAR bit, or any other instruction, ends the look: a key loop waiting between two parts of a
// multi-load tape must leave the tape where it is.
#pragma once

#include <cstdint>

// pc: the address after the IN.
bool LoaderTestsEar(uint32_t pc);
