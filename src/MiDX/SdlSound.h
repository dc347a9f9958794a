// The sound device over SDL2: one looping buffer of 8-bit unsigned mono samples that SDL's
// audio thread plays from a moving play position.
#pragma once

#include "ULA/SoundDevice.h"

// Opens SDL's audio subsystem and points SoundDevice at the SDL device; false (and SoundDevice
// left empty) when there is no audio output, so the emulation runs silent, paced by the clock.
bool CreateSoundDevice();
// Closes the device and SDL's audio subsystem.
void ReleaseSoundDevice();
