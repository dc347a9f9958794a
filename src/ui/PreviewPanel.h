// The preview panel of the open dialogs: beside the file list of Qt's own file dialog, the
// selected file's 256 x 192 picture and, under it, a centred label with the file's name and
// description. A file that cannot be previewed shows the error picture with an empty label.
//
// A preview builds its own file object and destroys it at once; it never reaches the inserted
// tape, its block list or the tape commands.
#pragma once

#include <QImage>
#include <QLabel>
#include <QString>
#include <QWidget>
#include <string>

#include "Medios/Formatos.h"

class QFileDialog;

struct TPreview {
    QImage picture; // 256 x 192, Indexed8 over PreviewPalette
    QString label;  // "(name, description)", or empty without a description
};

// The preview of a file by its extension: snapshots, screens, ROMs, tapes and recordings; of a
// ZIP archive, the member the command of `dialog` would open, over the archive's screen.
TPreview PreviewOf(const QString& fileName, TMediaKind dialog = TMediaKind::Tape);
// Black, a white circle ringed in red, and the text of "Error Imagen" in green.
QImage ErrorPicture();

class TPreviewPanel : public QWidget {
public:
    // Places the panel at the right of dialog's controls and follows its current file; archives
    // show the member the command of `media` opens.
    TPreviewPanel(QFileDialog* dialog, TMediaKind media);
    void Show(const QString& fileName);
    const QImage& Picture() const { return picture_; }
    QString Label() const { return label_->text(); }

private:
    void ShowPreview(TPreview preview);

    QLabel* image_;
    QLabel* label_;
    QImage picture_;
    TMediaKind media_;
};
