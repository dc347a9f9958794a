#include "Tape.h"

#include <algorithm>
#include <string_view>

#include "Cintas/Deck.h"
#include "Cintas/TextosCinta.h"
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
    // The block lines are written as the tape is built: their texts must be there first.
    if (!TapeText) TapeText = DefaultTapeText;
    if (options.Tape.empty()) {
        if (options.ListBlocks || options.TapeBlock >= 0)
            throw TRunError("--list-blocks and --tape-block need --tape");
        return;
    }
    const std::string error = InsertTape(options.Tape);
    if (error == "Error Extension")
        throw TRunError("--tape: " + options.Tape + " is not a .tap, .tzx, .wav, .csw or .voc image");
    if (error == "Error ZIP") throw TRunError("--tape: " + options.Tape + " holds no tape image");
    if (!error.empty())
        throw TRunError("--tape: cannot read " + options.Tape +
                        " (unreadable, refused by its format, or over " +
                        std::to_string(TStream::MaxImageBytes) + " bytes)");
    if (options.TapeBlock < 0) return;
    if (options.TapeBlock >= CurrentTape->BlockList.Count())
        throw TRunError("--tape-block: the tape has " + std::to_string(CurrentTape->BlockList.Count()) +
                        " blocks");
    CurrentTape->GoToBlock(options.TapeBlock);
}

std::string TapeBlockLines() {
    std::string lines;
    int number = 0;
    for (const TBloque& entry : CurrentTape->BlockList.All())
        lines +=
            std::to_string(number++) + " " + std::string(2 * size_t(entry.Depth), ' ') + entry.Line + "\n";
    return lines;
}

std::string RunKeyScript(const TRunOptions& options) {
    if (!options.TypeLoad) return options.Keys;
    return LoaderKeys(ModelIndex) + " " + options.Keys;
}
