#include <gtest/gtest.h>

#include <string>

#include "Comun_S_C/Previo.h"

namespace {

struct PixelCase {
    int y, c;        // screen row and column byte
    int pixelOffset; // where the layout keeps that row's byte
};

class ScreenLayout : public ::testing::TestWithParam<PixelCase> {};

// One lit pixel byte and its attribute must land on exactly that row and cell of the bitmap.
TEST_P(ScreenLayout, ByteLandsOnItsRow) {
    const PixelCase& p = GetParam();
    std::array<uint8_t, ScreenBytes> screen{};
    screen[p.pixelOffset] = 0x81;
    screen[ScreenPixelBytes + (p.y >> 3) * 32 + p.c] = 0x40 | (3 << 3) | 6; // bright, paper 3, ink 6
    TPreviewBitmap bitmap{};
    ScreenToBitmap(screen.data(), bitmap);
    const uint8_t* row = &bitmap[p.y * PreviewWidth + p.c * 8];
    EXPECT_EQ(row[0], 14);
    EXPECT_EQ(row[1], 11);
    EXPECT_EQ(row[6], 11);
    EXPECT_EQ(row[7], 14);
    int inkCount = 0;
    for (uint8_t v : bitmap) inkCount += v == 14;
    EXPECT_EQ(inkCount, 2);
}

INSTANTIATE_TEST_SUITE_P(Rows, ScreenLayout,
                         ::testing::Values(PixelCase{0, 0, 0}, PixelCase{1, 0, 0x100}, PixelCase{8, 3, 0x23},
                                           PixelCase{63, 31, 0x07FF}, PixelCase{64, 0, 0x0800},
                                           PixelCase{191, 31, 0x17FF},
                                           PixelCase{100, 5, 0x0800 | 0x400 | 0x80 | 5}),
                         [](const auto& info) {
                             return "Row" + std::to_string(info.param.y) + "Column" +
                                    std::to_string(info.param.c);
                         });

TEST(ScreenToBitmap, FlashIsIgnored) {
    std::array<uint8_t, ScreenBytes> screen{};
    screen[0] = 0xFF;
    screen[ScreenPixelBytes] = 0x80 | 2; // FLASH, ink 2, paper 0
    TPreviewBitmap bitmap{};
    ScreenToBitmap(screen.data(), bitmap);
    EXPECT_EQ(bitmap[0], 2);
    EXPECT_EQ(bitmap[PreviewWidth], 0);
}

} // namespace
