// Seams through which the core reaches its host (the desktop program, the headless runner or a
// test). Each is a plain function pointer that the host fills; unset ones do nothing.
#pragma once

#include <string>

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

// An error the core cannot show itself: key names the text in the language file's error
// section (e.g. "Error ROM"), detail is appended to it (e.g. the missing file's name).
inline void (*ShowError)(const char* key, const std::string& detail) = nullptr;

inline void ReportError(const char* key, const std::string& detail) {
    if (ShowError) ShowError(key, detail);
}

// Draws the current picture (FrameBuffer and the captured screen) on the host's display.
inline void (*ShowPicture)() = nullptr;

// A text of the current language file by section and key (e.g. "CINTA", "T10"), for lines the
// core composes for the host; empty when the host has no language.
inline std::string (*LanguageTextOf)(const char* section, const char* key) = nullptr;

inline std::string HostText(const char* section, const char* key) {
    return LanguageTextOf ? LanguageTextOf(section, key) : std::string();
}
