#include "Z80/MonitorRegisters.h"

#include <string>

#include "Z80/Disassemble.h"
#include "Z80/Z80State.h"

const char* const RegisterNames[RegisterCount] = {"AF",  "AF'", "BC", "BC'", "DE", "DE'", "HL",
                                                  "HL'", "IX",  "IY", "PC",  "SP", "IR"};

namespace {

// The register cell of a plain pair; nullptr for the three shown differently.
uint32_t* Cell(TRegister r) {
    switch (r) {
    case TRegister::BC: return &Z80.BC;
    case TRegister::AltBC: return &Z80.AltBC;
    case TRegister::DE: return &Z80.DE;
    case TRegister::AltDE: return &Z80.AltDE;
    case TRegister::HL: return &Z80.HL;
    case TRegister::AltHL: return &Z80.AltHL;
    case TRegister::IX: return &Z80.IX;
    case TRegister::IY: return &Z80.IY;
    case TRegister::PC: return &Z80.PC;
    case TRegister::SP: return &Z80.SP;
    default: return nullptr;
    }
}

// Exchanges the two low bytes: 0x1234 becomes 0x3412; bits above 15 are dropped.
uint16_t Swapped(uint32_t pair) { return static_cast<uint16_t>((pair & 0xFF) << 8 | (pair >> 8 & 0xFF)); }

} // namespace

uint16_t RegisterValue(TRegister r) {
    switch (r) {
    case TRegister::AF: return Swapped(Z80.AF);
    case TRegister::AltAF: return Swapped(Z80.AltAF);
    // R's low seven bits with R7's bit 7: R 0x85 and R7 0x00 give a low byte of 0x05.
    case TRegister::IR: return static_cast<uint16_t>(Z80.I << 8 | (Z80.R7 & 0x80) | (Z80.R & 0x7F));
    // Cell returns nullptr only for the three cases handled above.
    default: return static_cast<uint16_t>(*Cell(r));
    }
}

void SetRegisterValue(TRegister r, uint16_t value) {
    switch (r) {
    case TRegister::AF: Z80.AF = Swapped(value); break;
    case TRegister::AltAF: Z80.AltAF = Swapped(value); break;
    case TRegister::IR:
        Z80.I = static_cast<uint8_t>(value >> 8);
        // Both take the byte, so reading IR back gives it whole.
        Z80.R = Z80.R7 = static_cast<uint8_t>(value);
        break;
    default: *Cell(r) = value;
    }
}

std::string RegisterReport() {
    std::string text;
    for (int i = 0; i < RegisterCount; ++i) {
        text += i ? " " : "";
        text += RegisterNames[i];
        text += "=" + FormatWord(RegisterValue(static_cast<TRegister>(i)), TNumberBase::Hexadecimal);
    }
    text += "\nIM=" + std::to_string(Z80.IM) + " IFF1=" + std::to_string(Z80.IFF1) +
            " IFF2=" + std::to_string(Z80.IFF2) + " HALT=" + std::to_string(Z80.Halted) + "\n";
    return text;
}
