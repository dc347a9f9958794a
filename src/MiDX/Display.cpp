/*
 * Keeps three images so the emulation thread and the window never share one: ShowPictureNow blits
 * into the draw image and swaps it into PublishedIndex with the Fresh bit set, taking back
 * whatever was published, and LatestPicture swaps its paint image for the published one only while
 * that bit is set. Indices 0 to 2 stay below 4, so the flag rides in the same atomic.
 * ChooseBlitter must run first; it sizes the images, resets the indices and forgets the last
 * picture. The rectangle functions place the surface and the picture in an area.
 */
#include "MiDX/Display.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <algorithm>
#include <cstring>

#include "MiDX/Blitters.h"
#include "ULA/Screen.h"

namespace {

// Three images: one being drawn, one published, one being painted. The published slot carries
// a flag so the painter knows whether a newer picture arrived.
QImage Surfaces[3];
int DrawIndex = 0;
int PaintIndex = 1;
constexpr int Fresh = 4;
std::atomic<int> PublishedIndex{2};

// What the picture last published was drawn from. A frame that would draw the same picture is
// neither drawn nor presented: at an idle prompt most frames are, and skipping them spares the
// blit, the window's repaint and the wake-up of the main thread.
struct TShownInputs {
    bool Valid = false;
    uint8_t FlashMask = 0;
    uint8_t Border[PictureWidth * PictureHeight];
    uint8_t Pixels[CellCount];
    uint8_t Attrs[CellCount];
};
TShownInputs Shown;

bool SameAsShown() {
    // Every input the blitter reads is compared, so any change to the border, pixels, attributes
    // or FlashMask forces a redraw.
    return Shown.Valid && Shown.FlashMask == FlashMask &&
           std::memcmp(Shown.Border, FrameBuffer, sizeof Shown.Border) == 0 &&
           std::memcmp(Shown.Pixels, CapturedPixels, sizeof Shown.Pixels) == 0 &&
           std::memcmp(Shown.Attrs, CapturedAttrs, sizeof Shown.Attrs) == 0;
}

void RememberShown() {
    Shown.Valid = true;
    Shown.FlashMask = FlashMask;
    std::memcpy(Shown.Border, FrameBuffer, sizeof Shown.Border);
    std::memcpy(Shown.Pixels, CapturedPixels, sizeof Shown.Pixels);
    std::memcpy(Shown.Attrs, CapturedAttrs, sizeof Shown.Attrs);
}

QImage::Format FormatFor(int bitsPerPixel) {
    switch (bitsPerPixel) {
    case 8: return QImage::Format_Indexed8;
    case 16: return QImage::Format_RGB16;
    case 24: return QImage::Format_BGR888; // blue, green, red in memory, as the blitter writes
    case 32: return QImage::Format_RGB32;
    default: return QImage::Format_Invalid;
    }
}

QSize FullScreenMode() {
    if (ChosenVideoMode.width() >= PictureWidth && ChosenVideoMode.height() >= PictureHeight)
        return ChosenVideoMode;
    return {PictureWidth, PictureHeight};
}

} // namespace

int DesktopBitsPerPixel() {
    const QImage probe = QPixmap(1, 1).toImage();
    switch (probe.format()) {
    case QImage::Format_Indexed8: return 8;
    case QImage::Format_RGB16:
    case QImage::Format_RGB555:
    case QImage::Format_RGB444: return 16; // a 15-bit desktop reporting 16 bits gets 5-6-5
    case QImage::Format_RGB888:
    case QImage::Format_BGR888: return 24;
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied: return 32;
    // Any other format counts as 32 only when its depth is 32; 0 has no image format, so
    // ChooseBlitter in window mode returns false for it.
    default: return probe.depth() == 32 ? 32 : 0;
    }
}

QList<QRgb> Palette8() {
    QList<QRgb> palette(256, qRgb(0, 0, 0));
    for (int c = 0; c < 16; ++c) palette[PaletteBase + c] = 0xFF000000u | ColourRgb[c];
    return palette;
}

