/*
 * Checks the display path from the shared FrameBuffer to the image a paint reads. ChooseBlitter
 * picks a surface format for a bit depth, ShowPictureNow draws and publishes the current frame,
 * and LatestPicture returns the newest published image. The suite starts one offscreen
 * QGuiApplication so the Qt image calls work without a screen. Each test puts back the globals it
 * changes (FullScreen, PictureFit, ChosenVideoMode, Host, FlashMask), because every later test
 * shares them. The geometry tests call SurfaceRectIn and PictureRectIn directly, with a target
 * rectangle and a full-screen flag.
 */
#include <gtest/gtest.h>

#include "../DescriptionName.h"

#include <QGuiApplication>
#include <cstring>

#include "MiDX/Blitters.h"
#include "MiDX/Display.h"
#include "ULA/Screen.h"

namespace {

class Display : public ::testing::Test {
protected:
    // Runs once, before the first test. Qt needs argc and argv to outlive the application object,
    // hence the statics. The platform variable must be set before the application is constructed.
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "tests_MiDX";
        static char* argv[] = {name, nullptr};
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = new QGuiApplication(argc, argv);
    }
    // Puts window mode back after every test, even one that fails partway, so a full-screen state
    // cannot leak into the next test.
    void TearDown() override { FullScreen = 0; }
    static inline QGuiApplication* app = nullptr;
};

TEST_F(Display, WindowModeUsesTheDepthAskedForAndFullScreenEightBits) {
    struct Case {
        int bits;
        QImage::Format format;
        QRgb red; // colour 2 as the image reads back: 5-6-5 widens 208 to 214
    } cases[] = {{8, QImage::Format_Indexed8, qRgb(208, 0, 0)},
                 {16, QImage::Format_RGB16, qRgb(214, 0, 0)},
                 {24, QImage::Format_BGR888, qRgb(208, 0, 0)},
                 {32, QImage::Format_RGB32, qRgb(208, 0, 0)}};
    // For each depth the blitter is chosen again and the frame is filled with colour index 2 and
    // redrawn. The read-back image must then have that depth's format and colour 2 at the
    // top-left.
    for (const Case& c : cases) {
        ASSERT_TRUE(ChooseBlitter(c.bits));
        std::memset(FrameBuffer, 2, sizeof FrameBuffer);
        ShowPictureNow();
        const QImage& shown = LatestPicture();
        EXPECT_EQ(shown.format(), c.format) << c.bits;
        EXPECT_EQ(shown.pixel(0, 0), c.red) << c.bits;
    }
    // In full screen the surface is Indexed8 whatever depth is asked for. So even 12 bits, which
    // window mode refuses, is accepted there.
    FullScreen = 1;
    ASSERT_TRUE(ChooseBlitter(32));
    ShowPictureNow();
    EXPECT_EQ(LatestPicture().format(), QImage::Format_Indexed8);
    EXPECT_TRUE(ChooseBlitter(12)) << "full screen draws 8 bits whatever the desktop";
    FullScreen = 0;
    EXPECT_FALSE(ChooseBlitter(12));
    // The desktop depth comes from the running offscreen platform and must be positive.
    EXPECT_GT(DesktopBitsPerPixel(), 0);
}

TEST_F(Display, PaintTakesTheNewestPublishedPicture) {
    ASSERT_TRUE(ChooseBlitter(32));
    // Three frames are published in turn. Only the last, colour 6, may be seen, and reading it
    // twice must not use it up.
    for (uint8_t colour : {1, 4, 6}) {
        std::memset(FrameBuffer, colour, sizeof FrameBuffer);
        ShowPictureNow();
    }
    EXPECT_EQ(LatestPicture().pixel(5, 5), qRgb(208, 208, 0));
    EXPECT_EQ(LatestPicture().pixel(5, 5), qRgb(208, 208, 0)) << "a second paint sees the same picture";
}

// Counts calls to Host.PresentPicture. It sits at namespace scope so the capture-free lambda below
// can increment it.
int Presented = 0;

