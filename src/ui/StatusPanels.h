// The panels of the status bar: the model's caption, the activity pictures (drawn by the
// program), the machine's state (stopped, or the playing tape's block and progress) and the
// hint of the control under the mouse.
#pragma once

#include <QElapsedTimer>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>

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
    // A hard-disk transfer began: its picture stays lit for HardDiskLitMs even if the transfer
    // is over by the time the panel paints (main thread).
    void HardDiskTransferSeen();

    static constexpr int HardDiskLitMs = 250;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QElapsedTimer hardDiskLit_;
};

// A label that never asks for more width than it is given: a text too long for it ends in "…",
// and the whole text is its tooltip.
class TElidedLabel : public QLabel {
public:
    explicit TElidedLabel(QWidget* parent);
    void SetFullText(const QString& text);
    const QString& FullText() const { return full_; }
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void Elide();
    QString full_;
};

class TStatusPanels {
public:
    explicit TStatusPanels(QStatusBar* bar);
    void SetModelCaption(const QString& caption) { model_->SetFullText(caption); }
    void SetHint(const QString& hint) { hint_->SetFullText(hint); }
    const TElidedLabel& Hint() const { return *hint_; }
    // Repaints the activity panel; safe from any thread.
    void RepaintActivity();
    // The hard disk's activity flag changed; safe from any thread.
    void HardDiskActivity();
    // The emulation started or stopped (main thread): stopped, the state panel says so.
    void ShowRunning(bool running);
    // The state panel's text now, also for tests.
    QString StateText() const { return state_->text(); }

    static constexpr int TapeLineMs = 250; // how often the tape line follows the player

private:
    void UpdateState();

    TElidedLabel* model_;
    TActivityPanel* activity_;
    QLabel* state_;
    TElidedLabel* hint_;
    QTimer tapeLine_;
    bool running_ = false;
};
