// The sixteen colours of the picture as RGB: every front end, screenshot, BMP and preview paints
// colour numbers (0 to 15, bit 3 = bright; bit 0 blue, bit 1 red, bit 2 green) with this table.
#pragma once

#include <array>
#include <cstdint>

// 0x00RRGGBB of the 16 colours: normal intensity 208, bright 255.
inline constexpr std::array<uint32_t, 16> ColourRgb = [] {
    std::array<uint32_t, 16> t{};
    for (uint32_t c = 0; c < 16; ++c) {
        const uint32_t level = c < 8 ? 208 : 255;
        t[c] = ((c & 2) ? level << 16 : 0) | ((c & 4) ? level << 8 : 0) | ((c & 1) ? level : 0);
    }
    return t;
}();
