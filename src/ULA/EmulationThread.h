// The emulation thread: frame after frame, parked between frames when the main thread asks.
//
// The main thread never touches machine state while frames run. It asks the thread to park
// through StopRequest, which the thread honours at the end of a frame, and waits until it has;
// StartEmulation wakes it again. Only StopRequest crosses between the threads as a handshake;
// everything else the thread reads while running is single bytes and words (keys, joystick).
#pragma once

#include <atomic>
#include <cstdint>

#include "Comun_S_C/Host.h"

// 0 none; 1 asks the thread to park after its frame; -1 asks it to end.
inline std::atomic<int32_t> StopRequest{0};
inline uint8_t Running = 0;        // main thread: frames are running
inline uint8_t ResumePending = 0;  // main thread: start again when the program is idle
inline uint8_t AppTerminating = 0; // StopEmulation then does not wait for the thread

// Frames run since start-up, counted by RunEmulationFrame; read it while the thread is parked.
inline int32_t FramesRun = 0;
// FrameSteps.cpp: run a frame, show it if pacing said so, end it, poll the PC joystick.
void RunEmulationFrame();

// Creates the thread, parked until the first StartEmulation.
void CreateEmulationThread();
// Starts frames running (nothing if they run); restarts the sound buffer half a buffer behind.
void StartEmulation();
// Parks the thread at the end of its frame and returns once it has (nothing if stopped).
void StopEmulation();
// Ends the thread: park, ask it to end, wake it, then wait up to four frame periods; true when
// it ended in time (otherwise it is left to die with the process).
bool EndEmulationThread();
// Whether the thread exists and has not ended.
bool EmulationThreadAlive();
