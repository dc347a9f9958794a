/*
 * Registers each submenu, each command that has a menu key, each model and each size action with
 * the language, so that the language can set and later change their texts.
 */
#include "ui/TextosMenu.h"

#include <string>

#include "ULA/Models.h"
#include "ui/Idioma.h"

namespace {

// The keys of section MENUS that name submenus; the command table gives the commands' keys.
struct TMenuText {
    const char* key;
    TSubmenu submenu;
};

// Keys are the language file's own words and stand as they are; "Acciones 1" names the Record
// submenu, not Actions.
constexpr TMenuText MenuTexts[] = {
    {"Archivo", TSubmenu::File},      {"Emulacion", TSubmenu::Emulation}, {"Ayuda", TSubmenu::Help},
    {"Snapshot", TSubmenu::Snapshot}, {"Cinta", TSubmenu::Tape},          {"Disco", TSubmenu::Disk},
    {"Pantalla", TSubmenu::Screen},   {"Acciones", TSubmenu::Actions},    {"Recientes", TSubmenu::Recent},
    {"Acciones 1", TSubmenu::Record}, {"Modelo", TSubmenu::Model},        {"Volumen", TSubmenu::Volume},
};

} // namespace

void BindMenuTexts(const TAcciones& acciones) {
    TIdioma& idioma = Idioma();
    for (const TMenuText& t : MenuTexts) idioma.Bind("MENUS", t.key, acciones.Submenu(t.submenu));
    // Commands whose CommandMenuKey gives null have no menu text and are skipped.
    for (int c = 0; c < CommandCount; ++c)
        if (const char* key = CommandMenuKey(static_cast<TCommand>(c)))
            idioma.Bind("MENUS", key, acciones[static_cast<TCommand>(c)]);
    // "Modelo 1".."Modelo 20" name the model commands in menu order.
    for (int m = 0; m < ModelCount; ++m)
        idioma.Bind("MENUS", "Modelo " + std::to_string(m + 1), acciones.ModelAction(m));
    idioma.Bind("MOXTEL", "Menu tamano", acciones.Submenu(TSubmenu::Size));
    // The four size commands follow Size1x in TCommand order, so s = 0 binds "Tamano 1" to Size1x;
    // these keys sit in section MOXTEL, not MENUS.
    for (int s = 0; s < 4; ++s)
        idioma.Bind("MOXTEL", "Tamano " + std::to_string(s + 1),
                    acciones[static_cast<TCommand>(static_cast<int>(TCommand::Size1x) + s)]);
}
