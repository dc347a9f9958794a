// The playing tape's place, for the status bar: the emulation thread publishes it once a frame
// and the window reads it at any moment, so the window never reaches into the tape as it plays.
#pragma once

#include <cstdint>

struct TTapePosition {
    bool Playing = false;
    int32_t Block = 0;   // the block being played, counted from 1
    int32_t Blocks = 0;  // the tape's blocks
    int32_t Percent = 0; // how far into the image the player is
};

// Emulation thread, after each frame: takes the inserted tape's place.
void PublishTapePosition();
// Any thread: the place last published.
TTapePosition TapePosition();
