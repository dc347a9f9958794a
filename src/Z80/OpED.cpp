// ED-prefixed instructions: port I/O through C, 16-bit ADC/SBC and loads, NEG, RETN, IM, the
// I and R transfers, RRD/RLD and the block instructions. Every other ED opcode is the NOP.
#include "Z80/MainOps.h"

namespace {

template <int R>
void InRC() {
    TStates += 1;
    const uint8_t v = Machine->InPort(Z80.BC);
    TStates += 3;
    F() = (F() & FlagC) | SZ53P[v];
    if constexpr (R >= 0) Reg<R>() = v;
}
template <int R>
void OutCR() {
    TStates += 1;
    Machine->OutPort(Z80.BC, R >= 0 ? Reg<R>() : 0);
    TStates += 3;
}
template <Pair P>
void SbcHl() {
    TStates += 7;
    Z80.HL = Sbc16(Z80.HL, Z80.*P);
}
template <Pair P>
void AdcHl() {
    TStates += 7;
    Z80.HL = Adc16(Z80.HL, Z80.*P);
}
void Neg() { A() = Subtract(0, A(), 0); }
void Retn() {
    ops::Ret();
    Z80.IFF1 = Z80.IFF2;
}
template <int Mode>
void Im() {
    Z80.IM = Mode;
}
void LdIA() {
    TStates += 1;
    Z80.I = A();
}
void LdRA() {
    TStates += 1;
    Z80.R = Z80.R7 = A();
}
void AfterLoadAIR() { F() = (F() & FlagC) | SZ53[A()] | (Z80.IFF2 ? FlagPV : 0); }
void LdAI() {
    TStates += 1;
    A() = Z80.I;
    AfterLoadAIR();
}
void LdAR() {
    TStates += 1;
    A() = (Z80.R & 0x7F) | (Z80.R7 & 0x80);
    AfterLoadAIR();
}
// RRD (Left = false) and RLD: rotate the nibbles of A's low half and (HL) through each other.
template <bool Left>
void RotateDigit() {
    const uint8_t m = ReadCycle(Z80.HL, 7), a = A();
    const uint8_t result =
        Left ? static_cast<uint8_t>(m << 4 | (a & 0x0F)) : static_cast<uint8_t>(a << 4 | m >> 4);
    A() = (a & 0xF0) | (Left ? m >> 4 : m & 0x0F);
    WriteCycle(Z80.HL, result);
    F() = (F() & FlagC) | SZ53P[A()];
}

// Block instructions: Step is +1 (increment) or -1 (decrement); a repeating form that goes on
// sets PC back to the ED byte so the loop fetches it again.
inline uint32_t Stepped(uint32_t v, int step) { return (v + step) & 0xFFFF; }
inline void RepeatInstruction() { Z80.PC = (Z80.PC - 2) & 0xFFFF; }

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
    if (Repeat && Z80.BC) {
        Probe<5>(de);
        RepeatInstruction();
    }
}
template <int Step, bool Repeat>
void BlockCompare() {
    const uint32_t hl = Z80.HL;
    const uint8_t v = ReadCycle(hl);
    Probe<5>(hl);
    Z80.BC = (Z80.BC - 1) & 0xFFFF;
    Z80.HL = Stepped(hl, Step);
    const uint8_t carry = F() & FlagC;
    const uint8_t r = Subtract(A(), v, 0);
    const uint8_t n = static_cast<uint8_t>(r - ((F() & FlagH) ? 1 : 0));
    F() = (F() & (FlagS | FlagZ | FlagH | FlagN)) | carry | (n & Flag3) | ((n << 4) & Flag5) |
          (Z80.BC ? FlagPV : 0);
    if (Repeat && Z80.BC && A() != v) {
        Probe<5>(hl);
        RepeatInstruction();
    }
}
template <int Step, bool Repeat>
void BlockIn() {
    const uint32_t hl = Z80.HL;
    TStates += 2;
    const uint8_t v = Machine->InPort(Z80.BC);
    TStates += 3;
    WriteCycle(hl, v, 1);
    Probe<2>(hl);
    F() = (F() & FlagC) | DecFlags[Reg<RegB>()];
    Reg<RegB>()--;
    Z80.HL = Stepped(hl, Step);
    if (Repeat && Reg<RegB>()) {
        Probe<5>(hl);
        RepeatInstruction();
    }
}
template <int Step, bool Repeat>
void BlockOut() {
    TStates += 1;
    const uint8_t v = ReadCycle(Z80.HL, 4);
    F() = (F() & FlagC) | DecFlags[Reg<RegB>()];
    Reg<RegB>()--;
    Machine->OutPort(Z80.BC, v);
    Z80.HL = Stepped(Z80.HL, Step);
    if (Repeat && Reg<RegB>()) {
        TStates += 1;
        Probe<6>((Z80.PC - 1) & 0xFFFF);
        Probe<1>((Z80.PC - 2) & 0xFFFF);
        RepeatInstruction();
    } else {
        TStates += 3;
    }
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
            return y == 0 ? &Retn : &ops::Ret;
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
