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
    joystick->addItems({QStringLiteral("Cursor/Protek/AGF"), QStringLiteral("Sinclair 1"),
                        QStringLiteral("Sinclair 2"), QStringLiteral("Fuller"), QStringLiteral("Kempston")});
    enlaces.List(joystick, &TAjustes::JoyStick);
    auto* row = new QHBoxLayout;
    row->addWidget(Etiqueta({nullptr, "JoyStick:"}));
    row->addWidget(joystick, 1);
    layout->addLayout(row);
    c.JoyStickPC = Casilla({"Hardware joypc", "JoyStick de PC"}, enlaces, &TAjustes::JoyStickPC);
    layout->addWidget(c.JoyStickPC);
    layout->addWidget(Radios(
        {"Hardware raton", "Ratón:"},
        {{"Hardware nada", "Nada"}, {nullptr, "GunStick"}, {nullptr, "LightGun"}, {nullptr, "Kempston"}},
        enlaces, &TAjustes::Raton));
    auto* keyboard = new QGroupBox(QStringLiteral("Teclado:"));
    Idioma().Bind("OPCIONES", "Hardware teclado", keyboard);
    auto* keys = new QVBoxLayout(keyboard);
    keys->addWidget(Casilla({nullptr, "Cursor + Mays"}, enlaces, &TAjustes::CursorMays));
    c.Issue2 = Casilla({nullptr, "Issue 2"}, enlaces, &TAjustes::Issue2);
    keys->addWidget(c.Issue2);
    layout->addWidget(keyboard);
    layout->addStretch();
    return page;
}
