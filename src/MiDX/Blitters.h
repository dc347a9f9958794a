// The four blitters: the frame's picture written straight into a locked display surface.
//
// One routine per pixel depth with the same structure, so that no per-pixel format test is
// needed: 240 rows of 320 border pixels from FrameBuffer, then the 192 x 256 paper drawn over
// them from the captured cells. Where each row starts is given by the row skips, worked out once
// per surface by ChooseRowSkips.
#pragma once

#include <array>
#include <cstdint>

#include "ULA/Palette.h"

// The colours of ULA/Palette.h as 5-6-5.
inline constexpr std::array<uint16_t, 16> Colour16 = [] {
    std::array<uint16_t, 16> t{};
    for (int c = 0; c < 16; ++c) {
        const uint32_t v = ColourRgb[c];
        t[c] = static_cast<uint16_t>(((v >> 19) << 11) | (((v >> 10) & 0x3F) << 5) | ((v >> 3) & 0x1F));
    }
    return t;
}();
// 8-bit surfaces hold colour c as palette entry c + 32.
constexpr int PaletteBase = 32;

inline int32_t BorderRowSkip = 0; // pitch - 320 x bytes per pixel
inline int32_t PaperRowSkip = 0;  // pitch - 256 x bytes per pixel
inline int32_t PaperOffset = 0;   // pitch x 24 + 32 x bytes per pixel: the paper's top-left pixel
inline int32_t CentreOffset = 0;  // where the picture starts in a surface larger than it

using TBlitter = void (*)(uint8_t* surface);
inline TBlitter Blitter = nullptr;

void Blit8(uint8_t* surface);
void Blit16(uint8_t* surface);
void Blit24(uint8_t* surface);
void Blit32(uint8_t* surface);

// The blitter for a depth in bytes per pixel (1 to 4), nullptr for any other.
TBlitter BlitterFor(int bytesPerPixel);
// The row skips for a surface of that depth and pitch; CentreOffset as given.
void ChooseRowSkips(int bytesPerPixel, int32_t pitch, int32_t centreOffset);
