/*
 * Fills the per-T-state contention table for each ULA family and steps TStates through 128K-style
 * I/O contention around port accesses. Each Before and After pair nets to zero on TStates, apart
 * from what IOContend adds.
 */
#include "ULA/Memory.h"

#include <algorithm>
#include <array>

#include "AY/Sound.h"

namespace {

// One family's pattern: 192 lines of 16 groups of 8 entries from T-state `first`.
void BuildContention(int32_t first, int32_t lineTStates, const std::array<uint8_t, 8>& group) {
    ClearContention();
    for (int line = 0; line < 192; ++line) {
        for (int k = 0; k < 16; ++k) {
            const int32_t start = first + line * lineTStates + 8 * k;
            std::copy(group.begin(), group.end(), ContentionTable + start);
        }
    }
}

constexpr std::array<uint8_t, 8> UlaPattern = {6, 5, 4, 3, 2, 1, 0, 0};
constexpr std::array<uint8_t, 8> GatePattern = {1, 0, 7, 6, 5, 4, 3, 2};

bool High(uint32_t port) { return (port & 0xC000) == 0x4000; }
bool Low(uint32_t port) { return (port & 1) == 0; }

} // namespace

void InitMemory() { std::fill(std::begin(FFPage), std::end(FFPage), 0xFF); }

void ClearContention() { std::fill(std::begin(ContentionTable), std::end(ContentionTable), 0); }
void BuildContention48() { BuildContention(14335, 224, UlaPattern); }
void BuildContention128() { BuildContention(14360, 228, UlaPattern); }
void BuildContentionPlus3() { BuildContention(14363, 228, GatePattern); }

void IOContend128OutBefore(uint32_t port) {
    const bool hi = High(port), lo = Low(port);
    // A high even port contends at two of these checks, a high odd port at all three, a low even
    // port only at the middle one.
    TStates -= 1;
    if (hi) IOContend();
    TStates += 1;
    if (lo || hi) IOContend();
    TStates += 1;
    if (hi && !lo) IOContend();
}

void IOContend128OutAfter(uint32_t port) {
    TStates += 1;
    if (High(port) && !Low(port)) IOContend();
    TStates += 1;
    TStates -= 3;
}

void IOContend128InBefore(uint32_t port) {
    const bool hi = High(port), lo = Low(port);
    TStates -= 1;
    if (hi) {
        IOContend();
        IOContend();
    }
    TStates += 1;
    if (lo || hi) IOContend();
    TStates += 1;
    if (hi && !lo) IOContend();
    TStates += 1;
    if (hi && !lo) IOContend();
}

void IOContend128InAfter() { TStates += 1 - 3; }
