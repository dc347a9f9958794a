/*
 * Checks what the sound settings send to the device. SetVolume, SetSoundQuality and
 * RecomputeSoundTiming are called with a RecordingDevice installed as SoundDevice, and each test
 * compares the buffers and volumes the device was given.
 */
#include <cmath>
#include <string>
#include <utility>

#include "SoundFixture.h"

namespace {

// The device as the settings reach it: buffers made and released, volumes set.
class RecordingDevice : public TSoundDevice {
public:
    int32_t bytes = 0;
    std::vector<std::pair<int32_t, int32_t>> made;
    std::vector<int32_t> volumes;
    // Each buffer made is recorded as its rate and byte size; HasBuffer is true while the last
    // size is above 0.
    bool CreateBuffer(int32_t rate, int32_t size) override {
        made.emplace_back(rate, size);
        bytes = size;
        return true;
    }
    void ReleaseBuffer() override { bytes = 0; }
    bool HasBuffer() const override { return bytes > 0; }
    int32_t PlayPosition() const override { return 0; }
    void SetPlayPosition(int32_t) override {}
    bool Write(int32_t, const uint8_t*, int32_t) override { return true; }
    void Clear() override {}
    void Play() override {}
    void Stop() override {}
    bool IsPlaying() const override { return false; }
    void SetVolume(int32_t hundredthsOfDb) override { volumes.push_back(hundredthsOfDb); }
};

class SoundSettings : public SoundTest {
protected:
    RecordingDevice device;
    void SetUp() override {
        SoundTest::SetUp();
        SoundDevice = &device;
        // Quality is set again now that the device is installed, so that it holds a buffer. The
        // records are then cleared so that only the test's own calls show.
        SetSoundQuality(3);
        device.made.clear();
        device.volumes.clear();
    }
    // SoundDevice must not keep pointing at the member device once the fixture is gone.
    void TearDown() override { SoundDevice = nullptr; }
};

struct VolumeCase {
    int32_t index;
    double fraction;
};

class VolumeCommand : public SoundSettings, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(VolumeCommand, SendsHundredthsOfADecibel) {
    SetVolume(GetParam().index);
    ASSERT_EQ(device.volumes.size(), 1u);
    // The expected value is 1000 times the natural log of the fraction, rounded: 0.5 gives -693.1,
    // so -693, and 0.66 gives -415.5, so -416.
    EXPECT_EQ(device.volumes[0], std::lround(1000 * std::log(GetParam().fraction)));
    EXPECT_EQ(VolumeIndex, GetParam().index);
}

INSTANTIATE_TEST_SUITE_P(Menu, VolumeCommand,
                         ::testing::Values(VolumeCase{0, 0.10}, VolumeCase{1, 0.25}, VolumeCase{2, 0.33},
                                           VolumeCase{3, 0.50}, VolumeCase{4, 0.66}, VolumeCase{5, 0.75},
                                           VolumeCase{6, 1.00}),
                         [](const auto& info) { return "Index" + std::to_string(info.param.index); });

TEST_F(SoundSettings, HalfVolumeIsMinus693) {
    SetVolume(3);
    EXPECT_EQ(device.volumes.back(), -693);
}

TEST_F(SoundSettings, VolumeWithoutSoundReachesNoDevice) {
    SetSoundQuality(0);
    device.volumes.clear();
    SetVolume(2);
    EXPECT_TRUE(device.volumes.empty());
    // Without sound the index is still stored, though no device call is made.
    EXPECT_EQ(VolumeIndex, 2);
}

TEST_F(SoundSettings, NoSoundReleasesTheBufferAndPacesByClock) {
    SetSoundQuality(0);
    EXPECT_EQ(SampleRate, 0);
    EXPECT_FALSE(device.HasBuffer());
    EXPECT_TRUE(device.made.empty());
    EXPECT_EQ(FrameOutput, PaceByClock);
}

TEST_F(SoundSettings, QualityRebuildsBufferReappliesVolumeAndRelogsTheChip) {
    AYRegs[0] = 0x34;
    SetVolume(4);
    device.volumes.clear();
    ShowFrame = 1;
    SetSoundQuality(2);
    EXPECT_EQ(SampleRate, 22050);
    EXPECT_EQ(ShowFrame, 0);
    EXPECT_EQ(FrameOutput, PaceBySoundBuffer);
    // Quality 2 rebuilds the buffer at 22050 Hz with 12 * 441 bytes, reapplies index 4's volume,
    // and logs the chip's registers again, register 0 first.
    EXPECT_EQ(device.made, (std::vector<std::pair<int32_t, int32_t>>{{22050, 12 * 441}}));
    EXPECT_EQ(device.volumes, std::vector<int32_t>{-416});
    ASSERT_EQ(AYLogCount, 14);
    EXPECT_EQ(AYLog[0].Register, 0);
    EXPECT_EQ(AYLog[0].Value, 0x34);
}

TEST_F(SoundSettings, SpeedChangeResizesTheFrame) {
    MsPerFrame = 2000 / 300;
    RecomputeSoundTiming();
    // 2000 / 300 = 6 ms, so there are 44100 / 166 = 265 samples a frame and a new buffer of 3180
    // bytes.
    EXPECT_EQ(SamplesPerFrame, 44100 / (1000 / 6));
    EXPECT_EQ(device.made.back(), std::make_pair(44100, 12 * SamplesPerFrame));
}

} // namespace
