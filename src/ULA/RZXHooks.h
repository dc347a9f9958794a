// What the processor and the machines need from RZX recording and playback: the mode, the
// expected fetch count of the frame being played, and the hooks that the RZX unit fills while a
// recording or playback is current and clears with `RZXHooks = {}` (unset hooks do nothing).
#pragma once

#include <cstdint>

// What the processor and the machine are doing for the current RZX object, if any.
enum class TRZXMode : uint8_t { None, Playback, Recording };

inline TRZXMode RZXMode = TRZXMode::None;
inline int32_t ExpectedFetches = 0; // playback: the opcode fetches the current recorded frame allows

struct TRZXHooks {
    // Recording: writes the finished frame and clears FetchCount; called at each accepted interrupt.
    void (*RecordFrame)() = nullptr;
    // Recording: a frame run (RunFrame, RunFrameDelayedInt) has ended.
    void (*FrameRunEnded)() = nullptr;
    // Playback: loads the next recorded frame, and ends playback after the last one.
    void (*NextFrame)() = nullptr;
    // Playback: the next recorded IN value.
    uint8_t (*NextIn)() = nullptr;
    // Recording: keeps the value an IN yielded.
    void (*RecordIn)(uint8_t value) = nullptr;
    // Ends the recording or playback; a machine reset calls it.
    void (*Stop)() = nullptr;
};

inline TRZXHooks RZXHooks;

// The one point where the value of an IN meets the recording: the machine has done the whole
// read (timing and every side effect) the same way in every mode; playback then replaces the
// value with the recorded one and recording keeps it.
inline uint8_t RZXPortValue(uint8_t live) {
    if (RZXMode == TRZXMode::None) [[likely]]
        return live;
    if (RZXMode == TRZXMode::Playback) return RZXHooks.NextIn ? RZXHooks.NextIn() : live;
    if (RZXHooks.RecordIn) RZXHooks.RecordIn(live);
    return live;
}
