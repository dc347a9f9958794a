/*
 * Builds "Créditos". CreditsPicture paints the emblem into a 320 x 120 image: a black ground, the
 * stripes, the name and the model range. The constructor stacks that image, the author line, the
 * build's version and an Aceptar button, binding each translatable text to its language key.
 */
#include "ui/Creditos.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "MoxtelVersion.h"
#include "ui/Artwork.h"
#include "ui/Idioma.h"

QImage CreditsPicture() {
    QImage picture(320, 120, QImage::Format_RGB32);
    picture.fill(QColor(0, 0, 0));
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    DrawStripes(p, 180, 120, 60, 16);
    QFont title = p.font();
    title.setPixelSize(44);
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    // The 44-pixel name is centred vertically in a 60-pixel box from y 8. The 12-pixel lines start
    // below it at y 70.
    p.drawText(QRect(16, 8, 300, 60), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Moxtel"));
    QFont line = p.font();
    line.setPixelSize(12);
    line.setBold(false);
    p.setFont(line);
    p.setPen(QColor(208, 208, 208));
    p.drawText(QRect(16, 70, 200, 40), Qt::AlignLeft | Qt::AlignTop,
               QStringLiteral("ZX Spectrum\n16K \u2013 +3e"));
    return picture;
}

TCreditos::TCreditos(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Creditos"));
    setWindowTitle(QStringLiteral("Créditos"));
    Idioma().BindWindowTitle("MENUS", "Creditos", this);
    auto* emblem = new QLabel(this);
    emblem->setPixmap(QPixmap::fromImage(CreditsPicture()));
    auto* made = new QLabel(QStringLiteral("Programado por el equipo de Moxtel"), this);
    made->setObjectName(QStringLiteral("Programado"));
    made->setAlignment(Qt::AlignCenter);
    Idioma().Bind("CREDITOS", "Programado", made);
    // The build's own version: the project's and the commit it was made from.
    auto* version = new QLabel(QStringLiteral("Moxtel ") + QString::fromLatin1(MoxtelVersion), this);
    version->setObjectName(QStringLiteral("Version"));
    version->setAlignment(Qt::AlignCenter);
    // Selectable so the version can be copied. It has no language key, so it stays as built.
    version->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* aceptar = buttons->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
    Idioma().Bind("COMUNES", "Aceptar", aceptar);
    // The only button accepts. The dialog has no other outcome of its own.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(emblem);
    layout->addWidget(made);
    layout->addWidget(version);
    layout->addWidget(buttons);
}
