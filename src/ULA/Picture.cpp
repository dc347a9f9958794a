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

constexpr uint64_t Spread(uint8_t colour) { return colour * uint64_t{0x0101010101010101}; }

} // namespace

void ComposePicture(TPicture& picture) {
    std::memcpy(picture.data(), FrameBuffer, picture.size());
    for (int i = 0; i < CellCount; ++i) {
        const uint8_t a = CapturedAttrs[i] & FlashMask;
        const uint64_t mask = InkMask[CapturedPixels[i]];
        const uint64_t pixels = (mask & Spread(InkTable[a])) | (~mask & Spread(PaperTable[a]));
        uint8_t* out = picture.data() + (PaperTop + i / 32) * PictureWidth + PaperLeft + 8 * (i % 32);
        std::memcpy(out, &pixels, 8);
    }
}
