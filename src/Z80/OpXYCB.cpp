// DDCB and FDCB instructions: the operation of the CB table on (IX+d) or (IY+d), whose address
// the prefix has left in IndexAddr. The forms with a register field other than 6 also copy the
// result into that register (the real B, C, D, E, H, L or A).
#include "Z80/Flags.h"
#include "Z80/Tables.h"

namespace {

constexpr int MemoryOnly = -1;

template <int R>
void KeepIn(uint8_t v) {
    if constexpr (R != MemoryOnly) Reg<R>() = v;
}
// Each form reads, holds the address for one internal T-state, then (but for BIT) writes.
template <int Op, int R>
void ShiftIndexed() {
    const uint8_t v = Shift<Op>(ReadCycle(IndexAddr));
    Probe<1>(IndexAddr);
    KeepIn<R>(v);
    WriteCycle(IndexAddr, v);
}
// Bits 5 and 3 from MEMPTR, which the prefix set to IX+d.
template <int N>
void BitIndexed() {
    const uint8_t v = ReadCycle(IndexAddr);
    Probe<1>(IndexAddr);
    Bit(N, v, static_cast<uint8_t>(Z80.MEMPTR >> 8));
}
template <bool Set, int N, int R>
void ChangeIndexed() {
    const uint8_t v = ResSet<Set, N>(ReadCycle(IndexAddr));
    Probe<1>(IndexAddr);
    KeepIn<R>(v);
    WriteCycle(IndexAddr, v);
}

template <int Op>
consteval Handler DecodeXYCB() {
    constexpr int x = Op >> 6, y = (Op >> 3) & 7, z = Op & 7;
    constexpr int r = z == 6 ? MemoryOnly : RegOfCode(z);
    if constexpr (x == 0)
        return &ShiftIndexed<y, r>;
    else if constexpr (x == 1)
        return &BitIndexed<y>;
    else
        return &ChangeIndexed<x == 3, y, r>;
}

} // namespace

constinit const HandlerTable OpXYCB = BuildTable([]<int Op>() { return DecodeXYCB<Op>(); });
