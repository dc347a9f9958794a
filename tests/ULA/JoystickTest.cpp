/*
 * Drives PollJoystick with a fake device. Host.ReadPcJoystick reports the globals StickX, StickY
 * and StickButton, and Host.PostKeyEvent records each key event posted. The axes run from JoyMin
 * to JoyMax, set to 0..65535 with the stick centred at 32767. The tests expect a key event only
 * when a direction or the button changes, with VkPad0 standing for the button.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ULA/Joystick.h"
#include "ULA/Keyboard.h"

namespace {

struct Posted {
    bool pressed;
    int key;
    bool operator==(const Posted&) const = default;
};

std::vector<Posted> Events;
int32_t StickX, StickY;
bool StickButton, StickAnswers;

class PcJoystick : public ::testing::Test {
protected:
    void SetUp() override {
        Events.clear();
        for (auto& s : JoyState) s = 0;
        JoyMinX = JoyMinY = 0;
        JoyMaxX = JoyMaxY = 65535;
        StickX = StickY = 32767;
        StickButton = false;
        StickAnswers = true;
        Host.ReadPcJoystick = [](int32_t& x, int32_t& y, bool& b) {
            x = StickX, y = StickY, b = StickButton;
            return StickAnswers;
        };
        Host.PostKeyEvent = [](bool pressed, int key) { Events.push_back({pressed, key}); };
    }
    void TearDown() override { Host = {}; }
};

TEST_F(PcJoystick, CentredPostsNothing) {
    PollJoystick();
    PollJoystick();
    EXPECT_TRUE(Events.empty());
}

TEST_F(PcJoystick, FullyLeftPostsOneDownAndOneUpOnRelease) {
    StickX = 0;
    PollJoystick();
    // Still left on the second poll, so no repeat press is posted.
    PollJoystick();
    StickX = 32767;
    PollJoystick();
    EXPECT_EQ(Events, (std::vector<Posted>{{true, VkLeft}, {false, VkLeft}}));
}

TEST_F(PcJoystick, DiagonalAndFireEachPostTheirKey) {
    StickX = 65535;
    StickY = 65535;
    StickButton = true;
    PollJoystick();
    EXPECT_EQ(Events, (std::vector<Posted>{{true, VkRight}, {true, VkDown}, {true, VkPad0}}));
}

TEST_F(PcJoystick, ThresholdsAreOnTheScaledAxis) {
    JoyMaxX = 100;
    StickX = 25; // 2.5 rounds to 3: not left
    StickY = 32767;
    PollJoystick();
    EXPECT_TRUE(Events.empty());
    StickX = 24; // 2.4 rounds to 2: left
    PollJoystick();
    EXPECT_EQ(Events, (std::vector<Posted>{{true, VkLeft}}));
}

TEST_F(PcJoystick, SilentWhenTheDeviceDoesNotAnswer) {
    StickX = 0;
    StickAnswers = false;
    // A device that does not answer posts nothing, even with the stick held left.
    PollJoystick();
    EXPECT_TRUE(Events.empty());
}

} // namespace
