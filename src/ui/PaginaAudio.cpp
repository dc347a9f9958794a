// Options page 0, "Audio": the AY on the 48K models, the filter, the quality and the chip.
#include <QVBoxLayout>

#include "ui/Controles.h"
#include "ui/Opciones.h"

// Only AYen48 and Calidad are kept in `c` for the dialog. The filter and chip controls exist only
// in the layout and in their bindings.
QWidget* PaginaAudio(TEnlaces& enlaces, TControlesOpciones& c) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    c.AYen48 = Casilla({"Audio AY", "AY en 48Kb (128+fuller)"}, enlaces, &TAjustes::AYen48);
    layout->addWidget(c.AYen48);
    layout->addWidget(Casilla({"Audio filtro", "Filtrado"}, enlaces, &TAjustes::Filtro));
    c.Calidad = Radios(
        {"Audio calidad", "Calidad:"},
        {{"Audio sinson", "Sin sonido"}, {nullptr, "11025 Hz"}, {nullptr, "22050 Hz"}, {nullptr, "44100 Hz"}},
        enlaces, &TAjustes::Hz);
    layout->addWidget(c.Calidad);
    // The chip names, like the sample rates, are given with a null key, so they stay as written.
    layout->addWidget(Radios({"Audio chip", "Chip sonido"}, {{nullptr, "AY-3-8912"}, {nullptr, "YM2149"}},
                             enlaces, &TAjustes::ChipYM));
    layout->addStretch();
    return page;
}