bool ChooseBlitter(int bitsPerPixel) {
    // Full screen always uses 8-bit surfaces. Example: a 640 x 480 mode gives 1 byte per pixel and
    // pitch 640, so the picture starts at 160 + 120 x 640 = 76960.
    const int bits = FullScreen ? 8 : bitsPerPixel;
    const QImage::Format format = FormatFor(bits);
    if (format == QImage::Format_Invalid) return false;
    const QSize size = FullScreen ? FullScreenMode() : QSize(PictureWidth, PictureHeight);
    for (QImage& s : Surfaces) {
        s = QImage(size, format);
        if (bits == 8) s.setColorTable(Palette8());
        s.fill(0); // black around the picture in a larger mode
    }
    DrawIndex = 0;
    PaintIndex = 1;
    PublishedIndex = 2;
    Shown.Valid = false; // the new surfaces hold no picture yet
    Blitter = BlitterFor(bits / 8);
    const auto pitch = static_cast<int32_t>(Surfaces[0].bytesPerLine());
    const int32_t bytes = bits / 8;
    ChooseRowSkips(bytes, pitch,
                   bytes * ((size.width() - PictureWidth) / 2) + (size.height() - PictureHeight) / 2 * pitch);
    return true;
}

void ShowPictureNow() {
    if (!Blitter || SameAsShown()) return;
    RememberShown();
    QImage& surface = Surfaces[DrawIndex];
    Blitter(surface.bits());
    // Example: with draw 0 and published 2, publishing leaves published 0|4 and draw 2; a paint
    // then takes 0 and leaves its old image 1 published without the flag.
    DrawIndex = PublishedIndex.exchange(DrawIndex | Fresh, std::memory_order_acq_rel) & ~Fresh;
    if (Host.PresentPicture) Host.PresentPicture();
}

const QImage& LatestPicture() {
    if (PublishedIndex.load(std::memory_order_acquire) & Fresh)
        PaintIndex = PublishedIndex.exchange(PaintIndex, std::memory_order_acq_rel) & ~Fresh;
    return Surfaces[PaintIndex];
}

namespace {

QRect Centred(const QRect& area, QSize size) {
    return {area.topLeft() + QPoint((area.width() - size.width()) / 2, (area.height() - size.height()) / 2),
            size};
}

QSize WholeMultipleIn(QSize area, QSize unit) {
    // Never below one unit, so the surface still shows, overflowing, in an area smaller than it.
    // Example: 1000 x 700 against 320 x 240 gives min(3, 2) = 2, so 640 x 480.
    return unit * std::max(1, std::min(area.width() / unit.width(), area.height() / unit.height()));
}

} // namespace

QRect SurfaceRectIn(const QRect& area, bool fullScreen) {
    if (fullScreen) return Centred(area, WholeMultipleIn(area.size(), FullScreenMode()));
    const QSize picture(PictureWidth, PictureHeight);
    switch (PictureFit) {
    case TPictureFit::Stretch: return area;
    case TPictureFit::WholePixels: return Centred(area, WholeMultipleIn(area.size(), picture));
    case TPictureFit::Aspect: break;
    }
    return Centred(area, picture.scaled(area.size(), Qt::KeepAspectRatio));
}

QRect PictureRectIn(const QRect& area, bool fullScreen) {
    const QRect surface = SurfaceRectIn(area, fullScreen);
    if (!fullScreen) return surface;
    const QSize mode = FullScreenMode();
    // The scale is recovered from the surface width, exact because SurfaceRectIn made it a whole
    // multiple; a 640 x 480 mode at scale 2 puts the picture 320, 240 in and makes it 640 x 480.
    const int scale = surface.width() / mode.width();
    const QPoint margin((mode.width() - PictureWidth) / 2, (mode.height() - PictureHeight) / 2);
    return {surface.topLeft() + margin * scale, QSize(PictureWidth, PictureHeight) * scale};
}

QStringList ListDisplayModes() {
    constexpr QSize usual[] = {{320, 240}, {640, 480}, {800, 600}, {1024, 768}, {1280, 960}, {1600, 1200}};
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen only 320 x 240 qualifies; when no usual mode fits, the screen's own size is
    // the only choice.
    const QSize whole = screen ? screen->size() : QSize(PictureWidth, PictureHeight);
    QStringList modes;
    for (const QSize& mode : usual)
        if (mode.width() <= whole.width() && mode.height() <= whole.height())
            modes << QStringLiteral("%1 x %2").arg(mode.width()).arg(mode.height());
    if (modes.isEmpty()) modes << QStringLiteral("%1 x %2").arg(whole.width()).arg(whole.height());
    return modes;
}
