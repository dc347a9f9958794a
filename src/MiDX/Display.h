// The display: the surface the picture is drawn into and how it reaches the screen.
//
// The drawing surface is a 320 x 240 image in the desktop's pixel format (window mode) or an
// 8-bit palette image the size of the display mode with the picture in its middle (full screen).
// Host.ShowPicture draws into a spare image of a set of three and publishes it; the window takes the latest
// published image when it paints, so the emulation thread never waits for the window and never touches it.
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <atomic>
#include <cstdint>

#include "Comun_S_C/Host.h"

// Picture rectangle in window coordinates: the client area between the menu bar and the tool
// and status bars in window mode, the picture centred on the screen in full screen.
inline QRect DisplayRect;
inline uint8_t FullScreen = 0;
// How the picture fills the window: the largest 4:3 rectangle with black bars beside it, the
// largest whole-number multiple of 320 x 240 (sharp pixels), or the whole area ("Estirar la imagen").
enum class TPictureFit : uint8_t { Aspect, WholePixels, Stretch };
inline TPictureFit PictureFit = TPictureFit::Aspect;
// The full-screen display mode chosen in the options ("Elegir modo de video"); none (or one
// smaller than the picture) gives 320 x 240.
inline QSize ChosenVideoMode;

// The full-screen modes to choose from, "%d x %d": the usual modes from 320 x 240 up that fit
// the screen (the whole screen when none does).
QStringList ListDisplayModes();

// Bits per pixel of the desktop's pixel format (8, 16, 24 or 32; 0 when not one of these).
int DesktopBitsPerPixel();
// Creates the surfaces for the current mode: full screen 8-bit, window mode `bitsPerPixel`;
// false when that depth has no blitter.
bool ChooseBlitter(int bitsPerPixel);
// Draws the current picture and publishes it (emulation thread while running, main thread
// while stopped); nothing when it would be the picture already published on these surfaces.
void ShowPictureNow();
// The latest published picture, for the window's paint.
const QImage& LatestPicture();
// The 256-entry palette of 8-bit surfaces: the 16 colours at 32 to 47, black elsewhere.
QList<QRgb> Palette8();
// Where the drawing surface goes in an area: in window mode as PictureFit says, centred; in full
// screen the display mode at the largest whole-pixel scale that fits, centred.
QRect SurfaceRectIn(const QRect& area, bool fullScreen);
// Where the 320 x 240 picture lies in that area: the DisplayRect of the area.
QRect PictureRectIn(const QRect& area, bool fullScreen);
