// The window's sizes: the first start's scale from the screen, and the picture's fit from the settings.
#include <gtest/gtest.h>

#include "../DescriptionName.h"
#include "ui/Tamano.h"

namespace {

// A screen's available size, the size the window adds around the picture, and the expected
// zero-based scale (0 is 1x).
struct ScreenCase {
    const char* what;
    QSize available, frame;
    int scale;
};
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.what; }

class FirstStart : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(FirstStart, OpensAtTheLargestScaleThatFitsUpTo3x) {
    const ScreenCase c = GetParam();
    // Scale n gives a picture (n + 1) times 320 × 240. For example, 1280 × 800 with 90 extra rows:
    // 3x needs 720 + 90 = 810 rows, which is more than 800, so the result is 2x (480 + 90 = 570
    // rows).
    EXPECT_EQ(LargestFittingScale(c.available, c.frame), c.scale);
}

INSTANTIATE_TEST_SUITE_P(Screens, FirstStart,
                         ::testing::Values(ScreenCase{"full HD stops at 3x", {1920, 1050}, {0, 90}, 2},
                                           ScreenCase{"4K stops at 3x", {3840, 2100}, {0, 90}, 2},
                                           ScreenCase{
                                               "1280 x 1024 takes 3x exactly", {1280, 1024}, {0, 64}, 2},
                                           ScreenCase{"the bars push 3x out", {1280, 800}, {0, 90}, 1},
                                           ScreenCase{"1024 x 768 takes 2x", {1024, 738}, {0, 90}, 1},
                                           ScreenCase{"a small screen keeps 1x", {800, 560}, {0, 90}, 0},
                                           ScreenCase{"no screen known", {0, 0}, {0, 90}, 0}),
                         [](const auto& info) { return DescriptionName(info.param.what); });

TEST(WindowSizes, ThePictureAtEachScale) {
    // The size is 320 × 240 times (scale + 1). The scale is clamped to 0..3, so 9 gives the same
    // size as 3, and -1 the same as 0.
    EXPECT_EQ(PictureSizeAt(0), QSize(320, 240));
    EXPECT_EQ(PictureSizeAt(3), QSize(1280, 960));
    EXPECT_EQ(PictureSizeAt(9), QSize(1280, 960)) << "beyond 4x is 4x";
    EXPECT_EQ(PictureSizeAt(-1), QSize(320, 240));
}

TEST(WindowSizes, StretchingWinsOverExactPixels) {
    TAjustes a;
    // Default settings keep the aspect ratio. "Pixeles exactos" asks for whole pixels, and
    // "Estirar" overrides both.
    EXPECT_EQ(PictureFitOf(a), TPictureFit::Aspect);
    a.PixelesExactos = true;
    EXPECT_EQ(PictureFitOf(a), TPictureFit::WholePixels);
    a.Estirar = true;
    EXPECT_EQ(PictureFitOf(a), TPictureFit::Stretch);
}

} // namespace
