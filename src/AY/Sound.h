// The frame's sound: the sample buffer, the T-state to sample map, the quality and volume
// settings, and the seams through which the host's sound device and pacing take the samples.
//
// Samples are 8-bit unsigned mono, 0 being silence: a sample is the beeper level plus the AY
// channel volumes (at most 0x60 + 126). The frame's samples start at index 0 of SampleBuffer.
// SoundTiming.cpp: quality, timing, volume.
#pragma once

#include <cstdint>

constexpr int32_t MaxSamplesPerFrame = 8820;                 // 44100 Hz at speed 10
constexpr int32_t SpareSamples = 16;                         // the last instruction's overshoot lands here
constexpr int32_t SampleRates[4] = {0, 11025, 22050, 44100}; // by "Calidad:" index

// The map must reach past the longest frame (71680) by the AY's run-out: the generator steps
// until the next T-state maps beyond the frame's last sample, which is half a sample's worth of
// T-states past the frame, 1707 T-states with the fewest samples per frame (22, at speed 1000).
constexpr int32_t LongestFrame = 71680;
constexpr int32_t FewestSamplesPerFrame = 22;
constexpr int32_t TStateToSampleSize = LongestFrame + LongestFrame / (2 * (FewestSamplesPerFrame - 1)) + 64;

inline int32_t SampleRate = 0; // 0 = no sound
inline int32_t SamplesPerFrame = 0;
inline uint8_t SampleBuffer[MaxSamplesPerFrame + SpareSamples];
// Sample index of each T-state of the frame and a little past it; never beyond the spares.
inline int32_t TStateToSample[TStateToSampleSize];

// Milliseconds per frame, 2000 div the speed percentage (10 to 1000). Owned by the emulation
// thread's speed setting; the sound timing reads it.
inline int32_t MsPerFrame = 20;
inline int32_t SoundBufferBytes = 0; // the device's looping buffer: 12 frames
inline int32_t SkipThreshold = 0;    // pacing shows a frame only with more than 4 frames queued
inline uint8_t OptFilter = 0;        // "Filtrado": average each sample with the next
inline int32_t SoundQuality = 0;     // "Calidad:" index, 0 to 3
inline int32_t VolumeIndex = 6;      // "Volumen" index: 10, 25, 33, 50, 66, 75, 100 %

// The device's volume for each "Volumen" command, hundredths of a decibel (1000 ln fraction).
constexpr int32_t VolumeAttenuation[7] = {-2303, -1386, -1109, -693, -416, -288, 0};

// Called at every frame's end with the frame's samples ready: pacing, and with a sample rate,
// handing SamplesPerFrame samples of SampleBuffer to the device (or a capture file).
using FrameOutputRoutine = void (*)();
inline FrameOutputRoutine FrameOutput = nullptr;

// What the host provides; unset entries do nothing (a headless run has no device).
struct TSoundHost {
    FrameOutputRoutine PaceBySoundBuffer = nullptr; // FrameOutput while a sample rate is chosen
    FrameOutputRoutine PaceByClock = nullptr;       // FrameOutput without sound
    // Releases the looping buffer and, for a rate other than 0, creates one of that many bytes
    // in 8-bit mono PCM at that rate.
    void (*RecreateBuffer)(int32_t sampleRate, int32_t bytes) = nullptr;
    void (*SetBufferVolume)(int32_t hundredthsOfDecibel) = nullptr;
};
inline TSoundHost SoundHost;

// The sample of T-state t of this frame, safe for any t.
inline int32_t SampleOf(int32_t t) {
    if (static_cast<uint32_t>(t) < static_cast<uint32_t>(TStateToSampleSize)) return TStateToSample[t];
    return t < 0 ? 0 : TStateToSample[TStateToSampleSize - 1];
}

void SetSoundQuality(int32_t index); // "Calidad:" changed, or start-up: rate, pacing, timing, AY re-log
void RecomputeSoundTiming();         // after a speed, quality or model change
void SetVolume(int32_t index);       // a "Volumen" command
