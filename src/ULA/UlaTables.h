// Beam tables: where the ULA is at every T-state of the frame, for each hardware family.
//
// The fixed tables (screen memory layout, attribute colours) are built at compile time; the
// T-state tables are rebuilt by each machine constructor for its family, so a border change, a
// screen catch-up or a floating-bus read is one lookup.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "AY/FrameLength.h"

constexpr int PictureWidth = 320;
constexpr int PictureHeight = 240;
constexpr int BorderEnd = PictureWidth * PictureHeight; // FrameBuffer index after the last visible pixel
constexpr int PaperLeft = 32, PaperTop = 24;
constexpr int CellCount = 6144; // 192 rows of 32 cells

// Frame layout and beam tables of one hardware family.
struct TUlaTiming {
    int32_t FrameTStates, LineTStates, DisplayStart, DisplayEnd;
    // BorderPosition from BorderFirst to BorderLast: a = (T + BorderShift) & BorderMask, line = a
    // div LineTStates - BorderLineSkip, x = 2 * (a mod LineTStates).
    int32_t BorderFirst, BorderLast, BorderShift, BorderMask, BorderLineSkip;
    // ScreenProgress from ScreenFirst to ScreenLast: a = (T + ScreenShift) & ~3, column = (a mod
    // LineTStates) div 4, line = a div LineTStates - ScreenLineSkip.
    int32_t ScreenFirst, ScreenLast, ScreenShift, ScreenLineSkip;
    int32_t BusFirst; // first T-state of the ULA's paper fetches (FloatingBusTable)
};

// 48K, 16K, 48K+, TK95, TK90X.
inline constexpr TUlaTiming Timing48{69888, 224, 14336, 57344, 8944, 62656, 16,
                                     ~3,    40,  14330, 57341, 6,    64,    14336};
// 128K, +2, +2A/+3 and Inves+.
inline constexpr TUlaTiming Timing128{70908, 228, 14364, 58140, 8876, 63540, -8876,
                                      ~3,    0,   14358, 58137, 6,    63,    14363};
inline constexpr TUlaTiming TimingPentagon{71680, 224, 17920, 60928, 12560, 66320, -16,
                                           ~3,    56,  17946, 60957, -26,   80,    18240};
// The Scorpion paints the border in steps of 8 T-states.
inline constexpr TUlaTiming TimingScorpion{69888, 224, 14336, 57344, 8984, 62744, -24,
                                           ~7,    40,  14370, 57381, -34,  64,    14336};

// Every per-T-state table covers the longest frame of any family.
static_assert(LongestFrame == std::max({Timing48.FrameTStates, Timing128.FrameTStates,
                                        TimingPentagon.FrameTStates, TimingScorpion.FrameTStates}));
// The T-state tables reach past it by the most a frame's last instruction and the interrupt's
// response can overshoot its end.
constexpr int TStateTableSize = LongestFrame + 320;

// Offsets in the screen page of pixel row y and of its attribute row (y = 0 to 192).
inline constexpr std::array<int32_t, 193> LinePixelOffset = [] {
    std::array<int32_t, 193> t{};
    for (int y = 0; y <= 192; ++y) t[y] = ((y & 7) << 8) + ((y & 0x38) << 2) + ((y & 0xC0) << 5);
    return t;
}();
inline constexpr std::array<int32_t, 193> LineAttrOffset = [] {
    std::array<int32_t, 193> t{};
    for (int y = 0; y <= 192; ++y) t[y] = 6144 + (y >> 3) * 32;
    return t;
}();

// The same per cell, in display order (cell i = row i div 32, column i mod 32).
inline constexpr std::array<int32_t, CellCount + 32> CellPixelOffset = [] {
    std::array<int32_t, CellCount + 32> t{};
    for (int i = 0; i < CellCount + 32; ++i) t[i] = LinePixelOffset[i / 32] + i % 32;
    return t;
}();
inline constexpr std::array<int32_t, CellCount + 32> CellAttrOffset = [] {
    std::array<int32_t, CellCount + 32> t{};
    for (int i = 0; i < CellCount + 32; ++i) t[i] = LineAttrOffset[i / 32] + i % 32;
    return t;
}();

// Colour (0 to 15, bit 3 = bright) of ink and paper for an attribute. A flashing attribute
// stores its colours swapped, so ANDing FlashMask (0x7F or 0xFF) into it picks the phase.
inline constexpr std::array<uint8_t, 256> InkTable = [] {
    std::array<uint8_t, 256> t{};
    for (int a = 0; a < 256; ++a) t[a] = a < 128 ? (a & 7) + ((a >> 3) & 8) : (a >> 3) & 0x0F;
    return t;
}();
inline constexpr std::array<uint8_t, 256> PaperTable = [] {
    std::array<uint8_t, 256> t{};
    for (int a = 0; a < 256; ++a) t[a] = a < 128 ? (a >> 3) & 0x0F : (a & 7) + ((a >> 3) & 8);
    return t;
}();

// Indexed by T-state; -1 before the beam reaches anything.
inline int32_t BorderPosition[TStateTableSize];   // FrameBuffer index the beam has reached
inline int32_t ScreenProgress[TStateTableSize];   // cells the ULA has fetched
inline int32_t FloatingBusTable[TStateTableSize]; // screen-page offset on the bus, or -1

// The entry for T-state t; T-states outside the table take the nearest end.
inline int32_t AtTState(const int32_t* table, int32_t t) {
    if (t < 0) return table[0];
    return table[t < TStateTableSize ? t : TStateTableSize - 1];
}

// Sets the frame-timing globals and fills the three T-state tables for a family.
void BuildUlaTables(const TUlaTiming& timing);
