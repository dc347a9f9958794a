// What the processor needs from RZX recording and playback: the mode and three hooks that the
// RZX unit fills when a recording is opened (unset hooks do nothing).
#pragma once

#include <cstdint>

inline uint8_t RZXMode = 0; // 0 none, 1 playing, above 1 recording

// Recording: called at each accepted interrupt; writes the finished frame and clears FetchCount.
inline void (*RZXRecordFrame)() = nullptr;
// Playback: loads the next recorded frame (and ends playback after the last one).
inline void (*RZXNextFrame)() = nullptr;
// Playback: the number of opcode fetches of the current recorded frame.
inline int32_t RZXExpectedFetchCount = 0;
