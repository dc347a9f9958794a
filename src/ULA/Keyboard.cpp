#include "ULA/Keyboard.h"

#include <array>

#include "ULA/Input.h"

namespace {

// A place on the key matrix, and whether the key also holds CAPS SHIFT (c) or SYMBOL SHIFT (s).
struct MatrixKey {
    int8_t row; // -1: the key has no Spectrum meaning
    uint8_t bit;
    bool c, s;
};

constexpr MatrixKey None{-1, 0, false, false};
constexpr int SpareRow = 8;

// Row and bit of every letter and digit, from the matrix layout (row 0 bit 0 is CAPS SHIFT).
constexpr const char* MatrixRows[8] = {"\1ZXCV", "ASDFG", "QWERT",  "12345",
                                       "09876",  "POIUY", "\2LKJH", "\3\4MNB"};

constexpr MatrixKey CharKey(char ch) {
    for (int row = 0; row < 8; ++row)
        for (int bit = 0; bit < 5; ++bit)
            if (MatrixRows[row][bit] == ch)
                return {static_cast<int8_t>(row), static_cast<uint8_t>(bit), false, false};
    return None;
}

constexpr std::array<MatrixKey, 256> BuildHostKeys() {
    std::array<MatrixKey, 256> keys{};
    for (auto& k : keys) k = None;
    for (char ch = 'A'; ch <= 'Z'; ++ch) keys[static_cast<unsigned char>(ch)] = CharKey(ch);
    for (char ch = '0'; ch <= '9'; ++ch) keys[static_cast<unsigned char>(ch)] = CharKey(ch);
    keys[VkSpace] = {7, 0, false, false};
    keys[VkEnter] = {6, 0, false, false};
    keys[VkBackspace] = {4, 0, true, false}; // DELETE is CAPS SHIFT + 0
    keys[VkShift] = {SpareRow, 0, true, false};
    keys[VkCtrl] = {SpareRow, 0, false, true};
    keys[VkTab] = {SpareRow, 0, true, true}; // extended mode
    return keys;
}

constexpr std::array<MatrixKey, 256> HostKeys = BuildHostKeys();

// The five joystick keys (Left, Right, Up, Down, fire) per joystick kind: a Spectrum key for the
// keyboard joysticks, a port bit for Fuller and Kempston.
enum JoyKey { JLeft, JRight, JUp, JDown, JFire };
constexpr char KeyboardJoysticks[3][5] = {
    {'5', '8', '7', '6', '0'}, {'6', '7', '9', '8', '0'}, {'1', '2', '4', '3', '5'}};
constexpr uint8_t FullerBits[5] = {0x04, 0x08, 0x01, 0x02, 0x80};
constexpr uint8_t KempstonBits[5] = {0x02, 0x01, 0x08, 0x04, 0x10};

int JoystickKey(int key) {
    switch (key) {
    case VkLeft: return JLeft;
    case VkRight: return JRight;
    case VkUp: return JUp;
    case VkDown: return JDown;
    case VkPad0: return JFire;
    default: return -1;
    }
}

void MatrixEvent(bool pressed, MatrixKey k, uint8_t shiftState) {
    const uint8_t mask = static_cast<uint8_t>(1u << k.bit);
    if (pressed) {
        if (k.c || (shiftState & ShiftHeld)) KeyMatrix[0] &= 0xFE;
        if (k.s || (shiftState & CtrlHeld)) KeyMatrix[7] &= 0xFD;
        KeyMatrix[k.row] &= static_cast<uint8_t>(~mask);
    } else {
        // A shift the host still holds stays down, so Shift+0 then releasing 0 keeps CAPS SHIFT.
        if (k.c && !(shiftState & ShiftHeld)) KeyMatrix[0] |= 0x01;
        if (k.s && !(shiftState & CtrlHeld)) KeyMatrix[7] |= 0x02;
        KeyMatrix[k.row] |= mask;
    }
}

} // namespace

void KeyEvent(bool pressed, int key, uint8_t shiftState) {
    const int joy = JoystickKey(key);
    if (joy < 0) {
        if (key < 0 || key > 255 || HostKeys[key].row < 0) return;
        MatrixEvent(pressed, HostKeys[key], shiftState);
        return;
    }
    switch (JoyType) {
    case 3:
        if (pressed)
            FullerValue &= static_cast<uint8_t>(~FullerBits[joy]);
        else
            FullerValue |= FullerBits[joy];
        return;
    case 4:
        if (pressed)
            KempstonValue |= KempstonBits[joy];
        else
            KempstonValue &= static_cast<uint8_t>(~KempstonBits[joy]);
        return;
    default: {
        const int kind = JoyType < 3 ? JoyType : 0;
        MatrixKey k = CharKey(KeyboardJoysticks[kind][joy]);
        k.c = kind == 0 && joy != JFire && OptCursorShift;
        MatrixEvent(pressed, k, shiftState);
    }
    }
}

void ReleaseAllKeys() {
    for (auto& row : KeyMatrix) row = 0xFF;
    KempstonValue = 0;
    FullerValue = 0x8F;
}
