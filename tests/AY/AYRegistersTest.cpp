/*
 * Tests of the AY chip's register file through the sound fixture: the bits each register keeps,
 * register selection, reset, port A and the light gun, and the log of writes. Written values enter
 * the log with their T-state, and EndFrame replays the log into the tone, noise and envelope
 * generators and empties it. The last tests check that the log stays bounded without replay and
 * that it can be rebuilt from the register file after a restore.
 */
#include <string>

#include "../DescriptionName.h"
#include "SoundFixture.h"
#include "ULA/Input.h"

namespace {

// The register, the byte written to it and the value it must hold afterwards.
struct MaskCase {
    uint8_t reg, written, kept;
};

class RegisterMasking : public SoundTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(RegisterMasking, KeepsOnlyTheRegistersBits) {
    const MaskCase& c = GetParam();
    WriteAY(c.reg, c.written);
    EXPECT_EQ(AYRegs[c.reg], c.kept);
    // Register 14 reads back through port A's latch, so only the stored value is checked for it.
    if (c.reg != 14) {
        EXPECT_EQ(AYRead(), c.kept);
    }
}

// Coarse periods keep 4 bits, the noise period 5, volumes 5 and the shape 4: 0xE7 on register 10
// keeps 0x07, and 0x3F on register 8 keeps 0x1F.
INSTANTIATE_TEST_SUITE_P(AllRegisters, RegisterMasking,
                         ::testing::Values(MaskCase{0, 0xFF, 0xFF}, MaskCase{1, 0xFF, 0x0F},
                                           MaskCase{2, 0xA5, 0xA5}, MaskCase{3, 0xFF, 0x0F},
                                           MaskCase{4, 0xFF, 0xFF}, MaskCase{5, 0xF3, 0x03},
                                           MaskCase{6, 0xFF, 0x1F}, MaskCase{7, 0xFF, 0xFF},
                                           MaskCase{8, 0x3F, 0x1F}, MaskCase{9, 0xFF, 0x1F},
                                           MaskCase{10, 0xE7, 0x07}, MaskCase{11, 0xFF, 0xFF},
                                           MaskCase{12, 0xFF, 0xFF}, MaskCase{13, 0xFE, 0x0E},
                                           MaskCase{14, 0xFF, 0xFF}, MaskCase{15, 0x5A, 0x5A}),
                         [](const auto& info) { return "Register" + std::to_string(info.param.reg); });

// Only the low four bits name one of the 16 registers: 0x1B selects 0x0B.
TEST_F(SoundTest, SelectUsesTheLowFourBits) {
    AYSelect(0x1B);
    EXPECT_EQ(AYRegister, 0x0B);
}

TEST_F(SoundTest, ResetClearsTheChip) {
    for (uint8_t r = 0; r < 16; ++r) WriteAY(r, 0x55);
    AYClock = 40;
    AYReset();
    for (int r = 0; r < 14; ++r) EXPECT_EQ(AYRegs[r], 0) << "register " << r;
    EXPECT_EQ(AYRegs[14], 0xFF);
    EXPECT_EQ(AYRegs[15], 0xFF);
    // AYRegs has a seventeenth entry, which the light gun test reads as port A's input; it resets
    // to 0xFF with both port registers.
    EXPECT_EQ(AYRegs[16], 0xFF);
    EXPECT_EQ(AYRegister, 0);
    EXPECT_EQ(AYLogCount, 0);
    EXPECT_EQ(AYClock, 0);
    EXPECT_EQ(NoiseShift, 1u);
}

// Port A: register 14 reads the input latch; with the port set as output the written byte also
// reaches the latch and reads return both ANDed.
struct PortACase {
    const char* what;
    // Bit 6 (0x40) set makes port A an output.
    uint8_t mixer;       // register 7 while writing register 14
    uint8_t mixerAtRead; // register 7 while reading it back
    uint8_t written;
    uint8_t expected;
};

class PortALatch : public SoundTest, public ::testing::WithParamInterface<PortACase> {};

TEST_P(PortALatch, ReadOfRegister14) {
    const PortACase& c = GetParam();
    WriteAY(7, c.mixer);
    WriteAY(14, c.written);
    WriteAY(7, c.mixerAtRead);
    AYSelect(14);
    EXPECT_EQ(AYRead(), c.expected) << c.what;
}

// In input mode the write leaves the latch at its reset 0xFF, so the read gives 0xFF; in each
// other case the read gives 0x0F, which is 0x0F AND 0xFF when the port turns output only for the
// read.
INSTANTIATE_TEST_SUITE_P(
    Rules, PortALatch,
    ::testing::Values(PortACase{"input: the latch, untouched by the write", 0x00, 0x00, 0x0F, 0xFF},
                      PortACase{"output: the written byte", 0x40, 0x40, 0x0F, 0x0F},
                      PortACase{"output then input: the latch kept the byte", 0x40, 0x00, 0x0F, 0x0F},
                      PortACase{"input then output: register AND latch", 0x00, 0x40, 0x0F, 0x0F}),
    [](const auto& info) { return DescriptionName(info.param.what); });

TEST_F(SoundTest, LightGunTriggerReachesBit5OfPortA) {
    // Static so that the captureless lambda can count its calls.
    static int polled = 0;
    LightGunInput = [] {
        ++polled;
        return static_cast<uint8_t>(AYRegs[16] & ~0x20);
    };
    MouseType = TMouse::LightGun;
    AYSelect(14);
    EXPECT_EQ(AYRead() & 0x20, 0);
    EXPECT_EQ(polled, 1);
    // With no light gun the hook is not polled again and the read gives AYRegs[16] as it stands.
    MouseType = TMouse::None;
    AYRegs[16] = 0xFF;
    EXPECT_EQ(AYRead(), 0xFF);
    EXPECT_EQ(polled, 1);
    // Cleared so that later tests never call this test's lambda.
    LightGunInput = nullptr;
}

// Values enter the log masked (0x3F on a volume becomes 0x1F, 0xFF on a coarse period 0x0F), and
// the port registers add no entry, hence two entries.
TEST_F(SoundTest, WritesAreLoggedWithTheirTState) {
    TStates = 1234;
    WriteAY(8, 0x3F);
    TStates = 2000;
    WriteAY(14, 0x12); // port registers make no sound
    WriteAY(15, 0x34);
    WriteAY(1, 0xFF);
    ASSERT_EQ(AYLogCount, 2);
    EXPECT_EQ(AYLog[0].TStates, 1234);
    EXPECT_EQ(AYLog[0].Register, 8);
    EXPECT_EQ(AYLog[0].Value, 0x1F);
    EXPECT_EQ(AYLog[1].TStates, 2000);
    EXPECT_EQ(AYLog[1].Register, 1);
    EXPECT_EQ(AYLog[1].Value, 0x0F);
}

// Quality 0 stops logging while the register still takes the value.
TEST_F(SoundTest, NothingIsLoggedWithoutSound) {
    SetSoundQuality(0);
    WriteAY(0, 0x10);
    EXPECT_EQ(AYLogCount, 0);
    EXPECT_EQ(AYRegs[0], 0x10);
}

// A snapshot writes the register file directly; the re-log rebuilds the generator from it at the
// next frame's replay.
TEST_F(SoundTest, RelogAfterRestoreRebuildsTheGenerator) {
    AYPresent = 1;
    const uint8_t restored[14] = {0x21, 0x01, 0x40, 0x02, 0x00, 0x03, 0x11,
                                  0x38, 0x0F, 0x1A, 0x05, 0x10, 0x00, 0x0E};
    std::copy(std::begin(restored), std::end(restored), AYRegs);
    AYRegister = 9;
    AYClock = 500;
    // Keeps the selected register, resets the clock and logs all 14 sound registers in order.
    AYRelog();
    EXPECT_EQ(AYRegister, 9);
    EXPECT_EQ(AYClock, 0);
    ASSERT_EQ(AYLogCount, 14);
    for (uint8_t r = 0; r < 14; ++r) EXPECT_EQ(AYLog[r].Register, r);
    TStates = 69888;
    EndFrame();
    // A tone period is coarse * 256 + fine: registers 1 and 0, 0x01 and 0x21, give 0x121.
    EXPECT_EQ(AYChannels[0].TonePeriod, 0x121);
    EXPECT_EQ(AYChannels[1].TonePeriod, 0x240);
    EXPECT_EQ(AYChannels[2].TonePeriod, 0x300);
    EXPECT_EQ(NoisePeriod, 0x11);
    EXPECT_EQ(AYChannels[0].ToneOff, 0);
    EXPECT_EQ(AYChannels[0].NoiseOff, 1);
    EXPECT_EQ(AYChannels[1].EnvelopeMode, 1);
    // VolumeIndex is 2 * volume + 1: register 10's 0x05 gives 11.
    EXPECT_EQ(AYChannels[2].VolumeIndex, 11);
    EXPECT_EQ(EnvelopePeriod, 0x10);
    // Only bits 0, 1 and 3 of the shape are compared: 0x0E & 0x0B is 0x0A.
    EXPECT_EQ(EnvelopeShape & 0x0B, 0x0A);
    EXPECT_EQ(AYLogCount, 0);
}

// While a tape fast-loads no frame replays the log; it must stay bounded, and the first frame
// with sound again starts from the register file, not from writes of frames long gone.
TEST_F(SoundTest, LogStaysBoundedWhileFramesRunSilent) {
    AYPresent = 1;
    SoundOn = 0;
    // A write every 12 T-states comes to 5,824 per frame, about 58,000 over ten frames.
    for (int frame = 0; frame < 10; ++frame) {
        for (int32_t t = 0; t < 69888; t += 12) {
            TStates = t;
            WriteAY(0, static_cast<uint8_t>(t));
        }
    }
    EXPECT_LE(AYLogCount, AYLogSize);
    WriteAY(1, 0x02);
    SoundOn = 1;
    TStates = 100;
    WriteAY(8, 0x0C);
    // With sound back on, the first write gives 15 entries: the 14 sound registers from the
    // register file plus this one.
    EXPECT_EQ(AYLogCount, 15);
    TStates = 69888;
    EndFrame();
    // The coarse 0x02 written while silent shows in the period, and the volume 0x0C gives index 2
    // * 12 + 1 = 25.
    EXPECT_EQ(AYChannels[0].TonePeriod, 0x200 + AYRegs[0]);
    EXPECT_EQ(AYChannels[0].VolumeIndex, 25);
}

TEST_F(SoundTest, LogNeverOverflowsWithoutReplay) {
    // Three log sizes of writes go in before any frame, and the count must stay within the log at
    // each one.
    for (int n = 0; n < 3 * AYLogSize; ++n) {
        TStates = n % 69888;
        WriteAY(static_cast<uint8_t>(n % 14), static_cast<uint8_t>(n));
        ASSERT_LE(AYLogCount, AYLogSize);
    }
    AYPresent = 1;
    TStates = 69888;
    EndFrame();
    // After the replay, each channel's period matches the register file as the writes left it.
    for (int ch = 0; ch < 3; ++ch) {
        EXPECT_EQ(AYChannels[ch].TonePeriod, 256 * AYRegs[2 * ch + 1] + AYRegs[2 * ch]) << "channel " << ch;
    }
}

} // namespace
