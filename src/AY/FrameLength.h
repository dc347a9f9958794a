// The longest frame of any family, in T-states (the Pentagon's): the sound's T-state map and the
// ULA's beam tables cover it. It lives with the sound, which sits below the ULA; the ULA's timing
// tables check it against every family (ULA/UlaTables.h).
#pragma once

#include <cstdint>

constexpr int32_t LongestFrame = 71680;