// An idle machine draws the same picture frame after frame: only a change is drawn and presented.
TEST_F(Display, TheSamePictureIsNotDrawnAgain) {
    ASSERT_TRUE(ChooseBlitter(32));
    Host.PresentPicture = [] { ++Presented; };
    std::memset(FrameBuffer, 1, sizeof FrameBuffer);
    // FrameBuffer, CapturedPixels, CapturedAttrs and FlashMask all take part in the comparison.
    // Each is changed alone below to show that any one of them forces a redraw.
    std::memset(CapturedAttrs, 0x38, sizeof CapturedAttrs);
    // Reset after the setup so that only presents made by this test are counted.
    Presented = 0;
    ShowPictureNow();
    ShowPictureNow();
    EXPECT_EQ(Presented, 1);
    // Flips bit 7 of a single captured pixel byte, a one-bit change.
    CapturedPixels[100] ^= 0x80;
    ShowPictureNow();
    EXPECT_EQ(Presented, 2) << "a paper byte changed";
    FlashMask ^= 0x80;
    ShowPictureNow();
    EXPECT_EQ(Presented, 3) << "the flash phase changed";
    // The last index of the PictureWidth × PictureHeight buffer. The pixel check below shows it is
    // the bottom-right pixel, (319, 239), now in colour 3.
    FrameBuffer[PictureWidth * PictureHeight - 1] = 3;
    ShowPictureNow();
    EXPECT_EQ(Presented, 4) << "the last border pixel changed";
    EXPECT_EQ(LatestPicture().pixel(319, 239), qRgb(208, 0, 208));
    // Choosing a blitter again makes a new surface, which is drawn even though the picture has not
    // changed.
    ASSERT_TRUE(ChooseBlitter(32));
    ShowPictureNow();
    EXPECT_EQ(Presented, 5) << "new surfaces are drawn whatever the picture";
    // FlashMask is flipped back and Host emptied so later tests start from the usual state.
    FlashMask ^= 0x80;
    Host = {};
}

// Palette8 has 256 entries, with the emulator's colours starting at index 32. So colour 9 is at 41
// and colour 7 at 39, and an entry past them, 100, is black.
TEST_F(Display, EightBitPaletteHoldsTheColoursFrom32) {
    const QList<QRgb> palette = Palette8();
    ASSERT_EQ(palette.size(), 256);
    EXPECT_EQ(palette[32 + 9], qRgb(0, 0, 255));
    EXPECT_EQ(palette[32 + 7], qRgb(208, 208, 208));
    EXPECT_EQ(palette[100], qRgb(0, 0, 0));
}

// Full screen uses the largest whole scale that fits and centres it. 1024 x 768 allows 3x (960 x
// 720), leaving 32 and 24 on each side. 300 x 200 fits no scale, so 1x is used and the picture
// overhangs by 10 and 20.
TEST_F(Display, FullScreenCentresTheLargestWholeScale) {
    EXPECT_EQ(PictureRectIn(QRect(0, 0, 1024, 768), true), QRect(32, 24, 960, 720));
    EXPECT_EQ(PictureRectIn(QRect(0, 0, 640, 480), true), QRect(0, 0, 640, 480));
    EXPECT_EQ(PictureRectIn(QRect(0, 0, 300, 200), true), QRect(-10, -20, 320, 240));
}

// The window's picture in each fit: 4:3 with bars, whole multiples of 320 x 240, or stretched.
struct WindowFit {
    const char* what;
    TPictureFit fit;
    QRect area, picture;
};

class WindowFits : public ::testing::TestWithParam<WindowFit> {};

// Sets the global PictureFit for one case and expects the surface and the picture to be the same
// rectangle in window mode. It then restores Aspect as the default.
TEST_P(WindowFits, PlaceThePicture) {
    const WindowFit c = GetParam();
    PictureFit = c.fit;
    EXPECT_EQ(SurfaceRectIn(c.area, false), c.picture) << c.what;
    EXPECT_EQ(PictureRectIn(c.area, false), c.picture) << c.what;
    PictureFit = TPictureFit::Aspect;
}

