/*
 * Parses a key script into timed presses and plays it into KeyMatrix one frame at a time. The
 * constructor lays presses end to end on a frame counter that waits only advance, and TypeFrame
 * asks RowsAt for each frame until the counter passes Length.
 */
#include "ULA/KeyScript.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <sstream>

#include "ULA/Input.h"
#include "ULA/Keyboard.h"
#include "ULA/MachineState.h"

namespace {

TKeyRows Released() {
    TKeyRows rows;
    rows.fill(0xFF);
    return rows;
}

TKeyRows Chord(const std::string& token) {
    TKeyRows rows = Released();
    std::istringstream parts(token);
    std::string key;
    while (std::getline(parts, key, '+')) {
        bool found = false;
        for (size_t row = 0; row < KeyMatrixNames.size(); ++row)
            for (size_t bit = 0; bit < KeyMatrixNames[row].size(); ++bit)
                if (key == KeyMatrixNames[row][bit]) {
                    // Clears the key's bit, 0 meaning pressed: SYMBOL+P clears bit 1 of row 7 and
                    // bit 0 of row 5.
                    rows[row] &= static_cast<uint8_t>(~(1u << bit));
                    found = true;
                }
        if (!found) throw TKeyScriptError("unknown key \"" + key + "\" in \"" + token + "\"");
    }
    return rows;
}

int WaitFrames(const std::string& token) {
    // Skips "wait:"; the count must be digits to the end of the token, so wait:10x or an empty
    // count throws.
    const std::string count = token.substr(5);
    int frames = 0;
    const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), frames);
    if (error != std::errc() || end != count.data() + count.size() || frames < 0 || frames > 100000000)
        throw TKeyScriptError("bad wait \"" + token + "\"");
    return frames;
}

} // namespace

TKeyScript::TKeyScript(const std::string& script) {
    int& length = length_;
    std::istringstream tokens(script);
    std::string token;
    while (tokens >> token) {
        if (token.rfind("wait:", 0) == 0) {
            length += WaitFrames(token);
            continue;
        }
        // With hold and gap both 5, "A B C" holds frames 0-4, 10-14 and 20-24, and Length becomes
        // 30.
        presses.push_back({length, length + KeyHoldFrames - 1, Chord(token)});
        length += KeyHoldFrames + KeyGapFrames;
    }
}

TKeyRows TKeyScript::RowsAt(int frame) const {
    for (const TPress& p : presses)
        if (frame >= p.First && frame <= p.Last) return p.Rows;
    return Released();
}

namespace {

TKeyScript Typed;
int TypedFrame = 0;

} // namespace

void StartTyping(const TKeyScript& script) {
    Typed = script;
    TypedFrame = 0;
    TypingNow = true;
}

void TypeFrame() {
    const TKeyRows rows = Typed.RowsAt(TypedFrame);
    // Only rows 0 to 7 are written; row 8 keeps what the host put there.
    std::copy(rows.begin(), rows.end(), KeyMatrix);
    // Frames 0 to Length all run, so the last one, past every press, leaves all rows released.
    if (++TypedFrame <= Typed.Length()) return;
    TypingNow = false;
    // What follows the typed command is the program's: not a machine at its start-up.
    UntouchedSinceReset = false;
}

bool KeyPressed() {
    return std::any_of(std::begin(KeyMatrix), std::end(KeyMatrix), [](uint8_t row) { return row != 0xFF; });
}
