#include <cmath>

#include "SoundFixture.h"

namespace {

std::vector<int32_t> VolumesSent;
std::vector<std::pair<int32_t, int32_t>> BuffersMade;

class SoundSettings : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        VolumesSent.clear();
        BuffersMade.clear();
        SoundHost.SetBufferVolume = [](int32_t v) { VolumesSent.push_back(v); };
        SoundHost.RecreateBuffer = [](int32_t rate, int32_t bytes) { BuffersMade.emplace_back(rate, bytes); };
    }
};

struct VolumeCase {
    int32_t index;
    double fraction;
};

class VolumeCommand : public SoundSettings, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(VolumeCommand, SendsHundredthsOfADecibel) {
    SetVolume(GetParam().index);
    ASSERT_EQ(VolumesSent.size(), 1u);
    EXPECT_EQ(VolumesSent[0], std::lround(1000 * std::log(GetParam().fraction)));
    EXPECT_EQ(VolumeIndex, GetParam().index);
}

INSTANTIATE_TEST_SUITE_P(Menu, VolumeCommand,
                         ::testing::Values(VolumeCase{0, 0.10}, VolumeCase{1, 0.25}, VolumeCase{2, 0.33},
                                           VolumeCase{3, 0.50}, VolumeCase{4, 0.66}, VolumeCase{5, 0.75},
                                           VolumeCase{6, 1.00}));

TEST_F(SoundSettings, HalfVolumeIsMinus693) {
    SetVolume(3);
    EXPECT_EQ(VolumesSent.back(), -693);
}

TEST_F(SoundSettings, VolumeWithoutSoundReachesNoDevice) {
    SetSoundQuality(0);
    VolumesSent.clear();
    SetVolume(2);
    EXPECT_TRUE(VolumesSent.empty());
    EXPECT_EQ(VolumeIndex, 2);
}

TEST_F(SoundSettings, NoSoundReleasesTheBufferAndPacesByClock) {
    static int clockFrames = 0;
    SoundHost.PaceByClock = [] { ++clockFrames; };
    SetSoundQuality(0);
    EXPECT_EQ(SampleRate, 0);
    ASSERT_FALSE(BuffersMade.empty());
    EXPECT_EQ(BuffersMade.back(), std::make_pair(0, 0));
    FrameOutput();
    EXPECT_EQ(clockFrames, 1);
}

TEST_F(SoundSettings, QualityRebuildsBufferReappliesVolumeAndRelogsTheChip) {
    AYRegs[0] = 0x34;
    SetVolume(4);
    VolumesSent.clear();
    SetSoundQuality(2);
    EXPECT_EQ(SampleRate, 22050);
    EXPECT_EQ(FrameOutput, SoundHost.PaceBySoundBuffer);
    ASSERT_FALSE(BuffersMade.empty());
    EXPECT_EQ(BuffersMade.back(), std::make_pair(22050, 12 * 441));
    EXPECT_EQ(VolumesSent, std::vector<int32_t>{-416});
    ASSERT_EQ(AYLogCount, 14);
    EXPECT_EQ(AYLog[0].Register, 0);
    EXPECT_EQ(AYLog[0].Value, 0x34);
}

TEST_F(SoundSettings, SpeedChangeResizesTheFrame) {
    MsPerFrame = 2000 / 300;
    RecomputeSoundTiming();
    EXPECT_EQ(SamplesPerFrame, 44100 / (1000 / 6));
    EXPECT_EQ(BuffersMade.back(), std::make_pair(44100, 12 * SamplesPerFrame));
}

} // namespace
