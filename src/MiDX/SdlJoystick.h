// The PC joystick over SDL2: joystick 0's calibration at start-up, its position every frame.
#pragma once

// Opens joystick 0 and fills the calibration and Host.ReadPcJoystick; false when there is none.
bool OpenPcJoystick();
void ClosePcJoystick();
