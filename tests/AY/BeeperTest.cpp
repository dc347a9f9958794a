/*
 * Checks the beeper side of the sound code on the SoundTest fixture: how T-states map to samples,
 * how BeeperChange levels fill SampleBuffer, what EndFrame carries over in the spare samples, and
 * how the filter and the silent setting behave. Each test sets the frame length, MsPerFrame and
 * quality before anything else, because SetSoundQuality or RecomputeSoundTiming derives
 * SamplesPerFrame and the map from them.
 */
#include <string>

#include "SoundFixture.h"

namespace {

// Quality 3 is 44100 Hz, so at 20 ms a frame there are 44100 / (1000 / 20) = 882 samples. The
// frame's last T-state must land on sample 881 and its middle one, 34944, on sample 441.
struct MappingCase {
    int32_t frameTStates, quality, msPerFrame;
    int32_t samplesPerFrame; // SampleRate div (1000 div MsPerFrame)
    int32_t tstate, sample;
};

class SampleMapping : public SoundTest, public ::testing::WithParamInterface<MappingCase> {};

TEST_P(SampleMapping, FrameEndsMapToFirstAndLastSample) {
    const MappingCase& c = GetParam();
    FrameTStates = c.frameTStates;
    MsPerFrame = c.msPerFrame;
    SetSoundQuality(c.quality);
    FrameOutput = CaptureFrame;
    EXPECT_EQ(SamplesPerFrame, c.samplesPerFrame);
    EXPECT_EQ(SampleOf(0), 0);
    EXPECT_EQ(SampleOf(c.tstate), c.sample);
    EXPECT_EQ(SoundBufferBytes, 12 * c.samplesPerFrame);
    EXPECT_EQ(SkipThreshold, 4 * c.samplesPerFrame);
}

INSTANTIATE_TEST_SUITE_P(
    Models, SampleMapping,
    ::testing::Values(MappingCase{69888, 3, 20, 882, 69887, 881}, MappingCase{69888, 3, 20, 882, 34944, 441},
                      MappingCase{69888, 2, 20, 441, 69887, 440}, MappingCase{69888, 1, 20, 220, 69887, 219},
                      MappingCase{70908, 3, 20, 882, 70907, 881}, MappingCase{71680, 1, 20, 220, 71679, 219},
                      MappingCase{69888, 3, 200, 8820, 69887, 8819}, MappingCase{69888, 1, 2, 22, 69887, 21},
                      MappingCase{69888, 3, 6, 265, 69887, 264}),
    [](const auto& info) {
        const MappingCase& c = info.param;
        // The T-state is part of the name because two cases share frame, quality and speed, and
        // each gtest name must be unique.
        return "Frame" + std::to_string(c.frameTStates) + "Quality" + std::to_string(c.quality) + "Ms" +
               std::to_string(c.msPerFrame) + "At" + std::to_string(c.tstate);
    });

// Every frame length and speed keeps the beeper's overshoot inside the spare samples, and the map
// reaches far enough for the AY to step past the frame's last sample.
TEST_F(SoundTest, MapCoversOvershootAndRunOutAtEverySpeed) {
    for (int32_t frame : {69888, 70908, 71680}) {
        for (int32_t quality = 1; quality <= 3; ++quality) {
            for (int32_t speed : {10, 50, 100, 200, 300, 500, 1000}) {
                FrameTStates = frame;
                // Speed is a percentage: 100 gives 20 ms, 10 gives 200 ms, and 300 gives 6 ms by
                // integer division.
                MsPerFrame = 2000 / speed;
                SetSoundQuality(quality);
                FrameOutput = CaptureFrame;
                SCOPED_TRACE(testing::Message() << frame << " T, quality " << quality << ", speed " << speed);
                // A T-state 100 past the frame's end must still map inside the frame plus its
                // spare samples.
                EXPECT_LE(SampleOf(frame + 100), SamplesPerFrame + SpareSamples - 1);
                EXPECT_LE(SamplesPerFrame + SpareSamples, static_cast<int32_t>(sizeof SampleBuffer));
                EXPECT_GE(TStateToSample[TStateToSampleSize - 17], SamplesPerFrame);
            }
        }
    }
}

TEST_F(SoundTest, LevelChangeSplitsTheFrameAtItsSample) {
    TStates = 30000;
    BeeperChange(0x40);
    // Samples before this one keep the old level 0, and every sample from it on holds 0x40.
    const int32_t at = SampleOf(30000);
    TStates = 69900;
    EndFrame();
    ASSERT_EQ(CapturedSamples.size(), 882u);
    for (int32_t i = 0; i < 882; ++i) ASSERT_EQ(CapturedSamples[i], i < at ? 0x00 : 0x40) << "sample " << i;
}

TEST_F(SoundTest, LevelHeldAcrossAFrameWithoutOut) {
    TStates = 100;
    BeeperChange(0x60);
    TStates = 69890;
    EndFrame();
    // The second frame has no BeeperChange, so all 882 of its samples come from the level held
    // since the first frame.
    CapturedSamples.clear();
    TStates = 69895;
    EndFrame();
    ASSERT_EQ(CapturedSamples.size(), 882u);
    EXPECT_TRUE(
        std::all_of(CapturedSamples.begin(), CapturedSamples.end(), [](uint8_t s) { return s == 0x60; }));
}

TEST_F(SoundTest, SameLevelAgainWritesNothing) {
    TStates = 5000;
    BeeperChange(0x00);
    // Setting the level already held, 0, writes no samples, so the fill position stays at the
    // frame start.
    EXPECT_EQ(BeeperPos, 0);
}

TEST_F(SoundTest, FilterTurnsASpikeIntoTwoHalfSamples) {
    OptFilter = 1;
    const int32_t k = 400;
    TStates = FirstTStateOf(k);
    BeeperChange(0x40);
    TStates = FirstTStateOf(k + 1);
    BeeperChange(0x00);
    TStates = 69888;
    EndFrame();
    ASSERT_EQ(CapturedSamples.size(), 882u);
    for (int32_t i = 0; i < 882; ++i) {
        // The expected values fit each sample averaging with the next one: raw sample 400 alone at
        // 0x40 gives 0x20 at sample 399 and at sample 400.
        ASSERT_EQ(CapturedSamples[i], (i == k - 1 || i == k) ? 0x20 : 0x00) << "sample " << i;
    }
}

// The frame's last sample averages with the first spare one; a held level must not dip there.
TEST_F(SoundTest, FilterKeepsAHeldLevelFlatAtTheFrameEnd) {
    OptFilter = 1;
    TStates = 0;
    BeeperChange(0x40);
    for (int frame = 0; frame < 3; ++frame) {
        TStates = 69888 + 4;
        EndFrame();
    }
    EXPECT_TRUE(
        std::all_of(CapturedSamples.begin() + 1, CapturedSamples.end(), [](uint8_t s) { return s == 0x40; }));
}

TEST_F(SoundTest, OvershootChangeLandsInTheSparesAndMovesToTheFront) {
    MsPerFrame = 200; // speed 10: 8 T-states a sample, so the overshoot spans several samples
    RecomputeSoundTiming();
    TStates = 10;
    BeeperChange(0x40);
    TStates = 69888 + 90;
    BeeperChange(0x00);
    // At 8 T-states a sample, 90 T-states past the end lies several samples into the spares.
    const int32_t p = SampleOf(69888 + 90);
    ASSERT_GT(p, SamplesPerFrame);
    EndFrame();
    // The spares were moved to the front, so those before p still hold 0x40, the level before the
    // late change.
    for (int32_t i = 0; i < p - SamplesPerFrame; ++i) EXPECT_EQ(SampleBuffer[i], 0x40) << "moved spare " << i;
    EXPECT_EQ(CapturedSamples.back(), 0x40);
}

TEST_F(SoundTest, NoSoundWritesNoSamplesAndPacesByClock) {
    SetSoundQuality(0);
    EXPECT_EQ(FrameOutput, PaceByClock);
    // Filling every byte with 0x77 shows any write by the beeper or by the frame's sound work.
    std::fill(std::begin(SampleBuffer), std::end(SampleBuffer), uint8_t{0x77});
    TStates = 1000;
    BeeperChange(0x40);
    EXPECT_EQ(BeeperPos, 0);
    EXPECT_EQ(BeeperLevel, 0);
    TStates = 69888;
    FrameSoundWork();
    EXPECT_TRUE(
        std::all_of(std::begin(SampleBuffer), std::end(SampleBuffer), [](uint8_t s) { return s == 0x77; }));
}

} // namespace
