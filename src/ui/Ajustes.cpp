/*
 * Keeps the settings table and moves TAjustes values between it and an INI profile. ReadAjustes
 * and WriteAjustes walk the same Claves rows in order and use std::visit on each row's member
 * pointer, so that TLector or TEscritor picks the overload for the field's type. Reading also
 * calls the caller's efecto after each row that carries one. SaveAjustesFile loads the existing
 * file first, so WriteAjustes overwrites only the table's keys, and then saves it. ApplyAjustes
 * copies the values into the core's global options, so it takes effect only after the values have
 * been read.
 */
#include "ui/Ajustes.h"

#include <unistd.h>

#include <filesystem>

#include "AY/Sound.h"
#include "Cintas/Deck.h"
#include "Acciones/AutoLoad.h"
#include "HD/HD.h"
#include "MiDX/Perfil/Lugares.h"
#include "MiDX/Perfil/Perfil.h"
#include "ULA/Input.h"
#include "ULA/MachineState.h"
#include "ULA/Options.h"

namespace {

using A = TAjustes;
constexpr TEfectoCarga Ninguno = TEfectoCarga::Ninguno;

// Row order is reading order, so each efecto (Recientes, DiscoDuro, Calidad, Velocidad) fires
// right after its own key and before later keys are read. Rows without bounds keep Minimo and
// Maximo at 0, which matters only for int fields.
const std::vector<TClaveAjuste> Claves = {
    {"Archivos", "Cargar Snap", &A::CargarSnap, 0, 0, true},
    {"Archivos", "Grabar Snap", &A::GrabarSnap, 0, 0, true},
    {"Archivos", "Cargar Cinta", &A::CargarCinta, 0, 0, true},
    {"Archivos", "Cargar Disco", &A::CargarDisco, 0, 0, true},
    {"Archivos", "Grabar Disco", &A::GrabarDisco, 0, 0, true},
    {"Archivos", "Cargar Accion", &A::CargarAccion, 0, 0, true},
    {"Archivos", "Todos", &A::Todos, 0, 0, true},
    {"Archivos", "Guardar configuración", &A::GuardarConfiguracion},
    {"Archivos", "Reciente ", &A::Recientes, 0, 0, false, TEfectoCarga::Recientes},
    {"Cinta", "Carga Rápida", &A::CargaRapida},
    {"Cinta", "Auto Play & Stop", &A::AutoPlay},
    {"Cinta", "Auto Rebobinado", &A::AutoRebobinado},
    {"Cinta", "Carga Automatica", &A::CargaAutomatica},
    {"Cinta", "Toda Velocidad", &A::TodaVelocidad},
    {"Disco", "Betadisk", &A::Betadisk},
    {"Disco duro", "IDE8", &A::IDE8, 0, 0, false, TEfectoCarga::DiscoDuro},
    {"Hardware", "Issue 2", &A::Issue2},
    {"Hardware", "AY en 48", &A::AYen48},
    {"Hardware", "Cursor + Mays", &A::CursorMays},
    {"Hardware", "Tecla disparo", &A::TeclaDisparo, 0, 26},
    {"Hardware", "JoyStick de PC", &A::JoyStickPC},
    {"Hardware", "Raton", &A::Raton, 0, 3},
    {"Hardware", "JoyStick", &A::JoyStick, 0, 4},
    {"Hardware", "Modelo Spectrum", &A::ModeloSpectrum, 0, 19},
    {"Audio", "Filtro", &A::Filtro},
    {"Audio", "Hz", &A::Hz, 0, 3, false, TEfectoCarga::Calidad},
    {"Audio", "Volumen", &A::Volumen, 0, 6},
    {"Audio", "Tipo chip sonido", &A::ChipYM},
    {"Emulacion", "Arrancar pantalla", &A::ArrancarPantalla},
    {"Emulacion", "Arrancar encendido", &A::ArrancarEncendido},
    {"Emulacion", "Velocidad", &A::Velocidad, 10, 1000, false, TEfectoCarga::Velocidad},
    {"Emulacion", "Idioma", &A::Idioma},
    {"Emulacion", "Estar encima", &A::EstarEncima},
    {"Video", "Estirar", &A::Estirar},
    {"Video", "Pixeles exactos", &A::PixelesExactos},
    {"Video", "Escala", &A::Escala, -1, 3},
    {"Ventana", "X", &A::VentanaX, -100000, 100000},
    {"Ventana", "Y", &A::VentanaY, -100000, 100000},
    {"Ventana", "Ancho", &A::VentanaAncho, 0, 100000},
    {"Ventana", "Alto", &A::VentanaAlto, 0, 100000},
};

constexpr int RecentSlots = 10;

// Appends the slot number to the key. For example, "Reciente " and 3 give "Reciente 3", and the
// table key's trailing space supplies the gap.
std::string RecentKey(const TClaveAjuste& c, int n) { return c.Clave + std::to_string(n); }

// Reads one key; a value that is missing, malformed or out of range keeps the default.
struct TLector {
    const TPerfil& ini;
    const TClaveAjuste& c;
    TAjustes& a;
    std::string def; // a folder's default

