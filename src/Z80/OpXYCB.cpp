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
template <int Op, int R>
void ShiftIndexed() {
    Probe<1>(IndexAddr);
    const uint8_t v = Shift<Op>(ReadCycle(IndexAddr));
    KeepIn<R>(v);
    WriteCycle(IndexAddr, v);
}
template <int N>
void BitIndexed() {
    Bit(N, ReadCycle(IndexAddr, 4));
}
template <bool Set, int N, int R>
void ChangeIndexed() {
    Probe<1>(IndexAddr);
    const uint8_t v = ResSet<Set, N>(ReadCycle(IndexAddr));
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
