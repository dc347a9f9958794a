/*
 * Opens the first SDL joystick and stores ReadStick in Host.ReadPcJoystick. ReadStick reads axes 0
 * and 1 and button 0, and returns false once the stick is detached. ClosePcJoystick removes that
 * callback before closing the device and releasing the subsystem.
 */
#include "MiDX/SdlJoystick.h"
#include "MiDX/SdlInit.h"

#include <SDL.h>

#include "ULA/Joystick.h"

namespace {

SDL_Joystick* Stick = nullptr;

bool ReadStick(int32_t& x, int32_t& y, bool& button) {
    if (!Stick) return false;
    SDL_JoystickUpdate();
    if (!SDL_JoystickGetAttached(Stick)) return false;
    x = SDL_JoystickGetAxis(Stick, 0);
    y = SDL_JoystickGetAxis(Stick, 1);
    button = SDL_JoystickGetButton(Stick, 0) != 0;
    return true;
}

} // namespace

bool OpenPcJoystick() {
    if (!InitSdl(SDL_INIT_JOYSTICK)) return false;
    if (SDL_NumJoysticks() < 1 || !(Stick = SDL_JoystickOpen(0))) {
        // With no joystick the subsystem is released again, so a failed open leaves nothing
        // started.
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        return false;
    }
    // SDL reports every axis over the full signed 16-bit range.
    JoyMinX = JoyMinY = -32768;
    JoyMaxX = JoyMaxY = 32767;
    Host.ReadPcJoystick = ReadStick;
    return true;
}

void ClosePcJoystick() {
    if (!Stick) return;
    Host.ReadPcJoystick = nullptr;
    SDL_JoystickClose(Stick);
    Stick = nullptr;
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}
