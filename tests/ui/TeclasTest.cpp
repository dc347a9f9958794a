/*
 * Tests how host key events reach the emulated Spectrum keyboard. VirtualKeyOf turns a Qt key, its
 * modifiers and the platform keycode into a virtual key. ProducedCharacter gives the character a
 * key produced, or 0 when the key should go by its position. THostKeyboard::Press takes a scan
 * code, that character and the virtual key, and clears bits in the global KeyMatrix, where a
 * cleared bit is a held key. Releases go by scan code alone, so each case checks that a release
 * clears everything its press set.
 */
#include <gtest/gtest.h>

#include <string>

#include "../DescriptionName.h"
#include "ULA/Input.h"
#include "ULA/Keyboard.h"
#include "ui/Teclas.h"

namespace {

// A host key event and the virtual key expected from it, where 0 means the event maps to no key.
struct KeyCase {
    const char* what;
    int qtKey;
    Qt::KeyboardModifiers modifiers;
    quint32 xkbKeycode; // 0: the platform reports none
    int virtualKey;
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.what; }

class HostKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(HostKeys, MapToTheirVirtualKey) {
    const KeyCase c = GetParam();
    // The table shows the rules this check relies on. A digit typed with Shift maps back to its
    // digit key: Shift+2 arrives as @ and gives '2'. The keypad modifier turns Insert into keypad
    // 0, while Insert alone is no key. A digit needs no platform keycode.
    EXPECT_EQ(VirtualKeyOf(c.qtKey, c.modifiers, c.xkbKeycode), c.virtualKey) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, HostKeys,
    ::testing::Values(KeyCase{"letter", Qt::Key_Q, Qt::NoModifier, 24, 'Q'},
                      KeyCase{"digit, no keycode", Qt::Key_7, Qt::NoModifier, 0, '7'},
                      KeyCase{"Shift+2 arrives as @", Qt::Key_At, Qt::ShiftModifier, 11, '2'},
                      KeyCase{"Shift+0 arrives as )", Qt::Key_ParenRight, Qt::ShiftModifier, 19, '0'},
                      KeyCase{"AZERTY 1 key unshifted", Qt::Key_Ampersand, Qt::NoModifier, 10, '1'},
                      KeyCase{"space", Qt::Key_Space, Qt::ShiftModifier, 65, VkSpace},
                      KeyCase{"Enter", Qt::Key_Return, Qt::NoModifier, 36, VkEnter},
                      KeyCase{"pad Enter", Qt::Key_Enter, Qt::KeypadModifier, 104, VkEnter},
                      KeyCase{"Backspace", Qt::Key_Backspace, Qt::NoModifier, 22, VkBackspace},
                      KeyCase{"Shift", Qt::Key_Shift, Qt::ShiftModifier, 50, VkShift},
                      KeyCase{"Ctrl", Qt::Key_Control, Qt::ControlModifier, 37, VkCtrl},
                      KeyCase{"Tab", Qt::Key_Tab, Qt::NoModifier, 23, VkTab},
                      KeyCase{"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, 23, VkTab},
                      KeyCase{"Left", Qt::Key_Left, Qt::NoModifier, 113, VkLeft},
                      KeyCase{"Down", Qt::Key_Down, Qt::NoModifier, 116, VkDown},
                      KeyCase{"pad 0", Qt::Key_0, Qt::KeypadModifier, 90, VkPad0},
                      KeyCase{"pad 0 without Num Lock", Qt::Key_Insert, Qt::KeypadModifier, 90, VkPad0},
                      KeyCase{"Insert is no key", Qt::Key_Insert, Qt::NoModifier, 118, 0},
                      KeyCase{"+ is no key", Qt::Key_Plus, Qt::ShiftModifier, 21, 0},
                      KeyCase{"Escape", Qt::Key_Escape, Qt::NoModifier, 9, VkEscape}),
    [](const auto& info) { return DescriptionName(info.param.what); });

// A key event on a host layout and the Spectrum key it must hold down with SYMBOL SHIFT (or
// bare, for a digit the layout produces with Shift).
struct LayoutCase {
    const char* what;
    // The row and bit give the KeyMatrix position that must be held down. symbolShift says whether
    // SYMBOL SHIFT must be held with it.
    quint32 scanCode;
    int qtKey;
    Qt::KeyboardModifiers modifiers;
    const char* text;
    int row, bit;
    bool symbolShift;
};
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.what; }

class HostLayouts : public ::testing::TestWithParam<LayoutCase> {
protected:
    // KeyMatrix is global, so each case starts with every key released.
    void SetUp() override { ReleaseAllKeys(); }
    // A key is down when its bit is clear, so a row with nothing held reads 0xFF.
    static bool Down(int row, int bit) { return !(KeyMatrix[row] & (1 << bit)); }
    // Counts the held keys over the 8 rows of 5 bits.
    static int PressedCount() {
        int n = 0;
        for (int row = 0; row < 8; ++row)
            for (int bit = 0; bit < 5; ++bit) n += Down(row, bit);
        return n;
    }
};

TEST_P(HostLayouts, TypeTheCharacterTheKeyProduces) {
    const LayoutCase c = GetParam();
    THostKeyboard keyboard;
    // When the modifiers include Shift, the host Shift key (scan code 50) is pressed first, as on
    // a real keyboard, so the character key arrives with Shift held.
    const uint8_t shift = ShiftStateOf(c.modifiers);
    if (shift & ShiftHeld) keyboard.Press(50, 0, VkShift, shift);
    keyboard.Press(c.scanCode, ProducedCharacter(QString::fromUtf8(c.text), c.modifiers),
                   VirtualKeyOf(c.qtKey, c.modifiers, c.scanCode), shift);
    EXPECT_TRUE(Down(c.row, c.bit));
    // Row 7 bit 1 is SYMBOL SHIFT and row 0 bit 0 is CAPS SHIFT. A produced character must never
    // bring CAPS SHIFT with it.
    EXPECT_EQ(Down(7, 1), c.symbolShift);
    EXPECT_FALSE(Down(0, 0)) << "no CAPS SHIFT with the character";
    // Expects exactly the target key, plus SYMBOL SHIFT when the case asks for it, and nothing
    // else.
    EXPECT_EQ(PressedCount(), 1 + c.symbolShift);
    // The release may come after Shift is let go: it still lets go of what the press took.
    keyboard.Release(50, 0);
    keyboard.Release(c.scanCode, 0);
    EXPECT_EQ(PressedCount(), 0);
    // Row 8 must also read as fully released.
    EXPECT_EQ(KeyMatrix[8], 0xFF);
}

// Short names that keep the table rows on one line.
constexpr auto None = Qt::NoModifier;
constexpr auto Shift = Qt::ShiftModifier;

// The same scan code can give two characters depending on Shift. For example, scan code 21 gives
// "=" (row 6, bit 1) or "+" (row 6, bit 2). Each character is typed as its own SYMBOL SHIFT
// combination. The last two AZERTY rows are digits typed with Shift: they press the bare digit key
// (row 3 bit 0 for 1, row 4 bit 0 for 0), with no SYMBOL SHIFT.
INSTANTIATE_TEST_SUITE_P(
    UsAndAzerty, HostLayouts,
    ::testing::Values(LayoutCase{"US quote", 48, Qt::Key_QuoteDbl, Shift, "\"", 5, 0, true},
                      LayoutCase{"US apostrophe", 48, Qt::Key_Apostrophe, None, "'", 4, 3, true},
                      LayoutCase{"US plus", 21, Qt::Key_Plus, Shift, "+", 6, 2, true},
                      LayoutCase{"US equals", 21, Qt::Key_Equal, None, "=", 6, 1, true},
                      LayoutCase{"US minus", 20, Qt::Key_Minus, None, "-", 6, 3, true},
                      LayoutCase{"US underscore", 20, Qt::Key_Underscore, Shift, "_", 4, 0, true},
                      LayoutCase{"US semicolon", 47, Qt::Key_Semicolon, None, ";", 5, 1, true},
                      LayoutCase{"US colon", 47, Qt::Key_Colon, Shift, ":", 0, 1, true},
                      LayoutCase{"US comma", 59, Qt::Key_Comma, None, ",", 7, 3, true},
                      LayoutCase{"US less", 59, Qt::Key_Less, Shift, "<", 2, 3, true},
                      LayoutCase{"US period", 60, Qt::Key_Period, None, ".", 7, 2, true},
                      LayoutCase{"US greater", 60, Qt::Key_Greater, Shift, ">", 2, 4, true},
                      LayoutCase{"US slash", 61, Qt::Key_Slash, None, "/", 0, 4, true},
                      LayoutCase{"US question", 61, Qt::Key_Question, Shift, "?", 0, 3, true},
                      LayoutCase{"US exclamation", 10, Qt::Key_Exclam, Shift, "!", 3, 0, true},
                      LayoutCase{"US at", 11, Qt::Key_At, Shift, "@", 3, 1, true},
                      LayoutCase{"US hash", 12, Qt::Key_NumberSign, Shift, "#", 3, 2, true},
                      LayoutCase{"US dollar", 13, Qt::Key_Dollar, Shift, "$", 3, 3, true},
                      LayoutCase{"US percent", 14, Qt::Key_Percent, Shift, "%", 3, 4, true},
                      LayoutCase{"US caret", 15, Qt::Key_AsciiCircum, Shift, "^", 6, 4, true},
                      LayoutCase{"US ampersand", 16, Qt::Key_Ampersand, Shift, "&", 4, 4, true},
                      LayoutCase{"US asterisk", 17, Qt::Key_Asterisk, Shift, "*", 7, 4, true},
                      LayoutCase{"US left paren", 18, Qt::Key_ParenLeft, Shift, "(", 4, 2, true},
                      LayoutCase{"US right paren", 19, Qt::Key_ParenRight, Shift, ")", 4, 1, true},
                      LayoutCase{"AZERTY ampersand", 10, Qt::Key_Ampersand, None, "&", 4, 4, true},
                      LayoutCase{"AZERTY quote", 12, Qt::Key_QuoteDbl, None, "\"", 5, 0, true},
                      LayoutCase{"AZERTY apostrophe", 13, Qt::Key_Apostrophe, None, "'", 4, 3, true},
                      LayoutCase{"AZERTY left paren", 14, Qt::Key_ParenLeft, None, "(", 4, 2, true},
                      LayoutCase{"AZERTY minus", 15, Qt::Key_Minus, None, "-", 6, 3, true},
                      LayoutCase{"AZERTY underscore", 17, Qt::Key_Underscore, None, "_", 4, 0, true},
                      LayoutCase{"AZERTY right paren", 20, Qt::Key_ParenRight, None, ")", 4, 1, true},
                      LayoutCase{"AZERTY equals", 21, Qt::Key_Equal, None, "=", 6, 1, true},
                      LayoutCase{"AZERTY plus", 21, Qt::Key_Plus, Shift, "+", 6, 2, true},
                      LayoutCase{"AZERTY comma", 58, Qt::Key_Comma, None, ",", 7, 3, true},
                      LayoutCase{"AZERTY question", 58, Qt::Key_Question, Shift, "?", 0, 3, true},
                      LayoutCase{"AZERTY semicolon", 59, Qt::Key_Semicolon, None, ";", 5, 1, true},
                      LayoutCase{"AZERTY period", 59, Qt::Key_Period, Shift, ".", 7, 2, true},
                      LayoutCase{"AZERTY colon", 60, Qt::Key_Colon, None, ":", 0, 1, true},
                      LayoutCase{"AZERTY slash", 60, Qt::Key_Slash, Shift, "/", 0, 4, true},
                      LayoutCase{"AZERTY exclamation", 61, Qt::Key_Exclam, None, "!", 3, 0, true},
                      LayoutCase{"AZERTY asterisk", 51, Qt::Key_Asterisk, None, "*", 7, 4, true},
                      LayoutCase{"AZERTY less", 94, Qt::Key_Less, None, "<", 2, 3, true},
                      LayoutCase{"AZERTY greater", 94, Qt::Key_Greater, Shift, ">", 2, 4, true},
                      LayoutCase{"AZERTY dollar", 35, Qt::Key_Dollar, None, "$", 3, 3, true},
                      LayoutCase{"AZERTY percent", 48, Qt::Key_Percent, Shift, "%", 3, 4, true},
                      LayoutCase{"AZERTY pound", 35, Qt::Key_sterling, Shift, "\u00A3", 0, 2, true},
                      LayoutCase{"AZERTY digit 1 with Shift", 10, Qt::Key_1, Shift, "1", 3, 0, false},
                      LayoutCase{"AZERTY digit 0 with Shift", 19, Qt::Key_0, Shift, "0", 4, 0, false}),
    [](const auto& info) { return DescriptionName(info.param.what); });

TEST(HostKeyboard, LettersAndDigitsGoByTheirKeyWithShiftAsCapsShift) {
    ReleaseAllKeys();
    THostKeyboard keyboard;
    keyboard.Press(50, 0, VkShift, ShiftHeld);
    // A letter goes by its key. Here A, at row 1 bit 0, is held together with CAPS SHIFT because
    // Shift is down.
    keyboard.Press(38, ProducedCharacter("A", Qt::ShiftModifier), 'A', ShiftHeld);
    EXPECT_EQ(KeyMatrix[1] & 1, 0);
    EXPECT_EQ(KeyMatrix[0] & 1, 0) << "Shift+letter is CAPS SHIFT + letter";
    // ReleaseAll lets go of every key, so all nine rows read 0xFF.
    keyboard.ReleaseAll();
    for (int row = 0; row < 9; ++row) EXPECT_EQ(KeyMatrix[row], 0xFF);
    // Ctrl keeps its SYMBOL SHIFT meaning: Ctrl+P is the quote whatever it produces.
    EXPECT_EQ(ProducedCharacter("\x10", Qt::ControlModifier), 0u);
    // ProducedCharacter returns 0 when the key must be taken by its position. That covers an
    // unshifted digit, a digit with Alt+Shift and a keypad digit with Shift.
    EXPECT_EQ(ProducedCharacter("7", Qt::NoModifier), 0u) << "an unshifted digit goes by its key";
    EXPECT_EQ(ProducedCharacter("7", Qt::AltModifier | Qt::ShiftModifier), 0u);
    EXPECT_EQ(ProducedCharacter("0", Qt::KeypadModifier | Qt::ShiftModifier), 0u);
}

} // namespace
