#include <gtest/gtest.h>

#include <string>

#include "../DescriptionName.h"
#include "ULA/Keyboard.h"
#include "ui/Teclas.h"

namespace {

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
                      KeyCase{"+ is no key", Qt::Key_Plus, Qt::ShiftModifier, 21, 0}),
    [](const auto& info) { return DescriptionName(info.param.what); });

} // namespace
