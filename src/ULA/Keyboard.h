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
void KeyEvent(bool pressed, int key, uint8_t shiftState);

// Sets the whole keyboard and both joystick port values to "nothing pressed".
void ReleaseAllKeys();
