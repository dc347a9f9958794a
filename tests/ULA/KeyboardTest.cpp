/*
 * Checks how host key events and typed characters land on the Spectrum key matrix and the joystick
 * ports. KeyEvent takes a key code and the held modifiers. It clears bits in KeyMatrix, eight rows
 * of five keys where a clear bit is a pressed key. When JoyType makes a key a joystick key it
 * changes KempstonValue or FullerValue instead. CharacterEvent types a symbol as SYMBOL SHIFT plus
 * its key. SetUp releases every key and picks the cursor joystick without CAPS SHIFT, so each test
 * starts from an empty matrix.
 */
#include <gtest/gtest.h>

#include <string>

#include "ULA/Input.h"
#include "ULA/Keyboard.h"
#include "ULA/Options.h"

namespace {

class Keyboard : public ::testing::Test {
protected:
    void SetUp() override {
        ReleaseAllKeys();
        JoyType = TJoystick::Cursor;
        OptCursorShift = 0;
    }
    // In these tests row 0 bit 0 is CAPS SHIFT and row 7 bit 1 is SYMBOL SHIFT; PressedCount
    // covers all 40 keys.
    static bool Down(int row, int bit) { return !(KeyMatrix[row] & (1 << bit)); }
    static int PressedCount() {
        int n = 0;
        for (int row = 0; row < 8; ++row)
            for (int bit = 0; bit < 5; ++bit) n += Down(row, bit);
        return n;
    }
};

struct PlainKey {
    int key, row, bit;
};

class PlainKeys : public Keyboard, public ::testing::WithParamInterface<PlainKey> {};

TEST_P(PlainKeys, PressSetsExactlyItsMatrixBitAndReleaseClearsIt) {
    const PlainKey k = GetParam();
    KeyEvent(true, k.key, 0);
    EXPECT_TRUE(Down(k.row, k.bit));
    EXPECT_EQ(PressedCount(), 1);
    KeyEvent(false, k.key, 0);
    EXPECT_EQ(PressedCount(), 0);
}

// In this table row 3 bits 0 and 4 are the keys 1 and 5, and row 4 bits 0 and 4 are 0 and 6. Enter
// is row 6 bit 0, and space is row 7 bit 0.
INSTANTIATE_TEST_SUITE_P(Matrix, PlainKeys,
                         ::testing::Values(PlainKey{'Z', 0, 1}, PlainKey{'V', 0, 4}, PlainKey{'A', 1, 0},
                                           PlainKey{'G', 1, 4}, PlainKey{'Q', 2, 0}, PlainKey{'T', 2, 4},
                                           PlainKey{'1', 3, 0}, PlainKey{'5', 3, 4}, PlainKey{'0', 4, 0},
                                           PlainKey{'6', 4, 4}, PlainKey{'P', 5, 0}, PlainKey{'Y', 5, 4},
                                           PlainKey{13, 6, 0}, PlainKey{'L', 6, 1}, PlainKey{'H', 6, 4},
                                           PlainKey{32, 7, 0}, PlainKey{'M', 7, 2}, PlainKey{'B', 7, 4}),
                         [](const auto& info) {
                             // Case names take letters, digits and underscores only, so Enter and
                             // Space get words instead of their characters.
                             switch (info.param.key) {
                             case 13: return std::string("Enter");
                             case 32: return std::string("Space");
                             default: return "Key" + std::string(1, static_cast<char>(info.param.key));
                             }
                         });

TEST_F(Keyboard, UnknownKeysAreIgnored) {
    // Codes below, above and far outside the known ones press nothing. KeyMatrix also has a ninth
    // entry, and it stays at 0xFF.
    for (int key : {0, 1, 28, 112, 186, 255, 256, -1, 100000}) KeyEvent(true, key, 0);
    EXPECT_EQ(PressedCount(), 0);
    EXPECT_EQ(KeyMatrix[8], 0xFF);
}

TEST_F(Keyboard, BackspaceIsCapsShiftPlusZeroAndReleasesBoth) {
    KeyEvent(true, VkBackspace, 0);
    EXPECT_TRUE(Down(0, 0));
    EXPECT_TRUE(Down(4, 0));
    KeyEvent(false, VkBackspace, 0);
    EXPECT_EQ(PressedCount(), 0);
}

TEST_F(Keyboard, HostShiftKeepsCapsShiftDownAcrossAnotherKey) {
    KeyEvent(true, VkShift, ShiftHeld);
    KeyEvent(true, '0', ShiftHeld);
    EXPECT_TRUE(Down(0, 0));
    EXPECT_TRUE(Down(4, 0));
    KeyEvent(false, '0', ShiftHeld);
    EXPECT_TRUE(Down(0, 0)) << "releasing 0 first leaves CAPS SHIFT down";
    EXPECT_FALSE(Down(4, 0));
    KeyEvent(false, VkShift, 0);
    EXPECT_EQ(PressedCount(), 0);
}

TEST_F(Keyboard, BackspaceReleasedWhileShiftHeldKeepsCapsShift) {
    KeyEvent(true, VkBackspace, ShiftHeld);
    // Backspace pressed CAPS SHIFT itself, yet its release keeps CAPS SHIFT down while the
    // modifiers still show Shift held.
    KeyEvent(false, VkBackspace, ShiftHeld);
    EXPECT_TRUE(Down(0, 0));
}

TEST_F(Keyboard, CtrlIsSymbolShiftAndTabIsBothShifts) {
    KeyEvent(true, VkCtrl, CtrlHeld);
    EXPECT_TRUE(Down(7, 1));
    KeyEvent(false, VkCtrl, 0);
    EXPECT_FALSE(Down(7, 1));
    KeyEvent(true, VkTab, 0);
    EXPECT_TRUE(Down(0, 0));
    EXPECT_TRUE(Down(7, 1));
    KeyEvent(false, VkTab, 0);
    EXPECT_EQ(PressedCount(), 0);
}

TEST_F(Keyboard, CtrlHeldAddsSymbolShiftToALetter) {
    // CtrlHeld in the modifiers alone, with no VkCtrl event, adds SYMBOL SHIFT.
    KeyEvent(true, 'P', CtrlHeld);
    EXPECT_TRUE(Down(7, 1));
    EXPECT_TRUE(Down(5, 0));
}

// Joystick keys: Left, Right, Up, Down, numeric-pad 0 per keyboard joystick kind.
struct JoystickCase {
    const char* Name;
    TJoystick joyType;
    uint8_t cursorShift;
    int key;
    int row, bit;
    bool caps;
};

class KeyboardJoysticks : public Keyboard, public ::testing::WithParamInterface<JoystickCase> {};

TEST_P(KeyboardJoysticks, PressTheirKey) {
    const JoystickCase c = GetParam();
    JoyType = c.joyType;
    OptCursorShift = c.cursorShift;
    KeyEvent(true, c.key, 0);
    EXPECT_TRUE(Down(c.row, c.bit));
    // CAPS SHIFT comes with the key only in the cursor cases that have cursorShift 1 and a
    // direction, so the count is 1 or 2.
    EXPECT_EQ(Down(0, 0), c.caps);
    EXPECT_EQ(PressedCount(), 1 + c.caps);
    KeyEvent(false, c.key, 0);
    EXPECT_EQ(PressedCount(), 0);
}

// Each kind presses a digit key. For the cursor kind, left, up, down and fire are 5, 7, 6 and 0.
// Sinclair1 left and fire are 6 and 0, and Sinclair2 left and fire are 1 and 5.
INSTANTIATE_TEST_SUITE_P(
    Kinds, KeyboardJoysticks,
    ::testing::Values(
        JoystickCase{"CursorLeft", TJoystick::Cursor, 0, VkLeft, 3, 4, false},
        JoystickCase{"CursorLeftWithCapsShift", TJoystick::Cursor, 1, VkLeft, 3, 4, true},
        JoystickCase{"CursorRightWithCapsShift", TJoystick::Cursor, 1, VkRight, 4, 2, true},
        JoystickCase{"CursorUp", TJoystick::Cursor, 0, VkUp, 4, 3, false},
        JoystickCase{"CursorDown", TJoystick::Cursor, 0, VkDown, 4, 4, false},
        JoystickCase{"CursorFireIgnoresCapsShift", TJoystick::Cursor, 1, VkPad0, 4, 0, false},
        JoystickCase{"Sinclair1LeftIgnoresCapsShift", TJoystick::Sinclair1, 1, VkLeft, 4, 4, false},
        JoystickCase{"Sinclair1Right", TJoystick::Sinclair1, 0, VkRight, 4, 3, false},
        JoystickCase{"Sinclair1Up", TJoystick::Sinclair1, 0, VkUp, 4, 1, false},
        JoystickCase{"Sinclair1Down", TJoystick::Sinclair1, 0, VkDown, 4, 2, false},
        JoystickCase{"Sinclair1Fire", TJoystick::Sinclair1, 0, VkPad0, 4, 0, false},
        JoystickCase{"Sinclair2LeftIgnoresCapsShift", TJoystick::Sinclair2, 1, VkLeft, 3, 0, false},
        JoystickCase{"Sinclair2Right", TJoystick::Sinclair2, 0, VkRight, 3, 1, false},
        JoystickCase{"Sinclair2Up", TJoystick::Sinclair2, 0, VkUp, 3, 3, false},
        JoystickCase{"Sinclair2Down", TJoystick::Sinclair2, 0, VkDown, 3, 2, false},
        JoystickCase{"Sinclair2Fire", TJoystick::Sinclair2, 0, VkPad0, 3, 4, false}),
    [](const auto& info) { return std::string(info.param.Name); });

// Kempston keys touch no matrix bit: left and up give 0x0A, fire adds 0x10, and right alone gives
// 0x01.
TEST_F(Keyboard, KempstonLeftAndUpTogetherGive0x0A) {
    JoyType = TJoystick::Kempston;
    KeyEvent(true, VkLeft, 0);
    KeyEvent(true, VkUp, 0);
    EXPECT_EQ(KempstonValue, 0x0A);
    KeyEvent(true, VkPad0, 0);
    EXPECT_EQ(KempstonValue, 0x1A);
    KeyEvent(false, VkPad0, 0);
    KeyEvent(false, VkLeft, 0);
    KeyEvent(false, VkUp, 0);
    EXPECT_EQ(KempstonValue, 0);
    EXPECT_EQ(PressedCount(), 0);
}

// The Fuller value is active low from 0x8F. Left clears 0x04 to give 0x8B, and fire clears 0x80 to
// give 0x0B.
TEST_F(Keyboard, FullerStartsReleasedAndLeftClearsBit2) {
    JoyType = TJoystick::Fuller;
    EXPECT_EQ(FullerValue, 0x8F);
    KeyEvent(true, VkLeft, 0);
    EXPECT_EQ(FullerValue, 0x8B);
    KeyEvent(true, VkPad0, 0);
    EXPECT_EQ(FullerValue, 0x0B);
    KeyEvent(false, VkPad0, 0);
    KeyEvent(false, VkLeft, 0);
    EXPECT_EQ(FullerValue, 0x8F);
    EXPECT_EQ(PressedCount(), 0);
}

TEST_F(Keyboard, ChangingJoyTypeKeepsThePortValue) {
    JoyType = TJoystick::Kempston;
    KeyEvent(true, VkRight, 0);
    // Switching JoyType while right is held leaves KempstonValue at 0x01 rather than clearing it.
    JoyType = TJoystick::Cursor;
    EXPECT_EQ(KempstonValue, 0x01);
}

TEST_F(Keyboard, EscapeIsBreak) {
    // Escape presses CAPS SHIFT together with row 7 bit 0, the key that the space code 32 presses.
    KeyEvent(true, VkEscape, 0);
    EXPECT_TRUE(Down(0, 0));
    EXPECT_TRUE(Down(7, 0));
    KeyEvent(false, VkEscape, 0);
    EXPECT_EQ(PressedCount(), 0);
}

TEST_F(Keyboard, AltWithADigitIsCapsShiftAndTheDigit) {
    KeyEvent(true, '7', AltHeld);
    EXPECT_TRUE(Down(0, 0));
    EXPECT_TRUE(Down(4, 3));
    KeyEvent(false, '7', AltHeld);
    EXPECT_EQ(PressedCount(), 0);
}

TEST_F(Keyboard, TheFireLetterFiresTheJoystickAndOtherwiseTypes) {
    // With OptFireKey set to 'M' and the Kempston kind, 'M' adds 0x10 to the port and presses no
    // key. With OptFireKey 0 it types M, row 7 bit 2.
    OptFireKey = 'M';
    JoyType = TJoystick::Kempston;
    KeyEvent(true, 'M', 0);
    EXPECT_EQ(KempstonValue, 0x10);
    EXPECT_EQ(PressedCount(), 0);
    KeyEvent(false, 'M', 0);
    EXPECT_EQ(KempstonValue, 0);
    OptFireKey = 0;
    KeyEvent(true, 'M', 0);
    EXPECT_TRUE(Down(7, 2));
    EXPECT_EQ(KempstonValue, 0);
}

// Every symbol the host can type, and the key SYMBOL SHIFT goes with.
struct SymbolCase {
    char32_t symbol;
    int row, bit;
};

class Symbols : public Keyboard, public ::testing::WithParamInterface<SymbolCase> {};

TEST_P(Symbols, AreSymbolShiftAndTheirKeyEvenWithHostShiftHeld) {
    const SymbolCase c = GetParam();
    EXPECT_TRUE(IsSymbolCharacter(c.symbol));
    KeyEvent(true, VkShift, ShiftHeld); // the host needed Shift for this character
    ASSERT_TRUE(CharacterEvent(true, c.symbol, ShiftHeld));
    EXPECT_TRUE(Down(7, 1));
    EXPECT_TRUE(Down(c.row, c.bit));
    EXPECT_FALSE(Down(0, 0)) << "CAPS SHIFT with SYMBOL SHIFT would be extended mode";
    EXPECT_EQ(PressedCount(), 2);
    CharacterEvent(false, c.symbol, ShiftHeld);
    EXPECT_TRUE(Down(0, 0)) << "Shift still held is CAPS SHIFT again";
    KeyEvent(false, VkShift, 0);
    EXPECT_EQ(PressedCount(), 0);
}

// '!' to '%' sit on row 3, the row of the keys 1 to 5, and '_' on row 4 bit 0, the 0 key, each
// with SYMBOL SHIFT.
INSTANTIATE_TEST_SUITE_P(
    Table, Symbols,
    ::testing::Values(SymbolCase{'!', 3, 0}, SymbolCase{'@', 3, 1}, SymbolCase{'#', 3, 2},
                      SymbolCase{'$', 3, 3}, SymbolCase{'%', 3, 4}, SymbolCase{'&', 4, 4},
                      SymbolCase{'\'', 4, 3}, SymbolCase{'(', 4, 2}, SymbolCase{')', 4, 1},
                      SymbolCase{'_', 4, 0}, SymbolCase{'<', 2, 3}, SymbolCase{'>', 2, 4},
                      SymbolCase{';', 5, 1}, SymbolCase{'"', 5, 0}, SymbolCase{'^', 6, 4},
                      SymbolCase{'-', 6, 3}, SymbolCase{'+', 6, 2}, SymbolCase{'=', 6, 1},
                      SymbolCase{':', 0, 1}, SymbolCase{U'\u00A3', 0, 2}, SymbolCase{'?', 0, 3},
                      SymbolCase{'/', 0, 4}, SymbolCase{'*', 7, 4}, SymbolCase{',', 7, 3},
                      SymbolCase{'.', 7, 2}),
    [](const auto& info) {
        // A name is U and the decimal code point, so '!' becomes U33.
        std::string name = std::to_string(static_cast<unsigned>(info.param.symbol));
        return name.insert(0, 1, 'U');
    });

TEST_F(Keyboard, ADigitTypedAsACharacterIsTheBareKey) {
    KeyEvent(true, VkShift, ShiftHeld); // AZERTY: Shift gives the digits
    // A digit typed as a character drops CAPS SHIFT too, so only the digit key counts, even with
    // Shift held for it.
    ASSERT_TRUE(CharacterEvent(true, '5', ShiftHeld));
    EXPECT_TRUE(Down(3, 4));
    EXPECT_EQ(PressedCount(), 1);
    CharacterEvent(false, '5', ShiftHeld);
    KeyEvent(false, VkShift, 0);
    EXPECT_EQ(PressedCount(), 0);
}

TEST_F(Keyboard, OtherCharactersAreNotTyped) {
    // Lower-case and capital letters, brackets, the tilde, accented letters, escape and the null
    // character are none of the symbols. CharacterEvent returns false for them and presses
    // nothing.
    for (char32_t ch : {U'a', U'Z', U'[', U'~', U'\u00E9', U'\x1b', U'\0'}) {
        EXPECT_FALSE(IsSymbolCharacter(ch));
        EXPECT_FALSE(CharacterEvent(true, ch, 0));
    }
    EXPECT_EQ(PressedCount(), 0);
}

} // namespace
