/*
 * Checks the SDL sound output. CreateSoundDevice opens a device through the driver named in
 * SDL_AUDIODRIVER, and SetSoundQuality then picks frame pacing. Pacing follows the sound buffer
 * when a device exists and the clock when there is none. TearDown releases the device and resets
 * SampleRate and the derived timing so each test starts silent.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "AY/Sound.h"
#include "MiDX/SdlSound.h"
#include "ULA/Pacing.h"
#include "ULA/Screen.h"
#include "ULA/SoundTiming.h"

namespace {

using namespace std::chrono_literals;

class SdlSound : public ::testing::Test {
protected:
    void TearDown() override {
        ReleaseSoundDevice();
        SampleRate = 0;
        RecomputeSoundTiming();
    }
};

// As on a machine without audio output: the emulation then runs silent, paced by the clock.
TEST_F(SdlSound, NoAudioOutputLeavesNoDeviceAndClockPacing) {
    // A driver name SDL does not know makes device creation fail.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(CreateSoundDevice());
    EXPECT_EQ(SoundDevice, nullptr);
    SetSoundQuality(2);
    EXPECT_EQ(FrameOutput, PaceByClock);
}

TEST_F(SdlSound, LoopingBufferPlaysFromItsPositionAndStops) {
    // SDL's dummy driver consumes audio without any hardware.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(CreateSoundDevice());
    ASSERT_NE(SoundDevice, nullptr);
    SetSoundQuality(2);
    EXPECT_EQ(FrameOutput, PaceBySoundBuffer);
    ASSERT_TRUE(SoundDevice->HasBuffer());
    // A two-second buffer, so that the position cannot wrap during the wait.
    ASSERT_TRUE(SoundDevice->CreateBuffer(22050, 2 * 22050));
    SoundDevice->SetPlayPosition(1000);
    EXPECT_EQ(SoundDevice->PlayPosition(), 1000);
    EXPECT_FALSE(SoundDevice->IsPlaying());
    const uint8_t samples[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // Eight bytes starting four before the end: the last four wrap to the start of the buffer.
    EXPECT_TRUE(SoundDevice->Write(2 * 22050 - 4, samples, 8)) << "a write wraps at the end";
    SoundDevice->SetVolume(-693);
    SoundDevice->Play();
    EXPECT_TRUE(SoundDevice->IsPlaying());
    std::this_thread::sleep_for(300ms);
    SoundDevice->Stop();
    EXPECT_FALSE(SoundDevice->IsPlaying());
    const int32_t stoppedAt = SoundDevice->PlayPosition();
    EXPECT_GT(stoppedAt, 1000) << "playing moves the position";
    // 300 ms at 22050 bytes a second is about 6600 bytes, far less than a second's worth.
    EXPECT_LT(stoppedAt, 1000 + 22050) << "at about 22050 bytes a second";
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(SoundDevice->PlayPosition(), stoppedAt) << "stopped, the position stays";
    SoundDevice->ReleaseBuffer();
    EXPECT_FALSE(SoundDevice->HasBuffer());
    // Once the buffer is released there is nothing to write into.
    EXPECT_FALSE(SoundDevice->Write(0, samples, 8));
}

} // namespace
