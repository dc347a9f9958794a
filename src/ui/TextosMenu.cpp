#include "ui/TextosMenu.h"

#include <string>

#include "ULA/Models.h"
#include "ui/Idioma.h"

namespace {

// A key of section MENUS and what it names: an action by name, or a submenu by its number.
struct TMenuText {
    const char* key;
    const char* action; // nullptr for a submenu
    int submenu;
};

constexpr TMenuText MenuTexts[] = {
    {"Archivo", nullptr, -12},
    {"Emulacion", nullptr, -13},
    {"Ayuda", nullptr, -14},
    {"Play", "Arrancar", 0},
    {"Ventana-Pantalla", "PantallaVentana", 0},
    {"Snapshot", nullptr, -7},
    {"Cinta", nullptr, -8},
    {"Disco", nullptr, -9},
    {"Pantalla", nullptr, -15},
    {"Acciones", nullptr, -10},
    {"Recientes", nullptr, -4},
    {"AbreTodo", "AbreTodo", 0},
    {"Salir", "Ar_Salir", 0},
    {"Snapshot 1", "Ar_Sn_Cargar", 0},
    {"Snapshot 2", "Ar_Sn_Grabar", 0},
    {"Cinta 1", "Ar_Ci_Introducir", 0},
    {"Cinta 2", "Ar_Ci_Extraer", 0},
    {"Cinta 3", "Ar_Ci_Reproducir", 0},
    {"Cinta 4", "Ar_Ci_Detener", 0},
    {"Cinta 5", "Ar_Ci_Navegar", 0},
    {"Disco 1", "Ar_Di_Introducir", 0},
    {"Disco 2", "Ar_Di_Extraer", 0},
    {"Disco 3", "Ar_Di_Grabar", 0},
    {"Disco 4", "Ar_Di_Crear", 0},
    {"Disco 5", "Ar_Di_Protegido", 0},
    {"Pantalla 1", "Ar_Pa_Bmp", 0},
    {"Pantalla 2", "Ar_Pa_Scr", 0},
    {"Acciones 1", nullptr, -11},
    {"Acciones 2", "Ar_Ac_Detener", 0},
    {"Acciones 3", "Ar_Ac_Reproducir", 0},
    {"Acciones 4", "Ar_Ac_Comentarios", 0},
    {"Acciones 5", "Ar_Ac_Gr_Competicion", 0},
    {"Acciones 6", "Ar_Ac_Gr_Tutorial", 0},
    {"Modelo", nullptr, -5},
    {"Volumen", nullptr, -6},
    {"Idioma", "Em_Idioma", 0},
    {"Opciones", "Em_Opciones", 0},
    {"Debug", "Em_Debug", 0},
    {"NMI", "Em_NMI", 0},
    {"Reset", "Em_Reset", 0},
    {"AAyuda", "Ay_Ayuda", 0},
    {"Teclado", "Ay_Teclado", 0},
    {"Creditos", "Ay_Creditos", 0},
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
