/*
 * Builds the picture on show as a 4-bit BMP file in memory. BmpPixels copies the border from
 * FrameBuffer and repaints the paper from the captured cells. ScreenBmp wraps those pixels in the
 * header, the palette and packed bottom-up rows. SaveBmpFile writes the result and turns any
 * exception into an outcome.
 */
#include "Snaps/ScreenBmp.h"

#include "Comun_S_C/SaveFile.h"
#include "ULA/Picture.h"
#include "ULA/Screen.h"

namespace {

// Stores the low bytes of value least significant first, as BMP header fields are kept: 320 in 4
// bytes gives 0x40, 0x01, 0, 0.
void PutLittleEndian(uint8_t* at, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

// The ink and paper of an attribute, as palette indexes; flash is left out.
uint8_t Ink(uint8_t attribute) { return (attribute & 7) | ((attribute & 0x40) ? 8 : 0); }
// Paper takes bits 3 to 6, so the bright bit 0x40 lands in bit 3 of the index: attribute 0x78
// gives 15, and Ink of 0x47 gives 7 | 8 = 15.
uint8_t Paper(uint8_t attribute) { return (attribute >> 3) & 15; }

} // namespace

std::vector<uint8_t> BmpPixels() {
    std::vector<uint8_t> pixels(FrameBuffer, FrameBuffer + PictureWidth * PictureHeight);
    for (int y = PaperTop; y < PaperTop + 192; ++y) {
        uint8_t* out = &pixels[y * PictureWidth + PaperLeft];
        // The captured arrays hold 32 cells per paper row, indexed linearly, so paper row y starts
        // at cell 32 * (y - PaperTop).
        for (int cell = 32 * (y - PaperTop), end = cell + 32; cell < end; ++cell) {
            const uint8_t bits = CapturedPixels[cell], attribute = CapturedAttrs[cell];
            // Bit 7 is the leftmost pixel; a set bit takes the ink index and a clear one the paper
            // index.
            for (int k = 0; k < 8; ++k) *out++ = (bits & (0x80 >> k)) ? Ink(attribute) : Paper(attribute);
        }
    }
    return pixels;
}

std::vector<uint8_t> ScreenBmp() {
    // Offset, value, size of the header fields that are not 0.
    constexpr uint32_t fields[][3] = {{2, BmpFileBytes, 4},
                                      {10, BmpHeaderBytes, 4},
                                      {14, 40, 4},
                                      {18, PictureWidth, 4},
                                      {22, PictureHeight, 4},
                                      {26, 1, 2},
                                      {28, 4, 2},
                                      {34, BmpRowBytes * PictureHeight, 4},
                                      {38, 2835, 4},
                                      {42, 2835, 4},
                                      {46, 16, 4}};
    std::vector<uint8_t> out(BmpFileBytes, 0);
    out[0] = 'B';
    out[1] = 'M';
    for (const auto& f : fields) PutLittleEndian(&out[f[0]], f[1], static_cast<int>(f[2]));
    for (uint32_t c = 0; c < 16; ++c) PutLittleEndian(&out[54 + 4 * c], ColourRgb[c], 4); // B, G, R, 0
    const std::vector<uint8_t> pixels = BmpPixels();
    for (int y = 0; y < PictureHeight; ++y) {
        const uint8_t* source = &pixels[y * PictureWidth];
        // BMP keeps rows bottom-up, so picture row y goes to file row PictureHeight - 1 - y: row 0
        // lands in the last row of the file.
        uint8_t* row = &out[BmpHeaderBytes + (PictureHeight - 1 - y) * BmpRowBytes];
        // x counts bytes; byte x packs pixel 2x into the high nibble and pixel 2x + 1 into the low
        // nibble, each masked to 4 bits.
        for (uint32_t x = 0; x < BmpRowBytes; ++x)
            row[x] = static_cast<uint8_t>((source[2 * x] & 15) << 4 | (source[2 * x + 1] & 15));
    }
    return out;
}

TFileOutcome SaveBmpFile(const std::string& fileName) {
    try {
        SaveFile(fileName, ScreenBmp());
        return {};
    } catch (const std::exception& e) {
        // Any std::exception from building or writing the file becomes an "Error Snapshot" outcome
        // carrying its message, so nothing propagates to the caller.
        return {"Error Snapshot", e.what()};
    }
}
