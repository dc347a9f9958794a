/*
 * Turns PC joystick readings into key events: each axis is scaled to 0..10, below 3 or above 7
 * counts as held, and only changes against JoyState are posted.
 */
#include "ULA/Joystick.h"

#include "ULA/Keyboard.h"

namespace {

// An axis position scaled to 0..10, rounded.
int32_t Scale(int32_t position, int32_t minimum, int32_t maximum) {
    const int64_t range = maximum > minimum ? maximum - minimum : 1;
    // Adding range before halving rounds to nearest: with range 65535, position 32768 gives 720895
    // / 131070 = 5.
    return static_cast<int32_t>(((static_cast<int64_t>(position) - minimum) * 20 + range) / (2 * range));
}

} // namespace

void PollJoystick() {
    int32_t rawX = 0, rawY = 0;
    bool button = false;
    if (!Host.ReadPcJoystick || !Host.ReadPcJoystick(rawX, rawY, button)) return;
    const int32_t x = Scale(rawX, JoyMinX, JoyMaxX);
    const int32_t y = Scale(rawY, JoyMinY, JoyMaxY);
    const bool held[5] = {x<3, x> 7, y<3, y> 7, button};
    constexpr int keys[5] = {VkLeft, VkRight, VkUp, VkDown, VkPad0};
    for (int i = 0; i < 5; ++i) {
        if (held[i] == (JoyState[i] != 0)) continue;
        JoyState[i] = held[i];
        if (Host.PostKeyEvent) Host.PostKeyEvent(held[i], keys[i]);
    }
}
