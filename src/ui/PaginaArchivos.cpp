// Options page 2, "Archivos": saving the settings at exit and the file types.
#include <QVBoxLayout>

#include "MiDX/Asociaciones.h"
#include "ui/Controles.h"
#include "ui/Idioma.h"
#include "ui/Opciones.h"

// Builds the "Archivos" page and stores the extension list and the button in `c`, so the dialog
// can reach them after the page is built.
QWidget* PaginaArchivos(TEnlaces& enlaces, TControlesOpciones& c) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Casilla({"Archivos configura", "Guardar configuración al salir"}, enlaces,
                              &TAjustes::GuardarConfiguracion));
    layout->addWidget(Etiqueta({"Archivos extension", "Asociación de extensiones:"}));
    // Three columns, filled down each column.
    c.Extensiones = new QListWidget;
    c.Extensiones->setObjectName(QStringLiteral("Extensiones"));
    c.Extensiones->setFlow(QListView::TopToBottom);
    c.Extensiones->setWrapping(true);
    c.Extensiones->setResizeMode(QListView::Adjust);
    // Each item gets a 64 x 20 cell. With wrapping and top-to-bottom flow, a column fills before
    // the next one starts.
    c.Extensiones->setGridSize(QSize(64, 20));
    c.Extensiones->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The height fits five 20-pixel rows plus 6 pixels, so each column holds five extensions and
    // the horizontal bar stays off.
    c.Extensiones->setFixedHeight(5 * 20 + 6);
    for (const std::string& extension : AssociableExtensions()) {
        auto* item =
            new QListWidgetItem(QStringLiteral(".") + QString::fromStdString(extension), c.Extensiones);
        // Items can be checked but not selected, and each one starts unchecked.
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        item->setCheckState(Qt::Unchecked);
    }
    layout->addWidget(c.Extensiones);
    c.Asociar = new QPushButton(QStringLiteral("Asociar ahora"));
    c.Asociar->setObjectName(QStringLiteral("Asociar"));
    Idioma().Bind("OPCIONES", "Archivos asociar", c.Asociar);
    // The list is the connection's context, so the connection ends when the list is destroyed.
    QObject::connect(c.Asociar, &QPushButton::clicked, c.Extensiones, [list = c.Extensiones] {
        // Checked ones open with Moxtel; unchecked ones get back the default they had before.
        const std::vector<std::string> extensions = AssociableExtensions();
        // Item i matches extension i because both come from AssociableExtensions in the same
        // order. The loop stops at whichever count is smaller.
        for (int i = 0; i < list->count() && size_t(i) < extensions.size(); ++i)
            AssociateExtension(extensions[size_t(i)], list->item(i)->checkState() == Qt::Checked);
    });
    layout->addWidget(c.Asociar, 0, Qt::AlignLeft);
    layout->addStretch();
    return page;
}
