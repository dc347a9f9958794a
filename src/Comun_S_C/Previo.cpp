/*
 * Turns a Spectrum screen into palette indices: each pixel byte gives eight pixels in the ink or
 * paper of its 8x8 cell's attribute.
 */
#include "Comun_S_C/Previo.h"

void ScreenToBitmap(const uint8_t* screen, TPreviewBitmap& bitmap) {
    for (int y = 0; y < PreviewHeight; ++y) {
        // Interleaved layout: y bits 7-6 pick the 2048-byte third, bits 2-0 the line in the cell
        // (×256), bits 5-3 the character row (×32); y = 9 gives 256 + 32 = 288.
        const int rowBase = ((y & 0xC0) << 5) | ((y & 7) << 8) | ((y & 0x38) << 2);
        for (int c = 0; c < 32; ++c) {
            const uint8_t pixels = screen[rowBase | c];
            const uint8_t attr = screen[ScreenPixelBytes + (y >> 3) * 32 + c];
            // Bright sets bit 3 of both colours, giving 8 to 15.
            const uint8_t bright = (attr & 0x40) ? 8 : 0;
            const uint8_t ink = (attr & 7) + bright;
            const uint8_t paper = ((attr >> 3) & 7) + bright;
            uint8_t* out = &bitmap[y * PreviewWidth + c * 8];
            for (int bit = 0; bit < 8; ++bit) out[bit] = (pixels & (0x80 >> bit)) ? ink : paper;
        }
    }
}
