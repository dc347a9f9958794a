#include "Acciones/AutoLoad.h"

#include <algorithm>
#include <string_view>

#include "Discos/DiskCommands.h"
#include "ULA/FDC.h"
#include "ULA/TRDOS.h"
#include "ULA/KeyScript.h"
#include "ULA/Machine.h"
#include "ULA/MachineState.h"
#include "ULA/Models.h"

namespace {

// Frames from power-on until the ROM reads the keyboard, with a margin: about 100 for the 48K
// ROM's memory test and for the 128K family's start-up up to its menu; the +3e ROM looks for its
// drives first and shows its menu after about 350.
std::string BootWait(int model) { return Models[model].IDE ? "wait:450 " : "wait:150 "; }

// The free OpenSE BASIC ROM has no K mode: keywords are typed letter by letter. It names
// itself in its start-up message.
bool KeywordsSpelt() {
    constexpr std::string_view OpenSE = "Nine Tiles Networks";
    const uint8_t* rom = Rom48Page;
    return rom && std::search(rom, rom + 0x4000, OpenSE.begin(), OpenSE.end()) != rom + 0x4000;
}

// RANDOMIZE USR 15616 jumps into the TR-DOS ROM. The 128K family types it in 128 BASIC (keeping
// 128K paging for the disk's programs), where keywords are spelt; the 48K types it in K mode.
std::string EnterTRDOS(int model) {
    constexpr const char* Spelt = "R A N D O M I Z E SPACE U S R SPACE 1 5 6 1 6 ENTER wait:150 ";
    const TMachineClass family = Models[model].Class;
    if (family != TMachineClass::Sp48) return BootWait(model) + "CAPS+6 ENTER wait:50 " + Spelt;
    return BootWait(model) + (KeywordsSpelt() ? Spelt : "T CAPS+SYMBOL L 1 5 6 1 6 ENTER wait:150 ");
}

// A character of a TR-DOS file name as the keys that type it in L mode; none for the others.
std::string NameKey(char c) {
    if (c >= 'a' && c <= 'z') return std::string(1, char(c - 'a' + 'A'));
    if ((c >= 'A' && c <= 'Z')) return std::string("CAPS+") + c;
    if (c >= '0' && c <= '9') return std::string(1, c);
    switch (c) {
    case ' ': return "SPACE";
    case '.': return "SYMBOL+M";
    case '-': return "SYMBOL+J";
    case '_': return "SYMBOL+0";
    default: return "";
    }
}

} // namespace

std::string TRDOSRunKeys() {
    if (!BetaEnabled || !DiskInserted()) return "";
    const std::string program = TRDOSBootProgram(FloppyController->DriveA());
    // R is RUN in TR-DOS's keyword mode.
    if (program.empty() || program == "boot") return "R ENTER";
    std::string keys = "R SYMBOL+P";
    for (char c : program)
        if (const std::string key = NameKey(c); !key.empty()) keys += " " + key;
    return keys + " SYMBOL+P ENTER";
}

TLoadMedium MediumToLoad() { return TRDOSRunKeys().empty() ? TLoadMedium::Tape : TLoadMedium::Disk; }

// LOAD "" on the 48K keyboard: J is LOAD in K mode and SYMBOL+P the quote. The 128K family
// starts in a menu whose first entry, selected from the start, is the loader.
std::string LoaderKeys(TLoadMedium medium) {
    const int model = ModelIndex;
    const TMachineClass family = Models[model].Class;
    if (medium == TLoadMedium::Disk)
        if (const std::string trdos = TRDOSRunKeys(); !trdos.empty()) return EnterTRDOS(model) + trdos;
    if (family != TMachineClass::Sp48 && family != TMachineClass::Inves) return BootWait(model) + "ENTER";
    return BootWait(model) + (KeywordsSpelt() ? "L O A D" : "J") + " SYMBOL+P SYMBOL+P ENTER";
}

bool AutoLoad(TLoadMedium medium) {
    if (!OptAutoLoad || !UntouchedSinceReset || !Machine) return false;
    Machine->MachineReset();
    StartTyping(TKeyScript(LoaderKeys(medium)));
    return true;
}
