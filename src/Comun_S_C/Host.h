// The seams through which the core reaches its host (the desktop program, the headless runner or
// a test), gathered in Host. The host fills them in one place; `Host = {}` returns every one to
// its unset state, in which a notice does nothing, texts are empty and the clock is the system's.
#pragma once

#include <cstdint>
#include <string>

// EmulatorMessage codes posted to the main window (never waited on).
enum EmulatorMessageCode : int {
    MsgStartRunning = 0,
    MsgFullScreen = 1,
    MsgStayOnTopAndLanguage = 2,
    MsgRZXOverrun = 128,
    MsgHaltWithInterruptsOff = 144,
};

enum class BusAccess : uint8_t { Read, Write };

// The system clock (ULA/Pacing.cpp), the clock of a host that gives none of its own.
uint32_t SystemTickCount();
void SystemSleepMs(uint32_t ms);
void SystemSleepUntilTick(uint32_t tick);

struct THost {
    // Messages and texts.
    void (*PostEmulatorMessage)(int code) = nullptr; // an EmulatorMessageCode for the main window
    // An error the core cannot show itself: key names the text in the language file's error
    // section (e.g. "Error ROM"), detail is appended to it (e.g. the missing file's name).
    void (*ShowError)(const char* key, const std::string& detail) = nullptr;
    // A text of the current language file by section and key (e.g. "CINTA", "T10"), for lines
    // the core composes for the host.
    std::string (*LanguageTextOf)(const char* section, const char* key) = nullptr;

    // The picture and the emulation thread.
    void (*ShowPicture)() = nullptr;    // draws FrameBuffer and the captured screen on the display
    void (*PresentPicture)() = nullptr; // asks the window to repaint a published picture (any thread)
    void (*EmulationFrame)() = nullptr; // one frame of the thread body: RunEmulationFrame
    void (*ShowRunningState)(bool running) = nullptr; // the Start/Stop command shows running

    // Input: read PC joystick 0 (false when it does not answer); post a key event to the main
    // thread.
    bool (*ReadPcJoystick)(int32_t& x, int32_t& y, bool& button) = nullptr;
    void (*PostKeyEvent)(bool pressed, int key) = nullptr;

    // Media and devices changed: repaint the status bar and enable the commands to match. The
    // tape, the disk light, the hard disk and the recordings may call from the emulation thread.
    void (*TapeStateChanged)() = nullptr;        // inserted, ejected, started or stopped
    void (*DiskStateChanged)() = nullptr;        // drive A got or lost its disk
    void (*DiskLightChanged)() = nullptr;        // DiskMotor changed
    void (*HardDiskActivityChanged)() = nullptr; // HardDiskActive changed
    void (*RZXStateChanged)() = nullptr;         // a recording or playback started or ended

    // The clock pacing runs on: milliseconds (wrapping), a sleep of at least ms, a sleep until
    // TickCount() reaches tick.
    uint32_t (*TickCount)() = SystemTickCount;
    void (*SleepMs)(uint32_t ms) = SystemSleepMs;
    void (*SleepUntilTick)(uint32_t tick) = SystemSleepUntilTick;

    // Tests only: each access to a slot marked ObservedSlot (ULA/Memory.h), before its contention.
    void (*BusObserver)(BusAccess access, uint32_t address, uint8_t value) = nullptr;
};

inline THost Host;

inline void EmulatorMessage(int code) {
    if (Host.PostEmulatorMessage) Host.PostEmulatorMessage(code);
}

inline void ReportError(const char* key, const std::string& detail) {
    if (Host.ShowError) Host.ShowError(key, detail);
}

// Empty when the host has no language.
inline std::string HostText(const char* section, const char* key) {
    return Host.LanguageTextOf ? Host.LanguageTextOf(section, key) : std::string();
}
