// The PC keyboard as the Spectrum keyboard and the joysticks on it.
//
// The main window turns every host key press and release into a KeyEvent with a virtual-key
// code (the numbering below) and the state of Shift, Alt and Ctrl. The event presses or
// releases a key of KeyMatrix, or changes KempstonValue / FullerValue when the cursor keys
// stand in for one of those joysticks. Runs on the main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The Spectrum's key matrix by the keys' names: row r is read with address line A(8 + r) low,
// its five keys from bit 0 on.
inline constexpr std::array<std::array<std::string_view, 5>, 8> KeyMatrixNames{{
    {"CAPS", "Z", "X", "C", "V"},
    {"A", "S", "D", "F", "G"},
    {"Q", "W", "E", "R", "T"},
    {"1", "2", "3", "4", "5"},
    {"0", "9", "8", "7", "6"},
    {"P", "O", "I", "U", "Y"},
    {"ENTER", "L", "K", "J", "H"},
    {"SPACE", "SYMBOL", "M", "N", "B"},
}};

// Host virtual-key codes the mapping knows.
enum VirtualKey : int {
    VkBackspace = 8,
    VkEnter = 13,
    VkShift = 16,
    VkCtrl = 17,
    VkTab = 21, // Tab is rewritten to 21 before it reaches the window, so it cannot move the focus
    VkEscape = 27,
    VkSpace = 32,
    VkLeft = 37,
    VkUp = 38,
    VkRight = 39,
    VkDown = 40,
    VkPad0 = 96,
};

// Bits of the shift state passed with every event.
enum ShiftState : uint8_t { ShiftHeld = 1, AltHeld = 2, CtrlHeld = 4 };

// Presses (pressed = true) or releases the Spectrum key or joystick direction of a host key.
// Alt with a digit is CAPS SHIFT + that digit (the cursor and editing keys on layouts whose
// digits need Shift); the letter in OptFireKey is the joystick's fire.
void KeyEvent(bool pressed, int key, uint8_t shiftState);

// Whether the Spectrum types `ch` with SYMBOL SHIFT and one key (" + - = ; : ' , . / * < > ?
// ! @ # $ % & ( ) _ ^ and the pound sign).
bool IsSymbolCharacter(char32_t ch);

// Presses or releases what types the character `ch` the host produced: SYMBOL SHIFT and its key
// for a symbol, the bare key for a digit. CAPS SHIFT is let go meanwhile, since the host may
// have needed Shift to produce the character. Returns false, doing nothing, for any other
// character.
bool CharacterEvent(bool pressed, char32_t ch, uint8_t shiftState);

// Sets the whole keyboard and both joystick port values to "nothing pressed".
void ReleaseAllKeys();
