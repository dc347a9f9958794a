// Sound capture: the frames' samples written to a WAV file (8-bit unsigned mono PCM at
// SampleRate), byte for byte what the sound device would receive.
//
// The samples stream into a temporary file beside the target; finishing writes the header's
// sizes and renames it into place, so a failed or interrupted capture leaves no half file.
#pragma once

#include <cstdint>
#include <string>

// Opens the capture for the current SampleRate (which must not be 0); false with a message.
bool StartSoundCapture(const std::string& path, std::string& error);
// A FrameOutput routine: appends the frame's SamplesPerFrame samples to the capture.
void CaptureFrameSamples();
// Samples captured so far.
int64_t CapturedSampleCount();
// Completes the file and renames it into place; false with a message (the target is untouched).
bool FinishSoundCapture(std::string& error);
