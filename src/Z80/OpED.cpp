// ED-prefixed instructions: port I/O through C, 16-bit ADC/SBC and loads, NEG, RETN, IM, the
// I and R transfers, RRD/RLD and the block instructions. Every other ED opcode is the NOP.
#include "Z80/MainOps.h"

namespace {

// IN r,(C) and OUT (C),r: MEMPTR = BC + 1.
template <int R>
void InRC() {
    TStates += 1;
    const uint8_t v = Machine->InPort(Z80.BC);
    TStates += 3;
    F() = (F() & FlagC) | SZ53P[v];
    MarkFlags();
    Z80.MEMPTR = (Z80.BC + 1) & 0xFFFF;
    if constexpr (R >= 0) Reg<R>() = v;
}
template <int R>
void OutCR() {
    TStates += 1;
    Machine->OutPort(Z80.BC, R >= 0 ? Reg<R>() : 0);
    TStates += 3;
    Z80.MEMPTR = (Z80.BC + 1) & 0xFFFF;
}
template <Pair P>
void SbcHl() {
    ProbeIR<7>();
    Z80.MEMPTR = (Z80.HL + 1) & 0xFFFF;
    Z80.HL = Sbc16(Z80.HL, Z80.*P);
}
template <Pair P>
void AdcHl() {
    ProbeIR<7>();
    Z80.MEMPTR = (Z80.HL + 1) & 0xFFFF;
    Z80.HL = Adc16(Z80.HL, Z80.*P);
}
void Neg() { A() = Subtract(0, A(), 0); }
// Every ED x5 return (RETN, RETI and their copies) puts IFF2 back into IFF1.
void Retn() {
    ops::Ret();
    Z80.IFF1 = Z80.IFF2;
}
template <int Mode>
void Im() {
    Z80.IM = Mode;
}
// The transfers between A and I or R spend one T-state with IR (as refreshed) on the bus.
void LdIA() {
    ProbeIR<1>();
    Z80.I = A();
}
void LdRA() {
    ProbeIR<1>();
    Z80.R = Z80.R7 = A();
}
void AfterLoadAIR() {
    F() = (F() & FlagC) | SZ53[A()] | (Z80.IFF2 ? FlagPV : 0);
    MarkFlags();
}
void LdAI() {
    ProbeIR<1>();
    A() = Z80.I;
    AfterLoadAIR();
}
void LdAR() {
    ProbeIR<1>();
    A() = (Z80.R & 0x7F) | (Z80.R7 & 0x80);
    AfterLoadAIR();
}
// RRD (Left = false) and RLD: rotate the nibbles of A's low half and (HL) through each other.
template <bool Left>
void RotateDigit() {
    const uint8_t m = ReadCycle(Z80.HL), a = A();
    Probe<4>(Z80.HL);
    const uint8_t result =
        Left ? static_cast<uint8_t>(m << 4 | (a & 0x0F)) : static_cast<uint8_t>(a << 4 | m >> 4);
    A() = (a & 0xF0) | (Left ? m >> 4 : m & 0x0F);
    WriteCycle(Z80.HL, result);
    F() = (F() & FlagC) | SZ53P[A()];
    MarkFlags();
    Z80.MEMPTR = (Z80.HL + 1) & 0xFFFF;
}

// Block instructions: Step is +1 (increment) or -1 (decrement).
inline uint32_t Stepped(uint32_t v, int step) { return (v + step) & 0xFFFF; }

// A repeating form that goes on spends five more T-states with Address on the bus, sets PC
// back to its ED byte (PCi) so the loop fetches it again, and MEMPTR to PCi + 1; F bits 5 and
// 3 become bits 13 and 11 of PCi. An interrupt taken before the next repeat sees that F.
inline void RepeatInstruction(uint32_t address) {
    Probe<5>(address);
    Z80.PC = (Z80.PC - 2) & 0xFFFF;
    Z80.MEMPTR = (Z80.PC + 1) & 0xFFFF;
    F() = (F() & ~Flags53) | ((Z80.PC >> 8) & Flags53);
}

template <int Step, bool Repeat>
void BlockLoad() {
    const uint32_t de = Z80.DE;
    const uint8_t v = ReadCycle(Z80.HL);
    WriteCycle(de, v);
    Probe<2>(de);
    Z80.BC = (Z80.BC - 1) & 0xFFFF;
    Z80.DE = Stepped(de, Step);
    Z80.HL = Stepped(Z80.HL, Step);
    const uint8_t n = static_cast<uint8_t>(v + A());
    F() = (F() & (FlagS | FlagZ | FlagC)) | (n & Flag3) | ((n << 4) & Flag5) | (Z80.BC ? FlagPV : 0);
    MarkFlags();
    if (Repeat && Z80.BC) RepeatInstruction(de);
}
template <int Step, bool Repeat>
void BlockCompare() {
    const uint32_t hl = Z80.HL;
    const uint8_t v = ReadCycle(hl);
    Probe<5>(hl);
    Z80.BC = (Z80.BC - 1) & 0xFFFF;
    Z80.HL = Stepped(hl, Step);
    Z80.MEMPTR = Stepped(Z80.MEMPTR, Step);
    const uint8_t carry = F() & FlagC;
    const uint8_t r = Subtract(A(), v, 0);
    const uint8_t n = static_cast<uint8_t>(r - ((F() & FlagH) ? 1 : 0));
    F() = (F() & (FlagS | FlagZ | FlagH | FlagN)) | carry | (n & Flag3) | ((n << 4) & Flag5) |
          (Z80.BC ? FlagPV : 0);
    if (Repeat && Z80.BC && A() != v) RepeatInstruction(hl);
}

// The flags of one INI, IND, OUTI or OUTD step: S, Z, 5 and 3 from B (already decremented), N
// from bit 7 of the byte moved, H and C from the carry out of sum (the byte plus C stepped, or
// plus L stepped), P/V the parity of sum's low 3 bits with B.
inline void BlockIOFlags(uint8_t byte, uint32_t sum) {
    const uint8_t b = Reg<RegB>();
    const uint8_t carry = sum > 0xFF ? FlagH | FlagC : 0;
    F() = SZ53[b] | ((byte >> 6) & FlagN) | carry | ParityFlags[(sum & 7) ^ b];
    MarkFlags();
}
// The repeat cycle of INIR, INDR, OTIR and OTDR also works B once more through the ALU: with
// a carry, B + 1 (N clear) or B - 1 (N set) decides H and changes P/V by its low 3 bits.
inline void RepeatBlockIO(uint32_t address) {
    RepeatInstruction(address);
    const uint8_t f = F(), b = Reg<RegB>();
    uint8_t alu = b, h = 0;
    if (f & FlagC) {
        alu = static_cast<uint8_t>(f & FlagN ? b - 1 : b + 1);
        h = (f & FlagN ? (b & 0x0F) == 0x00 : (b & 0x0F) == 0x0F) ? FlagH : 0;
    }
    F() = (f & ~(FlagH | FlagPV)) | h | ((f & FlagPV) ^ ParityFlags[alu & 7] ^ FlagPV);
}

template <int Step, bool Repeat>
void BlockIn() {
    const uint32_t hl = Z80.HL;
    ProbeIR<1>();
    TStates += 1;
    const uint8_t v = Machine->InPort(Z80.BC);
    TStates += 3;
    WriteCycle(hl, v);
    Z80.MEMPTR = Stepped(Z80.BC, Step);
    Reg<RegB>()--;
    Z80.HL = Stepped(hl, Step);
    BlockIOFlags(v, v + ((Reg<RegC>() + Step) & 0xFF));
    if (Repeat && Reg<RegB>()) RepeatBlockIO(hl);
}
template <int Step, bool Repeat>
void BlockOut() {
    ProbeIR<1>();
    const uint8_t v = ReadCycle(Z80.HL, 4);
    Reg<RegB>()--;
    Machine->OutPort(Z80.BC, v);
    TStates += 3;
    Z80.MEMPTR = Stepped(Z80.BC, Step);
    Z80.HL = Stepped(Z80.HL, Step);
    BlockIOFlags(v, v + Reg<RegL>());
    if (Repeat && Reg<RegB>()) RepeatBlockIO(Z80.BC);
}

template <int Op>
consteval Handler DecodeED() {
    constexpr int x = Op >> 6, y = (Op >> 3) & 7, z = Op & 7, p = y >> 1, q = y & 1;
    if constexpr (x == 1) {
        constexpr int r = y == 6 ? -1 : RegOfCode(y);
        if constexpr (z == 0)
            return &InRC<r>;
        else if constexpr (z == 1)
            return &OutCR<r>;
        else if constexpr (z == 2)
            return q ? &AdcHl<PairOfCode(p)> : &SbcHl<PairOfCode(p)>;
        else if constexpr (z == 3)
            return q ? &ops::LdPairMem<PairOfCode(p)> : &ops::LdMemPair<PairOfCode(p)>;
        else if constexpr (z == 4)
            return &Neg;
        else if constexpr (z == 5)
            return &Retn;
        else if constexpr (z == 6) {
            constexpr int modes[8] = {0, 0, 1, 2, 0, 0, 1, 2};
            return &Im<modes[y]>;
        } else {
            constexpr Handler ops[8] = {
                &LdIA, &LdRA, &LdAI, &LdAR, &RotateDigit<false>, &RotateDigit<true>, &ops::Nop, &ops::Nop};
            return ops[y];
        }
    } else if constexpr (x == 2 && y >= 4 && z <= 3) {
        constexpr int step = q ? -1 : 1;
        constexpr bool repeat = y >= 6;
        if constexpr (z == 0)
            return &BlockLoad<step, repeat>;
        else if constexpr (z == 1)
            return &BlockCompare<step, repeat>;
        else if constexpr (z == 2)
            return &BlockIn<step, repeat>;
        else
            return &BlockOut<step, repeat>;
    } else {
        return &ops::Nop;
    }
}

} // namespace

constinit const HandlerTable OpED = BuildTable([]<int Op>() { return DecodeED<Op>(); });
