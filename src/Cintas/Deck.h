// The tape deck as the ULA sees it: the EAR input and the hook of the ULA port read.
#pragma once

#include <cstdint>

// ANDed into every ULA port read; bit 6 is the EAR level.
inline uint8_t EarMask = 0xBF;

// Called by the ULA port read (address bit 0 = 0) before EarMask is applied: advances a playing
// tape, or runs the auto-play check on an inserted one.
void TapePortRead();
