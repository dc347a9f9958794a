#include "Cintas/EarTest.h"

#include "ULA/Memory.h"

namespace {

constexpr uint32_t Window = 6;
constexpr int EarBit = 6;
constexpr int None = -8; // a flag that holds no bit of the port

enum : uint8_t {
    AndN = 0xE6,
    OrN = 0xF6,
    PrefixCB = 0xCB,
    Rra = 0x1F,
    Rrca = 0x0F,
    Rla = 0x17,
    Rlca = 0x07,
    AddAA = 0x87,
    Cpl = 0x2F,
};

bool OnCarry(uint8_t op) {
    return op == 0x38 || op == 0x30 || op == 0xDA || op == 0xD2 || op == 0xD8 || op == 0xD0 || op == 0xDC ||
           op == 0xD4;
}
bool OnSign(uint8_t op) {
    return op == 0xFA || op == 0xF2 || op == 0xF8 || op == 0xF0 || op == 0xFC || op == 0xF4;
}
// Bytes of a conditional branch: JR 2, RET 1, JP and CALL 3.
uint32_t BranchLength(uint8_t op) {
    if (op == 0x38 || op == 0x30) return 2;
    return (op & 0x07) == 0x00 ? 1 : 3;
}
// LD r,A for B, C, D, E, H, L: A is copied, not changed.
bool KeepsA(uint8_t op) { return op == Cpl || (op >= 0x47 && op <= 0x6F && (op & 0x07) == 0x07); }
// XOR r, XOR (HL), CP r, CP (HL), other than with A itself.
bool AgainstPrevious(uint8_t op) { return (op >= 0xA8 && op <= 0xAE) || (op >= 0xB8 && op <= 0xBE); }

bool RomStyleAnd(uint32_t pc) {
    for (uint32_t i = 0; i + 1 < Window; ++i) {
        const uint8_t mask = PlainRead((pc + i + 1) & 0xFFFF);
        if (PlainRead((pc + i) & 0xFFFF) == AndN && (mask == 0x20 || mask == 0x40)) return true;
    }
    return false;
}

} // namespace

bool LoaderTestsEar(uint32_t pc) {
    if (RomStyleAnd(pc)) return true;
    const auto at = [pc](uint32_t i) { return PlainRead((pc + i) & 0xFFFF); };
    int shift = 0;                                        // where the port's bit 0 now stands in A
    int carry = None;                                     // the port bit in the carry flag
    int sign = None;                                      // the port bit in the sign flag
    const auto ear = [&shift] { return EarBit + shift; }; // where the EAR bit stands in A
    for (uint32_t i = 0; i < Window;) {
        const uint8_t op = at(i);
        if (op == AndN || op == OrN) {
            if (i + 1 >= Window) return false;
            const bool earKept = ear() >= 0 && ear() <= 7 && (at(i + 1) >> ear() & 1);
            if (op == AndN) return earKept;
            if (earKept) return false; // OR sets the EAR bit: it is not looked at
            i += 2;
        } else if (op == PrefixCB) {
            if (i + 1 >= Window) return false;
            const uint8_t bit = at(i + 1);
            if (bit < 0x40 || bit > 0x7F) return false;
            const int tested = bit >> 3 & 7;
            return (bit & 7) == 7 ? tested == ear() : tested == EarBit;
        } else if (op == Rra || op == Rrca) {
            carry = -shift, --shift, ++i;
        } else if (op == Rla || op == Rlca || op == AddAA) {
            carry = 7 - shift, ++shift, ++i;
            if (op == AddAA) sign = 7 - shift;
        } else if (OnCarry(op) || OnSign(op)) {
            if ((OnCarry(op) ? carry : sign) == EarBit) return true;
            i += BranchLength(op); // a test of a key: the loader may test the EAR bit next
        } else if (AgainstPrevious(op)) {
            return true;
        } else if (KeepsA(op)) {
            ++i;
        } else {
            return false;
        }
    }
    return false;
}
