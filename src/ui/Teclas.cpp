#include "ui/Teclas.h"

#include <QGuiApplication>

#include "ULA/Keyboard.h"

namespace {

// XKB keycodes of the digit row, 1 to 9 then 0, the same on every layout.
constexpr quint32 XkbDigit1 = 10, XkbDigit0 = 19;

bool ReportsXkbKeycodes() {
    static const bool xkb = QGuiApplication::platformName() == QLatin1String("xcb") ||
                            QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    return xkb;
}

} // namespace

// X11 and Wayland report the shifted symbol of a digit key ('@' for Shift+2), so the key code
// alone would lose Shift+digit and leave a digit released after Shift pressed for good.
int VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers, quint32 xkbKeycode) {
    if (xkbKeycode >= XkbDigit1 && xkbKeycode <= XkbDigit0)
        return xkbKeycode == XkbDigit0 ? '0' : static_cast<int>('1' + xkbKeycode - XkbDigit1);
    const bool pad = modifiers & Qt::KeypadModifier;
    // The numeric-pad 0 is Insert while Num Lock is off.
    if (pad && (qtKey == Qt::Key_0 || qtKey == Qt::Key_Insert)) return VkPad0;
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return qtKey;
    switch (qtKey) {
    case Qt::Key_Space: return VkSpace;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VkEnter;
    case Qt::Key_Backspace: return VkBackspace;
    case Qt::Key_Shift: return VkShift;
    case Qt::Key_Control: return VkCtrl;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VkTab;
    case Qt::Key_Escape: return VkEscape;
    case Qt::Key_Left: return VkLeft;
    case Qt::Key_Up: return VkUp;
    case Qt::Key_Right: return VkRight;
    case Qt::Key_Down: return VkDown;
    default: return 0;
    }
}

int VirtualKeyOf(const QKeyEvent* e) {
    return VirtualKeyOf(e->key(), e->modifiers(), ReportsXkbKeycodes() ? e->nativeScanCode() : 0);
}

uint8_t ShiftStateAfter(const QKeyEvent* e, bool pressed) {
    Qt::KeyboardModifiers held = e->modifiers();
    // Platforms differ in whether a modifier key's own event includes it; settle it here.
    if (e->key() == Qt::Key_Shift) held.setFlag(Qt::ShiftModifier, pressed);
    if (e->key() == Qt::Key_Control) held.setFlag(Qt::ControlModifier, pressed);
    if (e->key() == Qt::Key_Alt) held.setFlag(Qt::AltModifier, pressed);
    return ShiftStateOf(held);
}

uint8_t ShiftStateOf(Qt::KeyboardModifiers held) {
    uint8_t state = 0;
    if (held & Qt::ShiftModifier) state |= ShiftHeld;
    if (held & Qt::AltModifier) state |= AltHeld;
    if (held & Qt::ControlModifier) state |= CtrlHeld;
    return state;
}

char32_t ProducedCharacter(const QString& text, Qt::KeyboardModifiers modifiers) {
    // Ctrl and Alt keep their Spectrum meaning (SYMBOL SHIFT, CAPS SHIFT with a digit); the pad
    // keys stay joystick keys.
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::KeypadModifier)) return 0;
    const QList<uint> chars = text.toUcs4();
    if (chars.size() != 1) return 0;
    const char32_t ch = chars.front();
    if (IsSymbolCharacter(ch)) return ch;
    return ch >= '0' && ch <= '9' && (modifiers & Qt::ShiftModifier) ? ch : 0;
}

void THostKeyboard::Press(quint32 physical, char32_t produced, int virtualKey, uint8_t shiftState) {
    if (held_.count(physical)) Release(physical, shiftState);
    if (produced && CharacterEvent(true, produced, shiftState)) {
        held_[physical] = {produced, 0};
        return;
    }
    held_[physical] = {0, virtualKey};
    KeyEvent(true, virtualKey, shiftState);
}

void THostKeyboard::Release(quint32 physical, uint8_t shiftState) {
    const auto it = held_.find(physical);
    if (it == held_.end()) return;
    const THeld held = it->second;
    held_.erase(it);
    if (held.character)
        CharacterEvent(false, held.character, shiftState);
    else
        KeyEvent(false, held.virtualKey, shiftState);
}

void THostKeyboard::ReleaseAll() {
    held_.clear();
    ReleaseAllKeys();
}

namespace {

quint32 PhysicalKey(const QKeyEvent* e) {
    return e->nativeScanCode() ? e->nativeScanCode() : 0x80000000u | static_cast<quint32>(e->key());
}

} // namespace

void THostKeyboard::Press(const QKeyEvent* e) {
    Press(PhysicalKey(e), ProducedCharacter(e->text(), e->modifiers()), VirtualKeyOf(e),
          ShiftStateAfter(e, true));
}

void THostKeyboard::Release(const QKeyEvent* e) { Release(PhysicalKey(e), ShiftStateAfter(e, false)); }
