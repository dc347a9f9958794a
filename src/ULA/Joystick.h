// The PC joystick as the five joystick keys of the keyboard mapping.
//
// Polled on the emulation thread after every frame while UseJoystick is set; it only posts key
// events, which come back to the main thread's KeyEvent, so the PC joystick acts as whatever
// joystick kind JoyType selects.
#pragma once

#include <cstdint>

#include "Comun_S_C/Host.h"

// Calibration read from the device at start-up.
inline int32_t JoyMinX = 0, JoyMaxX = 65535, JoyMinY = 0, JoyMaxY = 65535;
// Last reported state of left, right, up, down, fire.
inline uint8_t JoyState[5] = {0, 0, 0, 0, 0};

// Reads the joystick and posts a key down or up for every direction or fire that changed.
void PollJoystick();
