/*
 * PreviewOf runs PreviewFile on a path to fill a palette-indexed bitmap and a description, then
 * wraps them as a TPreview. A missing file or a thrown std::exception gives ErrorPicture instead.
 * TPreviewPanel inserts itself into a QFileDialog's grid and updates on currentChanged. It keeps
 * the shown QImage so Picture() returns what is on screen.
 */
#include "ui/PreviewPanel.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "Comun_S_C/Previo.h"
#include "Medios/Abrir.h"
#include "Snaps/SnapshotFiles.h"
#include "ULA/Palette.h"
#include "ui/Textos.h"

namespace {

// This is how much wider the dialog becomes: the preview's width plus 17 pixels.
constexpr int PanelWidening = PreviewWidth + 17;

QList<QRgb> PaletteTable() {
    QList<QRgb> table;
    // Each entry gets alpha 0xFF, so indexed pixels draw opaque.
    for (const uint32_t rgb : ColourRgb) table.append(0xFF000000u | rgb);
    return table;
}

QImage PictureOf(const TPreviewBitmap& bitmap) {
    QImage image(PreviewWidth, PreviewHeight, QImage::Format_Indexed8);
    image.setColorTable(PaletteTable());
    for (int y = 0; y < PreviewHeight; ++y)
        std::copy_n(&bitmap[y * PreviewWidth], PreviewWidth, image.scanLine(y));
    return image;
}

QRgb PaletteColour(int index) { return 0xFF000000u | ColourRgb[size_t(index)]; }

} // namespace

QImage ErrorPicture() {
    // These are indices into ColourRgb for the four colours drawn.
    constexpr int Black = 0, Green = 4, BrightRed = 10, BrightWhite = 15;
    QImage drawn(PreviewWidth, PreviewHeight, QImage::Format_RGB32);
    drawn.fill(PaletteColour(Black));
    {
        QPainter p(&drawn);
        // A 10-pixel ring whose outer edge touches the box (42, 10)-(214, 182).
        p.setPen(QPen(QColor(PaletteColour(BrightRed)), 10));
        p.setBrush(QColor(PaletteColour(BrightWhite)));
        // A 10-pixel pen is centred on the edge, so the ring reaches 5 pixels outside the
        // rectangle. That gives 47 - 5 = 42, 15 - 5 = 10, 47 + 162 + 5 = 214 and 15 + 162 + 5 =
        // 182.
        p.drawEllipse(QRect(47, 15, 162, 162));
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(13); // 10 points at 96 dots per inch
        font.setBold(true);
        // No antialiasing is used for the text or the ring, so no blended colours appear outside
        // the palette.
        font.setStyleStrategy(QFont::NoAntialias);
        p.setFont(font);
        p.setPen(QColor(PaletteColour(Green)));
        p.drawText(drawn.rect(), Qt::AlignCenter, ErrorText("Error Imagen"));
    }
    // Every pixel is drawn in a palette colour, so the conversion maps each exactly.
    return drawn.convertToFormat(QImage::Format_Indexed8, PaletteTable(), Qt::ThresholdDither);
}

TPreview PreviewOf(const QString& fileName, TMediaKind dialog) {
    TPreviewBitmap bitmap{};
    std::string description;
    try {
        // A folder or a missing path goes straight to the error picture without calling
        // PreviewFile.
        if (!QFileInfo(fileName).isFile()) return {ErrorPicture(), {}};
        PreviewFile(fileName.toStdString(), bitmap, description, dialog);
    } catch (const std::exception&) {
        return {ErrorPicture(), {}};
    }
    // For example, "(game.tap, description)": the name drops its folder, and there is no label at
    // all without a description.
    const QString label = description.empty()
                              ? QString()
                              : QStringLiteral("(%1, %2)")
                                    .arg(QFileInfo(fileName).fileName(), QString::fromStdString(description));
    return {PictureOf(bitmap), label};
}

TPreviewPanel::TPreviewPanel(QFileDialog* dialog, TMediaKind media)
    : QWidget(dialog), image_(new QLabel(this)), label_(new QLabel(this)), media_(media) {
    image_->setFixedSize(PreviewWidth, PreviewHeight);
    label_->setFixedWidth(PreviewWidth);
    label_->setAlignment(Qt::AlignCenter);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(image_);
    column->addWidget(label_);
    column->addStretch();
    // The minimum height is the picture plus one line of label.
    setMinimumHeight(PreviewHeight + label_->sizeHint().height());
    // The dialog grows by the panel's width, so its own controls keep their room.
    const QSize before = dialog->size();
    // Without a grid layout the panel is not inserted, but the dialog is still widened.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog->layout()))
        grid->addWidget(this, 0, grid->columnCount(), grid->rowCount(), 1);
    dialog->resize(before.width() + PanelWidening, std::max(before.height(), minimumHeight()));
    QObject::connect(dialog, &QFileDialog::currentChanged, this, &TPreviewPanel::Show);
    // It starts from an all-zero bitmap, with every pixel on palette entry 0 and no label, until
    // the dialog reports a current file.
    ShowPreview({PictureOf(TPreviewBitmap{}), {}});
}

void TPreviewPanel::Show(const QString& fileName) { ShowPreview(PreviewOf(fileName, media_)); }

void TPreviewPanel::ShowPreview(TPreview preview) {
    // picture_ keeps the image so that Picture() returns what the label shows.
    picture_ = std::move(preview.picture);
    image_->setPixmap(QPixmap::fromImage(picture_));
    label_->setText(preview.label);
}
