// TFondo, the main window: the picture, the menu bar, the quick-access tool bar at the bottom
// and the three-panel status bar. It starts and stops the emulation thread around every command
// that changes machine state, takes the emulation thread's posted messages, switches between
// window and full screen, and turns keys and the mouse into Spectrum input.
#pragma once

#include <QMainWindow>
#include <QRect>
#include <memory>

#include "ui/Acciones.h"
#include "ui/Recientes.h"
#include "ui/StatusPanels.h"
#include "ui/Teclas.h"

enum class TLoadMedium;
class TDebug;
class TPicture;
class TOpciones;
class TCreditos;
class TTeclado;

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
    // "Opciones": the options dialog, modal, then what a confirmed dialog changes here.
    void OpcionesCommand();
    TOpciones& Opciones() { return *opciones_; }
    // "Teclado" (not modal) and "Créditos" (modal, pausing).
    void TecladoCommand();
    void CreditosCommand();
    // "Ayuda": the help page of the current language in the desktop's viewer.
    void AyudaCommand();
    // "Idioma": the language chooser, modal.
    void IdiomaCommand();
    // "Debug": the monitor, modal, with the emulation paused.
    void Debug();
    TDebug& Monitor() { return *debug_; }
    // The file commands (ComandosArchivo.cpp).
    void InsertTapeCommand();
    void EjectTapeCommand();
    void PlayTapeCommand();
    void StopTapeCommand();
    void BrowseTapeCommand();
    void LoadSnapshotCommand();
    void SaveSnapshotCommand();
    void SaveScreenCommand();
    void SaveBmpCommand();
    // The disk commands on drive A (ComandosDisco.cpp).
    void InsertDiskCommand();
    void EjectDiskCommand();
    void SaveDiskCommand();
    void BlankDiskCommand();
    // "Abrir todo", the recent files, the command line and drag and drop (ComandosTodo.cpp).
    void AbreTodo();
    void OpenRecent(int i);
    // Opens a file as "Abrir todo" does with it chosen; false (nothing done) for a file that is
    // neither of a kind the media table opens nor an archive.
    bool OpenFile(const QString& name);
    // The file named on the command line, opened as "Abrir todo" opens it.
    void OpenCommandLineFile(const QString& name);
    // After a file is loaded, saved or inserted: it goes to the top of "&Recientes".
    void AddRecentFile(const QString& name);
    const TRecientes& Recientes() const { return recientes_; }
    // Replaces the whole list (most recent first), as the settings file keeps it.
    void SetRecentFiles(const QStringList& names);
    // The settings (Configuracion.cpp): read once at the first showing, with their effects;
    // written at exit when "Guardar configuración" is on, or at once with force.
    void LoadSettings();
    void SaveSettings(bool force);
    // The window's size (Ventana.cpp): the picture at scale 0 to 3 (1x to 4x); where a start
    // puts the window (as it was left, else the largest size that fits up to 3x); the picture's
    // fit in the window after the settings change.
    void SetPictureScale(int scale);
    void PlaceWindow();
    void PictureFitChanged();
    // The title: the medium last opened, the model, and whether the machine is stopped; also the
    // model's name in the status bar, both in the current language.
    void UpdateTitle();
    // The picture's cursor for MouseType: the normal one, the light-gun sight, or none.
    void MouseCursorChanged();
    // What start-up found: the sound output and the PC joystick (the options dialog shows it).
    bool SoundWorks() const { return soundWorks_; }
    bool PcJoystickFound() const { return pcJoystick_; }
    // The file named on the command line, opened once the window first shows.
    void SetCommandLineFile(const QString& name) { commandLineFile_ = name; }
    // The RZX commands (ComandosAcciones.cpp).
    void RecordActionsCommand();
    void StopActionsCommand();
    void PlayActionsCommand();
    const TAcciones& Acciones() const { return *acciones_; }
    TStatusPanels& Status() { return *status_; }

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    // A file dropped on the window opens as with "Abrir todo"; only one it opens is taken.
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    void ConnectHost();
    void ConnectCommands();
    void ConnectFileCommands();
    void ConnectOpenCommands();
    // Binds the recent actions to the list: captions, pictures, shown or hidden.
    void RecentChanged();
    void DisconnectFileCommands();
    void ConnectDiskCommands();
    // A tape or disk went in: automatic loading into a machine at its start-up, and the machine
    // starts (ComandosTodo.cpp).
    void MediumOpened(TLoadMedium medium);
    // Matches "Extraer" and "Grabar" of the disk menu to drive A.
    void DiskChanged();
    // Runs changed at once on the window's thread, or queued there from another (a subsystem's
    // state changing on the emulation thread).
    void OnWindowThread(void (TFondo::*changed)());
    void ConnectActionCommands();
    void DisconnectActionCommands();
    // Matches "Detener" and the status bar's recording picture to RZXMode (main thread).
    void ActionsChanged();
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
    TDebug* debug_;
    QToolBar* toolBar_;
    std::unique_ptr<TAcciones> acciones_;
    std::unique_ptr<TStatusPanels> status_;
    TOpciones* opciones_;
    TCreditos* creditos_;
    TTeclado* teclado_;
    THostKeyboard hostKeys_;
    bool shownOnce_ = false;
    bool soundWorks_ = false;
    bool pcJoystick_ = false;
    bool closing_ = false;
    bool resized_ = false;
    uint8_t menuResume_ = 0;
    QRect windowGeometry_;
    QString medium_; // the file name the title shows
    // The folder the picture and screen dialogs start in (the others are settings).
    QString screenFolder_;
    TRecientes recientes_;
    QString commandLineFile_;
    int desktopBits_ = 32;
};

// The EmulatorMessage window message, posted by the emulation thread with its code.
constexpr int EmulatorMessageEvent = 1129 - 1024; // WM_USER + 105, as an offset from QEvent::User
