/*
 * Builds the options pages' controls. Each widget starts with its UTF-8 text, is bound to its
 * language key when clave is non-null, and is tied through TEnlaces to a TAjustes member.
 * RadioGroup serves both Radios overloads, which differ only in the member's type.
 */
#include "ui/Controles.h"

#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ui/Idioma.h"

namespace {

template <typename Field>
QGroupBox* RadioGroup(TTexto titulo, std::initializer_list<TTexto> opciones, TEnlaces& enlaces, Field field) {
    auto* box = new QGroupBox(QString::fromUtf8(titulo.texto));
    if (titulo.clave) Idioma().Bind(titulo.seccion, titulo.clave, box);
    auto* group = new QButtonGroup(box);
    auto* layout = new QVBoxLayout(box);
    // Button ids count from 0 in the order of opciones. enlaces.Choice gets the group only after
    // every button is in it.
    int id = 0;
    for (const TTexto& o : opciones) {
        auto* radio = new QRadioButton(QString::fromUtf8(o.texto), box);
        if (o.clave) Idioma().Bind(o.seccion, o.clave, radio);
        group->addButton(radio, id++);
        layout->addWidget(radio);
    }
    enlaces.Choice(group, field);
    return box;
}

} // namespace

QCheckBox* Casilla(TTexto texto, TEnlaces& enlaces, bool TAjustes::*field) {
    auto* box = new QCheckBox(QString::fromUtf8(texto.texto));
    if (texto.clave) Idioma().Bind(texto.seccion, texto.clave, box);
    // A null member gives a check box with no setting bound.
    if (field) enlaces.Check(box, field);
    return box;
}

QGroupBox* Radios(TTexto titulo, std::initializer_list<TTexto> opciones, TEnlaces& enlaces,
                  int TAjustes::*field) {
    return RadioGroup(titulo, opciones, enlaces, field);
}

QGroupBox* Radios(TTexto titulo, std::initializer_list<TTexto> opciones, TEnlaces& enlaces,
                  bool TAjustes::*field) {
    return RadioGroup(titulo, opciones, enlaces, field);
}

QLabel* Etiqueta(TTexto texto) {
    auto* label = new QLabel(QString::fromUtf8(texto.texto));
    if (texto.clave) Idioma().Bind(texto.seccion, texto.clave, label);
    return label;
}
