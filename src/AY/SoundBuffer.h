// The frame's sound as the pacing hands it to the sound device.
#pragma once

#include <cstdint>

inline int32_t SampleRate = 0;      // 0 (no sound), 11025, 22050 or 44100
inline int32_t SamplesPerFrame = 0; // SampleRate div (1000 div MsPerFrame)
// The current frame's samples from index 0; 8820 is the largest SamplesPerFrame (44100 Hz at
// speed 10), and 16 spare samples take the last instruction's overshoot.
inline uint8_t SampleBuffer[8820 + 16];
