// The six handler tables. Each routine takes no arguments and works on the register file.
//
// OpMain: unprefixed; OpCB: after CB; OpED: after ED; OpDD and OpFD: after DD and FD (IX and
// IY), where every opcode that does not concern HL is the OpMain routine itself; OpXYCB: the
// opcode after DD CB d or FD CB d, working on IndexAddr.
#pragma once

#include <array>
#include <utility>

using Handler = void (*)();
using HandlerTable = std::array<Handler, 256>;

extern const HandlerTable OpMain; // OpMain.cpp
extern const HandlerTable OpCB;   // OpCB.cpp
extern const HandlerTable OpED;   // OpED.cpp
extern const HandlerTable OpDD;   // OpIndex.cpp
extern const HandlerTable OpFD;   // OpIndex.cpp
extern const HandlerTable OpXYCB; // OpXYCB.cpp

// Prefix routines (Execute.cpp): each fetches the next opcode as an M1 cycle and dispatches it.
void PrefixCB();
void PrefixED();
void PrefixDD();
void PrefixFD();

// Builds a table from a decoder template: decode.template operator()<Op>() gives entry Op.
template <typename Decoder>
consteval HandlerTable BuildTable(Decoder decode) {
    return [&]<std::size_t... Op>(std::index_sequence<Op...>) {
        return HandlerTable{decode.template operator()<static_cast<int>(Op)>()...};
    }
    (std::make_index_sequence<256>{});
}
