// Typing for the runner: a script of key names, chords and waits turned into the keyboard rows
// to hold at each frame.
//
// Tokens are separated by spaces: a key (A..Z, 0..9, ENTER, SPACE, CAPS, SYMBOL), a chord of keys
// joined by '+' (SYMBOL+P), or wait:N for N frames. Each key or chord is held for KeyHoldFrames
// frames and then released for KeyGapFrames frames, long enough for the ROM's keyboard scan.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

constexpr int KeyHoldFrames = 5;
constexpr int KeyGapFrames = 5;

using TKeyRows = std::array<uint8_t, 8>; // 0 = pressed, as in KeyMatrix

class TKeyScript {
public:
    // Parses the script; throws TRunError naming a token it does not know.
    explicit TKeyScript(const std::string& script);
    // The rows to hold during frame `frame` (0 = the first frame).
    TKeyRows RowsAt(int frame) const;

private:
    struct TPress {
        int First, Last; // frames held
        TKeyRows Rows;
    };
    std::vector<TPress> presses;
};
