// The TZX block ids the tapes know and the layout of each block's body: where its length is
// found and how the browser draws it. The walker (Tzx.cpp), the player (TzxPlayer.cpp) and the
// browser lines (Bloques.cpp) all read this table.
//
// A body is Skip bytes, then a little-endian count of CountBytes bytes (none when 0), then the
// block's data: Fixed bytes plus Unit bytes per counted item.
#pragma once

#include <array>
#include <cstdint>

#include "Comun_S_C/Stream.h"

struct TTzxBlock {
    uint8_t Id;
    uint8_t Skip;       // bytes before the count
    uint8_t CountBytes; // 0 to 4
    uint8_t Unit;       // data bytes per counted item
    uint8_t Fixed;      // data bytes besides the counted ones
    uint8_t Icon;       // the browser's picture (see TBloque::Icon)
    int8_t Nesting;     // +1 opens a group or loop, -1 closes it, 0 neither
};

// Icons: 0 standard, 1 turbo, 2 tone, 3 pulses, 4 pure data, 5 direct recording, 6 group,
// 7 group or loop mark, 8 anything else.
inline constexpr std::array<TTzxBlock, 27> TzxBlocks{{
    {0x10, 2, 2, 1, 0, 0, 0},  // standard speed data: pause, length
    {0x11, 15, 3, 1, 0, 1, 0}, // turbo speed data: timings, used bits, pause, length
    {0x12, 0, 0, 0, 4, 2, 0},  // pure tone: pulse length, pulses
    {0x13, 0, 1, 2, 0, 3, 0},  // pulse sequence: count, then a word per pulse
    {0x14, 7, 3, 1, 0, 4, 0},  // pure data: bit pulses, used bits, pause, length
    {0x15, 5, 3, 1, 0, 5, 0},  // direct recording: T-states per sample, pause, used bits, length
    {0x18, 0, 4, 1, 0, 5, 0},  // CSW recording: the block's length, then its body
    {0x19, 0, 4, 1, 0, 4, 0},  // generalized data: the block's length, then its body
    {0x20, 2, 0, 0, 0, 8, 0},  // pause or stop the tape
    {0x21, 0, 1, 1, 0, 6, 1},  // group start: the name
    {0x22, 0, 0, 0, 0, 7, -1}, // group end
    {0x23, 0, 0, 0, 2, 8, 0},  // jump: relative offset
    {0x24, 0, 0, 0, 2, 7, 1},  // loop start: repetitions
    {0x25, 0, 0, 0, 0, 7, -1}, // loop end
    {0x26, 0, 2, 2, 0, 8, 0},  // call sequence: count, then an offset per call
    {0x27, 0, 0, 0, 0, 8, 0},  // return from a call
    {0x28, 0, 2, 1, 0, 8, 0},  // select block: length of the choices
    {0x2A, 4, 0, 0, 0, 8, 0},  // stop the tape on a 48K
    {0x2B, 0, 4, 1, 0, 8, 0},  // signal level: the block's length, then the level
    {0x30, 0, 1, 1, 0, 8, 0},  // text description
    {0x31, 1, 1, 1, 0, 8, 0},  // message: seconds, text
    {0x32, 0, 2, 1, 0, 8, 0},  // archive info
    {0x33, 0, 1, 3, 0, 8, 0},  // hardware type: three bytes per machine
    {0x34, 0, 0, 0, 8, 8, 0},  // emulation info
    {0x35, 10, 4, 1, 0, 8, 0}, // custom info: identification, length
    {0x40, 1, 3, 1, 0, 8, 0},  // snapshot: type, length
    {0x5A, 0, 0, 0, 9, 8, 0},  // glue: the rest of a header, when files are joined
}};

// The row of block id, nullptr for an id the table does not know.
constexpr const TTzxBlock* FindTzxBlock(uint8_t id) {
    for (const TTzxBlock& block : TzxBlocks)
        if (block.Id == id) return &block;
    return nullptr;
}

// Reads the body's count from the stream, standing just after the id, and leaves the stream at
// the start of the block's data; returns the data's length (0 for an unknown block).
int64_t TzxDataLength(uint8_t id, TStream& stream);
