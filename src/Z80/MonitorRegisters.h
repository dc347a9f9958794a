// The 13 register pairs as the monitor and the runner show and edit them, by the monitor's tag.
//
// AF and AF' show A in the high byte (the register file keeps A low); IR shows I high and, low,
// R with bit 7 as last loaded (R7). Writing IR sets I, R and R7 from the value.
#pragma once

#include <cstdint>
#include <string>

enum class TRegister : uint8_t { AF, AltAF, BC, AltBC, DE, AltDE, HL, AltHL, IX, IY, PC, SP, IR };
constexpr int RegisterCount = 13;

// "AF", "AF'", "BC", ... "IR", by tag.
extern const char* const RegisterNames[RegisterCount];

uint16_t RegisterValue(TRegister r);
void SetRegisterValue(TRegister r, uint16_t value);

// Every register as NAME=value (4 hexadecimal digits), then IM, IFF1, IFF2 and Halted: one line
// each for the pairs and for the interrupt state.
std::string RegisterReport();
