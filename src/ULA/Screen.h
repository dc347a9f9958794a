// The ULA picture: the captured screen that the beam has drawn so far this frame.
#pragma once

#include <cstdint>

// Brings the captured picture up to the current TStates.
void ScreenCatchUp();

// The emulation thread shows the frame just run when set; pacing decides it for the next frame.
inline uint8_t ShowFrame = 1;
inline uint8_t RedrawSuppressed = 0; // no redraw from memory while the display is switched
// Frame output and pacing, called by EndOfFrame after the frame's sound work.
inline void (*FrameOutput)() = nullptr;
