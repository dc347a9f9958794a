/*
 * Paints every icon and the light-gun cursor with QPainter onto transparent pixmaps, so no picture
 * is loaded from disk. DrawArtwork fills a 16 x 16 pixmap with one drawing per TArtwork case,
 * reusing the Triangle, Cassette and Floppy helpers, and ArtworkIcon wraps that pixmap in a QIcon.
 * LightGunCursor builds a 32 x 32 sight, and DrawStripes paints the stripe band with a painter the
 * caller supplies.
 */
#include "ui/Artwork.h"

#include <QPainter>
#include <QPainterPath>
#include <utility>

namespace {

// Draws a right-pointing triangle filling r, with its apex at the middle of the right edge,
// outlined in a darker shade of the same colour.
void Triangle(QPainter& p, QColor colour, QRectF r) {
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right(), r.center().y());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.fillPath(path, colour);
    p.setPen(QPen(colour.darker(160), 1));
    p.drawPath(path);
}

// Draws the body, the label and two reel holes. The .5 offsets put 1-pixel pens on pixel centres,
// so that antialiased outlines stay sharp.
void Cassette(QPainter& p) {
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(QColor(90, 90, 100));
    p.drawRoundedRect(QRectF(1.5, 3.5, 13, 9), 1.5, 1.5);
    p.setBrush(QColor(230, 220, 180));
    p.drawRect(QRectF(3.5, 5.5, 9, 3));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(5.5, 7), 1.2, 1.2);
    p.drawEllipse(QPointF(10.5, 7), 1.2, 1.2);
}

void Floppy(QPainter& p) {
    p.setPen(QPen(QColor(20, 20, 60), 1));
    p.setBrush(QColor(40, 70, 160));
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    p.setBrush(QColor(200, 200, 210));
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(3.5, 9.5, 9, 5));
}

} // namespace

QPixmap DrawArtwork(TArtwork which) {
    // A new QPixmap's contents are undefined, so it is filled transparent before anything is
    // painted.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    switch (which) {
    case TArtwork::Start: Triangle(p, QColor(40, 170, 60), QRectF(3, 2, 11, 12)); break;
    case TArtwork::Stop:
        p.fillRect(QRectF(3, 2, 4, 12), QColor(200, 50, 40));
        p.fillRect(QRectF(9, 2, 4, 12), QColor(200, 50, 40));
        break;
    case TArtwork::OpenAll:
        p.setPen(QPen(QColor(120, 90, 20), 1));
        p.setBrush(QColor(240, 200, 80));
        p.drawRect(QRectF(1.5, 4.5, 13, 9));
        p.drawRect(QRectF(1.5, 2.5, 5, 2));
        break;
    case TArtwork::Display:
        p.setPen(QPen(QColor(30, 30, 30), 1));
        p.setBrush(QColor(60, 120, 200));
        p.drawRect(QRectF(1.5, 2.5, 13, 9));
        p.fillRect(QRectF(6, 12, 4, 2), QColor(30, 30, 30));
        p.fillRect(QRectF(4, 14, 8, 1), QColor(30, 30, 30));
        break;
    case TArtwork::Play:
        // The tape pictures draw the cassette first and then overlay the play triangle or the stop
        // square on its lower right corner.
        Cassette(p);
        Triangle(p, QColor(40, 170, 60), QRectF(9, 8, 6, 7));
        break;
    case TArtwork::Halt:
        Cassette(p);
        p.fillRect(QRectF(9, 9, 6, 6), QColor(200, 50, 40));
        break;
    case TArtwork::Browse:
        p.setPen(QPen(QColor(40, 40, 40), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2.5, 1.5, 11, 13));
        // Draws lines at y 4, 7 and 10 only, because 13 exceeds 12; that gives three rows of
        // "text" on the page.
        for (int y = 4; y <= 12; y += 3) p.drawLine(QPointF(4.5, y + 0.5), QPointF(11.5, y + 0.5));
        break;
    case TArtwork::Tape: Cassette(p); break;
    case TArtwork::Disk: Floppy(p); break;
    case TArtwork::HardDisk:
        p.setPen(QPen(QColor(40, 40, 40), 1));
        p.setBrush(QColor(170, 170, 180));
        p.drawRect(QRectF(1.5, 4.5, 13, 7));
        p.fillRect(QRectF(11, 7, 2, 2), QColor(60, 220, 60));
        break;
    case TArtwork::Snapshot:
        p.setPen(QPen(QColor(30, 30, 30), 1));
        p.setBrush(QColor(80, 80, 90));
        p.drawRoundedRect(QRectF(1.5, 4.5, 13, 9), 1.5, 1.5);
        p.drawRect(QRectF(5.5, 2.5, 5, 2));
        p.setBrush(QColor(150, 200, 240));
        p.drawEllipse(QPointF(8, 9), 3, 3);
        break;
    case TArtwork::RZXPlay: Triangle(p, QColor(40, 170, 60), QRectF(2, 2, 12, 12)); break;
    case TArtwork::RZXRecord:
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(220, 30, 30));
        p.drawEllipse(QPointF(8, 8), 6, 6);
        break;
    }
    return pixmap;
}

QIcon ArtworkIcon(TArtwork which) { return QIcon(DrawArtwork(which)); }

QCursor LightGunCursor() {
    QPixmap sight(32, 32);
    sight.fill(Qt::transparent);
    QPainter p(&sight);
    p.setRenderHint(QPainter::Antialiasing);
    // A dark outline under a light line, so the sight shows on any colour.
    for (const auto& [colour, width] :
         {std::pair{QColor(0, 0, 0), 3.0}, std::pair{QColor(255, 255, 255), 1.0}}) {
        p.setPen(QPen(colour, width));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(16, 16), 9, 9);
        // The ticks cross the circle, which spans 7 to 25, and stop 5 px from the centre, leaving
        // the aiming point clear.
        p.drawLine(QPointF(16, 2), QPointF(16, 11));
        p.drawLine(QPointF(16, 21), QPointF(16, 30));
        p.drawLine(QPointF(2, 16), QPointF(11, 16));
        p.drawLine(QPointF(21, 16), QPointF(30, 16));
    }
    // The hot spot 16,16 is the sight's centre, so a click lands where the lines meet.
    return QCursor(sight, 16, 16);
}

// Each band is a parallelogram: its base runs from left to left + width on bottom, and its top is
// shifted right by rise. With x = 10, width = 4 and rise = 6, band 1 has its base at 14..18 and
// its top at 20..24, six rows up. The bands touch with no gap.
void DrawStripes(QPainter& p, int x, int bottom, int rise, int width) {
    const QColor stripes[] = {QColor(255, 0, 0), QColor(255, 255, 0), QColor(0, 255, 0), QColor(0, 255, 255)};
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 4; ++i) {
        const int left = x + width * i;
        QPolygon band;
        band << QPoint(left, bottom) << QPoint(left + rise, bottom - rise)
             << QPoint(left + rise + width, bottom - rise) << QPoint(left + width, bottom);
        p.setBrush(stripes[i]);
        p.drawPolygon(band);
    }
}
