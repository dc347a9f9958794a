/*
 * Paints the latest frame into the picture rectangle and blacks out the rest of the widget. Every
 * key and mouse event goes to the owning TFondo, which does the real handling. A resize tells
 * TFondo to recompute its layout.
 */
#include "ui/Picture.h"

#include <QKeyEvent>
#include <QPainter>

#include "MiDX/Display.h"
#include "ui/Fondo.h"

TPicture::TPicture(TFondo* window) : QWidget(window), window_(window) {
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    // Qt does not clear the widget before painting, so paintEvent must cover every pixel. The
    // black fill plus the image does so.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(320, 240);
}

void TPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect surface = SurfaceRectIn(rect(), FullScreen);
    // Only what the picture leaves uncovered is blacked, so a frame repaints each pixel once.
    for (const QRect& r : QRegion(rect()).subtracted(surface)) p.fillRect(r, Qt::black);
    p.drawImage(surface, LatestPicture());
}

void TPicture::resizeEvent(QResizeEvent*) { window_->PictureResized(); }
void TPicture::keyPressEvent(QKeyEvent* e) { window_->KeyDown(e); }
void TPicture::keyReleaseEvent(QKeyEvent* e) { window_->KeyUp(e); }
void TPicture::mouseMoveEvent(QMouseEvent* e) { window_->MouseMoved(e); }
void TPicture::mousePressEvent(QMouseEvent* e) { window_->MousePressed(e); }
void TPicture::mouseReleaseEvent(QMouseEvent* e) { window_->MouseMoved(e); }
