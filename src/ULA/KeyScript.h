// Typing into the machine: a script of key names, chords and waits turned into the keyboard rows
// to hold at each frame. The runner types its --keys with it, and the window types the loader
// command of automatic loading.
//
// Tokens are separated by spaces: a key (A..Z, 0..9, ENTER, SPACE, CAPS, SYMBOL), a chord of keys
// joined by '+' (SYMBOL+P), or wait:N for N frames. Each key or chord is held for KeyHoldFrames
// frames and then released for KeyGapFrames frames, long enough for the ROM's keyboard scan.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

constexpr int KeyHoldFrames = 5;
constexpr int KeyGapFrames = 5;

using TKeyRows = std::array<uint8_t, 8>; // 0 = pressed, as in KeyMatrix

// A script token that names no key, or a bad wait.
class TKeyScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TKeyScript {
public:
    TKeyScript() = default;
    // Parses the script; throws TKeyScriptError naming a token it does not know.
    explicit TKeyScript(const std::string& script);
    // The rows to hold during frame `frame` (0 = the first frame).
    TKeyRows RowsAt(int frame) const;
    // The frame after the last press or wait.
    int Length() const { return length_; }

private:
    struct TPress {
        int First, Last; // frames held
        TKeyRows Rows;
    };
    std::vector<TPress> presses;
    int length_ = 0;
};

// Typing a script into the running machine, one step each frame on the emulation thread; the
// keys typed replace the host's in the keyboard rows until the script ends. The main thread
// starts it with the emulation stopped.
void StartTyping(const TKeyScript& script);
// Called before each frame: the rows of this frame into KeyMatrix, all released at the end.
void TypeFrame();
// A script is being typed.
inline bool TypingNow = false;
// Some key of the matrix is held (by the host's keyboard or the typist).
bool KeyPressed();
