// The settings: every key of Moxtel.ini with its default, in the one table that loading, saving
// and the options dialog read. TAjustes holds the values (its initializers are the defaults,
// "" for a folder meaning the program folder); ApplyAjustes hands them to the core's options.
//
// Moxtel.ini sits in the program folder; for an installed program, or where that folder cannot
// be written, in $XDG_CONFIG_HOME/moxtel/ (~/.config/moxtel/ without it). No Qt here.
#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

class TPerfil;

struct TAjustes {
    // "Archivos": the folder each dialog starts in, saving at exit, the recent files.
    std::string CargarSnap, GrabarSnap, CargarCinta, CargarDisco, GrabarDisco, CargarAccion, Todos;
    bool GuardarConfiguracion = true;
    std::vector<std::string> Recientes; // most recent first, "Reciente 0" on
    // "Cinta"
    bool CargaRapida = true, AutoPlay = true, AutoRebobinado = true;
    bool CargaAutomatica = true; // a tape or disk put into a machine at its start-up loads itself
    bool TodaVelocidad = true;   // unpaced while a tape plays, also when it loads from its edges
    // "Disco", "Disco duro"
    bool Betadisk = false;
    std::string IDE8; // the IDE hard-disk image
    // "Hardware"
    bool Issue2 = false, AYen48 = true, CursorMays = true, JoyStickPC = false;
    int TeclaDisparo = 0;   // "Tecla disparo": 0 none, 1 to 26 the letters A to Z
    int Raton = 0;          // 0 "Nada", 1 "GunStick", 2 "LightGun", 3 "Kempston"
    int JoyStick = 0;       // 0 "Cursor/Protek/AGF", 1 "Sinclair 1", 2 "Sinclair 2", 3 "Fuller", 4 "Kempston"
    int ModeloSpectrum = 1; // 1 is "48 Kb"
    // "Audio"
    bool Filtro = false;
    int Hz = 2;          // 0 none, 1 11025, 2 22050, 3 44100 Hz
    int Volumen = 6;     // the "Volumen" command, 6 is "100 %"
    bool ChipYM = false; // "Tipo chip sonido": false AY-3-8912, true YM2149
    // "Emulacion"
    bool ArrancarPantalla = false;
    bool ArrancarEncendido = true; // a first start runs at once, with no incantation
    int Velocidad = 100;           // percent, 10 to 1000
    std::string Idioma;            // Lenguas/<name>.txt; empty: ask at start-up
    bool EstarEncima = false;
    // "Video": how the picture fills the window, and its size (0 to 3 for 1x to 4x; -1 before
    // the first start has chosen one)
    bool Estirar = false, PixelesExactos = false;
    int Escala = -1;
    // "Ventana": the window's place and size at the last exit (no width: none kept)
    int VentanaX = 0, VentanaY = 0, VentanaAncho = 0, VentanaAlto = 0;

    bool operator==(const TAjustes&) const = default;
};

inline TAjustes Ajustes;
// The program folder: the folders' default and, when writable, the settings file's home.
inline std::string ProgramFolder = ".";

// What loading does between two keys: the main window acts on the value just read.
enum class TEfectoCarga { Ninguno, Recientes, DiscoDuro, Calidad, Velocidad };

struct TClaveAjuste {
    const char* Seccion;
    const char* Clave; // "Reciente " for the recent files, numbered from 0
    std::variant<std::string TAjustes::*, bool TAjustes::*, int TAjustes::*,
                 std::vector<std::string> TAjustes::*>
        Campo;
    int Minimo = 0, Maximo = 0; // the integers' range; a value outside takes the default
    bool Carpeta = false;       // a folder: the program folder by default (home when installed)
    TEfectoCarga Efecto = TEfectoCarga::Ninguno;
};

// Every key, in the order of reading.
const std::vector<TClaveAjuste>& ClavesAjustes();

// Reads every key in the table's order into ajustes, calling efecto after the keys that have
// one. A missing key, a malformed value or an integer out of range takes the default. The
// recent files are read from "Reciente 9" down to "Reciente 0"; empty ones are skipped.
void ReadAjustes(const TPerfil& ini, TAjustes& ajustes, const std::function<void(TEfectoCarga)>& efecto = {});
// Writes every key; the recent files as "Reciente 0" to "Reciente n-1" (higher ones already in
// the file stay as they are).
void WriteAjustes(TPerfil& ini, const TAjustes& ajustes);

// Where Moxtel.ini is read and written (see above).
std::string AjustesFile();
// Writes ajustes into the settings file, keeping every other line of it; false with a message.
bool SaveAjustesFile(const TAjustes& ajustes, std::string& error);

// Sets the core's options from the settings: tape (automatic loading and full speed too), Beta
// disk, issue 2, AY on the 48K, keyboard, joystick, mouse, sound filter and chip.
void ApplyAjustes(const TAjustes& ajustes);
