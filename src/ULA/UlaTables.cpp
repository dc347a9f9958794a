#include "ULA/UlaTables.h"

#include <algorithm>

#include "ULA/MachineState.h"

namespace {

// Fills table[first..last] with value(T) and holds the ends: -1 before, value(last) after.
template <typename Value>
void FillBeamTable(int32_t* table, int32_t first, int32_t last, Value value) {
    std::fill(table, table + first, -1);
    for (int32_t t = first; t <= last; ++t) table[t] = value(t);
    std::fill(table + last + 1, table + TStateTableSize, table[last]);
}

void BuildBorderPosition(const TUlaTiming& u) {
    FillBeamTable(BorderPosition, u.BorderFirst, u.BorderLast, [&](int32_t t) {
        const int32_t a = (t + u.BorderShift) & u.BorderMask;
        const int32_t line = a / u.LineTStates - u.BorderLineSkip;
        const int32_t x = 2 * (a % u.LineTStates);
        // The invisible rest of a line points at the start of the next.
        return x < PictureWidth ? PictureWidth * line + x : PictureWidth * (line + 1);
    });
}

void BuildScreenProgress(const TUlaTiming& u) {
    FillBeamTable(ScreenProgress, u.ScreenFirst, u.ScreenLast, [&](int32_t t) {
        const int32_t a = (t + u.ScreenShift) & ~3;
        const int32_t column = (a % u.LineTStates) / 4;
        const int32_t line = a / u.LineTStates - u.ScreenLineSkip;
        // The last column and the rest of the line count as the whole line fetched.
        return column < 31 ? 32 * line + column : 32 * (line + 1);
    });
}

// In each group of 8 T-states the ULA reads pixel, attribute, pixel, attribute, then rests.
void BuildFloatingBus(const TUlaTiming& u) {
    std::fill(FloatingBusTable, FloatingBusTable + TStateTableSize, -1);
    for (int y = 0; y < 192; ++y) {
        for (int k = 0; k < 16; ++k) {
            int32_t* g = FloatingBusTable + u.BusFirst + y * u.LineTStates + 8 * k;
            g[0] = LinePixelOffset[y] + 2 * k;
            g[1] = LineAttrOffset[y] + 2 * k;
            g[2] = LinePixelOffset[y] + 2 * k + 1;
            g[3] = LineAttrOffset[y] + 2 * k + 1;
        }
    }
}

} // namespace

void BuildUlaTables(const TUlaTiming& timing) {
    FrameTStates = timing.FrameTStates;
    LineTStates = timing.LineTStates;
    DisplayStart = timing.DisplayStart;
    DisplayEnd = timing.DisplayEnd;
    BuildBorderPosition(timing);
    BuildScreenProgress(timing);
    BuildFloatingBus(timing);
}
