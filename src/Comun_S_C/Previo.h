// Previews: the base of every file object the open dialogs can show a picture of (tapes,
// snapshots, recordings), the shared preview screen and its conversion into a picture.
//
// A preview reads a Spectrum screen into PreviewScreen and converts it with ScreenToBitmap into
// a 256 x 192 picture of palette indices; a file that has no screen of its own still converts
// PreviewScreen, which the caller cleared or filled from elsewhere (a ZIP member).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "Comun_S_C/FormatError.h"

constexpr int PreviewWidth = 256;
constexpr int PreviewHeight = 192;
constexpr int ScreenBytes = 6912; // 6144 bytes of pixels, then 768 attributes
constexpr int ScreenPixelBytes = 6144;

// One byte per pixel, row by row from the top: a colour number (0 to 15, bit 3 = bright) of the
// picture's palette, ULA/Palette.h.
using TPreviewBitmap = std::array<uint8_t, PreviewWidth * PreviewHeight>;

// The screen previews read into; the open dialog clears it before each preview.
inline std::array<uint8_t, ScreenBytes> PreviewScreen{};

class TPrevio {
public:
    virtual ~TPrevio() = default;
    // Draws the file's picture into bitmap and may set a short description; throws on failure.
    virtual void Preview(TPreviewBitmap& bitmap, std::string& description) = 0;
};

// Fills bitmap from a 6912-byte screen (FLASH ignored).
void ScreenToBitmap(const uint8_t* screen, TPreviewBitmap& bitmap);

// Converts PreviewScreen: the last step of every preview.
inline void PreviewScreenToBitmap(TPreviewBitmap& bitmap) { ScreenToBitmap(PreviewScreen.data(), bitmap); }
