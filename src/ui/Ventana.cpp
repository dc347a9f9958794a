// The main window's size and place: the picture's scale, the first start's size, the place kept
// in Moxtel.ini, and how the picture fills the window.
#include <QScreen>

#include "MiDX/Display.h"
#include "ULA/EmulationThread.h"
#include "ULA/MachineState.h"
#include "ui/Ajustes.h"
#include "ui/Fondo.h"
#include "ui/Idioma.h"
#include "ui/Picture.h"
#include "ui/Tamano.h"

void TFondo::SetPictureScale(int scale) {
    Ajustes.Escala = std::clamp(scale, 0, WindowScales - 1);
    if (FullScreen) return;
    showNormal();
    // The bars and borders stay as they are: only the picture's part of the window changes.
    resize(size() - picture_->size() + PictureSizeAt(Ajustes.Escala));
}

void TFondo::PlaceWindow() {
    const QRect kept(Ajustes.VentanaX, Ajustes.VentanaY, Ajustes.VentanaAncho, Ajustes.VentanaAlto);
    const QScreen* shown = screen();
    const QRect available = shown ? shown->availableGeometry() : QRect();
    // A place on a screen no longer there would leave the window out of reach.
    if (kept.width() > 0 && kept.height() > 0 && (available.isEmpty() || available.intersects(kept))) {
        setGeometry(kept);
        return;
    }
    if (Ajustes.Escala < 0) Ajustes.Escala = LargestFittingScale(available.size(), size() - picture_->size());
    SetPictureScale(Ajustes.Escala);
}

void TFondo::PictureFitChanged() {
    PictureFit = PictureFitOf(Ajustes);
    RecomputePictureRect();
    picture_->update();
}

void TFondo::UpdateTitle() {
    const QString model = ModelName(ModelIndex);
    status_->SetModelCaption(model);
    status_->ShowRunning(Running != 0); // its words follow the language too
    setWindowTitle(
        WindowTitle(model, medium_, Running ? QString() : LanguageText("MOXTEL", "Titulo parado")));
}
