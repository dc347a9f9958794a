#include "ULA/Picture.h"

#include <cstring>

#include "ULA/Screen.h"

namespace {

// For each pixel byte, 0xFF in every output byte whose pixel is set (bit 7 leftmost, first in
// memory), so a cell of 8 pixels is composed with three 64-bit operations.
constexpr std::array<uint64_t, 256> InkMask = [] {
    std::array<uint64_t, 256> t{};
    for (int b = 0; b < 256; ++b)
        for (int k = 0; k < 8; ++k)
            if (b & (0x80 >> k)) t[b] |= uint64_t{0xFF} << (8 * k);
    return t;
}();

// Ink and paper of every attribute, spread over the 8 bytes of a cell row.
constexpr uint64_t Spread(uint8_t colour) { return colour * uint64_t{0x0101010101010101}; }
constexpr std::array<uint64_t, 256> InkSpread = [] {
    std::array<uint64_t, 256> t{};
    for (int a = 0; a < 256; ++a) t[a] = Spread(InkTable[a]);
    return t;
}();
constexpr std::array<uint64_t, 256> PaperSpread = [] {
    std::array<uint64_t, 256> t{};
    for (int a = 0; a < 256; ++a) t[a] = Spread(PaperTable[a]);
    return t;
}();

// The border around the paper only: the paper covers the rest.
void CopyBorder(uint8_t* picture) {
    constexpr int paperBottom = PaperTop + 192, right = PaperLeft + 256;
    std::memcpy(picture, FrameBuffer, PaperTop * PictureWidth);
    for (int y = PaperTop; y < paperBottom; ++y) {
        std::memcpy(picture + y * PictureWidth, FrameBuffer + y * PictureWidth, PaperLeft);
        std::memcpy(picture + y * PictureWidth + right, FrameBuffer + y * PictureWidth + right,
                    PictureWidth - right);
    }
    std::memcpy(picture + paperBottom * PictureWidth, FrameBuffer + paperBottom * PictureWidth,
                (PictureHeight - paperBottom) * PictureWidth);
}

} // namespace

void ComposePicture(TPicture& picture) {
    CopyBorder(picture.data());
    const uint8_t flash = FlashMask;
    for (int row = 0; row < 192; ++row) {
        const uint8_t* pixels = CapturedPixels + 32 * row;
        const uint8_t* attrs = CapturedAttrs + 32 * row;
        uint8_t* out = picture.data() + (PaperTop + row) * PictureWidth + PaperLeft;
        for (int column = 0; column < 32; ++column) {
            const uint8_t a = attrs[column] & flash;
            const uint64_t mask = InkMask[pixels[column]];
            const uint64_t cell = (mask & InkSpread[a]) | (~mask & PaperSpread[a]);
            std::memcpy(out + 8 * column, &cell, 8);
        }
    }
}
