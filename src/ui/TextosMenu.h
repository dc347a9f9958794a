// The language keys of the main window's menus and commands (section MENUS): which submenu or
// action each key names, registered with the language (Idioma.h).
#pragma once

#include "ui/Acciones.h"

void BindMenuTexts(const TAcciones& acciones);
