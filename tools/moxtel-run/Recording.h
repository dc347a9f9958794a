// The runner's input recordings: --play-rzx starts a playback before the first frame (its
// snapshot chooses the model; after its last frame the run goes on as usual), --record-rzx
// records from the first frame, embedding the snapshot --record-rzx-snapshot names, and writes
// the file after the last.
#pragma once

#include "RunOptions.h"

// Starts --play-rzx or --record-rzx; throws TRunError with one line when the file is refused.
// An external snapshot in a recording is the one --snapshot loaded.
void StartRunRecording(const TRunOptions& options);
// Ends the recording or playback, writing a recording's file; throws TRunError when it cannot
// be written.
void FinishRunRecording(const TRunOptions& options);
