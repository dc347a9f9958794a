// The beeper and the frame's sound work: levels written by T-state into the frame's sample
// buffer as the Z80 changes them, finished at the end of the frame with the AY and the filter.
#pragma once

#include <cstdint>

inline uint8_t BeeperLevel = 0; // 0x00, 0x20, 0x40 or 0x60; held across frames
inline int32_t BeeperPos = 0;   // sample up to which the beeper has written this frame

// From the ULA port write, with the new level (0x00, 0x20, 0x40 or 0x60).
void BeeperChange(uint8_t level);
// Step 1 of EndOfFrame (only while SoundOn): finish the beeper, replay the AY log, filter.
// EndOfFrame then hands the frame to FrameOutput, moves the spare samples to the front and sets
// BeeperPos to 0.
void FrameSoundWork();