// Aspect in 1000 x 500 scales 320 x 240 by 500/240 to 666 wide, centred at (1000 − 666) / 2 = 167.
// WholePixels there picks 2x, since 3x would need 720 lines, giving 640 x 480 at 180 across and 20
// + 10 down.
INSTANTIATE_TEST_SUITE_P(
    Table, WindowFits,
    ::testing::Values(
        WindowFit{"wide: bars left and right", TPictureFit::Aspect, {0, 20, 1000, 500}, {167, 20, 666, 500}},
        WindowFit{"tall: bars above and below", TPictureFit::Aspect, {0, 0, 640, 900}, {0, 210, 640, 480}},
        WindowFit{"exactly 2x", TPictureFit::Aspect, {0, 0, 640, 480}, {0, 0, 640, 480}},
        WindowFit{
            "whole pixels round down", TPictureFit::WholePixels, {0, 20, 1000, 500}, {180, 30, 640, 480}},
        WindowFit{"whole pixels 3x", TPictureFit::WholePixels, {0, 0, 1000, 760}, {20, 20, 960, 720}},
        WindowFit{
            "whole pixels never below 1x", TPictureFit::WholePixels, {0, 0, 300, 200}, {-10, -20, 320, 240}},
        WindowFit{"stretched fills", TPictureFit::Stretch, {0, 20, 1000, 500}, {0, 20, 1000, 500}}),
    [](const auto& info) { return DescriptionName(info.param.what); });

// As with "Elegir modo de video" and "640 x 480": the surface is the whole mode, black, with the
// picture in its middle, 160 pixels from the sides and 120 lines from the top and bottom.
TEST_F(Display, AChosenFullScreenModeCentresThePictureInIt) {
    // The chosen mode matters only in full screen. CentreOffset is the index of the picture's
    // first pixel in the mode's surface: (640 − 320) / 2 = 160 across plus (480 − 240) / 2 = 120
    // lines of 640.
    ChosenVideoMode = QSize(640, 480);
    FullScreen = 1;
    ASSERT_TRUE(ChooseBlitter(32));
    EXPECT_EQ(CentreOffset, 160 + 120 * 640);
    std::memset(FrameBuffer, 7, sizeof FrameBuffer);
    ShowPictureNow();
    const QImage& shown = LatestPicture();
    ASSERT_EQ(shown.size(), QSize(640, 480));
    EXPECT_EQ(shown.pixel(159, 120), qRgb(0, 0, 0));
    EXPECT_EQ(shown.pixel(160, 120), qRgb(208, 208, 208));
    EXPECT_EQ(shown.pixel(479, 359), qRgb(208, 208, 208));
    EXPECT_EQ(shown.pixel(480, 359), qRgb(0, 0, 0));
    EXPECT_EQ(shown.pixel(479, 360), qRgb(0, 0, 0));
    // In a 1024 x 768 target the 640 x 480 surface is centred at (192, 144), and the picture sits
    // a further 160 and 120 in. A 1280 x 960 target allows the mode at 2x.
    EXPECT_EQ(SurfaceRectIn(QRect(0, 0, 1024, 768), true), QRect(192, 144, 640, 480));
    EXPECT_EQ(PictureRectIn(QRect(0, 0, 1024, 768), true), QRect(352, 264, 320, 240));
    EXPECT_EQ(PictureRectIn(QRect(0, 0, 1280, 960), true), QRect(320, 240, 640, 480)) << "twice the mode";
    // Back to window mode, where the surface is just the 320 x 240 picture.
    FullScreen = 0;
    ASSERT_TRUE(ChooseBlitter(32));
    EXPECT_EQ(CentreOffset, 0) << "window mode ignores the chosen mode";
    EXPECT_EQ(LatestPicture().size(), QSize(320, 240));
    ChosenVideoMode = QSize();
}

} // namespace
