// Options page 1, "Video": the window's size, how the picture fills it, and the full-screen
// display mode (the mode is not stored in the settings file).
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "MiDX/Display.h"
#include "ui/Controles.h"
#include "ui/Opciones.h"
#include "ui/Tamano.h"

QWidget* PaginaVideo(TEnlaces& enlaces, TControlesOpciones& c) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* size = new QComboBox;
    size->setObjectName(QStringLiteral("Tamano"));
    // Each scale gets one item, "1x" to "4x", so item i is the 0-based scale i.
    for (int scale = 1; scale <= WindowScales; ++scale) size->addItem(QStringLiteral("%1x").arg(scale));
    enlaces.List(size, &TAjustes::Escala);
    auto* row = new QHBoxLayout;
    row->addWidget(Etiqueta({"Tamano", "Tamaño:", "MOXTEL"}));
    row->addWidget(size, 1);
    layout->addLayout(row);
    c.Estirar = Casilla({"Video estirar", "Estirar la imagen"}, enlaces, &TAjustes::Estirar);
    auto* exact =
        Casilla({"Pixeles exactos", "Píxeles exactos", "MOXTEL"}, enlaces, &TAjustes::PixelesExactos);
    // With a null member pointer this box is tied to no setting. It only enables the mode list.
    c.ElegirModo = Casilla({"Video elegir", "Elegir modo de video"}, enlaces, nullptr);
    c.Modos = new QComboBox;
    c.Modos->setObjectName(QStringLiteral("Modos_V"));
    c.Modos->addItems(ListDisplayModes());
    // findText returns -1 when "640 x 480" is missing, and max turns that into the first mode.
    c.Modos->setCurrentIndex(std::max(0, c.Modos->findText(QStringLiteral("640 x 480"))));
    // The list starts disabled, and the toggled connection keeps its enabled state equal to the
    // box from then on.
    c.Modos->setEnabled(false);
    QObject::connect(c.ElegirModo, &QCheckBox::toggled, c.Modos, &QWidget::setEnabled);
    layout->addWidget(c.Estirar);
    layout->addWidget(exact);
    layout->addWidget(c.ElegirModo);
    layout->addWidget(Etiqueta({"Video modo", "Modo de video:"}));
    layout->addWidget(c.Modos);
    layout->addStretch();
    return page;
}
