// The mouse for the Kempston mouse, the GunStick and the light gun.
//
// The main window reports pointer positions relative to the picture rectangle; the two maps
// turn such a position into a point of the 320 x 240 picture (paper from 32, 24).
#pragma once

#include <cstdint>

#include "ULA/Input.h"

// Rebuilds both maps for a picture rectangle of width x height window pixels; sizes beyond the
// maps are clamped to their last entry.
void RebuildMouseMaps(int32_t width, int32_t height);
// A pointer move or press at (x, y) relative to the picture rectangle's top-left corner, in a
// rectangle of width x height; points outside it change nothing.
void MouseAt(int32_t x, int32_t y, int32_t width, int32_t height, bool leftButton);
// LightGunInput, the light gun on the AY's port A (TMouse::LightGun): the input latch `latch` with
// bit 5 the trigger (0 = pulled) and bit 4 set when the beam lit a bright cell under the pointer
// less than 400 T-states ago. Read on the emulation thread, inside the port read.
uint8_t ReadLightGun(uint8_t latch);
