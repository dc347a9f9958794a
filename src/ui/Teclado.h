// "Teclado": a window, not modal, with a chart of the Spectrum keyboard drawn by the program:
// each key with its letter or digit, its BASIC keyword, its symbol-shift symbol (red) and its
// extended-mode words above (green) and below (red) the key.
#pragma once

#include <QImage>
#include <QWidget>

// The chart as a picture, 640 x 250.
QImage KeyboardChart();

class TTeclado : public QWidget {
public:
    explicit TTeclado(QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QImage chart_;
};
