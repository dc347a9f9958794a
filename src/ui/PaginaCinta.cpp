// Options page 3, "Cinta": the tape deck's options.
#include <QVBoxLayout>

#include "ui/Controles.h"
#include "ui/Opciones.h"

// Every control here is bound through `enlaces` alone, so the controls struct is left untouched.
QWidget* PaginaCinta(TEnlaces& enlaces, TControlesOpciones&) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(
        Casilla({"Cinta velocidad", "Carga de cintas rápida"}, enlaces, &TAjustes::CargaRapida));
    // In a Qt caption, "&&" shows a single ampersand instead of marking a mnemonic.
    layout->addWidget(Casilla({"Cinta autoplay", "Auto play && stop"}, enlaces, &TAjustes::AutoPlay));
    layout->addWidget(Casilla({"Cinta rebobinado", "Auto-rebobinado"}, enlaces, &TAjustes::AutoRebobinado));
    layout->addWidget(
        Casilla({"Cinta autocarga", "Carga automática", "MOXTEL"}, enlaces, &TAjustes::CargaAutomatica));
    layout->addWidget(
        Casilla({"Cinta toda velocidad", "Toda velocidad", "MOXTEL"}, enlaces, &TAjustes::TodaVelocidad));
    layout->addStretch();
    return page;
}
