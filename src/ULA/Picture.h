// The frame's picture as pixels for the front ends: 320 x 240 colour numbers (0 to 15, bit 3 =
// bright) composed from the border in FrameBuffer and the captured screen cells; ULA/Palette.h
// gives each colour's RGB value.
#pragma once

#include <array>
#include <cstdint>

#include "ULA/Palette.h"
#include "ULA/UlaTables.h"

using TPicture = std::array<uint8_t, PictureWidth * PictureHeight>;

// Fills picture with the colour of every pixel: the border, then the paper over it.
void ComposePicture(TPicture& picture);
