// CB-prefixed instructions as routine templates, and the decoder that lays out OpCB: rotates and
// shifts, BIT, RES and SET on a register or on (HL). A header, so that the processor's loop can
// compile the routines in as well as the table.
#pragma once

#include "Z80/Flags.h"
#include "Z80/Tables.h"

namespace ops {

template <int Op, int R>
void ShiftR() {
    Reg<R>() = Shift<Op>(Reg<R>());
}
// Read-modify-write of (HL): the read, one internal T-state with HL still on the bus, the write.
template <int Op>
void ShiftHl() {
    const uint8_t v = ReadCycle(Z80.HL);
    Probe<1>(Z80.HL);
    WriteCycle(Z80.HL, Shift<Op>(v));
}
template <int N, int R>
void BitR() {
    Bit(N, Reg<R>(), Reg<R>());
}
// Bits 5 and 3 from MEMPTR's high byte, which this instruction leaves alone.
template <int N>
void BitHl() {
    const uint8_t v = ReadCycle(Z80.HL);
    Probe<1>(Z80.HL);
    Bit(N, v, static_cast<uint8_t>(Z80.MEMPTR >> 8));
}
template <bool Set, int N, int R>
void ChangeR() {
    Reg<R>() = ResSet<Set, N>(Reg<R>());
}
template <bool Set, int N>
void ChangeHl() {
    const uint8_t v = ReadCycle(Z80.HL);
    Probe<1>(Z80.HL);
    WriteCycle(Z80.HL, ResSet<Set, N>(v));
}

template <int Op>
consteval Handler DecodeCB() {
    constexpr int x = Op >> 6, y = (Op >> 3) & 7, z = Op & 7;
    if constexpr (z == 6) {
        if constexpr (x == 0)
            return &ShiftHl<y>;
        else if constexpr (x == 1)
            return &BitHl<y>;
        else
            return &ChangeHl<x == 3, y>;
    } else {
        constexpr int r = RegOfCode(z);
        if constexpr (x == 0)
            return &ShiftR<y, r>;
        else if constexpr (x == 1)
            return &BitR<y, r>;
        else
            return &ChangeR<x == 3, y, r>;
    }
}

} // namespace ops
