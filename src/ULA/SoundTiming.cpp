/*
 * Derives the sound timing from the quality, the speed and the model's frame length.
 * SetSoundQuality picks the sample rate, then RecomputeSoundTiming sizes the frame's samples, the
 * looping buffer and the skip threshold, makes a new device buffer, applies the volume again and
 * rebuilds the T-state to sample map.
 */
#include "ULA/SoundTiming.h"

#include <algorithm>

#include "AY/AY.h"
#include "AY/Sound.h"
#include "ULA/MachineState.h"
#include "ULA/Pacing.h"
#include "ULA/Screen.h"
#include "ULA/SoundDevice.h"

namespace {

// Speeds 10 to 1000 % give 200 to 2 ms a frame; anything else would overrun the sample buffer or
// divide by zero.
constexpr int32_t FewestMsPerFrame = 2, MostMsPerFrame = 200;

// Maps T-state n to sample round(n * lastSample / lastTState) and caps it at the last spare
// sample. Example: 69888 T-states and 882 samples send T-state 34944 to sample 441.
void BuildTStateToSample() {
    const int64_t lastSample = std::max(SamplesPerFrame - 1, 0);
    // The max with 1 keeps the divisor above zero for a frame of 0 or 1 T-states.
    const int64_t lastTState = std::max(FrameTStates - 1, 1);
    const int32_t cap = SamplesPerFrame + SpareSamples - 1;
    for (int32_t n = 0; n < TStateToSampleSize; ++n) {
        const int64_t rounded = (2 * n * lastSample + lastTState) / (2 * lastTState);
        TStateToSample[n] = static_cast<int32_t>(std::min<int64_t>(rounded, cap));
    }
}

} // namespace

void SetSoundQuality(int32_t index) {
    SoundQuality = std::clamp(index, 0, 3);
    ShowFrame = 0;
    // The rate must be set first, since RecomputeSoundTiming derives everything from it.
    SampleRate = SampleRates[SoundQuality];
    RecomputeSoundTiming();
    ChooseFrameOutput();
    AYRelog();
}

void RecomputeSoundTiming() {
    // The clamp keeps framesPerSecond between 5 and 500.
    const int32_t framesPerSecond = 1000 / std::clamp(MsPerFrame, FewestMsPerFrame, MostMsPerFrame);
    SamplesPerFrame = SampleRate / framesPerSecond;
    SoundBufferBytes = 12 * SamplesPerFrame;
    SkipThreshold = 4 * SamplesPerFrame;
    if (SoundDevice) {
        SoundDevice->ReleaseBuffer();
        // A zero sample rate gets no buffer, and SetVolume then leaves the device alone.
        if (SampleRate != 0) SoundDevice->CreateBuffer(SampleRate, SoundBufferBytes);
    }
    SetVolume(VolumeIndex);
    BuildTStateToSample();
}

void SetVolume(int32_t index) {
    VolumeIndex = std::clamp(index, 0, 6);
    if (SampleRate != 0 && SoundDevice && SoundDevice->HasBuffer()) {
        SoundDevice->SetVolume(VolumeAttenuation[VolumeIndex]);
    }
}
