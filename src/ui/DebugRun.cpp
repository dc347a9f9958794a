// Stepping and running the processor, the breakpoint list and moving the listing.
#include <QComboBox>
#include <QCoreApplication>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

#include "Comun_S_C/Host.h"
#include "ULA/Pacing.h"
#include "ULA/Screen.h"
#include "Z80/Z80State.h"
#include "ui/Debug.h"
#include "ui/Idioma.h"
#include "ui/InputBox.h"
#include "ui/Textos.h"

namespace {

// Host.ShowPicture is called only when it is set.
void ShowPictureNowIfAny() {
    if (Host.ShowPicture) Host.ShowPicture();
}

// An address as the list shows it; one that can never match shows as typed, not folded into
// the address space.
QString BreakpointText(int32_t address, TNumberBase base) {
    // Addresses in 0–0xFFFF are formatted in the current base. Outside that range, decimal shows
    // the signed number and any other base shows its 32-bit pattern in uppercase hex, e.g. −1
    // gives "FFFFFFFF" and 0x10000 gives "10000".
    if (address >= 0 && address <= 0xFFFF)
        return QString::fromStdString(FormatWord(static_cast<uint32_t>(address), base));
    if (base == TNumberBase::Decimal) return QString::number(address);
    return QString::number(static_cast<uint32_t>(address), 16).toUpper();
}

} // namespace

// Registers, listing and hardware are redrawn together, so every panel matches the same machine
// state.
void TDebug::RefreshView() {
    RefreshRegisters();
    RefreshListing();
    RefreshHardware();
}

void TDebug::UnPaso() {
    if (running_) return;
    SingleStep();
    // After a step, the listing starts again at the new PC.
    listStart_ = static_cast<uint16_t>(Z80.PC);
    RefreshView();
    ShowPictureNowIfAny();
}

void TDebug::InstruccionSiguiente() {
    if (running_) return;
    // The target is the address just past the first listed instruction, using the length saved by
    // the last RefreshListing. It wraps at 16 bits, e.g. 0xFFFE + 3 gives 0x0001.
    runTarget_ = static_cast<uint16_t>(Z80.PC + firstRowLength_);
    EjecutaPara();
}

void TDebug::IrHastaSeleccionada() {
    if (running_) return;
    const QTreeWidgetItem* row = lista_->currentItem();
    if (!row || !row->isSelected()) return;
    // The address column is read back in the same base_ it was written in.
    const std::optional<int32_t> address = ParseNumber(row->text(0).toStdString(), base_);
    if (!address) return;
    runTarget_ = *address;
    EjecutaPara();
}

void TDebug::EjecutaPara() {
    // During a run, a second call only asks for a stop. RunLoop sees the request between frames,
    // because processEvents delivers the click inside the run.
    if (running_) {
        stopRequest_ = true;
        return;
    }
    running_ = true;
    runButton_->setChecked(true);
    stopRequest_ = false;
    InDisplay = 1;
    vampir0_->setFocus();
    RestartRealTime();
    RunLoop();
    StopSoundBuffer(true);
    // −1 clears the run target, so a later plain run stops only at breakpoints.
    runTarget_ = -1;
    listStart_ = static_cast<uint16_t>(Z80.PC);
    RefreshView();
    ShowPictureNowIfAny();
    runButton_->setChecked(false);
    InDisplay = 0;
    lista_->setFocus();
    running_ = false;
    // When closeAfterRun_ was set during the run, the dialog closes only now, after the machine
    // state and buttons are put back.
    if (closeAfterRun_) {
        closeAfterRun_ = false;
        reject();
    }
}

// A frame ends with the window's events (a second click on the button, keys for the machine),
// the picture and the end-of-frame work, as the emulation thread would do.
void TDebug::RunLoop() {
    // The loop ends when RunToBreak reports a break or when stopRequest_ is seen at the end of a
    // frame.
    while (!stopRequest_) {
        if (RunToBreak(breakpoints_, runTarget_) == TRunStop::Break) return;
        QCoreApplication::processEvents();
        ScreenCatchUp();
        if (ShowFrame) ShowPictureNowIfAny();
        EndOfFrame();
    }
}

void TDebug::NuevoBreakpoint() {
    // Nothing is added once the list holds MaxBreakpoints. Any parsed value is kept, even one
    // outside 0–0xFFFF, which BreakpointText then shows as typed.
    if (running_ || breakpoints_.Count == MaxBreakpoints) return;
    const std::optional<QString> answer =
        InputBox(this, MoxtelText("Monitor nuevo breakpoint"), MoxtelText("Monitor direccion"), QString());
    if (!answer) return;
    const std::optional<int32_t> address = ParseNumber(answer->toStdString(), base_);
    if (!address) return;
    breakpoints_.Add(*address);
    RebuildBreakpointList();
}

void TDebug::QuitaBreakpoint() {
    const int row = breakpointList_->currentRow();
    if (running_ || row < 0) return;
    breakpoints_.Remove(row);
    RebuildBreakpointList();
}

// Rebuilding clears the selection, so "-" stays disabled until a row is clicked again.
void TDebug::RebuildBreakpointList() {
    breakpointList_->clear();
    for (int i = 0; i < breakpoints_.Count; ++i)
        breakpointList_->addItem(BreakpointText(breakpoints_.Address[i], base_));
    breakpointList_->setCurrentRow(-1);
    // "+" turns off exactly when the list is full, in line with the check in NuevoBreakpoint.
    addBreakpoint_->setEnabled(breakpoints_.Count < MaxBreakpoints);
    removeBreakpoint_->setEnabled(false);
}

void TDebug::FijarDireccion() {
    if (running_) return;
    const std::optional<uint16_t> address = AskAddress(MoxtelText("Monitor desensamblar"));
    if (!address) return;
    listStart_ = *address;
    RefreshView();
}

void TDebug::UnByteArriba() {
    if (running_) return;
    // Moving back a single byte can start the listing in the middle of an instruction, which lets
    // the user realign the disassembly by hand.
    --listStart_;
    RefreshView();
}

void TDebug::UnaInstruccionAbajo() {
    if (running_) return;
    // Moves down by the length of the first listed row, as saved by the last RefreshListing.
    listStart_ = static_cast<uint16_t>(listStart_ + firstRowLength_);
    RefreshView();
}
