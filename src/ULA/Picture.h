// The frame's picture as pixels for the front ends: 320 x 240 colour numbers (0 to 15, bit 3 =
// bright) composed from the border in FrameBuffer and the captured screen cells, and the RGB
// value of each colour.
#pragma once

#include <array>
#include <cstdint>

#include "ULA/UlaTables.h"

using TPicture = std::array<uint8_t, PictureWidth * PictureHeight>;

// 0x00RRGGBB of the 16 colours: normal intensity 208, bright 255.
inline constexpr std::array<uint32_t, 16> ColourRgb = [] {
    std::array<uint32_t, 16> t{};
    for (uint32_t c = 0; c < 16; ++c) {
        const uint32_t level = c < 8 ? 208 : 255;
        t[c] = ((c & 2) ? level << 16 : 0) | ((c & 4) ? level << 8 : 0) | ((c & 1) ? level : 0);
    }
    return t;
}();

// Fills picture with the colour of every pixel: the border, then the paper over it.
void ComposePicture(TPicture& picture);
