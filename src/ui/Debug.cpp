/*
 * Builds the Monitor window and handles its lifecycle. The constructor makes four tabs with
 * language-bound captions and a hidden key catcher. showEvent resets the shown state on the first
 * show after a close. done defers closing while a run goes on. eventFilter routes the catcher's
 * keys to the main window, double-clicks on flag, IM and IFF labels to their editors, the dump's
 * wheel to its scroll bar, and right-clicks on a dump cell to EditByte.
 */
#include "ui/Debug.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "Z80/Z80State.h"
#include "ui/Fondo.h"
#include "ui/Idioma.h"
#include "ui/InputBox.h"
#include "ui/Textos.h"

TDebug::TDebug(TFondo* fondo) : QDialog(fondo), fondo_(fondo) {
    setWindowTitle(QStringLiteral("Monitor"));
    setObjectName(QStringLiteral("Monitor"));
    auto* tabs = new QTabWidget(this);
    tabs->addTab(BuildZ80Tab(), QStringLiteral("Z80"));
    tabs->addTab(BuildHardwareTab(), QStringLiteral("Hardware"));
    tabs->addTab(BuildMemoryTab(), QStringLiteral("Memoria"));
    tabs->addTab(BuildOptionsTab(), QStringLiteral("Opciones"));
    // Must follow the addTab order above, since key i names tab i.
    const char* tabKeys[] = {"Monitor Z80", "Monitor hardware", "Monitor memoria", "Monitor opciones"};
    for (int i = 0; i < tabs->count(); ++i)
        Idioma().Bind(tabs, "MOXTEL", tabKeys[i],
                      [tabs, i](const QString& caption, const QString&) { tabs->setTabText(i, caption); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);

    // The key catcher lies outside the window: with the focus, it hands keys to the machine.
    vampir0_ = new QComboBox(this);
    vampir0_->setObjectName(QStringLiteral("Vampir0"));
    // Placed off the window, so it is invisible yet can hold the focus.
    vampir0_->setGeometry(-200, -200, 50, 20);
    vampir0_->installEventFilter(this);
}

QWidget* TDebug::BuildOptionsTab() {
    auto* tab = new QWidget;
    hexadecimal_ = new QCheckBox(QStringLiteral("Hexadecimal"), tab);
    hexadecimal_->setObjectName(QStringLiteral("Hexadecimal"));
    hexadecimal_->setChecked(true);
    connect(hexadecimal_, &QCheckBox::toggled, this, &TDebug::SetHexadecimal);
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(hexadecimal_);
    layout->addStretch();
    return tab;
}

void TDebug::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Every show starts the listing at PC, even when the rest of the state is kept.
    listStart_ = static_cast<uint16_t>(Z80.PC);
    if (initialised_) {
        RefreshView();
        return;
    }
    // A fresh start after closing: every value shows as changed, no target; the breakpoints set
    // before stay, since the program ran on in between.
    initialised_ = true;
    IntEnd = InterruptWindow;
    // -1 matches no register value, so every register is drawn as changed.
    shownRegisters_.fill(-1);
    shownMemptr_ = -1;
    shownPorts_.fill(255);
    // -1 means no run target.
    runTarget_ = -1;
    SetHexadecimal(hexadecimal_->isChecked());
    DrawDump();
}

// A window closed during a run closes once the run has stopped.
void TDebug::done(int result) {
    if (running_) {
        stopRequest_ = closeAfterRun_ = true;
        return;
    }
    // Cleared so the next show resets the view.
    initialised_ = false;
    QDialog::done(result);
}

void TDebug::SetHexadecimal(bool hexadecimal) {
    // Every number on screen is redrawn in the new base: registers, breakpoints and the dump.
    base_ = hexadecimal ? TNumberBase::Hexadecimal : TNumberBase::Decimal;
    RefreshView();
    RebuildBreakpointList();
    DrawDump();
}

std::optional<uint16_t> TDebug::AskAddress(const QString& caption) {
    const std::optional<QString> answer = InputBox(this, caption, MoxtelText("Monitor direccion"), QString());
    if (!answer) return std::nullopt;
    // In hexadecimal, "C000" gives 49152. A value above 0xFFFF, such as 65536, or a text that does
    // not parse, gives nothing, the same as a cancel.
    const std::optional<int32_t> value = ParseNumber(answer->toStdString(), base_);
    if (!value || *value < 0 || *value > 0xFFFF) return std::nullopt;
    return static_cast<uint16_t>(*value);
}

bool TDebug::eventFilter(QObject* watched, QEvent* e) {
    if (watched == vampir0_ && (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease)) {
        auto* key = static_cast<QKeyEvent*>(e);
        if (e->type() == QEvent::KeyPress)
            fondo_->KeyDown(key);
        else
            fondo_->KeyUp(key);
        // Consumed, so the combo box itself never reacts to the keys.
        return true;
    }
    // Double-click edits are ignored while a run goes on.
    if (e->type() == QEvent::MouseButtonDblClick && !running_) {
        for (QLabel* flag : flagLabels_)
            if (watched == flag) FlipFlag(static_cast<uint8_t>(flag->property("tag").toInt()));
        if (watched == imLabel_) NextInterruptMode();
        for (int i = 0; i < 2; ++i)
            if (watched == iffLabels_[i]) FlipIff(i);
    }
    // The grid shows 16 rows and no more: its scroll bar is Mem_SB, which takes the wheel too.
    if (dump_ && watched == dump_->viewport() && e->type() == QEvent::Wheel) {
        // Consumed, so the table itself never scrolls past its 16 rows.
        QCoreApplication::sendEvent(dumpScroll_, e);
        return true;
    }
    if (dump_ && watched == dump_->viewport() && e->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(e);
        const QModelIndex cell = dump_->indexAt(mouse->position().toPoint());
        // Only a right-button release on a valid cell edits. The event still goes on to QDialog.
        if (mouse->button() == Qt::RightButton && cell.isValid()) EditByte(cell.row(), cell.column());
    }
    return QDialog::eventFilter(watched, e);
}
