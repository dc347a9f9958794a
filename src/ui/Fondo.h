// TFondo, the main window: the picture, the menu bar, the quick-access tool bar at the bottom
// and the three-panel status bar. It starts and stops the emulation thread around every command
// that changes machine state, takes the emulation thread's posted messages, switches between
// window and full screen, and turns keys and the mouse into Spectrum input.
#pragma once

#include <QMainWindow>
#include <QRect>
#include <memory>

#include "ui/Acciones.h"
#include "ui/StatusPanels.h"

class TPicture;

class TFondo : public QMainWindow {
public:
    TFondo();
    ~TFondo() override;

    // From the picture area.
    void PictureResized();
    void KeyDown(QKeyEvent* e);
    void KeyUp(QKeyEvent* e);
    void MouseMoved(QMouseEvent* e);
    void MousePressed(QMouseEvent* e);

    // The commands that work now, also for tests.
    void Arrancar();
    void PantallaVentana();
    void SelectModelCommand(int m);
    void SetVolume(int index);
    void Reset();
    void NMI();
    // The file commands (ComandosArchivo.cpp).
    void InsertTapeCommand();
    void EjectTapeCommand();
    void PlayTapeCommand();
    void StopTapeCommand();
    void BrowseTapeCommand();
    void LoadSnapshotCommand();
    void SaveSnapshotCommand();
    void SaveScreenCommand();
    const TAcciones& Acciones() const { return *acciones_; }
    TStatusPanels& Status() { return *status_; }

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void ConnectCommands();
    void ConnectFileCommands();
    void DisconnectFileCommands();
    // Matches the tape commands and the status bar's tape picture to the deck (main thread).
    void TapeChanged();
    void FirstShowing();
    void EmulatorMessageArrived(int code);
    void SetFullScreen();
    void SetWindowMode();
    void ShowBars(bool shown);
    void RedrawPicture();
    // Shows the model now selected (by a command or a snapshot) and follows it: the model's
    // caption and check mark, the disk commands, sound timing and the picture.
    void ModelChanged();
    // Stops the emulation for a command, to resume at the next idle moment if it ran.
    void Pause();
    void Idle();
    void RecomputePictureRect();

    TPicture* picture_;
    QToolBar* toolBar_;
    std::unique_ptr<TAcciones> acciones_;
    std::unique_ptr<TStatusPanels> status_;
    bool shownOnce_ = false;
    bool closing_ = false;
    bool resized_ = false;
    uint8_t menuResume_ = 0;
    QRect windowGeometry_;
    // The folders the dialogs start in: the last file of each kind.
    QString tapeFolder_, snapshotFolder_, snapshotSaveFolder_, screenFolder_;
    int desktopBits_ = 32;
};

// The EmulatorMessage window message, posted by the emulation thread with its code.
constexpr int EmulatorMessageEvent = 1129 - 1024; // WM_USER + 105, as an offset from QEvent::User
