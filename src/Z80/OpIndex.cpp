// DD- and FD-prefixed instructions: the unprefixed routines with IX or IY (IXH/IXL, IYH/IYL) in
// place of HL (H/L), the (IX+d) forms, and the DDCB/FDCB prefix. Opcodes that do not concern HL
// are the OpMain routine itself.
#include "Z80/MainOps.h"

namespace {

// d, then five internal T-states with d's address on the bus while IX+d is added; the sum
// stays in MEMPTR.
template <Pair X>
uint32_t DisplacedAddress() {
    const uint32_t at = Z80.PC;
    const uint32_t address = Displaced(Z80.*X, FetchByte());
    Probe<5>(at);
    return Z80.MEMPTR = address;
}
template <Pair X, bool Increment>
void StepIndexed() {
    const uint32_t address = DisplacedAddress<X>();
    const uint8_t v = ReadCycle(address);
    Probe<1>(address);
    WriteCycle(address, Increment ? Inc8(v) : Dec8(v));
}
// The sum is made during the two internal T-states after n, with n's address on the bus.
template <Pair X>
void LdIndexedN() {
    const uint32_t address = Z80.MEMPTR = Displaced(Z80.*X, FetchByte());
    const uint32_t at = Z80.PC;
    const uint8_t n = FetchByte();
    Probe<2>(at);
    WriteCycle(address, n);
}
template <Pair X, int R>
void LdRIndexed() {
    const uint32_t address = DisplacedAddress<X>();
    Reg<R>() = ReadCycle(address);
}
template <Pair X, int R>
void LdIndexedR() {
    const uint32_t address = DisplacedAddress<X>();
    WriteCycle(address, Reg<R>());
}
template <Pair X, int Op>
void AluIndexed() {
    const uint32_t address = DisplacedAddress<X>();
    Alu<Op>(ReadCycle(address));
}
// DD CB d op: d and the opcode are plain reads, not M1 cycles (no R or FetchCount step); two
// internal T-states follow with the opcode's address on the bus.
template <Pair X>
void PrefixXYCB() {
    IndexAddr = Z80.MEMPTR = Displaced(Z80.*X, FetchByte());
    const uint32_t at = Z80.PC;
    const uint8_t op = FetchByte();
    Probe<2>(at);
    OpXYCB[op]();
}

// Unprefixed opcodes that name H, L or HL without (HL): under DD they take IXH, IXL or IX.
constexpr bool NamesHL(int op) {
    const int x = op >> 6, y = (op >> 3) & 7, z = op & 7, p = y >> 1, q = y & 1;
    if (x == 0)
        return (z == 1 && (p == 2 || q == 1)) || (z == 2 && p == 2) || (z == 3 && p == 2) ||
               (z >= 4 && z <= 6 && (y == 4 || y == 5));
    if (x == 1) return y != 6 && z != 6 && (y == 4 || y == 5 || z == 4 || z == 5);
    if (x == 2) return z == 4 || z == 5;
    return op == 0xE1 || op == 0xE3 || op == 0xE5 || op == 0xE9 || op == 0xF9;
}

template <int Op, Pair X, int XH, int XL>
consteval Handler DecodeIndex() {
    constexpr int x = Op >> 6, y = (Op >> 3) & 7, z = Op & 7;
    if constexpr (Op == 0xCB)
        return &PrefixXYCB<X>;
    else if constexpr (NamesHL(Op))
        return ops::DecodeMain<Op, X, XH, XL>();
    else if constexpr (Op == 0x34 || Op == 0x35)
        return &StepIndexed<X, Op == 0x34>;
    else if constexpr (Op == 0x36)
        return &LdIndexedN<X>;
    else if constexpr (x == 1 && z == 6 && y != 6)
        return &LdRIndexed<X, RegOfCode(y)>;
    else if constexpr (x == 1 && y == 6 && z != 6)
        return &LdIndexedR<X, RegOfCode(z)>;
    else if constexpr (x == 2 && z == 6)
        return &AluIndexed<X, y>;
    else
        return ops::DecodeMain<Op>();
}

} // namespace

constinit const HandlerTable OpDD =
    BuildTable([]<int Op>() { return DecodeIndex<Op, &TZ80State::IX, RegIXH, RegIXL>(); });
constinit const HandlerTable OpFD =
    BuildTable([]<int Op>() { return DecodeIndex<Op, &TZ80State::IY, RegIYH, RegIYL>(); });
