// Starting one of SDL's subsystems for this program.
#pragma once

#include <SDL.h>

// Starts the subsystem; SDL is told to leave SIGTERM and SIGINT alone, which it would otherwise
// turn into events nobody reads, so the program could not be ended by them.
inline bool InitSdl(Uint32 subsystem) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    return SDL_InitSubSystem(subsystem) == 0;
}
