// Options page 4, "Disco": the Beta disk interface on the models that can take it.
#include <QVBoxLayout>

#include "ui/Controles.h"
#include "ui/Opciones.h"

QWidget* PaginaDisco(TEnlaces& enlaces, TControlesOpciones& c) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    c.Betadisk = Casilla({nullptr, "Betadisk"}, enlaces, &TAjustes::Betadisk);
    layout->addWidget(c.Betadisk);
    layout->addStretch();
    return page;
}
