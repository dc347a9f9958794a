// Host keys as the virtual-key codes of the key mapping (ULA/Keyboard.h).
#pragma once

#include <QKeyEvent>

#include <map>

// The virtual-key code of a Qt key (with its modifiers, for the numeric pad), 0 when the key
// has none the mapping knows of. `xkbKeycode` is the event's XKB keycode on platforms that
// report one (X11, Wayland), else 0: the digit row counts by position, as virtual keys do.
int VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers, quint32 xkbKeycode);
// The same for a key event of this platform.
int VirtualKeyOf(const QKeyEvent* e);
// Shift, Alt and Ctrl as a shift state.
uint8_t ShiftStateOf(Qt::KeyboardModifiers held);
// The shift state after a key event: Shift, Alt and Ctrl as held once this event has happened.
uint8_t ShiftStateAfter(const QKeyEvent* e, bool pressed);

// The host keyboard as the Spectrum's: a key that produces a symbol the Spectrum has types that
// symbol (by the character, whatever the layout); every other key goes by its virtual key. Each
// press is remembered by the physical key, so its release lets go of what the press took even
// when the modifiers have changed in between.
class THostKeyboard {
public:
    void Press(const QKeyEvent* e);
    void Release(const QKeyEvent* e);
    // The same with the event's parts: the physical key (scan code, else the Qt key), the
    // character produced (0 for none) and the virtual key.
    void Press(quint32 physical, char32_t produced, int virtualKey, uint8_t shiftState);
    void Release(quint32 physical, uint8_t shiftState);
    // Forgets every held key and releases the whole Spectrum keyboard (focus lost).
    void ReleaseAll();

private:
    struct THeld {
        char32_t character; // 0: the press went by the virtual key
        int virtualKey;
    };
    std::map<quint32, THeld> held_;
};

// The character a key event types on the Spectrum, 0 when it goes by its virtual key: a symbol,
// or a digit the layout produces only with Shift (as AZERTY does).
char32_t ProducedCharacter(const QString& text, Qt::KeyboardModifiers modifiers);
