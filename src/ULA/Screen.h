// The ULA picture: the border painted stretch by stretch as its colour changes, and the screen
// cells as the ULA fetched them while the beam passed. Both are brought up to date lazily (on a
// border change, a write to contended memory or a screen switch during the display stretch, and
// at the end of the display stretch and of the frame) from the beam tables of UlaTables.h.
#pragma once

#include <cstdint>

#include "ULA/UlaTables.h"

// Border colour (0 to 7) of every pixel of the 320 x 240 picture, row-major; row 240 is spare.
// The paper area holds border colour too: the paper is drawn over it.
inline uint8_t FrameBuffer[PictureWidth * (PictureHeight + 1)];
inline uint8_t CapturedPixels[CellCount]; // pixel bytes of the cells in display order, as fetched
inline uint8_t CapturedAttrs[CellCount];  // attribute bytes of the same cells
inline int32_t BorderDrawn = 0;           // FrameBuffer index painted so far this frame
inline int32_t ScreenDrawn = 0;           // cells captured so far this frame
inline uint8_t FlashMask = 0x7F;          // ANDed into attributes: 0xFF in the swapped phase
inline int32_t FlashCounter = 16;         // frames left until the flash phase changes
inline uint8_t ShowFrame = 1;             // the frame just run is to be shown
inline uint8_t RedrawSuppressed = 0;      // no redraw from memory while the display is switched

// The frame output and pacing routine, called by EndOfFrame while SoundOn; it sets ShowFrame for
// the next frame. Filled by the desktop program; unset, frames run unpaced.
inline void (*FrameOutput)() = nullptr;

// Paints the border up to the beam's position now in the old colour, then takes v & 7.
void BorderChange(uint8_t v);
// Brings the captured picture up to the current TStates.
void ScreenCatchUp();
// The byte the ULA is reading from the screen page now, or 0xFF when it reads nothing.
uint8_t FloatingBus();
// Ends the frame: sound and pacing, the rest of the border, flash, and the T-state carry.
void EndOfFrame();
// Shows the picture again; with full, first rebuilds it from screen memory (no frame is run).
void RedrawFromMemory(bool full);
