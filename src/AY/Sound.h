// The frame's sound timing and settings: the T-state to sample map, the quality ("Calidad:")
// and the volume ("Volumen"). The samples themselves are in SoundBuffer.h; the device and the
// pacing that take them are the emulation thread's (ULA/SoundDevice.h, ULA/Pacing.h).
#pragma once

#include <cstdint>

#include "AY/FrameLength.h"
#include "AY/SoundBuffer.h"

// 1 while the emulation runs in real time and makes sound; 0 while a tape plays with fast loading.
inline uint8_t SoundOn = 1;

constexpr int32_t SampleRates[4] = {0, 11025, 22050, 44100}; // by "Calidad:" index

// The map must reach past the longest frame by the AY's run-out: the generator steps
// until the next T-state maps beyond the frame's last sample, which is half a sample's worth of
// T-states past the frame, 1707 T-states with the fewest samples per frame (22, at speed 1000).
constexpr int32_t FewestSamplesPerFrame = 22;
constexpr int32_t TStateToSampleSize = LongestFrame + LongestFrame / (2 * (FewestSamplesPerFrame - 1)) + 64;

// Sample index of each T-state of the frame and a little past it; never beyond the spares.
inline int32_t TStateToSample[TStateToSampleSize];

inline uint8_t OptFilter = 0;    // "Filtrado": average each sample with the next
inline int32_t SoundQuality = 0; // "Calidad:" index, 0 to 3
inline int32_t VolumeIndex = 6;  // "Volumen" index: 10, 25, 33, 50, 66, 75, 100 %

// The device's volume for each "Volumen" command, hundredths of a decibel (1000 ln fraction).
constexpr int32_t VolumeAttenuation[7] = {-2303, -1386, -1109, -693, -416, -288, 0};

// The sample of T-state t of this frame, safe for any t.
inline int32_t SampleOf(int32_t t) {
    if (static_cast<uint32_t>(t) < static_cast<uint32_t>(TStateToSampleSize)) return TStateToSample[t];
    return t < 0 ? 0 : TStateToSample[TStateToSampleSize - 1];
}
