// Preparing the machine before the first frame: one step after another, each taking what it
// needs from the options. Media (tapes, snapshots, disks) come as further steps. And the
// machine's state kept after the last frame.
#pragma once

#include "RunOptions.h"

// Runs every loading step; throws TRunError with one line to show when one fails.
void PrepareMachine(const TRunOptions& options);
// Writes the blank image of --create-hdf; throws TRunError when it cannot.
void CreateRunHardDisk(const TRunOptions& options);
// Writes --save-disk and --save-snapshot, if given; throws TRunError when a file cannot be
// written or the model cannot be saved in that format.
void SaveMachine(const TRunOptions& options);
