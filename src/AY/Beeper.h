// The beeper and the frame's sound: levels written by T-state into the frame's sample buffer,
// finished at the end of the frame.
#pragma once

#include <cstdint>

// From the ULA port write, with the new level (0x00, 0x20, 0x40 or 0x60).
void BeeperChange(uint8_t level);
// Step 1 of EndOfFrame (only while SoundOn): finish the beeper, replay the AY log, filter.
void FrameSoundWork();
