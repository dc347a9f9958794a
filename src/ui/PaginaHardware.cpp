// Options page 6, "Hardware": the emulated joystick, the PC joystick, the mouse interface and
// the keyboard.
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/Controles.h"
#include "ui/Idioma.h"
#include "ui/Opciones.h"

QWidget* PaginaHardware(TEnlaces& enlaces, TControlesOpciones& c) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* joystick = new QComboBox;
    joystick->setObjectName(QStringLiteral("JoyStick"));
    // The joystick names are literals with no language binding, so they stay the same in every
    // language.
    joystick->addItems({QStringLiteral("Cursor/Protek/AGF"), QStringLiteral("Sinclair 1"),
                        QStringLiteral("Sinclair 2"), QStringLiteral("Fuller"), QStringLiteral("Kempston")});
    enlaces.List(joystick, &TAjustes::JoyStick);
    auto* row = new QHBoxLayout;
    row->addWidget(Etiqueta({"Joystick", "JoyStick:", "MOXTEL"}));
    row->addWidget(joystick, 1);
    layout->addLayout(row);
    // A fire key for keyboards without a numeric pad: none, or a letter.
    auto* fire = new QComboBox;
    fire->setObjectName(QStringLiteral("TeclaDisparo"));
    // Entry 0 means no fire key. The Bind callback replaces only its text with the language's
    // word, leaving the letters alone.
    fire->addItem(QStringLiteral("-"));
    Idioma().Bind(fire, "MOXTEL", "Ninguna",
                  [fire](const QString& caption, const QString&) { fire->setItemText(0, caption); });
    // This adds 26 letters after the dash, so item index = letter - 'A' + 1. For example, 'C' is
    // item 3.
    for (char letter = 'A'; letter <= 'Z'; ++letter) fire->addItem(QString(QChar(letter)));
    // The combo is bound only after all 27 entries exist.
    enlaces.List(fire, &TAjustes::TeclaDisparo);
    auto* fireRow = new QHBoxLayout;
    fireRow->addWidget(Etiqueta({"Disparo", "Tecla de disparo:", "MOXTEL"}));
    fireRow->addWidget(fire, 1);
    layout->addLayout(fireRow);
    c.JoyStickPC = Casilla({"Hardware joypc", "JoyStick de PC"}, enlaces, &TAjustes::JoyStickPC);
    layout->addWidget(c.JoyStickPC);
    layout->addWidget(Radios(
        {"Hardware raton", "Ratón:"},
        {{"Hardware nada", "Nada"}, {nullptr, "GunStick"}, {nullptr, "LightGun"}, {nullptr, "Kempston"}},
        enlaces, &TAjustes::Raton));
    // The Spanish caption is a fallback; Idioma rebinds the group title to "Hardware teclado".
    auto* keyboard = new QGroupBox(QStringLiteral("Teclado:"));
    Idioma().Bind("OPCIONES", "Hardware teclado", keyboard);
    auto* keys = new QVBoxLayout(keyboard);
    keys->addWidget(Casilla({"Cursor mays", "Cursor + Mays", "MOXTEL"}, enlaces, &TAjustes::CursorMays));
    // Issue2 is kept in `c`, unlike the "Cursor + Mays" box, which lives only in the layout.
    c.Issue2 = Casilla({nullptr, "Issue 2"}, enlaces, &TAjustes::Issue2);
    keys->addWidget(c.Issue2);
    layout->addWidget(keyboard);
    layout->addStretch();
    return page;
}
