// Real time for the emulation thread: once per frame, against the play position of the looping
// sound buffer (sound on) or against the millisecond tick count (sound off).
//
// Pacing also decides whether the next frame is shown: when the emulation falls behind, frames
// keep running but are not drawn. Speed is a percentage that sets the frame period.
#pragma once

#include <cstdint>

#include "Comun_S_C/Host.h"

inline int32_t MsPerFrame = 20;      // 2000 div speed
inline uint32_t NextFrameTick = 0;   // tick at which the next frame is due (clock pacing)
inline int32_t SoundBufferBytes = 0; // 12 frames of samples
inline int32_t SoundWritePos = 0;    // where the next frame's samples go in the looping buffer
inline int32_t SkipThreshold = 0;    // 4 frames of samples: with less queued, frames are not shown

// Speed in percent (10 to 1000): MsPerFrame and the sound timing that follows from it.
void SetSpeed(int32_t speed);

// The two routines FrameOutput points at; called by EndOfFrame on the emulation thread.
void PaceBySoundBuffer();
void PaceByClock();
// PaceBySoundBuffer while a sample rate and a sound buffer exist, PaceByClock otherwise.
void ChooseFrameOutput();
// Real time starts afresh, when frames start to run (the emulation thread, the monitor's run):
// the next frame is due a frame period from now, and the sound buffer, cleared, plays from its
// start with the writing half a buffer ahead.
void RestartRealTime();
// Frames stop running: the sound buffer stops, and with silence it is cleared too.
void StopSoundBuffer(bool silence);
