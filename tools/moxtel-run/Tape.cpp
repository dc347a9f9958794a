#include "Tape.h"

#include <algorithm>
#include <string_view>

#include "Cintas/Deck.h"
#include "Language.h"
#include "ULA/MachineState.h"
#include "ULA/Models.h"

namespace {

// Frames from power-on until the ROM reads the keyboard, with a margin: about 100 for the 48K
// ROM's memory test and for the 128K family's start-up up to its menu.
constexpr const char* BootWait = "wait:150 ";

// The free OpenSE BASIC ROM has no K mode: keywords are typed letter by letter. It names
// itself in its start-up message.
bool KeywordsSpelt() {
    constexpr std::string_view OpenSE = "Nine Tiles Networks";
    const uint8_t* rom = Rom48Page;
    return rom && std::search(rom, rom + 0x4000, OpenSE.begin(), OpenSE.end()) != rom + 0x4000;
}

// The loader of the model built (a loaded snapshot may have chosen it).
// LOAD "" on the 48K keyboard: J is LOAD in K mode and SYMBOL+P the quote. The 128K family
// starts in a menu whose first entry, selected from the start, is the tape loader.
std::string LoaderKeys(int model) {
    const TMachineClass family = Models[model].Class;
    if (family != TMachineClass::Sp48 && family != TMachineClass::Inves)
        return std::string(BootWait) + "ENTER";
    return std::string(BootWait) + (KeywordsSpelt() ? "L O A D" : "J") + " SYMBOL+P SYMBOL+P ENTER";
}

} // namespace

void InsertRunTape(const TRunOptions& options) {
    OptFastLoad = options.FastLoad;
    OptAutoPlay = options.AutoPlay;
    OptAutoRewind = options.AutoRewind;
    if (options.Tape.empty()) return;
    const std::string error = InsertTape(options.Tape);
    if (error == "Error Extension")
        throw TRunError(
            WithErrorText("--tape: " + options.Tape + " is not a .tap or .tzx image", error.c_str()));
    if (!error.empty()) throw TRunError(WithErrorText("--tape: cannot read " + options.Tape, error.c_str()));
}

std::string RunKeyScript(const TRunOptions& options) {
    if (!options.TypeLoad) return options.Keys;
    return LoaderKeys(ModelIndex) + " " + options.Keys;
}
