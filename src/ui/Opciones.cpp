/*
 * The options dialog is assembled from a table of page builders: each entry adds a tree node and a
 * stacked page at the same position, so the node's top-level index selects its page. The pages
 * fill controles_ and bind their controls to settings in enlaces_. Prepare must run before each
 * showing to load Ajustes into the controls and to enable the controls that depend on the model
 * and on what start-up found. accept copies the controls back, hands the settings to the core and
 * updates the machine's own latches.
 */
#include "ui/Opciones.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "MiDX/Asociaciones.h"
#include "MiDX/Display.h"
#include "ULA/MachineState.h"
#include "ULA/Models.h"
#include "ui/Idioma.h"

namespace {

struct TPaginaOpciones {
    const char* clave; // the tree node's language key (section OPCIONES) and caption
    QWidget* (*crear)(TEnlaces&, TControlesOpciones&);
};

// The order of this table sets both the order of the tree nodes and the stack's page indices,
// which the selection handler relies on matching.
constexpr TPaginaOpciones PaginasOpciones[] = {
    {"Audio", PaginaAudio},       {"Video", PaginaVideo},         {"Archivos", PaginaArchivos},
    {"Cinta", PaginaCinta},       {"Disco", PaginaDisco},         {"Disco duro", PaginaDiscoDuro},
    {"Hardware", PaginaHardware}, {"Emulacion", PaginaEmulacion},
};

// "640 x 480" -> 640 x 480; anything else -> no mode.
QSize ModeOf(const QString& text) {
    // "800 x 600" splits into two parts; "Auto" gives one part and so an invalid QSize, while
    // non-numeric parts such as "a x b" become 0 x 0.
    const QStringList parts = text.split(QStringLiteral(" x "));
    return parts.size() == 2 ? QSize(parts[0].toInt(), parts[1].toInt()) : QSize();
}

} // namespace

bool Issue2Allowed(int model) { return model == Model16K || model == Model48K; }
bool AY48Allowed(int model) { return Models[model].RamKB < 128; }
bool BetadiskAllowed(int model) {
    // The "16 Kb" is refused even if its table entry says BetaOption.
    return model != Model16K && Models[model].Floppy == TFloppyFit::BetaOption;
}

TOpciones::TOpciones(QWidget* parent)
    : QDialog(parent), arbol_(new QTreeWidget(this)), paginas_(new QStackedWidget(this)) {
    setObjectName(QStringLiteral("Opciones"));
    setWindowTitle(QStringLiteral("Opciones"));
    Idioma().BindWindowTitle("MENUS", "Opciones", this);
    arbol_->setHeaderHidden(true);
    arbol_->setRootIsDecorated(false);
    arbol_->setFixedWidth(120);
    for (const TPaginaOpciones& p : PaginasOpciones) {
        auto* node = new QTreeWidgetItem(arbol_, {QString::fromUtf8(p.clave)});
        // Every node is bound with the tree as owner, so all these bindings end together when the
        // tree is destroyed.
        Idioma().Bind(arbol_, "OPCIONES", p.clave,
                      [node](const QString& caption, const QString&) { node->setText(0, caption); });
        // The builders fill controles_ here, which must happen before ConnectHardDiskCommands
        // copies those pointers into its lambdas; connecting earlier would capture null buttons.
        paginas_->addWidget(p.crear(enlaces_, controles_));
    }
    ConnectHardDiskCommands(this, controles_);
    connect(arbol_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // The top-level index equals the page index because nodes and pages were added in the same
        // order; a null item, when there is no current node, leaves the page as it is.
        if (item) paginas_->setCurrentIndex(arbol_->indexOfTopLevelItem(item));
    });

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* aceptar = buttons->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
    QPushButton* cancelar = buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    aceptar->setObjectName(QStringLiteral("Aceptar"));
    cancelar->setObjectName(QStringLiteral("Cancelar"));
    Idioma().Bind("COMUNES", "Aceptar", aceptar);
    Idioma().Bind("COMUNES", "Cancelar", cancelar);
    // Routed to the overriding accept, so "Aceptar" takes the settings, while reject closes
    // without copying anything.
    connect(buttons, &QDialogButtonBox::accepted, this, &TOpciones::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* top = new QHBoxLayout;
    top->addWidget(arbol_);
    top->addWidget(paginas_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons);
}

void TOpciones::Prepare(bool soundWorks, bool pcJoystick) {
    // Loads every bound control from the stored settings, discarding edits left from a previously
    // cancelled showing.
    enlaces_.Show(Ajustes);
    const TControlesOpciones& c = controles_;
    c.Issue2->setEnabled(Issue2Allowed(ModelIndex));
    c.AYen48->setEnabled(AY48Allowed(ModelIndex));
    c.Betadisk->setEnabled(BetadiskAllowed(ModelIndex));
    c.Calidad->setEnabled(soundWorks);
    c.JoyStickPC->setEnabled(pcJoystick);
    const std::vector<std::string> extensions = AssociableExtensions();
    // The list's rows are paired with AssociableExtensions by position, and the loop stops at the
    // shorter of the two, leaving any extra rows unchanged.
    for (int i = 0; i < c.Extensiones->count() && size_t(i) < extensions.size(); ++i) {
        const bool associated = OpensWithMoxtel(extensions[size_t(i)]);
        c.Extensiones->item(i)->setCheckState(associated ? Qt::Checked : Qt::Unchecked);
    }
    ShowAttachedDisk(c);
    // Changing the current node emits currentItemChanged, which shows the first page.
    arbol_->setCurrentItem(arbol_->topLevelItem(0));
}

void TOpciones::accept() {
    // Take must come first, because ApplyAjustes hands the core whatever Ajustes holds.
    enlaces_.Take(Ajustes);
    ApplyAjustes(Ajustes);
    // The machine's own latches follow at once, on the models whose box could change.
    if (Issue2Allowed(ModelIndex)) IssueMode = static_cast<uint8_t>(1 + Ajustes.Issue2);
    if (AY48Allowed(ModelIndex)) AYPresent = Ajustes.AYen48;
    // An unchecked "ElegirModo", or a text ModeOf cannot read, leaves an empty QSize, meaning no
    // chosen mode.
    ChosenVideoMode = controles_.ElegirModo->isChecked() ? ModeOf(controles_.Modos->currentText()) : QSize();
    // The base accept comes last, so the dialog reports Accepted only once every change above is
    // in place.
    QDialog::accept();
}
