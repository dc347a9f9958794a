#include <gtest/gtest.h>

#include <algorithm>

#include "ULA/Input.h"
#include "ULA/Mouse.h"

namespace {

struct MapCase {
    int32_t width, height;
    int32_t x, expectedX;
    int32_t y, expectedY;
};

class MouseMaps : public ::testing::TestWithParam<MapCase> {};

TEST_P(MouseMaps, MapWindowPixelsToThePictureRounded) {
    const MapCase c = GetParam();
    RebuildMouseMaps(c.width, c.height);
    EXPECT_EQ(MouseXMap[c.x], c.expectedX);
    EXPECT_EQ(MouseYMap[c.y], c.expectedY);
    EXPECT_EQ(MouseXMap[0], 0);
    EXPECT_EQ(MouseXMap[std::min(c.width, MouseMapSize - 1)], 320);
    EXPECT_EQ(MouseYMap[std::min(c.height, MouseMapSize - 1)], 240);
}

INSTANTIATE_TEST_SUITE_P(Sizes, MouseMaps,
                         ::testing::Values(MapCase{320, 240, 100, 100, 17, 17},
                                           MapCase{640, 480, 65, 33, 49, 25}, MapCase{960, 720, 1, 0, 2, 1},
                                           MapCase{300, 200, 151, 161, 101, 121},
                                           MapCase{10000, 10000, 4095, 320, 4095, 240}));

TEST(Mouse, PointsInsideTheRectangleUpdateThePointer) {
    MouseX = MouseY = 0;
    MouseButton = 0;
    MouseAt(10, 20, 640, 480, true);
    EXPECT_EQ(MouseX, 10);
    EXPECT_EQ(MouseY, 20);
    EXPECT_EQ(MouseButton, 1);
    MouseAt(-1, 20, 640, 480, false);
    MouseAt(10, 480, 640, 480, false);
    EXPECT_EQ(MouseButton, 1) << "points outside change nothing";
    MouseAt(639, 479, 640, 480, false);
    EXPECT_EQ(MouseX, 639);
    EXPECT_EQ(MouseButton, 0);
}

} // namespace
