// The options pages' usual controls, made, bound to their setting and to their language key
// (section OPCIONES unless the text names another) in one call. A null key leaves the given
// text fixed.
#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <initializer_list>

#include "ui/Enlaces.h"

// A text of a control: its language key (or null), the text until a language says otherwise,
// and the key's section (the program's own options keep theirs in MOXTEL).
struct TTexto {
    const char* clave;
    const char* texto;
    const char* seccion = "OPCIONES";
};

QCheckBox* Casilla(TTexto texto, TEnlaces& enlaces, bool TAjustes::*field);
// A group box of radio buttons, one per text, numbered from 0 in order.
QGroupBox* Radios(TTexto titulo, std::initializer_list<TTexto> opciones, TEnlaces& enlaces,
                  int TAjustes::*field);
QGroupBox* Radios(TTexto titulo, std::initializer_list<TTexto> opciones, TEnlaces& enlaces,
                  bool TAjustes::*field);
// Binds a label to its key.
QLabel* Etiqueta(TTexto texto);
