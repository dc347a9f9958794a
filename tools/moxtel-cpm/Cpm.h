// A minimal CP/M machine on the processor: 64 KB of plain RAM (no contention, no ROM), a .COM
// program at 0x0100, BDOS functions 2 and 9 written to a stream, and the end at a jump to 0x0000.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

struct CpmRun {
    int64_t tstates = 0; // T-states executed up to the end (or the bound)
    bool ended = false;  // the program jumped to 0x0000
    bool halted = false; // HALT with interrupts off: the program cannot go on
};

// Sets up memory and the processor and loads the program; false with a message in `error`.
bool LoadCom(const std::string& path, std::string& error);
// Runs the loaded program for at most maxTStates, writing its console output to `out`.
CpmRun RunCpm(int64_t maxTStates, std::FILE* out);
