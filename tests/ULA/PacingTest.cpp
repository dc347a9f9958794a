/*
 * Checks frame pacing against a fake host clock and a fake looping sound device, so no real time
 * passes. SetUp points the Host callbacks at captureless lambdas that move the globals FakeNow and
 * SleptMs and, on a sleep, advance the device's play position; it then installs the device and
 * sets 22050 Hz at 100%, so the sound timing and buffer are computed from those values. Tests set
 * the write position, play position or due tick directly, then call PaceBySoundBuffer, PaceByClock
 * or EndOfFrame. They check ShowFrame, the time slept and where sound was written. TearDown puts
 * the globals back for later suites.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AY/Sound.h"
#include "MachineFixture.h"
#include "ULA/MachineState.h"
#include "ULA/Pacing.h"
#include "ULA/Screen.h"
#include "ULA/SoundDevice.h"
#include "ULA/SoundTiming.h"
#include "Z80/Z80State.h"

namespace {

// These are globals rather than fixture members because the Host callbacks are captureless
// lambdas.
uint32_t FakeNow = 0;
int32_t SleptMs = 0;

// A looping buffer whose play position the test moves; sleeping advances it as playing would.
class FakeDevice : public TSoundDevice {
public:
    // The fields are public so that tests and the sleep lambda can set the play position and rate
    // directly. bytesPerMs stays 0 unless a test sets it, and sleeping then leaves the position
    // where it is.
    int32_t size = 0, position = 0, bytesPerMs = 0;
    bool playing = false;
    // Holds the offset of each Write call in order. The tests count these to see how many frames
    // were queued.
    std::vector<int32_t> writes;
    // Only the byte size is kept, and CreateBuffer always succeeds. HasBuffer then reports a
    // buffer while size is positive.
    bool CreateBuffer(int32_t, int32_t bytes) override {
        size = bytes;
        return true;
    }
    void ReleaseBuffer() override { size = 0; }
    bool HasBuffer() const override { return size > 0; }
    int32_t PlayPosition() const override { return position; }
    void SetPlayPosition(int32_t offset) override { position = offset; }
    bool Write(int32_t offset, const uint8_t*, int32_t) override {
        writes.push_back(offset);
        return true;
    }
    void Clear() override {}
    void Play() override { playing = true; }
    void Stop() override { playing = false; }
    bool IsPlaying() const override { return playing; }
    void SetVolume(int32_t) override {}
};

// Global so the captureless sleep lambda can move its position. SetUp replaces it with a fresh
// default for each test.
FakeDevice Device;

class Pacing : public ::testing::Test {
protected:
    void SetUp() override {
        FakeNow = 1000;
        SleptMs = 0;
        Host.TickCount = [] { return FakeNow; };
        Host.SleepMs = [](uint32_t ms) {
            FakeNow += ms;
            SleptMs += static_cast<int32_t>(ms);
            // Wraps the play position round the buffer as a looping buffer would. For example,
            // 5000 + 20 ms × 22 = 5440 becomes 148 in a 5292-byte buffer.
            Device.position = (Device.position + static_cast<int32_t>(ms) * Device.bytesPerMs) % Device.size;
        };
        Host.SleepUntilTick = [](uint32_t tick) {
            // The signed difference keeps the comparison right across tick wrap-around. A tick
            // already past costs no sleep.
            if (static_cast<int32_t>(tick - FakeNow) > 0)
                SleptMs += static_cast<int32_t>(tick - FakeNow), FakeNow = tick;
        };
        // The device is reset and installed before SetSpeed recomputes the timing, so the 12 ×
        // 441-byte buffer the timing test checks is made on this fake.
        Device = FakeDevice{};
        SoundDevice = &Device;
        SampleRate = 22050;
        SetSpeed(100);
    }
    // Each global the fixture touched goes back to its idle state: no device, no sample rate,
    // normal speed and empty Host callbacks.
    void TearDown() override {
        SoundDevice = nullptr;
        SampleRate = 0;
        SetSpeed(100);
        Host = {};
    }
};

struct SpeedCase {
    int32_t speed, ms;
};
class Speeds : public Pacing, public ::testing::WithParamInterface<SpeedCase> {};

// The cases fit 2000 divided by the speed percentage, truncated: 300% gives 6 ms and 30% gives 66
// ms.
TEST_P(Speeds, SetTheFramePeriod) {
    SetSpeed(GetParam().speed);
    EXPECT_EQ(MsPerFrame, GetParam().ms);
}

INSTANTIATE_TEST_SUITE_P(Percent, Speeds,
                         ::testing::Values(SpeedCase{100, 20}, SpeedCase{1000, 2}, SpeedCase{10, 200},
                                           SpeedCase{300, 6}, SpeedCase{30, 66}, SpeedCase{200, 10}),
                         [](const auto& info) { return "Percent" + std::to_string(info.param.speed); });

// At 22050 Hz and a 20 ms frame, one frame is 441 samples. The buffer holds 12 frames, and frames
// are skipped past 4 frames queued.
TEST_F(Pacing, SoundTimingFollowsRateAndSpeed) {
    EXPECT_EQ(SamplesPerFrame, 441);
    EXPECT_EQ(SoundBufferBytes, 12 * 441);
    EXPECT_EQ(SkipThreshold, 4 * 441);
    EXPECT_EQ(Device.size, 12 * 441);
    // 44100 Hz at 10% gives a 200 ms frame, so 44100 × 0.2 = 8820 samples.
    SampleRate = 44100;
    SetSpeed(10);
    EXPECT_EQ(SamplesPerFrame, 8820);
    // With no sample rate the buffer is released, and the frame output falls back to clock pacing.
    SampleRate = 0;
    RecomputeSoundTiming();
    EXPECT_FALSE(Device.HasBuffer());
    ChooseFrameOutput();
    EXPECT_EQ(FrameOutput, PaceByClock);
}

struct QueueCase {
    const char* Name;
    int32_t writePos, playPos;
    bool shown;
};
class SoundQueue : public Pacing, public ::testing::WithParamInterface<QueueCase> {};

// The queued distance is the write position minus the play position, wrapped round the 5292-byte
// buffer. A frame is shown only when that distance exceeds 4 × 441 = 1764. No case sleeps, and
// each writes exactly one frame at the old write position. That position then moves on 441 bytes
// modulo the buffer, and playback is started.
TEST_P(SoundQueue, ShowsTheNextFrameOnlyWithMoreThanFourFramesQueued) {
    const QueueCase c = GetParam();
    SoundWritePos = c.writePos;
    Device.position = c.playPos;
    PaceBySoundBuffer();
    EXPECT_EQ(ShowFrame, c.shown);
    EXPECT_EQ(SleptMs, 0);
    ASSERT_EQ(Device.writes.size(), 1u);
    EXPECT_EQ(Device.writes[0], c.writePos);
    EXPECT_EQ(SoundWritePos, (c.writePos + 441) % (12 * 441));
    EXPECT_TRUE(Device.playing);
}

// In WrappedFiveFrames, 3 × 441 − 10 × 441 + 5292 = 5 × 441 is queued, which is over the
// threshold. WrappedThreeFrames gives 3 × 441, which is not. ExactlyFourFrames sits on the
// threshold and is not shown.
INSTANTIATE_TEST_SUITE_P(Distances, SoundQueue,
                         ::testing::Values(QueueCase{"HalfABufferAhead", 6 * 441, 0, true},
                                           QueueCase{"ExactlyFourFrames", 4 * 441, 0, false},
                                           QueueCase{"JustOverFourFrames", 4 * 441 + 1, 0, true},
                                           QueueCase{"WrappedThreeFrames", 441, 10 * 441, false},
                                           QueueCase{"WrappedFiveFrames", 3 * 441, 10 * 441, true},
                                           QueueCase{"LastSlotBeforeThePlayPosition", 11 * 441, 441, true},
                                           QueueCase{"CaughtUpNothingQueued", 100, 100, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

// With 11 frames queued there is no room, so it sleeps one 20 ms frame period. At 22 bytes per ms
// the play position moves 440 bytes, from 10 to 450, and then the one frame is written.
TEST_F(Pacing, FullBufferWaitsAFramePeriodAtATime) {
    Device.bytesPerMs = 22;        // about 22050 a second
    SoundWritePos = 11 * 441 + 10; // 11 frames ahead: no room
    Device.position = 10;
    PaceBySoundBuffer();
    EXPECT_EQ(SleptMs, 20);
    EXPECT_EQ(Device.writes.size(), 1u);
}

struct LateCase {
    const char* Name;
    int32_t dueIn; // NextFrameTick - now
    bool shown;
    int32_t slept;
    int32_t nextDueIn; // NextFrameTick - now afterwards
};
class ClockPacing : public Pacing, public ::testing::WithParamInterface<LateCase> {};

// Each case sets how far the due tick lies from now. It then checks the sleep, ShowFrame, and how
// far the next due tick lies afterwards.
TEST_P(ClockPacing, SleepsToTheDueTickOrSkipsOrResynchronises) {
    const LateCase c = GetParam();
    NextFrameTick = FakeNow + static_cast<uint32_t>(c.dueIn);
    PaceByClock();
    EXPECT_EQ(ShowFrame, c.shown);
    EXPECT_EQ(SleptMs, c.slept);
    EXPECT_EQ(static_cast<int32_t>(NextFrameTick - FakeNow), c.nextDueIn);
}

// With at least 5 ms left it sleeps to the tick and moves the tick on 20 ms. At 4 ms left the
// frame is dropped without sleeping, and the tick still moves 20 ms, to 24. Being 100 or 246 ms
// behind keeps the old tick plus 20. Being 300 ms behind resets the tick to now plus one frame.
INSTANTIATE_TEST_SUITE_P(Lateness, ClockPacing,
                         ::testing::Values(LateCase{"OnTime", 15, true, 15, 20},
                                           LateCase{"JustInTime", 5, true, 5, 20},
                                           LateCase{"TooLateToSleepNotShown", 4, false, 0, 24},
                                           LateCase{"BehindRunsOnUnshown", -100, false, 0, -80},
                                           LateCase{"AQuarterSecondBehindKeepsItsTick", -246, false, 0, -226},
                                           LateCase{"FurtherBehindResynchronises", -300, false, 0, 20}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Counts FrameOutput calls. It is global because the lambda assigned to FrameOutput captures
// nothing.
int PacedFrames = 0;

// While a tape fast-loads (SoundOn 0) neither pacing routine runs: frames go back to back and one
// in 256 is shown.
TEST_F(Pacing, SoundOffRunsUnpacedShowingOneFrameIn256) {
    // Replaces the pacing routine with a counter, so any call to it during the sound-off frames
    // would show up.
    FrameOutput = [] { ++PacedFrames; };
    PacedFrames = 0;
    SoundOn = 0;
    int shown = 0;
    for (int frame = 0; frame < 512; ++frame) {
        // Setting TStates to the frame's length makes EndOfFrame see a complete frame each time.
        TStates = FrameTStates;
        EndOfFrame();
        shown += ShowFrame;
    }
    SoundOn = 1;
    TStates = FrameTStates;
    EXPECT_EQ(PacedFrames, 0);
    EXPECT_EQ(SleptMs, 0);
    // 512 frames at one in 256 gives two shown frames.
    EXPECT_EQ(shown, 2);
    EndOfFrame();
    EXPECT_EQ(PacedFrames, 1) << "real time again";
    // TearDown does not restore FrameOutput, so the test clears it itself.
    FrameOutput = nullptr;
}

// A reset (also the one a new machine does) completes the frame without pacing it, so a stopped
// sound buffer stays stopped.
TEST_F(Pacing, AResetEndsTheFrameWithoutPacingIt) {
    // Quality 2 with a sample rate selects pacing by the sound buffer. It is asserted before the
    // reset so the later check compares against a known routine.
    SetSoundQuality(2);
    ASSERT_EQ(FrameOutput, PaceBySoundBuffer);
    BuildMachine<TSp48>(0);
    // Both this reset and the one during construction must leave the buffer untouched: not
    // playing, with nothing written.
    Machine->MachineReset();
    EXPECT_FALSE(Device.playing);
    EXPECT_TRUE(Device.writes.empty());
    EXPECT_EQ(FrameOutput, PaceBySoundBuffer);
    // The T-state counter starts again at 0 after the reset.
    EXPECT_EQ(TStates, 0);
    // This fixture's TearDown does not free the machine, so the test deletes it here.
    delete Machine;
    Machine = nullptr;
    // Quality 0 undoes the setting made at the start of the test.
    SetSoundQuality(0);
}

} // namespace
