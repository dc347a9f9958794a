// Seams through which the core reaches its host (the desktop program, the headless runner or a
// test). Each is a plain function pointer that the host fills; unset ones do nothing.
#pragma once

// EmulatorMessage codes posted to the main window (never waited on).
enum EmulatorMessageCode : int {
    MsgStartRunning = 0,
    MsgFullScreen = 1,
    MsgStayOnTopAndLanguage = 2,
    MsgRZXOverrun = 128,
    MsgHaltWithInterruptsOff = 144,
};

inline void (*PostEmulatorMessage)(int code) = nullptr;

inline void EmulatorMessage(int code) {
    if (PostEmulatorMessage) PostEmulatorMessage(code);
}
