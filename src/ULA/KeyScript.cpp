#include "ULA/KeyScript.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <sstream>

#include "ULA/Input.h"
#include "ULA/MachineState.h"

namespace {

struct TKeyName {
    const char* Name;
    int Row, Bit;
};

// The Spectrum matrix: row r is read with address line A(8 + r) low, bit 0 first.
constexpr TKeyName KeyNames[] = {
    {"CAPS", 0, 0},  {"Z", 0, 1},      {"X", 0, 2},     {"C", 0, 3}, {"V", 0, 4}, {"A", 1, 0}, {"S", 1, 1},
    {"D", 1, 2},     {"F", 1, 3},      {"G", 1, 4},     {"Q", 2, 0}, {"W", 2, 1}, {"E", 2, 2}, {"R", 2, 3},
    {"T", 2, 4},     {"1", 3, 0},      {"2", 3, 1},     {"3", 3, 2}, {"4", 3, 3}, {"5", 3, 4}, {"0", 4, 0},
    {"9", 4, 1},     {"8", 4, 2},      {"7", 4, 3},     {"6", 4, 4}, {"P", 5, 0}, {"O", 5, 1}, {"I", 5, 2},
    {"U", 5, 3},     {"Y", 5, 4},      {"ENTER", 6, 0}, {"L", 6, 1}, {"K", 6, 2}, {"J", 6, 3}, {"H", 6, 4},
    {"SPACE", 7, 0}, {"SYMBOL", 7, 1}, {"M", 7, 2},     {"N", 7, 3}, {"B", 7, 4},
};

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
        const TKeyName* found = nullptr;
        for (const TKeyName& k : KeyNames)
            if (key == k.Name) found = &k;
        if (!found) throw TKeyScriptError("unknown key \"" + key + "\" in \"" + token + "\"");
        rows[found->Row] &= static_cast<uint8_t>(~(1 << found->Bit));
    }
    return rows;
}

int WaitFrames(const std::string& token) {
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
    std::copy(rows.begin(), rows.end(), KeyMatrix);
    if (++TypedFrame <= Typed.Length()) return;
    TypingNow = false;
    // What follows the typed command is the program's: not a machine at its start-up.
    UntouchedSinceReset = false;
}

bool KeyPressed() {
    return std::any_of(std::begin(KeyMatrix), std::end(KeyMatrix), [](uint8_t row) { return row != 0xFF; });
}
