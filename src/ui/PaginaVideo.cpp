// Options page 1, "Video": the full-screen display mode and "Estirar la imagen". Neither is
// stored in the settings file.
#include <QVBoxLayout>

#include "MiDX/Display.h"
#include "ui/Controles.h"
#include "ui/Opciones.h"

QWidget* PaginaVideo(TEnlaces& enlaces, TControlesOpciones& c) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    c.ElegirModo = Casilla({"Video elegir", "Elegir modo de video"}, enlaces, nullptr);
    c.Estirar = Casilla({"Video estirar", "Estirar la imagen"}, enlaces, nullptr);
    c.Estirar->setChecked(true);
    c.Modos = new QComboBox;
    c.Modos->setObjectName(QStringLiteral("Modos_V"));
    c.Modos->addItems(ListDisplayModes());
    c.Modos->setCurrentIndex(std::max(0, c.Modos->findText(QStringLiteral("640 x 480"))));
    c.Modos->setEnabled(false);
    QObject::connect(c.ElegirModo, &QCheckBox::toggled, c.Modos, &QWidget::setEnabled);
    layout->addWidget(c.ElegirModo);
    layout->addWidget(c.Estirar);
    layout->addWidget(Etiqueta({"Video modo", "Modo de video:"}));
    layout->addWidget(c.Modos);
    layout->addStretch();
    return page;
}
