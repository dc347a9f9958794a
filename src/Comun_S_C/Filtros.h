// The open dialogs' filters, as the language files keep them: "description|patterns|..." with
// the patterns of a group separated by ';'. The first group lists every type the command opens;
// the ZIP reader takes the members a command may open from it (Zipi/Zipi.h).
#pragma once

constexpr const char* FiltroCinta =
    "Todas las Cintas|*.tap;*.tzx;*.wav;*.voc;*.csw;*.pzx;*.zip|Archivos TAP|"
    "*.tap|Archivos TZX|*.tzx|Archivos WAV|*.wav|Archivos VOC|*.voc|Archivos CSW|"
    "*.csw|Archivos PZX|*.pzx|Archivos comprimidos|*.zip";
constexpr const char* FiltroSnap =
    "Todos los Snapshots|*.fsu;*.szx;*.z80;*.sna;*.sp;*.rom;*.zip|Archivos FSU|*.fsu|Archivos SZX|*.szx|"
    "Archivos SNA|*.sna|Archivos Z80|*.z80|Archivos SP|*.sp|Archivos ROM|"
    "*.rom;*.bin|Archivos SCR|*.scr|Archivos comprimidos|*.zip";
constexpr const char* FiltroDisco =
    "Todos los Discos|*.dsk;*.trd;*.scl;*.zip|Archivos DSK|*.dsk|Archivos TRD|*.trd|"
    "Archivos SCL|*.scl|Archivos comprimidos|*.zip";
constexpr const char* FiltroAcciones =
    "Todos los archivos|*.rzx;*.zip|Archivos rzx|*.rzx|Archivos comprimidos|*.zip";
