// Input recordings as the rest of the program sees them.
#pragma once

#include <cstdint>

inline uint8_t RZXMode = 0;         // 0 none, 1 playback, 3 recording
inline int32_t ExpectedFetches = 0; // the opcode fetches the current recorded frame allows
