/*
 * Applies the tape options to the deck and inserts --tape, turning the insert's error strings into
 * one-line TRunError messages and moving to --tape-block. TapeBlockLines reads CurrentTape, so it
 * belongs after a tape is inserted. RunKeyScript puts the model's loader keys ahead of --keys.
 */
#include "Tape.h"

#include "Acciones/AutoLoad.h"
#include "Cintas/Deck.h"
#include "Language.h"
#include "Medios/Abrir.h"

void InsertRunTape(const TRunOptions& options) {
    // The deck options are set before the empty check, so they apply even to a run with no tape.
    OptFastLoad = options.FastLoad;
    OptAutoPlay = options.AutoPlay;
    OptAutoRewind = options.AutoRewind;
    if (options.Tape.empty()) {
        if (options.ListBlocks || options.TapeBlock >= 0)
            throw TRunError("--list-blocks and --tape-block need --tape");
        return;
    }
    const std::string error = InsertTape(options.Tape);
    // InsertTape returns an empty string on success. Two known codes get their own messages and
    // any other code gets the general one; each message keeps the code through WithErrorText.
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
    // Block numbers start at 0: with 5 blocks, 0 to 4 are accepted and 5 is refused.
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
    // With --type-load the loader keys come first, joined to --keys by one space even when --keys
    // is empty.
    return LoaderKeys(MediumToLoad()) + " " + options.Keys;
}
