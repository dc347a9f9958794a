/*
 * Connects the runner's options to sound capture. StartAudio picks the sample quality, sends each
 * frame's samples to the capture and opens the file; FinishAudio completes the file. Each does
 * nothing without --audio.
 */
#include "Audio.h"

#include <algorithm>
#include <iterator>

#include "AY/Sound.h"
#include "AY/SoundCapture.h"
#include "ULA/Screen.h"
#include "ULA/SoundTiming.h"

void StartAudio(const TRunOptions& options) {
    if (options.Audio.empty()) return;
    const auto quality = std::find(std::begin(SampleRates), std::end(SampleRates), options.SoundRate);
    // The quality is the rate's position in SampleRates: the first entry gives 0, the second 1,
    // and so on.
    SetSoundQuality(static_cast<int32_t>(quality - std::begin(SampleRates)));
    FrameOutput = CaptureFrameSamples; // unpaced: the file takes what the device would play
    std::string error;
    if (!StartSoundCapture(options.Audio, error)) throw TRunError(error);
}

void FinishAudio(const TRunOptions& options) {
    if (options.Audio.empty()) return;
    std::string error;
    if (!FinishSoundCapture(error)) throw TRunError(error);
}
