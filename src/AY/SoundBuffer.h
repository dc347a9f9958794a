// The frame's sound as the pacing hands it to the sound device: 8-bit unsigned mono samples,
// 0 being silence, each the beeper level plus the AY channel volumes (at most 0x60 + 126).
#pragma once

#include <cstdint>

constexpr int32_t MaxSamplesPerFrame = 8820; // 44100 Hz at speed 10
constexpr int32_t SpareSamples = 16;         // the last instruction's overshoot lands here

inline int32_t SampleRate = 0;      // 0 (no sound), 11025, 22050 or 44100
inline int32_t SamplesPerFrame = 0; // SampleRate div (1000 div MsPerFrame)
// The current frame's samples from index 0, then the spare ones.
inline uint8_t SampleBuffer[MaxSamplesPerFrame + SpareSamples];
