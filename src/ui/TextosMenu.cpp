#include "ui/TextosMenu.h"

#include <string>

#include "ULA/Models.h"
#include "ui/Idioma.h"

namespace {

// A key of section MENUS and what it names: an action by name, or a submenu.
struct TMenuText {
    const char* key;
    const char* action; // nullptr for a submenu
    TSubmenu submenu;
};

constexpr TMenuText MenuTexts[] = {
    {"Archivo", nullptr, TSubmenu::File},
    {"Emulacion", nullptr, TSubmenu::Emulation},
    {"Ayuda", nullptr, TSubmenu::Help},
    {"Play", "Arrancar", TSubmenu::None},
    {"Ventana-Pantalla", "PantallaVentana", TSubmenu::None},
    {"Snapshot", nullptr, TSubmenu::Snapshot},
    {"Cinta", nullptr, TSubmenu::Tape},
    {"Disco", nullptr, TSubmenu::Disk},
    {"Pantalla", nullptr, TSubmenu::Screen},
    {"Acciones", nullptr, TSubmenu::Actions},
    {"Recientes", nullptr, TSubmenu::Recent},
    {"AbreTodo", "AbreTodo", TSubmenu::None},
    {"Salir", "Ar_Salir", TSubmenu::None},
    {"Snapshot 1", "Ar_Sn_Cargar", TSubmenu::None},
    {"Snapshot 2", "Ar_Sn_Grabar", TSubmenu::None},
    {"Cinta 1", "Ar_Ci_Introducir", TSubmenu::None},
    {"Cinta 2", "Ar_Ci_Extraer", TSubmenu::None},
    {"Cinta 3", "Ar_Ci_Reproducir", TSubmenu::None},
    {"Cinta 4", "Ar_Ci_Detener", TSubmenu::None},
    {"Cinta 5", "Ar_Ci_Navegar", TSubmenu::None},
    {"Disco 1", "Ar_Di_Introducir", TSubmenu::None},
    {"Disco 2", "Ar_Di_Extraer", TSubmenu::None},
    {"Disco 3", "Ar_Di_Grabar", TSubmenu::None},
    {"Disco 4", "Ar_Di_Crear", TSubmenu::None},
    {"Disco 5", "Ar_Di_Protegido", TSubmenu::None},
    {"Pantalla 1", "Ar_Pa_Bmp", TSubmenu::None},
    {"Pantalla 2", "Ar_Pa_Scr", TSubmenu::None},
    {"Acciones 1", nullptr, TSubmenu::Record},
    {"Acciones 2", "Ar_Ac_Detener", TSubmenu::None},
    {"Acciones 3", "Ar_Ac_Reproducir", TSubmenu::None},
    {"Acciones 4", "Ar_Ac_Comentarios", TSubmenu::None},
    {"Acciones 5", "Ar_Ac_Gr_Competicion", TSubmenu::None},
    {"Acciones 6", "Ar_Ac_Gr_Tutorial", TSubmenu::None},
    {"Modelo", nullptr, TSubmenu::Model},
    {"Volumen", nullptr, TSubmenu::Volume},
    {"Idioma", "Em_Idioma", TSubmenu::None},
    {"Opciones", "Em_Opciones", TSubmenu::None},
    {"Debug", "Em_Debug", TSubmenu::None},
    {"NMI", "Em_NMI", TSubmenu::None},
    {"Reset", "Em_Reset", TSubmenu::None},
    {"AAyuda", "Ay_Ayuda", TSubmenu::None},
    {"Teclado", "Ay_Teclado", TSubmenu::None},
    {"Creditos", "Ay_Creditos", TSubmenu::None},
};

} // namespace

void BindMenuTexts(const TAcciones& acciones) {
    TIdioma& idioma = Idioma();
    for (const TMenuText& t : MenuTexts) {
        if (t.action)
            idioma.Bind("MENUS", t.key, acciones[t.action]);
        else
            idioma.Bind("MENUS", t.key, acciones.Submenu(t.submenu));
    }
    // "Modelo 1".."Modelo 20" and "Volumen 1".."Volumen 7" name the commands in menu order.
    for (int m = 0; m < ModelCount; ++m)
        idioma.Bind("MENUS", "Modelo " + std::to_string(m + 1), acciones.ModelAction(m));
    for (int v = 0; v < VolumeCommandCount; ++v)
        idioma.Bind("MENUS", "Volumen " + std::to_string(v + 1), acciones.VolumeAction(v));
}
