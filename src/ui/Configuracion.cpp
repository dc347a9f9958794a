// The settings file at start-up and at exit: Moxtel.ini read key by key with the window acting
// between keys as the table says, and written back whole; and "Opciones", which edits them.
#include <QDebug>

#include "AY/Sound.h"
#include "Comun_S_C/Host.h"
#include "MiDX/Display.h"
#include "MiDX/Perfil/Perfil.h"
#include "MiDX/SdlJoystick.h"
#include "ULA/Input.h"
#include "ULA/MachineState.h"
#include "ULA/Models.h"
#include "ULA/Pacing.h"
#include "ULA/SoundTiming.h"
#include "ui/Ajustes.h"
#include "ui/Artwork.h"
#include "ui/Fondo.h"
#include "ui/Opciones.h"
#include "ui/Picture.h"

// A failed load only warns, and ReadAjustes still runs. The callback acts on the window at the
// points ReadAjustes chooses, so later keys and the steps after the read see the values it
// adjusted. For example, an Hz forced to 0 is what reaches SetSoundQuality.
void TFondo::LoadSettings() {
    TPerfil ini;
    if (!ini.Load(AjustesFile())) qWarning("Moxtel.ini: %s", ini.Error().c_str());
    ReadAjustes(ini, Ajustes, [this](TEfectoCarga efecto) {
        switch (efecto) {
        case TEfectoCarga::Recientes: {
            QStringList names;
            for (const std::string& name : Ajustes.Recientes) names << QString::fromStdString(name);
            SetRecentFiles(names);
            break;
        }
        case TEfectoCarga::Calidad:
            // Without working sound the quality is stored as 0, so SetSoundQuality and the options
            // dialog get 0 rather than the file's value.
            if (!soundWorks_) Ajustes.Hz = 0;
            break;
        case TEfectoCarga::Velocidad:
            SetSpeed(Ajustes.Velocidad);
            // Then the PC joystick: without joystick 0 the setting is off.
            pcJoystick_ = OpenPcJoystick();
            if (!pcJoystick_) Ajustes.JoyStickPC = false;
            break;
        case TEfectoCarga::DiscoDuro: // the options dialog shows Ajustes.IDE8
        case TEfectoCarga::Ninguno: break;
        }
    });
    // Runs once every key is read, in this order. The model is selected only after sound quality
    // and frame output are set.
    ApplyAjustes(Ajustes);
    PlaceWindow();
    PictureFitChanged();
    SetSoundQuality(Ajustes.Hz);
    ChooseFrameOutput();
    SelectModelCommand(Ajustes.ModeloSpectrum);
    SetVolume(Ajustes.Volumen);
    MouseCursorChanged();
    if (Ajustes.ArrancarEncendido) EmulatorMessage(MsgStartRunning);
    if (Ajustes.ArrancarPantalla) EmulatorMessage(MsgFullScreen);
    EmulatorMessage(MsgStayOnTopAndLanguage);
}

// force writes the file even when GuardarConfiguracion is off, which OpcionesCommand relies on.
// The model, window rectangle and recent list are copied into Ajustes first. A failed write only
// warns.
void TFondo::SaveSettings(bool force) {
    if (!Ajustes.GuardarConfiguracion && !force) return;
    Ajustes.ModeloSpectrum = ModelIndex;
    // The window's own place, not the full screen's.
    const QRect window = FullScreen ? windowGeometry_ : geometry();
    Ajustes.VentanaX = window.x(), Ajustes.VentanaY = window.y();
    Ajustes.VentanaAncho = window.width(), Ajustes.VentanaAlto = window.height();
    Ajustes.Recientes.clear();
    // Stored in list order. SetRecentFiles adds them back from last to first.
    for (const QString& name : recientes_.Names()) Ajustes.Recientes.push_back(name.toStdString());
    std::string error;
    if (!SaveAjustesFile(Ajustes, error)) qWarning("Moxtel.ini: %s", error.c_str());
}

void TFondo::MouseCursorChanged() {
    // None restores the normal cursor and the Kempston mouse hides it. Every other type shows the
    // light gun cursor.
    switch (MouseType) {
    case TMouse::None: picture_->unsetCursor(); break;
    case TMouse::KempstonMouse: picture_->setCursor(Qt::BlankCursor); break;
    default: picture_->setCursor(LightGunCursor()); break;
    }
}

void TFondo::OpcionesCommand() {
    Pause();
    // Taken from the real window flags, so the dialog starts from the actual state and the
    // comparison below sees a change.
    Ajustes.EstarEncima = windowFlags() & Qt::WindowStaysOnTopHint;
    // Each change after acceptance is applied only when its value differs from this copy.
    // PictureFitChanged and MouseCursorChanged always run.
    const TAjustes before = Ajustes;
    opciones_->Prepare(soundWorks_, pcJoystick_);
    if (opciones_->exec() != QDialog::Accepted) return;
    if (Ajustes.Escala != before.Escala) SetPictureScale(Ajustes.Escala);
    PictureFitChanged();
    // With saving at exit turned off, the accepted options are written at once through force.
    if (!Ajustes.GuardarConfiguracion) SaveSettings(true);
    MouseCursorChanged();
    if (Ajustes.Hz != before.Hz) {
        SetSoundQuality(Ajustes.Hz);
        ChooseFrameOutput();
    }
    // The machine is built again, with or without the interface.
    if (Ajustes.Betadisk != before.Betadisk) {
        // The other model is selected first, so the saved model is then selected anew.
        const int model = ModelIndex;
        SelectModelCommand(Model16K);
        SelectModelCommand(model);
    }
    if (Ajustes.EstarEncima != before.EstarEncima) {
        // Changing a window flag on a visible window hides it, hence show(). The blitter and
        // picture are then redone for the reshown window.
        setWindowFlag(Qt::WindowStaysOnTopHint, Ajustes.EstarEncima);
        show();
        ChooseBlitter(desktopBits_);
        RedrawPicture();
    }
}
