#include <string>

#include "SoundFixture.h"

namespace {

TEST(AYVolumeTable, MatchesTheChipsLevelsAndTheirInBetweenSteps) {
    constexpr uint8_t expected[32] = {0,  0,  2,  2,  3,  3,  4,  5,  6,  7,  9,  10, 12, 12, 14, 15,
                                      16, 17, 19, 20, 22, 23, 25, 26, 29, 30, 33, 34, 37, 38, 41, 42};
    for (int i = 0; i < 32; ++i) EXPECT_EQ(AYVolume[i], expected[i]) << "entry " << i;
}

// Channel A alone: tone on, noise off, fixed volume 15.
void ToneOnChannelA(uint8_t fine, uint8_t coarse) {
    AYApply(0, fine);
    AYApply(1, coarse);
    AYApply(7, 0x3E);
    AYApply(8, 0x0F);
}

TEST_F(SoundTest, TonePeriod1AlternatesEveryStep) {
    ToneOnChannelA(1, 0);
    uint8_t previous = AYMix();
    for (int step = 0; step < 64; ++step) {
        AYTick();
        const uint8_t now = AYMix();
        EXPECT_EQ(now + previous, 42) << "step " << step;
        EXPECT_TRUE(now == 0 || now == 42);
        previous = now;
    }
}

TEST_F(SoundTest, ToneAndNoiseBothOffGiveTheVolumeAsItStands) {
    AYApply(7, 0x3F);
    AYApply(9, 0x08);
    EXPECT_EQ(AYMix(), AYVolume[17]);
}

// The envelope's level after each envelope step, from its description: the first cycle ramps up
// (attack) or down, then the shape stays at 0, stays at 31, repeats the ramp or alternates.
enum class After { Zero, Top, Repeat, Triangle };

struct ShapeCase {
    uint8_t shape;
    bool attack;
    After after;
};

int ExpectedLevel(const ShapeCase& c, int step) {
    const int cycle = step / 32, pos = step % 32;
    const auto ramp = [](bool up, int p) { return up ? p : 31 - p; };
    if (cycle == 0) return ramp(c.attack, pos);
    switch (c.after) {
    case After::Zero: return 0;
    case After::Top: return 31;
    case After::Repeat: return ramp(c.attack, pos);
    case After::Triangle: return ramp(c.attack == (cycle % 2 == 0), pos);
    }
    return -1;
}

class EnvelopeShape : public SoundTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(EnvelopeShape, LevelOverFourCycles) {
    const ShapeCase& c = GetParam();
    AYApply(11, 3); // period 3: one envelope step every 3 generator steps
    AYApply(12, 0);
    AYApply(13, c.shape);
    for (int tick = 0; tick < 4 * 32 * 3; ++tick) {
        ASSERT_EQ(EnvelopeLevel, ExpectedLevel(c, tick / 3)) << "shape " << int(c.shape) << ", tick " << tick;
        AYTick();
    }
}

INSTANTIATE_TEST_SUITE_P(
    AllShapes, EnvelopeShape,
    ::testing::Values(ShapeCase{0, false, After::Zero}, ShapeCase{1, false, After::Zero},
                      ShapeCase{2, false, After::Zero}, ShapeCase{3, false, After::Zero},
                      ShapeCase{4, true, After::Zero}, ShapeCase{5, true, After::Zero},
                      ShapeCase{6, true, After::Zero}, ShapeCase{7, true, After::Zero},
                      ShapeCase{8, false, After::Repeat}, ShapeCase{9, false, After::Zero},
                      ShapeCase{10, false, After::Triangle}, ShapeCase{11, false, After::Top},
                      ShapeCase{12, true, After::Repeat}, ShapeCase{13, true, After::Top},
                      ShapeCase{14, true, After::Triangle}, ShapeCase{15, true, After::Zero}),
    [](const auto& info) { return "Shape" + std::to_string(info.param.shape); });

TEST_F(SoundTest, EnvelopeChannelFollowsTheLevel) {
    AYApply(7, 0x3F);
    AYApply(10, 0x10);
    AYApply(11, 3);
    AYApply(13, 12);
    for (int tick = 0; tick < 6 * 40; ++tick) {
        ASSERT_EQ(AYMix(), AYVolume[EnvelopeLevel]);
        AYTick();
    }
}

// The 17-bit register shifts right with bit 0 XOR bit 2 fed into bit 16; the output flips when
// bits 0 and 1 differ. With period 1 it shifts every second generator step.
TEST_F(SoundTest, NoiseIsTheSameSequenceAfterEveryReset) {
    std::vector<uint8_t> first;
    for (int run = 0; run < 2; ++run) {
        AYReset();
        AYApply(6, 1);
        uint32_t shift = 1;
        uint8_t output = 0;
        std::vector<uint8_t> outputs;
        for (int tick = 1; tick <= 4000; ++tick) {
            AYTick();
            if (tick % 2 == 0) {
                output ^= (shift ^ (shift >> 1)) & 1;
                shift = (shift >> 1) | (((shift ^ (shift >> 2)) & 1) << 16);
            }
            ASSERT_EQ(NoiseShift, shift) << "tick " << tick;
            ASSERT_EQ(NoiseOutput, output) << "tick " << tick;
            outputs.push_back(NoiseOutput);
        }
        if (run == 0)
            first = outputs;
        else
            EXPECT_EQ(outputs, first);
    }
    EXPECT_GT(std::count(first.begin(), first.end(), 1), 1000);
    EXPECT_GT(std::count(first.begin(), first.end(), 0), 1000);
}

// Lengths of the runs of equal samples, the first and last (partial) ones left out.
std::vector<int> RunLengths(const std::vector<uint8_t>& s) {
    std::vector<int> runs;
    size_t start = 0;
    for (size_t i = 1; i < s.size(); ++i) {
        if (s[i] == s[i - 1]) continue;
        if (start != 0) runs.push_back(static_cast<int>(i - start));
        start = i;
    }
    return runs;
}

struct ToneCase {
    int32_t frameTStates;
    int32_t period;
};

class ToneFrequency : public SoundTest, public ::testing::WithParamInterface<ToneCase> {};

// Frames rendered one after another with no write in between continue the square wave: over a
// second of frames the frequency is the period's, and the half-periods vary by no more than the
// rounding of their length plus the one sample each frame's end takes up.
TEST_P(ToneFrequency, SquareWaveAcrossFrames) {
    const ToneCase& c = GetParam();
    FrameTStates = c.frameTStates;
    RecomputeSoundTiming();
    AYPresent = 1;
    WriteAY(0, c.period & 0xFF);
    WriteAY(1, static_cast<uint8_t>(c.period >> 8));
    WriteAY(7, 0x3E);
    WriteAY(8, 0x0F);
    for (int frame = 0; frame < 50; ++frame) {
        TStates = FrameTStates + 3;
        EndFrame();
    }
    const std::vector<int> runs = RunLengths(CapturedSamples);
    ASSERT_GT(runs.size(), 10u);
    const double seconds = CapturedSamples.size() / 44100.0;
    const double expected = FrameTStates * 50.0 / (32.0 * c.period);
    EXPECT_NEAR((runs.size() + 1) / 2.0 / seconds, expected, expected * 0.01);
    const auto [shortest, longest] = std::minmax_element(runs.begin(), runs.end());
    EXPECT_LE(*longest - *shortest, 2);
}

INSTANTIATE_TEST_SUITE_P(Models, ToneFrequency,
                         ::testing::Values(ToneCase{69888, 100}, ToneCase{70908, 253}, ToneCase{70908, 1000},
                                           ToneCase{71680, 31}),
                         [](const auto& info) {
                             return "Frame" + std::to_string(info.param.frameTStates) + "Period" +
                                    std::to_string(info.param.period);
                         });

// A period rewritten half-way through the frame changes the wave there, not at the frame start.
TEST_F(SoundTest, PeriodWrittenMidFrameTakesEffectAtItsSample) {
    AYPresent = 1;
    WriteAY(0, 200);
    WriteAY(7, 0x3E);
    WriteAY(8, 0x0F);
    TStates = 69888;
    EndFrame();
    CapturedSamples.clear();
    TStates = 34944;
    WriteAY(0, 50);
    TStates = 69888;
    EndFrame();
    const std::vector<uint8_t> firstHalf(CapturedSamples.begin(), CapturedSamples.begin() + 430);
    const std::vector<uint8_t> secondHalf(CapturedSamples.begin() + 452, CapturedSamples.end());
    for (int run : RunLengths(firstHalf)) EXPECT_NEAR(run, 200 * 16 * 882 / 69888.0, 1.0);
    for (int run : RunLengths(secondHalf)) EXPECT_NEAR(run, 50 * 16 * 882 / 69888.0, 1.0);
}

// A silent chip is moved on in bulk: its tone and noise stand where ticking them one step at a
// time leaves them, so a channel turned up later starts in the right phase.
TEST_F(SoundTest, SilentStretchLeavesTheGeneratorsWhereTickingWould) {
    const int periods[3] = {1, 7, 300};
    for (int ch = 0; ch < 3; ++ch)
        AYApply(static_cast<uint8_t>(2 * ch), static_cast<uint8_t>(periods[ch] & 0xFF));
    AYApply(1, 0);
    AYApply(5, 1); // channel C: period 256 + 44
    AYApply(6, 5);
    const TAYChannel before[3] = {AYChannels[0], AYChannels[1], AYChannels[2]};
    const uint32_t noiseBefore = NoiseShift;
    AYRender(700);
    int ticks = 0;
    for (int32_t t = 0; SampleOf(t) < 700; t += 16) ++ticks;
    const TAYChannel bulk[3] = {AYChannels[0], AYChannels[1], AYChannels[2]};
    const uint32_t noiseBulk = NoiseShift;
    std::copy(before, before + 3, AYChannels);
    NoiseShift = noiseBefore;
    NoiseCounter = 0;
    NoiseToggle = 0;
    NoiseOutput = 0;
    for (int t = 0; t < ticks; ++t) AYTick();
    for (int ch = 0; ch < 3; ++ch) {
        EXPECT_EQ(bulk[ch].ToneCounter, AYChannels[ch].ToneCounter) << "channel " << ch;
        EXPECT_EQ(bulk[ch].ToneOutput, AYChannels[ch].ToneOutput) << "channel " << ch;
    }
    EXPECT_EQ(noiseBulk, NoiseShift);
    EXPECT_GT(ticks, 3000) << "most of a frame";
    for (int i = 0; i < 700; ++i) ASSERT_EQ(SampleBuffer[i], 0) << "sample " << i;
}

TEST_F(SoundTest, VolumeWrittenMidFrameStartsAtItsSample) {
    AYPresent = 1;
    WriteAY(7, 0x3F);
    TStates = FirstTStateOf(300);
    WriteAY(8, 0x0F);
    TStates = 69888;
    EndFrame();
    for (int i = 0; i < 882; ++i) ASSERT_EQ(CapturedSamples[i], i < 300 ? 0 : 42) << "sample " << i;
}

TEST_F(SoundTest, BeeperAndChipAddUp) {
    AYPresent = 1;
    WriteAY(7, 0x3F);
    WriteAY(8, 0x0F);
    WriteAY(9, 0x0F);
    WriteAY(10, 0x0F);
    BeeperChange(0x60);
    TStates = 69888;
    EndFrame();
    EXPECT_TRUE(std::all_of(CapturedSamples.begin(), CapturedSamples.end(),
                            [](uint8_t s) { return s == 0x60 + 126; }));
}

} // namespace
