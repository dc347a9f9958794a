// Options page 7, "Emulacion": how the program starts, staying on top, and the speed, which
// acts as soon as it changes.
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ULA/Pacing.h"
#include "ui/Controles.h"
#include "ui/Opciones.h"

QWidget* PaginaEmulacion(TEnlaces& enlaces, TControlesOpciones& c) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(
        Casilla({"Emulacion encendido", "Arrancar encendido"}, enlaces, &TAjustes::ArrancarEncendido));
    layout->addWidget(Casilla({"Emulacion pantalla", "Arrancar a pantalla completa"}, enlaces,
                              &TAjustes::ArrancarPantalla));
    layout->addWidget(Casilla({"Emulacion encima", "Siempre encima"}, enlaces, &TAjustes::EstarEncima));
    c.Velocidad = new QSpinBox;
    c.Velocidad->setObjectName(QStringLiteral("Velocidad"));
    // The speed ranges from 10 % to 1000 % of normal.
    c.Velocidad->setRange(10, 1000);
    c.Velocidad->setSuffix(QStringLiteral(" %"));
    enlaces.Number(c.Velocidad, &TAjustes::Velocidad);
    // The lambda is connected after the binding, so a value set while binding does not reach
    // SetSpeed. Each later change writes the global Ajustes and applies the speed together.
    QObject::connect(c.Velocidad, &QSpinBox::valueChanged, c.Velocidad, [](int speed) {
        Ajustes.Velocidad = speed;
        SetSpeed(speed);
    });
    auto* row = new QHBoxLayout;
    row->addWidget(Etiqueta({"Emulacion velocidad", "Velocidad:"}));
    row->addWidget(c.Velocidad);
    row->addStretch();
    layout->addLayout(row);
    layout->addStretch();
    return page;
}
