// Host keys as the virtual-key codes of the key mapping (ULA/Keyboard.h).
#pragma once

#include <QKeyEvent>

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
