// TDebug, the "Monitor": the debugger window, shown modally by the main window's "Debug".
//
// Four tabs: "Z80" (registers, flags, interrupt state, stack, breakpoints, the disassembly list
// Lista and the tool bar that steps and runs), "Hardware" (the paging ports, the AY registers,
// the memory map, "Reset"), "Memoria" (the dump Mem_SG with its scroll bar Mem_SB) and
// "Opciones" ("Hexadecimal"). The processor runs here, on the main thread, one instruction at a
// time through the core's debugger (Z80/Debugger.h); while a run goes on, window events are
// handled once per emulated frame and the hidden Vampir0 passes keys to the machine.
//
// Debug.cpp: the window, its lifecycle, formats and options. DebugZ80.cpp: the "Z80" tab and
// register editing. DebugRun.cpp: stepping, running, breakpoints and moving the listing.
// DebugHardware.cpp: the "Hardware" and "Memoria" tabs.
#pragma once

#include <QDialog>
#include <array>
#include <cstdint>
#include <optional>

#include "Z80/Debugger.h"
#include "Z80/Disassemble.h"
#include "Z80/MonitorRegisters.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QScrollBar;
class QTableWidget;
class QToolButton;
class QTreeWidget;
class TFondo;

// Which part of a register pair a popup command works on: "Reg", "Reg.H", "Reg.L".
enum class TRegisterPart : uint8_t { Whole, High, Low };
// The popup's commands: "+1", "-1", "Dar valor".
enum class TRegisterEdit : uint8_t { Increment, Decrement, GiveValue };

class TDebug : public QDialog {
public:
    explicit TDebug(TFondo* fondo);

    // Redraws the "Z80" and "Hardware" tabs from the machine, marking changes in red.
    void RefreshView();

    // The commands of the controls (DebugRun.cpp).
    void UnPaso();
    void InstruccionSiguiente();
    void IrHastaSeleccionada();
    void EjecutaPara();
    void NuevoBreakpoint();
    void QuitaBreakpoint();
    void FijarDireccion();
    void UnByteArriba();
    void UnaInstruccionAbajo();
    // Register, flag and interrupt editing (DebugZ80.cpp).
    void EditRegister(TRegister r, TRegisterPart part, TRegisterEdit edit);
    void FlipFlag(uint8_t bit);
    void NextInterruptMode();
    void FlipIff(int which); // 0 IFF1, 1 IFF2
    // The "Hardware" and "Memoria" tabs (DebugHardware.cpp).
    void ResetMachine();
    void VolcarDesde();
    void EditByte(int row, int column);
    void DrawDump();
    // "Hexadecimal" (Debug.cpp).
    void SetHexadecimal(bool hexadecimal);

    bool DebugRunning() const { return running_; }
    uint16_t ListStart() const { return listStart_; }
    const TBreakpoints& Breakpoints() const { return breakpoints_; }

protected:
    void showEvent(QShowEvent* e) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QWidget* BuildZ80Tab();
    QWidget* BuildHardwareTab();
    QWidget* BuildMemoryTab();
    QWidget* BuildOptionsTab();
    void RefreshRegisters();
    void RefreshListing();
    void RefreshHardware();
    void RebuildBreakpointList();
    // Runs instructions until a breakpoint, the target or a stop request, a frame at a time.
    void RunLoop();
    // An address typed in an input box with this caption, 0 to 65535; nothing if refused.
    std::optional<uint16_t> AskAddress(const QString& caption);
    std::string Word(uint32_t v) const { return FormatWord(v, base_); }
    std::string Byte(uint32_t v) const { return FormatByte(v, base_); }

    TFondo* fondo_;
    TNumberBase base_ = TNumberBase::Hexadecimal;
    uint16_t listStart_ = 0;
    int firstRowLength_ = 1;
    int32_t runTarget_ = -1;
    TBreakpoints breakpoints_;
    bool running_ = false, stopRequest_ = false, initialised_ = false, closeAfterRun_ = false;
    std::array<int64_t, RegisterCount> shownRegisters_{};
    int64_t shownMemptr_ = 0;
    std::array<int, 3> shownPorts_{};
    TRegister popupRegister_ = TRegister::AF;

    // "Z80"
    std::array<QLineEdit*, RegisterCount> registerEdits_{};
    QLineEdit* memptrEdit_ = nullptr; // read-only
    std::array<QLabel*, 8> flagLabels_{};
    std::array<QLabel*, 2> iffLabels_{};
    QLabel* imLabel_ = nullptr;
    QListWidget* stack_ = nullptr;
    QListWidget* breakpointList_ = nullptr;
    QPushButton* addBreakpoint_ = nullptr;
    QPushButton* removeBreakpoint_ = nullptr;
    QTreeWidget* lista_ = nullptr;
    QToolButton* runButton_ = nullptr;
    QMenu* popup_ = nullptr;
    QComboBox* vampir0_ = nullptr;
    // "Hardware"
    std::array<QLabel*, 3> portLabels_{};
    QTreeWidget* ayList_ = nullptr;
    std::array<QLabel*, 4> slotLabels_{};
    // "Memoria"
    QTableWidget* dump_ = nullptr;
    QScrollBar* dumpScroll_ = nullptr;
    // "Opciones"
    QCheckBox* hexadecimal_ = nullptr;
};
