/*
 * Checks how window pixels map to the 320x240 picture, when MouseAt takes a pointer update, and
 * what the light gun reads. The light gun fixture builds the 48K ULA tables over a private screen
 * filled with white paper and aims at (100, 100). The T-state it sets decides whether the beam has
 * drawn that point yet. The last test builds a 48K machine and reads the gun through AY register
 * 14.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../DescriptionName.h"
#include "AY/AY.h"
#include "MachineFixture.h"
#include "ULA/Input.h"
#include "ULA/MachineState.h"
#include "ULA/Mouse.h"
#include "ULA/UlaTables.h"
#include "Z80/Z80State.h"

namespace {

// Window size, then a window x and y with the picture coordinates expected for them.
struct MapCase {
    int32_t width, height;
    int32_t x, expectedX;
    int32_t y, expectedY;
};

class MouseMaps : public ::testing::TestWithParam<MapCase> {};

TEST_P(MouseMaps, MapWindowPixelsToThePictureRounded) {
    const MapCase c = GetParam();
    RebuildMouseMaps(c.width, c.height);
    EXPECT_EQ(MouseXMap[c.x], c.expectedX);
    EXPECT_EQ(MouseYMap[c.y], c.expectedY);
    EXPECT_EQ(MouseXMap[0], 0);
    // The far edges map to 320 and 240. Indices are capped at MouseMapSize - 1, so the 10000-pixel
    // window reads the last entry.
    EXPECT_EQ(MouseXMap[std::min(c.width, MouseMapSize - 1)], 320);
    EXPECT_EQ(MouseYMap[std::min(c.height, MouseMapSize - 1)], 240);
}

// Rounded examples: 65 * 320 / 640 = 32.5 gives 33, and 49 * 240 / 480 = 24.5 gives 25. Also 151 *
// 320 / 300 = 161.07 gives 161, and 1 * 320 / 960 = 0.33 gives 0.
INSTANTIATE_TEST_SUITE_P(Sizes, MouseMaps,
                         ::testing::Values(MapCase{320, 240, 100, 100, 17, 17},
                                           MapCase{640, 480, 65, 33, 49, 25}, MapCase{960, 720, 1, 0, 2, 1},
                                           MapCase{300, 200, 151, 161, 101, 121},
                                           MapCase{10000, 10000, 4095, 320, 4095, 240}),
                         [](const auto& info) {
                             return "Window" + std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

// Only points with 0 <= x < width and 0 <= y < height are taken, so x -1 and y 480 leave the
// button as it was.
TEST(Mouse, PointsInsideTheRectangleUpdateThePointer) {
    MouseX = MouseY = 0;
    MouseButton = 0;
    MouseAt(10, 20, 640, 480, true);
    EXPECT_EQ(MouseX, 10);
    EXPECT_EQ(MouseY, 20);
    EXPECT_EQ(MouseButton, 1);
    MouseAt(-1, 20, 640, 480, false);
    MouseAt(10, 480, 640, 480, false);
    EXPECT_EQ(MouseButton, 1) << "points outside change nothing";
    MouseAt(639, 479, 640, 480, false);
    EXPECT_EQ(MouseX, 639);
    EXPECT_EQ(MouseButton, 0);
}

} // namespace

namespace {

// The light gun aimed at picture point (100, 100): paper row 76, drawn by the 48K's beam at
// T-state 76 x 224 + 14336 + 50 - 24.
constexpr int32_t AimedAt = 76 * 224 + 14336 + 50 - 24;

class LightGun : public ::testing::Test {
protected:
    void SetUp() override {
        BuildUlaTables(Timing48);
        ScreenPage = screen_;
        std::fill(std::begin(screen_), std::end(screen_), 0x38); // white paper everywhere
        RebuildMouseMaps(320, 240);
        MouseX = MouseY = 100;
        MouseButton = 0;
    }
    void TearDown() override {
        ScreenPage = nullptr;
        TStates = 0;
    }
    // Bytes from 6144 up are the attribute cells that LightGunSees overwrites.
    uint8_t screen_[6913];
};

// attribute fills every attribute cell, and light is whether bit 4 of the reading should be set.
struct GunCase {
    const char* what;
    int32_t x, since; // pointer x; T-states since the beam drew the point
    uint8_t attribute;
    bool light;
};
void PrintTo(const GunCase& c, std::ostream* os) { *os << c.what; }

class LightGunSees : public LightGun, public ::testing::WithParamInterface<GunCase> {};

TEST_P(LightGunSees, ABrightCellTheBeamDrewLessThan400TStatesAgo) {
    const GunCase c = GetParam();
    std::fill(screen_ + 6144, screen_ + 6913, c.attribute);
    MouseX = c.x;
    // Two picture pixels of pointer x move the beam time by one T-state. For example, x 20
    // subtracts 40 before since is added.
    TStates = AimedAt + (c.x - 100) / 2 + c.since;
    EXPECT_EQ((ReadLightGun(0xFF) & 0x10) != 0, c.light) << c.what;
}

// The cases set a light window of 399 T-states lit and 400 unlit, with nothing lit before the beam
// arrives. Brightness depends on the attribute's colours, and the left border gives no light.
INSTANTIATE_TEST_SUITE_P(Cases, LightGunSees,
                         ::testing::Values(GunCase{"white paper 100 T-states ago", 100, 100, 0x38, true},
                                           GunCase{"white paper 500 T-states ago", 100, 500, 0x38, false},
                                           GunCase{"399 T-states ago", 100, 399, 0x38, true},
                                           GunCase{"400 T-states ago", 100, 400, 0x38, false},
                                           GunCase{"not drawn yet", 100, 0, 0x38, false},
                                           GunCase{"black ink on black paper", 100, 100, 0x00, false},
                                           GunCase{"green ink on blue paper", 100, 100, 0x0C, true},
                                           GunCase{"bright magenta (3) is too dark", 100, 100, 0x5B, false},
                                           GunCase{"pointer on the left border", 20, 100, 0x38, false}),
                         [](const auto& info) { return DescriptionName(info.param.what); });

// Bit 4 is clear without light, so 0xFF reads 0xEF. Holding the button clears bit 5 as well,
// giving 0xCF. Bits already low in the input stay low.
TEST_F(LightGun, TriggerIsBit5LowWhileTheButtonIsHeld) {
    TStates = 0; // nothing drawn yet: no light
    EXPECT_EQ(ReadLightGun(0xFF), 0xEF);
    MouseButton = 1;
    EXPECT_EQ(ReadLightGun(0xFF), 0xCF);
    EXPECT_EQ(ReadLightGun(0x00), 0x00);
}

class LightGunWiring : public MachineTest {};

TEST_F(LightGunWiring, AMachineConnectsItToTheAYPortA) {
    BuildMachine<TSp48>(0);
    MouseType = TMouse::LightGun;
    MouseButton = 1;
    // With port A as input, reading register 14 returns the light gun's bits. TStates is 0 from
    // the previous TearDown, so nothing has been drawn yet.
    AYRegs[7] = 0; // port A as input
    AYRegs[16] = 0xFF;
    AYSelect(14);
    EXPECT_EQ(AYRead() & 0x30, 0) << "trigger pulled, no light at the frame start";
    MouseType = TMouse::None;
    MouseButton = 0;
    AYRegs[16] = 0xFF;
    EXPECT_EQ(AYRead(), 0xFF) << "the port A latch as it was, with no light gun selected";
}

} // namespace
