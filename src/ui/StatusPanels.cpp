/*
 * TStatusPanels puts four panels in the bar and polls the tape position on a timer for the state
 * panel. It relays activity repaints to the widget's thread with queued calls. TActivityPanel
 * reads the subsystems' flags through CurrentActivity each time it paints. It also keeps the
 * hard-disk picture lit for a short while after a transfer is seen. TElidedLabel cuts its full
 * text to fit again on each resize.
 */
#include "ui/StatusPanels.h"

#include <QMetaObject>
#include <QPainter>
#include <QTimer>
#include <algorithm>

#include "Cintas/Deck.h"
#include "Cintas/TapePosition.h"
#include "ULA/FDC.h"
#include "HD/HD.h"
#include "ULA/FDC.h"
#include "ULA/RZXHooks.h"
#include "ui/Artwork.h"
#include "ui/Idioma.h"

unsigned CurrentActivity() {
    unsigned now = 0;
    // CurrentTape may be null, so it is checked before Playing.
    if (CurrentTape && CurrentTape->Playing) now |= TapePlaying;
    if (HardDiskActive) now |= HardDiskTransfer;
    if (DiskMotor) now |= DiskMotorOn;
    // Playback and recording are exclusive here, so at most one of the two bits is set.
    if (RZXMode == TRZXMode::Playback)
        now |= RZXPlayback;
    else if (RZXMode == TRZXMode::Recording)
        now |= RZXRecording;
    return now;
}

TActivityPanel::TActivityPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Actividad"));
    setFixedSize(54, 18);
}

void TActivityPanel::HardDiskTransferSeen() {
    hardDiskLit_.start();
    update();
    // The extra 10 ms make this repaint fall after the lit time ends, so paintEvent drops the
    // picture.
    QTimer::singleShot(HardDiskLitMs + 10, this, qOverload<>(&QWidget::update));
}

void TActivityPanel::paintEvent(QPaintEvent*) {
    unsigned now = CurrentActivity();
    // The bit is added even after HardDiskActive has cleared. hardDiskLit_ stays invalid until the
    // first transfer.
    if (hardDiskLit_.isValid() && hardDiskLit_.elapsed() < HardDiskLitMs) now |= HardDiskTransfer;
    QPainter p(this);
    // This centres 16-pixel pictures; the panel is 18 high, so y is 1. The slots are at x = 0, 16
    // and 32.
    const int y = (height() - 16) / 2;
    // Tape and hard disk share the first slot, and tape wins when both are active.
    if (now & TapePlaying)
        p.drawPixmap(0, y, DrawArtwork(TArtwork::Tape));
    else if (now & HardDiskTransfer)
        p.drawPixmap(0, y, DrawArtwork(TArtwork::HardDisk));
    if (now & DiskMotorOn) p.drawPixmap(16, y, DrawArtwork(TArtwork::Disk));
    if (now & RZXPlayback)
        p.drawPixmap(32, y, DrawArtwork(TArtwork::RZXPlay));
    else if (now & RZXRecording)
        p.drawPixmap(32, y, DrawArtwork(TArtwork::RZXRecord));
}

TElidedLabel::TElidedLabel(QWidget* parent) : QLabel(parent) {
    // The Ignored horizontal policy lets the bar give any width, and the text is elided to match.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void TElidedLabel::SetFullText(const QString& text) {
    full_ = text;
    setToolTip(text);
    Elide();
}

// A zero minimum width lets the bar shrink the label to nothing.
QSize TElidedLabel::minimumSizeHint() const { return {0, QLabel::minimumSizeHint().height()}; }

void TElidedLabel::resizeEvent(QResizeEvent* e) {
    QLabel::resizeEvent(e);
    Elide();
}

void TElidedLabel::Elide() {
    // max guards against a negative contents width.
    setText(fontMetrics().elidedText(full_, Qt::ElideRight, std::max(0, contentsRect().width())));
}

TStatusPanels::TStatusPanels(QStatusBar* bar)
    : model_(new TElidedLabel(bar)), activity_(new TActivityPanel(bar)), state_(new QLabel(bar)),
      hint_(new TElidedLabel(bar)) {
    model_->setFixedWidth(80);
    state_->setObjectName(QStringLiteral("Estado"));
    hint_->setMinimumWidth(54);
    bar->addWidget(model_);
    bar->addWidget(activity_);
    bar->addWidget(state_);
    // The hint panel takes the remaining width with stretch 1. The model panel stays fixed at 80
    // pixels and elides what does not fit.
    bar->addWidget(hint_, 1);
    bar->setSizeGripEnabled(false);
    // The timer is a member, so it stops when the panels object is destroyed.
    QObject::connect(&tapeLine_, &QTimer::timeout, state_, [this] { UpdateState(); });
    tapeLine_.start(TapeLineMs);
    // This gives the panel text before the first tick; running_ starts false, so it reads
    // "Parado".
    UpdateState();
}

void TStatusPanels::ShowRunning(bool running) {
    running_ = running;
    UpdateState();
}

void TStatusPanels::UpdateState() {
    const TTapePosition tape = TapePosition();
    QString text;
    // While running with no tape playing, the text is empty.
    if (!running_)
        text = LanguageText("MOXTEL", "Parado");
    else if (tape.Playing)
        text = LanguageText("MOXTEL", "Bloque").arg(tape.Block).arg(tape.Blocks).arg(tape.Percent);
    state_->setText(text);
    // The panel grows to its longest line rather than cutting one off.
    state_->setMinimumWidth(std::max(state_->minimumWidth(), state_->sizeHint().width()));
}

void TStatusPanels::HardDiskActivity() {
    // When the flag clears, a repaint is enough, since the lit timer still covers the last start.
    if (!HardDiskActive) return RepaintActivity(); // the lit time ends the picture
    // The call is queued onto the panel's thread, because callers may run on any thread while the
    // panel's timer and update are main-thread work.
    QMetaObject::invokeMethod(
        activity_, [panel = activity_] { panel->HardDiskTransferSeen(); }, Qt::QueuedConnection);
}

void TStatusPanels::RepaintActivity() {
    QMetaObject::invokeMethod(activity_, qOverload<>(&QWidget::update), Qt::QueuedConnection);
}
