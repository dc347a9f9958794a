// "Créditos": a modal window with the program's emblem, drawn by the program, and who made it.
#pragma once

#include <QDialog>
#include <QImage>

// The emblem: the name over the four stripes, 320 x 120.
QImage CreditsPicture();

class TCreditos : public QDialog {
public:
    explicit TCreditos(QWidget* parent);
};