    // A folder row falls back to def, the home or program folder. Any other string falls back to a
    // default-constructed TAjustes's value.
    void operator()(std::string A::*field) const {
        a.*field = ini.ReadString(c.Seccion, c.Clave, c.Carpeta ? def : TAjustes{}.*field);
    }
    void operator()(bool A::*field) const { a.*field = ini.ReadBool(c.Seccion, c.Clave, TAjustes{}.*field); }
    void operator()(int A::*field) const {
        // ReadInteger gets the field's default for a missing key. A value read outside [Minimo,
        // Maximo] also becomes that default: Velocidad read as 5 gives 100, because its range is
        // 10 to 1000.
        const int fallback = TAjustes{}.*field, value = ini.ReadInteger(c.Seccion, c.Clave, fallback);
        a.*field = value >= c.Minimo && value <= c.Maximo ? value : fallback;
    }
    void operator()(std::vector<std::string> A::*field) const {
        std::vector<std::string>& names = a.*field;
        names.clear();
        // Walks slots 9 down to 0 and inserts each non-empty name at the front, so the list keeps
        // slot order with the gaps closed. Names in slots 0, 2 and 5 become a three-entry list,
        // with the slot-2 name second.
        for (int n = RecentSlots - 1; n >= 0; --n) {
            const std::string name = ini.ReadString(c.Seccion, RecentKey(c, n), "");
            if (!name.empty()) names.insert(names.begin(), name);
        }
    }
};

// Writes one key by field type. Unlike TLector, it does no range check and no folder substitution.
struct TEscritor {
    TPerfil& ini;
    const TClaveAjuste& c;
    const TAjustes& a;

    void operator()(std::string A::*field) const { ini.WriteString(c.Seccion, c.Clave, a.*field); }
    void operator()(bool A::*field) const { ini.WriteBool(c.Seccion, c.Clave, a.*field); }
    void operator()(int A::*field) const { ini.WriteInteger(c.Seccion, c.Clave, a.*field); }
    void operator()(std::vector<std::string> A::*field) const {
        const std::vector<std::string>& names = a.*field;
        // List index n goes to slot n, so the first, most recent name lands in "Reciente 0".
        for (size_t n = 0; n < names.size(); ++n) ini.WriteString(c.Seccion, RecentKey(c, int(n)), names[n]);
    }
};

} // namespace

const std::vector<TClaveAjuste>& ClavesAjustes() { return Claves; }

void ReadAjustes(const TPerfil& ini, TAjustes& ajustes, const std::function<void(TEfectoCarga)>& efecto) {
    // An installed program's folder holds no files of the user's: the folders start at home.
    const std::string folders = RunsInstalled(ProgramFolder) ? HomeFolder() : ProgramFolder;
    for (const TClaveAjuste& c : Claves) {
        // folders is passed for every row, but only string rows with Carpeta set use it.
        std::visit(TLector{ini, c, ajustes, folders}, c.Campo);
        // efecto is optional; an empty std::function is skipped, so settings can be read with no
        // window to react.
        if (c.Efecto != Ninguno && efecto) efecto(c.Efecto);
    }
}

void WriteAjustes(TPerfil& ini, const TAjustes& ajustes) {
    for (const TClaveAjuste& c : Claves) std::visit(TEscritor{ini, c, ajustes}, c.Campo);
}

std::string AjustesFile() {
    // access with W_OK tests whether the program folder can be written. When it cannot, or when
    // the program is installed, the per-user config folder is used.
    if (!RunsInstalled(ProgramFolder) && access(ProgramFolder.c_str(), W_OK) == 0)
        return ProgramFolder + "/Moxtel.ini";
    return UserConfigFolder() + "/Moxtel.ini";
}

bool SaveAjustesFile(const TAjustes& ajustes, std::string& error) {
    const std::string file = AjustesFile();
    std::error_code ignored;
    // Errors here are ignored; a folder that cannot be made shows up as Save's failure and its
    // message.
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ignored);
    TPerfil ini;
    // A file that cannot be read is replaced rather than lost silently into a failed save.
    ini.Load(file);
    WriteAjustes(ini, ajustes);
    if (ini.Save(file)) return true;
    error = ini.Error();
    return false;
}

void ApplyAjustes(const TAjustes& a) {
    OptFastLoad = a.CargaRapida;
    OptAutoPlay = a.AutoPlay;
    OptAutoRewind = a.AutoRebobinado;
    OptAutoLoad = a.CargaAutomatica;
    OptFullSpeedTape = a.TodaVelocidad;
    OptBeta = a.Betadisk;
    OptIssue2 = a.Issue2;
    OptAY48 = a.AYen48;
    OptCursorShift = a.CursorMays;
    // Values 1 to 26 map to 'A' to 'Z': 3 gives 'A' + 2 = 'C', and 0 gives no key.
    OptFireKey = a.TeclaDisparo > 0 ? static_cast<char>('A' + a.TeclaDisparo - 1) : 0;
    UseJoystick = a.JoyStickPC;
    // The integers are cast straight to the core's enums; the ranges checked on reading (0 to 3, 0
    // to 4) keep them within the listed choices.
    MouseType = static_cast<TMouse>(a.Raton);
    JoyType = static_cast<TJoystick>(a.JoyStick);
    OptFilter = a.Filtro;
    ChipType = a.ChipYM;
    HardDiskFile = a.IDE8;
}
