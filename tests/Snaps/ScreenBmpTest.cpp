// "Grabar bmp": the bytes of the 4-bit BMP against a picture laid out by hand, and the file
// replaced whole.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "Snaps/ScreenBmp.h"
#include "ULA/Screen.h"

namespace {

namespace fs = std::filesystem;

uint32_t Word(const std::vector<uint8_t>& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b[at + i];
    return v;
}

// The palette index of pixel (x, y) of the file, rows stored bottom-up, high nibble first.
int PixelAt(const std::vector<uint8_t>& b, int x, int y) {
    const uint8_t byte = b[118 + (239 - y) * 160 + x / 2];
    return x % 2 ? byte & 15 : byte >> 4;
}

class ScreenBmpTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::memset(FrameBuffer, 2, sizeof FrameBuffer); // red border
        FrameBuffer[0] = 5;
        FrameBuffer[239 * 320 + 319] = 6;
        FrameBuffer[24 * 320 + 40] = 3; // under the paper: the paper wins
        std::memset(CapturedPixels, 0, sizeof CapturedPixels);
        std::memset(CapturedAttrs, 0x38, sizeof CapturedAttrs); // white paper, black ink
        CapturedPixels[0] = 0xF0;
        CapturedAttrs[0] = 0x47; // bright: ink 15, paper 8
        CapturedPixels[6143] = 0x01;
        CapturedAttrs[6143] = 0x8A; // flash, not applied: ink 2, paper 1
        FlashMask = 0xFF;
    }
};

TEST_F(ScreenBmpTest, HeaderAndPaletteAreAStandardFourBitBmp) {
    const std::vector<uint8_t> b = ScreenBmp();
    ASSERT_EQ(b.size(), 118u + 160 * 240);
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[1], 'M');
    // Offset, size in bytes, value.
    const uint32_t fields[][3] = {{2, 4, 38518}, {6, 4, 0},      {10, 4, 118}, {14, 4, 40},
                                  {18, 4, 320},  {22, 4, 240},   {26, 2, 1},   {28, 2, 4},
                                  {30, 4, 0},    {34, 4, 38400}, {46, 4, 16}};
    for (const auto& f : fields) EXPECT_EQ(Word(b, f[0], int(f[1])), f[2]) << "field at " << f[0];
    // Blue, green, red, 0 of colours 0 (black), 2 (red), 9 (bright blue) and 14 (bright yellow).
    const std::pair<int, uint32_t> colours[] = {{0, 0}, {2, 0x00D00000}, {9, 0x000000FF}, {14, 0x00FFFF00}};
    for (const auto& [c, rgb] : colours) {
        EXPECT_EQ(b[54 + 4 * c], rgb & 0xFF) << c;
        EXPECT_EQ(b[54 + 4 * c + 1], (rgb >> 8) & 0xFF) << c;
        EXPECT_EQ(b[54 + 4 * c + 2], rgb >> 16) << c;
        EXPECT_EQ(b[54 + 4 * c + 3], 0) << c;
    }
}

TEST_F(ScreenBmpTest, BorderFromTheFrameBufferPaperFromTheCapturedCells) {
    const std::vector<uint8_t> b = ScreenBmp();
    struct {
        int x, y, index;
    } const pixels[] = {
        {0, 0, 5},    {1, 0, 2},     {319, 239, 6}, {31, 24, 2},   {32, 23, 2},
        {32, 24, 15}, {35, 24, 15},  {36, 24, 8},   {39, 24, 8},   {40, 24, 7},
        {40, 25, 7},  {286, 215, 1}, {287, 215, 2}, {288, 215, 2}, {32, 216, 2},
    };
    for (const auto& p : pixels) EXPECT_EQ(PixelAt(b, p.x, p.y), p.index) << p.x << ", " << p.y;
    // The first pixel of the file is the bottom-left one.
    EXPECT_EQ(b[118], 0x22);
    EXPECT_EQ(b[118 + 239 * 160], 0x52);
}

TEST_F(ScreenBmpTest, SavingReplacesTheFileWhole) {
    const fs::path file = fs::path(::testing::TempDir()) / "shot.bmp";
    std::ofstream(file) << "an older, longer file that must go entirely";
    ASSERT_TRUE(SaveBmpFile(file.string()).Ok());
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> written((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
    EXPECT_EQ(written, ScreenBmp());
    EXPECT_FALSE(SaveBmpFile((fs::path(::testing::TempDir()) / "no such folder" / "shot.bmp").string()).Ok());
}

} // namespace
