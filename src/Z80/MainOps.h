// The unprefixed instructions as routine templates, and the decoder that lays out OpMain.
//
// The templates take their register operands as parameters, so the DD and FD tables reuse them
// with IX or IY (and their halves) in place of HL, H and L.
#pragma once

#include "Comun_S_C/Host.h"
#include "Z80/Flags.h"
#include "Z80/Tables.h"

#include <utility>

namespace ops {

inline void Nop() {}

template <int D, int S>
void LdRR() {
    Reg<D>() = Reg<S>();
}
template <int D>
void LdRN() {
    Reg<D>() = FetchByte();
}
// Through BC or DE (only A moves that way), MEMPTR follows the address: the next one after a
// load; after a store, A beside the next low byte.
template <int D, Pair P = &TZ80State::HL>
void LdRInd() {
    Reg<D>() = ReadCycle(Z80.*P);
    if constexpr (P != &TZ80State::HL) Z80.MEMPTR = (Z80.*P + 1) & 0xFFFF;
}
template <int S, Pair P = &TZ80State::HL>
void LdIndR() {
    WriteCycle(Z80.*P, Reg<S>());
    if constexpr (P != &TZ80State::HL) Z80.MEMPTR = A() << 8 | ((Z80.*P + 1) & 0xFF);
}
inline void LdHlN() {
    const uint8_t n = FetchByte();
    WriteCycle(Z80.HL, n);
}
inline void LdANN() {
    const uint32_t nn = FetchWord();
    A() = ReadCycle(nn);
    Z80.MEMPTR = (nn + 1) & 0xFFFF;
}
inline void LdNNA() {
    const uint32_t nn = FetchWord();
    WriteCycle(nn, A());
    Z80.MEMPTR = A() << 8 | ((nn + 1) & 0xFF);
}

template <Pair P>
void LdPairNN() {
    Z80.*P = FetchWord();
}
template <Pair P>
void LdMemPair() {
    const uint32_t nn = FetchWord();
    WriteWordCycles<false>(nn, Z80.*P);
    Z80.MEMPTR = (nn + 1) & 0xFFFF;
}
template <Pair P>
void LdPairMem() {
    const uint32_t nn = FetchWord();
    Z80.*P = ReadWordCycles(nn);
    Z80.MEMPTR = (nn + 1) & 0xFFFF;
}
template <Pair P>
void LdSPPair() {
    ProbeIR<2>();
    Z80.SP = Z80.*P;
}
template <Pair P, int Delta>
void StepPair() {
    ProbeIR<2>();
    Z80.*P = (Z80.*P + Delta) & 0xFFFF;
}
template <Pair P, Pair Q>
void AddPair() {
    ProbeIR<7>();
    Z80.MEMPTR = (Z80.*P + 1) & 0xFFFF;
    Z80.*P = Add16(Z80.*P, Z80.*Q);
}

template <int R>
void IncR() {
    Reg<R>() = Inc8(Reg<R>());
}
template <int R>
void DecR() {
    Reg<R>() = Dec8(Reg<R>());
}
// Read-modify-write: the read, one internal T-state with the address still on the bus, the write.
template <bool Increment>
void StepHlInd() {
    const uint8_t v = ReadCycle(Z80.HL);
    Probe<1>(Z80.HL);
    WriteCycle(Z80.HL, Increment ? Inc8(v) : Dec8(v));
}

template <int Op, int R>
void AluR() {
    Alu<Op>(Reg<R>());
}
template <int Op>
void AluHl() {
    Alu<Op>(ReadCycle(Z80.HL));
}
template <int Op>
void AluN() {
    Alu<Op>(FetchByte());
}

template <Pair P>
void Push() {
    ProbeIR<1>();
    PushWord(StackValue<P>());
}
template <Pair P>
void Pop() {
    SetFromStack<P>(PopWord());
}
template <Pair P>
void ExSPPair() {
    const uint32_t sp = Z80.SP, sp1 = (Z80.SP + 1) & 0xFFFF;
    const uint32_t low = ReadCycle(sp);
    const uint32_t high = ReadCycle(sp1);
    Probe<1>(sp1);
    WriteCycle(sp1, static_cast<uint8_t>(Z80.*P >> 8));
    WriteCycle(sp, static_cast<uint8_t>(Z80.*P));
    Probe<2>(sp);
    Z80.*P = Z80.MEMPTR = low | high << 8;
}

inline void JpNN() { Z80.PC = Z80.MEMPTR = FetchWord(); }
// The target goes to MEMPTR whether or not the jump or call is taken.
template <int Cc>
void JpCc() {
    const uint32_t nn = Z80.MEMPTR = FetchWord();
    if (Condition<Cc>()) Z80.PC = nn;
}
template <Pair P>
void JpPair() {
    Z80.PC = Z80.*P;
}
// JR, JR cc and DJNZ hold the displacement's address on the bus for five T-states when taken.
inline void TakeRelative(uint32_t at, uint8_t e) {
    Probe<5>(at);
    Z80.PC = Z80.MEMPTR = (Z80.PC + static_cast<int8_t>(e)) & 0xFFFF;
}
inline void Jr() {
    const uint32_t at = Z80.PC;
    TakeRelative(at, FetchByte());
}
template <int Cc>
void JrCc() {
    const uint32_t at = Z80.PC;
    const uint8_t e = FetchByte();
    if (Condition<Cc>()) TakeRelative(at, e);
}
inline void Djnz() {
    ProbeIR<1>();
    const uint32_t at = Z80.PC;
    const uint8_t e = FetchByte();
    if (--Reg<RegB>()) TakeRelative(at, e);
}
inline void CallTo(uint32_t nn) {
    Probe<1>((Z80.PC - 1) & 0xFFFF);
    PushWord(Z80.PC);
    Z80.PC = nn;
}
inline void Call() { CallTo(Z80.MEMPTR = FetchWord()); }
template <int Cc>
void CallCc() {
    const uint32_t nn = Z80.MEMPTR = FetchWord();
    if (Condition<Cc>()) CallTo(nn);
}
inline void Ret() { Z80.PC = Z80.MEMPTR = PopWord(); }
template <int Cc>
void RetCc() {
    ProbeIR<1>();
    if (Condition<Cc>()) Ret();
}
template <int Target>
void Rst() {
    ProbeIR<1>();
    PushWord(Z80.PC);
    Z80.PC = Z80.MEMPTR = Target;
}

// OUT (n),A leaves A beside n + 1 (no carry) in MEMPTR; IN A,(n) the whole port address + 1.
inline void OutNA() {
    const uint32_t port = A() << 8 | FetchByte(4);
    Machine->OutPort(port, A());
    TStates += 3;
    Z80.MEMPTR = (port & 0xFF00) | ((port + 1) & 0xFF);
}
inline void InAN() {
    const uint32_t port = A() << 8 | FetchByte(4);
    A() = Machine->InPort(port);
    TStates += 3;
    Z80.MEMPTR = (port + 1) & 0xFFFF;
}

// The loop then runs NOPs without fetching until an interrupt; with interrupts off that would
// never end, so the host is told.
inline void Halt() {
    Z80.Halted = 1;
    if (!Z80.IFF1) EmulatorMessage(MsgHaltWithInterruptsOff);
}
// DI acts at once; EI sets both flip-flops at once but holds off an interrupt until the next
// instruction has run, so a run of EI holds it off until the run ends.
inline void Di() { Z80.IFF1 = Z80.IFF2 = 0; }
inline void Ei() {
    Z80.IFF1 = Z80.IFF2 = 1;
    Z80.EIPending = 1;
}
inline void ExAF() { std::swap(Z80.AF, Z80.AltAF); }
inline void Exx() {
    std::swap(Z80.BC, Z80.AltBC);
    std::swap(Z80.DE, Z80.AltDE);
    std::swap(Z80.HL, Z80.AltHL);
}
inline void ExDEHL() { std::swap(Z80.DE, Z80.HL); }
template <int Op>
void RotA() {
    RotateA<Op>();
}
inline void DaaOp() { Daa(); }
inline void Cpl() {
    A() ^= 0xFF;
    F() = (F() & (FlagS | FlagZ | FlagPV | FlagC)) | (A() & Flags53) | FlagH | FlagN;
    MarkFlags();
}
// SCF and CCF: bits 5 and 3 from A when the instruction before computed flags, else from A OR
// the old F (the Zilog NMOS part: (Q XOR F) OR A).
inline uint8_t ScfCcf53() { return ((QLatch() ^ F()) | A()) & Flags53; }
inline void Scf() {
    F() = (F() & (FlagS | FlagZ | FlagPV)) | ScfCcf53() | FlagC;
    MarkFlags();
}
inline void Ccf() {
    const uint8_t c = F() & FlagC;
    F() = (F() & (FlagS | FlagZ | FlagPV)) | ScfCcf53() | (c ? FlagH : FlagC);
    MarkFlags();
}

// The routine for unprefixed opcode Op. HL, H and L name the pair and halves that stand for HL
// (IX, IXH, IXL under DD); the (HL) forms are decoded only for HL itself.
template <int Op, Pair HL = &TZ80State::HL, int H = RegH, int L = RegL>
consteval Handler DecodeMain() {
    constexpr int x = Op >> 6, y = (Op >> 3) & 7, z = Op & 7, p = y >> 1, q = y & 1;
    constexpr int ry = y == 6 ? -1 : RegOfCode(y, H, L), rz = z == 6 ? -1 : RegOfCode(z, H, L);
    if constexpr (x == 0) {
        if constexpr (z == 0) {
            if constexpr (y == 0)
                return &Nop;
            else if constexpr (y == 1)
                return &ExAF;
            else if constexpr (y == 2)
                return &Djnz;
            else if constexpr (y == 3)
                return &Jr;
            else
                return &JrCc<y - 4>;
        } else if constexpr (z == 1) {
            if constexpr (q == 0)
                return &LdPairNN<PairOfCode(p, HL)>;
            else
                return &AddPair<HL, PairOfCode(p, HL)>;
        } else if constexpr (z == 2) {
            if constexpr (p == 0)
                return q ? &LdRInd<RegA, &TZ80State::BC> : &LdIndR<RegA, &TZ80State::BC>;
            else if constexpr (p == 1)
                return q ? &LdRInd<RegA, &TZ80State::DE> : &LdIndR<RegA, &TZ80State::DE>;
            else if constexpr (p == 2)
                return q ? &LdPairMem<HL> : &LdMemPair<HL>;
            else
                return q ? &LdANN : &LdNNA;
        } else if constexpr (z == 3) {
            return &StepPair < PairOfCode(p, HL), q ? -1 : 1 > ;
        } else if constexpr (z == 4) {
            if constexpr (y == 6)
                return &StepHlInd<true>;
            else
                return &IncR<ry>;
        } else if constexpr (z == 5) {
            if constexpr (y == 6)
                return &StepHlInd<false>;
            else
                return &DecR<ry>;
        } else if constexpr (z == 6) {
            if constexpr (y == 6)
                return &LdHlN;
            else
                return &LdRN<ry>;
        } else {
            if constexpr (y < 4)
                return &RotA<y>;
            else if constexpr (y == 4)
                return &DaaOp;
            else if constexpr (y == 5)
                return &Cpl;
            else if constexpr (y == 6)
                return &Scf;
            else
                return &Ccf;
        }
    } else if constexpr (x == 1) {
        if constexpr (y == 6 && z == 6)
            return &Halt;
        else if constexpr (z == 6)
            return &LdRInd<RegOfCode(y)>;
        else if constexpr (y == 6)
            return &LdIndR<RegOfCode(z)>;
        else if constexpr (y == z)
            return &Nop;
        else
            return &LdRR<ry, rz>;
    } else if constexpr (x == 2) {
        if constexpr (z == 6)
            return &AluHl<y>;
        else
            return &AluR<y, rz>;
    } else {
        if constexpr (z == 0)
            return &RetCc<y>;
        else if constexpr (z == 1) {
            if constexpr (q == 0)
                return &Pop<StackPairOfCode(p, HL)>;
            else if constexpr (p == 0)
                return &Ret;
            else if constexpr (p == 1)
                return &Exx;
            else if constexpr (p == 2)
                return &JpPair<HL>;
            else
                return &LdSPPair<HL>;
        } else if constexpr (z == 2)
            return &JpCc<y>;
        else if constexpr (z == 3) {
            constexpr Handler ops[8] = {&JpNN, &PrefixCB, &OutNA, &InAN, &ExSPPair<HL>, &ExDEHL, &Di, &Ei};
            return ops[y];
        } else if constexpr (z == 4)
            return &CallCc<y>;
        else if constexpr (z == 5) {
            if constexpr (q == 0)
                return &Push<StackPairOfCode(p, HL)>;
            else {
                constexpr Handler ops[4] = {&Call, &PrefixDD, &PrefixED, &PrefixFD};
                return ops[p];
            }
        } else if constexpr (z == 6)
            return &AluN<y>;
        else
            return &Rst<y * 8>;
    }
}

} // namespace ops
