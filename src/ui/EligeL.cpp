/*
 * Lets the user pick the interface language from a grid of flag icons. Each language found in
 * LanguageFolder becomes an item whose icon is its flag, scaled to 32×20 and reduced to a
 * 16-colour palette, or a transparent picture when the flag can't be loaded. Accepting with a
 * selected item applies that language through Idioma and stores its name in Ajustes.Idioma.
 * LanguageStep applies a stored language straight away and asks only when none is stored;
 * ChooseLanguage shows the chooser every time.
 */
#include "ui/EligeL.h"

#include <QDialogButtonBox>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "MiDX/Perfil/Lengua.h"
#include "ui/Ajustes.h"
#include "ui/Idioma.h"

namespace {

constexpr int FlagWidth = 32, FlagHeight = 20;

// The 16 colours of the classic 4-bit palette the flags are reduced to.
QList<QRgb> SixteenColours() {
    return {qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
            qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
            qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
            qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
}

// This is the only place here that writes Ajustes.Idioma, the setting LanguageStep checks first.
void Keep(const QString& name) { Ajustes.Idioma = name.toStdString(); }

} // namespace

// A null image (missing or unreadable file) gives a transparent picture of the same size, so every
// item gets an icon of equal size; otherwise the flag is scaled to 32×20 and mapped to the 16
// colours with threshold dithering.
QImage FlagPicture(const QString& fileName) {
    QImage flag(fileName);
    if (flag.isNull()) {
        QImage empty(FlagWidth, FlagHeight, QImage::Format_ARGB32);
        empty.fill(Qt::transparent);
        return empty;
    }
    return flag.scaled(FlagWidth, FlagHeight)
        .convertToFormat(QImage::Format_Indexed8, SixteenColours(), Qt::ThresholdDither);
}

TEligeL::TEligeL(QWidget* parent) : QDialog(parent), lista_(new QListWidget(this)) {
    setObjectName(QStringLiteral("EligeL"));
    setWindowTitle(QStringLiteral("Elegir lenguaje"));
    lista_->setViewMode(QListView::IconMode);
    lista_->setIconSize(QSize(FlagWidth, FlagHeight));
    lista_->setMovement(QListView::Static);
    lista_->setResizeMode(QListView::Adjust);
    lista_->setGridSize(QSize(96, 56));
    for (const std::string& name : LanguageNames(LanguageFolder)) {
        const QPixmap flag =
            QPixmap::fromImage(FlagPicture(QString::fromStdString(FlagFile(LanguageFolder, name))));
        new QListWidgetItem(QIcon(flag), QString::fromStdString(name), lista_);
    }
    connect(lista_, &QListWidget::itemDoubleClicked, this, &TEligeL::accept);
    // The language in use (or the system's, before any) comes selected: Enter keeps it.
    const std::string current = !Lengua.Name().empty() ? Lengua.Name() : SystemLanguage();
    const QList<QListWidgetItem*> found =
        lista_->findItems(QString::fromStdString(current), Qt::MatchExactly);
    if (!found.isEmpty()) lista_->setCurrentItem(found.front());

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* aceptar = buttons->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
    QPushButton* cancelar = buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &TEligeL::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lista_);
    layout->addWidget(buttons);
    resize(320, 200);

    TIdioma& idioma = Idioma();
    idioma.BindWindowTitle("MENUS", "Idioma", this);
    idioma.Bind("COMUNES", "Aceptar", aceptar);
    idioma.Bind("COMUNES", "Cancelar", cancelar);
}

// The language changes only when the current item is also selected; Aceptar with nothing selected
// still closes as accepted, but chosen_ stays empty and nothing is applied or stored.
void TEligeL::accept() {
    const QListWidgetItem* item = lista_->currentItem();
    if (item && item->isSelected()) {
        chosen_ = item->text();
        Idioma().Apply(chosen_.toStdString());
        Keep(chosen_);
    }
    QDialog::accept();
}

void LanguageStep(QWidget* parent) {
    if (!Ajustes.Idioma.empty()) {
        Idioma().Apply(Ajustes.Idioma);
        return;
    }
    TEligeL chooser(parent);
    // Chosen() is empty after a cancel or after accepting with no selection; in both cases the
    // system language is applied and stored, so the chooser does not appear at the next start.
    if (chooser.exec() == QDialog::Accepted && !chooser.Chosen().isEmpty()) return;
    const std::string system = SystemLanguage();
    Idioma().Apply(system);
    Keep(QString::fromStdString(system));
}

void ChooseLanguage(QWidget* parent) {
    TEligeL chooser(parent);
    chooser.exec();
}
