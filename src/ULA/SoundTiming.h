// The frame's sound timing: the sample rate and buffer sizes that follow the quality, the speed
// and the model's frame length, and the volume handed to the sound device.
#pragma once

#include <cstdint>

void SetSoundQuality(int32_t index); // "Calidad:" changed, or start-up: rate, pacing, timing, AY re-log
// After a speed, quality or model change: SamplesPerFrame, SoundBufferBytes, SkipThreshold, a new
// looping buffer on the device, the volume again, and the T-state to sample map.
void RecomputeSoundTiming();
void SetVolume(int32_t index); // a "Volumen" command
