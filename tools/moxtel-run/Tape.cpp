#include "Tape.h"

#include <algorithm>
#include <string_view>

#include "Cintas/Deck.h"
#include "Disk.h"
#include "Language.h"
#include "Medios/Abrir.h"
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

// The loader of the model built (a loaded snapshot may have chosen it).
// LOAD "" on the 48K keyboard: J is LOAD in K mode and SYMBOL+P the quote. The 128K family
// starts in a menu whose first entry, selected from the start, is the loader (on the +3 it boots
// the disk in drive A, if any, before it tries the tape). A disk on a Beta disk model starts from
// TR-DOS.
std::string LoaderKeys(int model) {
    const TMachineClass family = Models[model].Class;
    if (const std::string trdos = TRDOSRunKeys(); !trdos.empty()) return EnterTRDOS(model) + trdos;
    if (family != TMachineClass::Sp48 && family != TMachineClass::Inves) return BootWait(model) + "ENTER";
    return BootWait(model) + (KeywordsSpelt() ? "L O A D" : "J") + " SYMBOL+P SYMBOL+P ENTER";
}

} // namespace

void InsertRunTape(const TRunOptions& options) {
    OptFastLoad = options.FastLoad;
    OptAutoPlay = options.AutoPlay;
    OptAutoRewind = options.AutoRewind;
    if (options.Tape.empty()) {
        if (options.ListBlocks || options.TapeBlock >= 0)
            throw TRunError("--list-blocks and --tape-block need --tape");
        return;
    }
    const std::string error = InsertTape(options.Tape);
    if (error == "Error Extension")
        throw TRunError(WithErrorText(
            "--tape: " + options.Tape + " is not a " +
                ExtensionList([](const TMedio& row) { return row.ReadTape != nullptr; }) + " image",
            error.c_str()));
    if (error == "Error ZIP")
        throw TRunError(WithErrorText("--tape: " + options.Tape + " holds no tape image", error.c_str()));
    if (!error.empty())
        throw TRunError(WithErrorText("--tape: cannot read " + options.Tape +
                                          " (unreadable, refused by its format, or over " +
                                          std::to_string(TStream::MaxImageBytes) + " bytes)",
                                      error.c_str()));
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
