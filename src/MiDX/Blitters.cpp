/*
 * Draws the picture into a display surface in two passes of one template, specialised per depth by
 * a pixel type whose Put stores one colour index. Pass one copies the whole border frame from
 * FrameBuffer row by row; pass two draws the paper cells over its middle. Where each row starts
 * comes from the globals ChooseRowSkips sets, which must be set for the surface's pitch before any
 * Blit.
 */
#include "MiDX/Blitters.h"

#include <cstring>

#include "ULA/Screen.h"

namespace {

// How one pixel of each depth is stored.
struct Pixel8 {
    static constexpr int Bytes = 1;
    static void Put(uint8_t* p, int colour) { *p = static_cast<uint8_t>(colour + PaletteBase); }
};
struct Pixel16 {
    static constexpr int Bytes = 2;
    static void Put(uint8_t* p, int colour) { std::memcpy(p, &Colour16[colour], 2); }
};
struct Pixel24 {
    static constexpr int Bytes = 3;
    static void Put(uint8_t* p, int colour) { std::memcpy(p, &ColourRgb[colour], 3); } // blue, green, red
};
struct Pixel32 {
    static constexpr int Bytes = 4;
    static void Put(uint8_t* p, int colour) { std::memcpy(p, &ColourRgb[colour], 4); }
};

template <typename Pixel>
void Blit(uint8_t* surface) {
    uint8_t* p = surface + CentreOffset;
    const uint8_t* border = FrameBuffer;
    for (int y = 0; y < PictureHeight; ++y, p += BorderRowSkip)
        for (int x = 0; x < PictureWidth; ++x, p += Pixel::Bytes) Pixel::Put(p, *border++);
    p = surface + CentreOffset + PaperOffset;
    for (int cell = 0; cell < CellCount; p += PaperRowSkip) {
        for (const int rowEnd = cell + 32; cell < rowEnd; ++cell) {
            // Each group of 32 cells is one 256-pixel row, after which PaperRowSkip moves p to the
            // next row's start. The attribute is masked with FlashMask before the ink and paper
            // tables, and bit 7 of a pixel byte is the leftmost pixel.
            const uint8_t a = CapturedAttrs[cell] & FlashMask;
            const int ink = InkTable[a], paper = PaperTable[a];
            const uint8_t bits = CapturedPixels[cell];
            for (int bit = 7; bit >= 0; --bit, p += Pixel::Bytes)
                Pixel::Put(p, (bits >> bit) & 1 ? ink : paper);
        }
    }
}

} // namespace

void Blit8(uint8_t* surface) { Blit<Pixel8>(surface); }
void Blit16(uint8_t* surface) { Blit<Pixel16>(surface); }
void Blit24(uint8_t* surface) { Blit<Pixel24>(surface); }
void Blit32(uint8_t* surface) { Blit<Pixel32>(surface); }

TBlitter BlitterFor(int bytesPerPixel) {
    switch (bytesPerPixel) {
    case 1: return Blit8;
    case 2: return Blit16;
    case 3: return Blit24;
    case 4: return Blit32;
    default: return nullptr;
    }
}

void ChooseRowSkips(int bytesPerPixel, int32_t pitch, int32_t centreOffset) {
    BorderRowSkip = pitch - PictureWidth * bytesPerPixel;
    // Example: a 32-bit surface with pitch 1280 gives BorderRowSkip 0 and PaperRowSkip 1280 - 1024
    // = 256.
    PaperRowSkip = pitch - 256 * bytesPerPixel;
    PaperOffset = pitch * PaperTop + PaperLeft * bytesPerPixel;
    CentreOffset = centreOffset;
}
