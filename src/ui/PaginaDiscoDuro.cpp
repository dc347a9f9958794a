// Options page 5, "Disco duro": the IDE image's name, the geometry of a new image and its
// capacity. "..." and "Crear" are the hard-disk commands'.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/Controles.h"
#include "ui/Idioma.h"
#include "ui/Opciones.h"

namespace {

// The minimum is 1, so no geometry factor can be zero.
QSpinBox* Spin(int maximum, int value) {
    auto* spin = new QSpinBox;
    spin->setRange(1, maximum);
    spin->setValue(value);
    return spin;
}

} // namespace

QString CapacityText(int cylinders, int heads, int sectors) {
    // For example, 1024 x 16 x 63 / 4096 = 252, which gives "252 MB".
    const double megabytes = double(cylinders) * heads * sectors / 4096;
    // Whole megabytes from 100 up, a tenth below, three figures under one.
    QString text = megabytes < 1 ? QString::number(megabytes, 'g', 3)
                                 : QString::number(megabytes, 'f', megabytes < 100 ? 1 : 0);
    // Zeros are trimmed only after a decimal point, so "250" keeps its zero. For example, 64 x 16
    // x 4 gives "1.0", then "1.", then "1". The smallest geometry, 1 x 1 x 1, gives "0.000244".
    if (text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e'))) {
        while (text.endsWith(QLatin1Char('0'))) text.chop(1);
        if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    }
    return text + QStringLiteral(" MB");
}

QWidget* PaginaDiscoDuro(TEnlaces& enlaces, TControlesOpciones& c) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Etiqueta({"HD nombre", "Imagen de disco duro:"}));
    c.DiscoDuro = new QLineEdit;
    // The name cannot be typed; the line only shows IDE8 through its binding.
    c.DiscoDuro->setReadOnly(true);
    enlaces.Text(c.DiscoDuro, &TAjustes::IDE8);
    c.ElegirDiscoDuro = new QPushButton(QStringLiteral("..."));
    c.ElegirDiscoDuro->setObjectName(QStringLiteral("ElegirDiscoDuro"));
    auto* name = new QHBoxLayout;
    name->addWidget(c.DiscoDuro, 1);
    name->addWidget(c.ElegirDiscoDuro);
    layout->addLayout(name);

    // The defaults are 1024 cylinders, 16 heads and 63 sectors. Heads and sectors start at their
    // maxima, and the label first reads "252 MB".
    c.Cilindros = Spin(16384, 1024);
    c.Cabezas = Spin(16, 16);
    c.Sectores = Spin(63, 63);
    c.Capacidad = new QLabel;
    c.Capacidad->setObjectName(QStringLiteral("Capacidad"));
    auto* geometry = new QGridLayout;
    const std::pair<TTexto, QSpinBox*> rows[] = {{{"HD cilindros", "Cilindros:"}, c.Cilindros},
                                                 {{"HD cabezas", "Cabezas:"}, c.Cabezas},
                                                 {{"HD sectores", "Sectores:"}, c.Sectores}};
    int row = 0;
    for (const auto& [texto, spin] : rows) {
        geometry->addWidget(Etiqueta(texto), row, 0);
        geometry->addWidget(spin, row++, 1);
        // The lambda copies `c` here, so Capacidad, Cilindros, Cabezas and Sectores must all be
        // assigned before this loop.
        QObject::connect(spin, &QSpinBox::valueChanged, c.Capacidad, [c] {
            c.Capacidad->setText(CapacityText(c.Cilindros->value(), c.Cabezas->value(), c.Sectores->value()));
        });
    }
    // setValue ran before the connections were made, so this call gives the label its first text.
    c.Capacidad->setText(CapacityText(c.Cilindros->value(), c.Cabezas->value(), c.Sectores->value()));
    geometry->addWidget(c.Capacidad, row, 1);
    layout->addLayout(geometry);
    // With a null member pointer this box is tied to no setting. It starts checked.
    c.Seminominal = Casilla({"HD semi", "Capacidad seminominal"}, enlaces, nullptr);
    c.Seminominal->setChecked(true);
    layout->addWidget(c.Seminominal);
    c.Crear = new QPushButton(QStringLiteral("Crear"));
    c.Crear->setObjectName(QStringLiteral("Crear"));
    Idioma().Bind("OPCIONES", "HD crear", c.Crear);
    layout->addWidget(c.Crear, 0, Qt::AlignLeft);
    layout->addStretch();
    return page;
}
