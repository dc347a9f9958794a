// Preparing the machine before the first frame: one step after another, each taking what it
// needs from the options. Media (tapes, snapshots, disks) come as further steps.
#pragma once

#include "RunOptions.h"

// Runs every loading step; throws TRunError with one line to show when one fails.
void PrepareMachine(const TRunOptions& options);
