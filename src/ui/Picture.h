// The picture area of the main window: paints the latest published picture into the picture
// rectangle, and passes keys (Tab included) and the mouse to the window.
#pragma once

#include <QWidget>

class TFondo;

class TPicture : public QWidget {
public:
    explicit TPicture(TFondo* window);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    // Tab is a Spectrum key here, never a focus move.
    bool focusNextPrevChild(bool) override { return false; }

private:
    TFondo* window_;
};
