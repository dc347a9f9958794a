// Input values the port reads look at: written by the main thread's key, joystick and mouse
// handlers, read by the emulation thread without synchronisation (single bytes and words).
#pragma once

#include <cstdint>

// The joystick the cursor keys and the joystick ports stand for, in the options' order.
enum class TJoystick : uint8_t { Cursor, Sinclair1, Sinclair2, Fuller, Kempston };
// What the host's mouse is on the Spectrum, in the options' order.
enum class TMouse : uint8_t { None, GunStick, LightGun, KempstonMouse };

// Rows 0 to 7 of the Spectrum keyboard, one bit per key, 0 = pressed; row 8 takes the presses
// of keys with no matrix position.
inline uint8_t KeyMatrix[9] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
inline uint8_t KempstonValue = 0;  // 1 = pressed: bit 0 right, 1 left, 2 down, 3 up, 4 fire
inline uint8_t FullerValue = 0x8F; // 0 = pressed: bit 0 up, 1 down, 2 left, 3 right, 7 fire
inline TJoystick JoyType = TJoystick::Cursor;
inline uint8_t OptCursorShift = 0;
inline TMouse MouseType = TMouse::None;
inline uint8_t UseJoystick = 0;
inline int32_t MouseX = 0, MouseY = 0; // relative to the top-left corner of DisplayRect
inline uint8_t MouseButton = 0;

// Window pixel -> picture coordinate (0 to 320, 0 to 240; paper from 32, 24), rebuilt by the
// front end whenever DisplayRect changes size: MouseXMap[MouseX], MouseYMap[MouseY].
constexpr int MouseMapSize = 4096;
inline int32_t MouseXMap[MouseMapSize];
inline int32_t MouseYMap[MouseMapSize];
// The pointer's position on the desktop, which the Kempston mouse reports.
inline int32_t MouseDesktopX = 0, MouseDesktopY = 0;
