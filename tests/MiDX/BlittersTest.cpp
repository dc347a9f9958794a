/*
 * Checks the functions that copy the emulator's picture to a display surface of 1, 2, 3 or 4 bytes
 * per pixel. The 320x240 picture takes its border from FrameBuffer and its 256x192 paper from the
 * captured pixels and attributes, placed at (32, 24). ChooseRowSkips must run first with the
 * surface's depth, pitch and centre offset, because it sets the row skips and offsets the blitter
 * then uses. FlashMask picks the flash phase of flashing cells.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "MiDX/Blitters.h"
#include "ULA/Screen.h"

namespace {

// A picture with a known border and a known cell, drawn into a surface wider than the picture.
class Blitters : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        // Colour i % 7 makes every border pixel predictable: the one at (x, y) is (y*320 + x) % 7.
        for (int i = 0; i < PictureWidth * PictureHeight; ++i) FrameBuffer[i] = static_cast<uint8_t>(i % 7);
        std::memset(CapturedPixels, 0, sizeof CapturedPixels);
        std::memset(CapturedAttrs, 0x38, sizeof CapturedAttrs); // white paper, black ink
        CapturedPixels[0] = 0x81;
        CapturedAttrs[0] = 0x42; // bright red ink on black paper
        CapturedPixels[6143] = 0xFF;
        CapturedAttrs[6143] = 0x8E; // flashing: ink 6, paper 1
        // This is the unswapped flash phase; FlashPhaseSwapsInkAndPaper sets 0xFF instead.
        FlashMask = 0x7F;
    }
    int bytes() const { return GetParam(); }
    // The colour number at picture (x, y) of a surface with this pitch and centring.
    uint32_t At(const std::vector<uint8_t>& s, int32_t pitch, int32_t centre, int x, int y) const {
        // Copies the pixel's bytes into the low end of v, so 1- to 3-byte pixels compare as small
        // numbers.
        uint32_t v = 0;
        std::memcpy(&v, &s[static_cast<size_t>(centre + y * pitch + x * bytes())],
                    static_cast<size_t>(bytes()));
        return v;
    }
    uint32_t Expected(int colour) const {
        switch (bytes()) {
        // A 1-byte surface holds palette indices, offset by PaletteBase.
        case 1: return static_cast<uint32_t>(colour + PaletteBase);
        case 2: return Colour16[colour];
        // A 3-byte pixel holds only 24 bits, so the expected value is masked to match.
        case 3: return ColourRgb[colour] & 0xFFFFFF;
        default: return ColourRgb[colour];
        }
    }
};

TEST_P(Blitters, DrawBorderAndPaperThroughTheRowSkips) {
    // The pitch is 12 bytes wider than two pictures, and the picture starts 5 rows and 10 pixels
    // in. The 0xEE fill shows any byte written outside it. (319, 239) is 76799 % 7 = 2, and (31,
    // 24) is 7711 % 7 = 4.
    const int32_t pitch = 640 * bytes() + 12, centre = 5 * pitch + 10 * bytes();
    std::vector<uint8_t> surface(static_cast<size_t>(pitch * 300), 0xEE);
    ChooseRowSkips(bytes(), pitch, centre);
    BlitterFor(bytes())(surface.data());
    EXPECT_EQ(At(surface, pitch, centre, 0, 0), Expected(0));
    EXPECT_EQ(At(surface, pitch, centre, 319, 239), Expected((239 * 320 + 319) % 7));
    EXPECT_EQ(At(surface, pitch, centre, 31, 24), Expected((24 * 320 + 31) % 7))
        << "border left of the paper";
    EXPECT_EQ(At(surface, pitch, centre, 32, 24), Expected(10)) << "bit 7 set: bright red ink";
    EXPECT_EQ(At(surface, pitch, centre, 33, 24), Expected(8)) << "bright black paper";
    EXPECT_EQ(At(surface, pitch, centre, 39, 24), Expected(10));
    EXPECT_EQ(At(surface, pitch, centre, 40, 24), Expected(7)) << "next cell: white paper";
    EXPECT_EQ(At(surface, pitch, centre, 287, 215), Expected(6)) << "last cell, unswapped phase";
    EXPECT_EQ(At(surface, pitch, centre, 288, 215), Expected((215 * 320 + 288) % 7));
    EXPECT_EQ(surface[static_cast<size_t>(centre - 1)], 0xEE) << "nothing before the picture";
    // The byte right after row 0 lies in the pitch's spare space, so it must keep the fill.
    EXPECT_EQ(surface[static_cast<size_t>(centre + 320 * bytes())], 0xEE) << "nothing right of a row";
}

TEST_P(Blitters, FlashPhaseSwapsInkAndPaper) {
    const int32_t pitch = 320 * bytes();
    std::vector<uint8_t> surface(static_cast<size_t>(pitch * 240));
    ChooseRowSkips(bytes(), pitch, 0);
    FlashMask = 0xFF;
    BlitterFor(bytes())(surface.data());
    // The last cell's pixel is set, so it shows ink. With the phase swapped, that ink is paper 1.
    EXPECT_EQ(At(surface, pitch, 0, 287, 215), Expected(1));
}

INSTANTIATE_TEST_SUITE_P(Depths, Blitters, ::testing::Values(1, 2, 3, 4),
                         [](const auto& info) { return "BytesPerPixel" + std::to_string(info.param); });

// Depths other than 1–4 give a null pointer, so callers must check before calling.
TEST(BlitterChoice, OnlyTheFourDepthsHaveOne) {
    EXPECT_EQ(BlitterFor(0), nullptr);
    EXPECT_EQ(BlitterFor(5), nullptr);
    EXPECT_EQ(BlitterFor(3), Blit24);
}

TEST(Colours, MatchTheSixteenColourTable) {
    constexpr uint16_t sixteen[16] = {0x0000, 0x001A, 0xD000, 0xD01A, 0x0680, 0x069A, 0xD680, 0xD69A,
                                      0x0000, 0x001F, 0xF800, 0xF81F, 0x07E0, 0x07FF, 0xFFE0, 0xFFFF};
    constexpr uint32_t thirtyTwo[16] = {0x000000, 0x0000D0, 0xD00000, 0xD000D0, 0x00D000, 0x00D0D0,
                                        0xD0D000, 0xD0D0D0, 0x000000, 0x0000FF, 0xFF0000, 0xFF00FF,
                                        0x00FF00, 0x00FFFF, 0xFFFF00, 0xFFFFFF};
    for (int c = 0; c < 16; ++c) {
        EXPECT_EQ(Colour16[c], sixteen[c]) << c;
        EXPECT_EQ(ColourRgb[c], thirtyTwo[c]) << c;
    }
}

// For 1 byte per pixel, the border row skip is 640 - 320 = 320 and the paper row skip is 640 - 256
// = 384. The paper starts 24 rows and 32 pixels below and right of the centre offset.
TEST(RowSkips, CentreAPictureInA640By480Mode) {
    const int32_t pitch = 640;
    ChooseRowSkips(1, pitch, 1 * ((640 - 320) / 2) + ((480 - 240) / 2) * pitch);
    EXPECT_EQ(CentreOffset, 160 + 120 * 640);
    EXPECT_EQ(BorderRowSkip, 320);
    EXPECT_EQ(PaperRowSkip, 384);
    EXPECT_EQ(PaperOffset, 24 * 640 + 32);
}

} // namespace
