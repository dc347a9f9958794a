/*
 * Parses a key script once into a list of timed presses, each a frame range plus the keyboard rows
 * to hold. Each frame is then answered by searching that list.
 */
#include "KeyScript.h"

#include <charconv>
#include <sstream>

#include "RunOptions.h"
#include "ULA/Keyboard.h"

namespace {

// All bits set means no key is down, because a pressed key clears its bit.
TKeyRows Released() {
    TKeyRows rows;
    rows.fill(0xFF);
    return rows;
}

// Each '+'-separated name is looked up in KeyMatrixNames and clears its bit, so SYMBOL+P clears
// two bits, possibly in different rows.
TKeyRows Chord(const std::string& token) {
    TKeyRows rows = Released();
    std::istringstream parts(token);
    std::string key;
    while (std::getline(parts, key, '+')) {
        bool found = false;
        for (size_t row = 0; row < KeyMatrixNames.size(); ++row)
            for (size_t bit = 0; bit < KeyMatrixNames[row].size(); ++bit)
                if (key == KeyMatrixNames[row][bit]) {
                    // The search does not stop at the first match, so a name listed at several
                    // positions clears all of them.
                    rows[row] &= static_cast<uint8_t>(~(1u << bit));
                    found = true;
                }
        if (!found) throw TRunError("--keys: unknown key \"" + key + "\" in \"" + token + "\"");
    }
    return rows;
}

int WaitFrames(const std::string& token) {
    // The text after "wait:" must be a whole decimal number from 0 to 100000000; a sign, trailing
    // characters or an empty count all throw.
    const std::string count = token.substr(5);
    int frames = 0;
    const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), frames);
    if (error != std::errc() || end != count.data() + count.size() || frames < 0 || frames > 100000000)
        throw TRunError("--keys: bad wait \"" + token + "\"");
    return frames;
}

} // namespace

TKeyScript::TKeyScript(const std::string& script) {
    int length = 0;
    std::istringstream tokens(script);
    std::string token;
    while (tokens >> token) {
        if (token.rfind("wait:", 0) == 0) {
            // A wait only moves the timeline on; it adds no press.
            length += WaitFrames(token);
            continue;
        }
        // With hold 5 and gap 5, "A B" holds A on frames 0..4 and B on frames 10..14; a wait:3
        // between them moves B to 13..17.
        presses.push_back({length, length + KeyHoldFrames - 1, Chord(token)});
        length += KeyHoldFrames + KeyGapFrames;
    }
}

TKeyRows TKeyScript::RowsAt(int frame) const {
    // Presses never overlap, so the first match is the only one; a frame outside every range gets
    // all keys released.
    for (const TPress& p : presses)
        if (frame >= p.First && frame <= p.Last) return p.Rows;
    return Released();
}
