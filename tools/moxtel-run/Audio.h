// Sound capture for the runner: with --audio, the frames' samples at --sound-rate go to a WAV
// file, byte for byte what the sound device would receive.
#pragma once

#include "RunOptions.h"

// A loading step: chooses the sample rate and points the frame output at the capture; nothing
// without --audio. Throws TRunError when the file cannot be opened.
void StartAudio(const TRunOptions& options);
// After the last frame: completes the WAV file. Throws TRunError when it cannot be written.
void FinishAudio(const TRunOptions& options);
