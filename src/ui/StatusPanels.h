// The three panels of the status bar: the model's caption, the activity pictures (drawn by the
// program) and the hint of the control under the mouse.
#pragma once

#include <QLabel>
#include <QStatusBar>

// Activities the second panel shows, as bits.
enum TActivity : unsigned {
    TapePlaying = 1,
    HardDiskTransfer = 2,
    DiskMotorOn = 4,
    RZXPlayback = 8,
    RZXRecording = 16,
};

// What runs now, from the subsystems' state; read when the panel paints.
unsigned CurrentActivity();

class TActivityPanel : public QWidget {
public:
    explicit TActivityPanel(QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;
};

class TStatusPanels {
public:
    explicit TStatusPanels(QStatusBar* bar);
    void SetModelCaption(const QString& caption) { model_->setText(caption); }
    void SetHint(const QString& hint) { hint_->setText(hint); }
    // Repaints the activity panel; safe from any thread.
    void RepaintActivity();

private:
    QLabel* model_;
    TActivityPanel* activity_;
    QLabel* hint_;
};
