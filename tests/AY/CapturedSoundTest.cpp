// Whole machines making sound, captured as the sound device would receive it and measured: the
// 48K ROM's BEEP typed as BASIC and run by moxtel-run, and a program of ours driving the AY of a
// 128K through its ports.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "../DescriptionName.h"
#include "AY/SoundCapture.h"
#include "SoundFixture.h"
#include "ULA/Memory.h"
#include "ULA/Models.h"
#include "WavFile.h"
#include "WaveAnalysis.h"
#include "Z80/Z80.h"

namespace {

namespace fs = std::filesystem;

const fs::path Roms = MOXTEL_SHARED_DIR "/roms";
const fs::path Runner = MOXTEL_TOOLS_DIR "/moxtel-run/moxtel-run";

fs::path TempWav(const char* name) {
    return fs::temp_directory_path() / (std::string(name) + "-" + std::to_string(::getpid()) + ".wav");
}

// T-states a second of a model running at 50 frames a second, as the sound is paced.
double TStatesPerSecond() { return FrameTStates * 50.0; }

struct BeepCase {
    int rate;
};

class BeepCapture : public ::testing::TestWithParam<BeepCase> {};

// BEEP 1,0: middle C (261.63 Hz) for one second. The machine's clock is the 48K's 69888 T-states
// a frame at 50 frames a second, 0.2 % slower than the ROM's 3.5 MHz assumption.
TEST_P(BeepCapture, Beep1Comma0IsMiddleCForOneSecond) {
    if (!fs::exists(Runner)) GTEST_SKIP() << "no moxtel-run";
    if (!fs::exists(Roms / "48.rom")) GTEST_SKIP() << "no 48.rom in " << Roms;
    const fs::path wav = TempWav("beep");
    // Extended mode, SYMBOL+Z gives BEEP; SYMBOL+N is the comma.
    const std::string command =
        Runner.string() + " --roms " + Roms.string() +
        " --model 1 --frames 260 --keys 'wait:100 CAPS+SYMBOL SYMBOL+Z 1 SYMBOL+N 0 ENTER'" +
        " --sound-rate " + std::to_string(GetParam().rate) + " --audio " + wav.string() + " > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const TWav capture = ReadWav(wav.string());
    fs::remove(wav);
    ASSERT_TRUE(capture.Valid);
    EXPECT_EQ(capture.Rate, static_cast<uint32_t>(GetParam().rate));
    EXPECT_EQ(capture.Samples.size(), 260u * (GetParam().rate / 50));
    const TSquareWave beep = SteadySquareWave(LevelChanges(capture.Samples));
    const double frequency = beep.Frequency(capture.Rate), seconds = beep.Seconds(capture.Rate);
    std::printf("BEEP 1,0 at %d Hz: %.2f Hz for %.4f s\n", GetParam().rate, frequency, seconds);
    EXPECT_NEAR(frequency, 261.63, 261.63 * 0.01);
    EXPECT_NEAR(seconds, 1.0, 0.02);
}

INSTANTIATE_TEST_SUITE_P(Rates, BeepCapture,
                         ::testing::Values(BeepCase{44100}, BeepCase{22050}, BeepCase{11025}),
                         [](const auto& info) { return "Hz" + std::to_string(info.param.rate); });

struct RefusedRun {
    const char* what;
    const char* options;
};

class RunnerSoundOptions : public ::testing::TestWithParam<RefusedRun> {};

TEST_P(RunnerSoundOptions, RefusedWithExitCode2AndNoFile) {
    if (!fs::exists(Runner)) GTEST_SKIP() << "no moxtel-run";
    if (!fs::exists(Roms / "48.rom")) GTEST_SKIP() << "no 48.rom in " << Roms;
    const fs::path wav = TempWav("refused");
    const std::string command = Runner.string() + " --roms " + Roms.string() + " --frames 2 " +
                                GetParam().options + " --audio " + wav.string() + " 2> /dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << GetParam().what;
    EXPECT_EQ(WEXITSTATUS(status), 2) << GetParam().what;
    EXPECT_FALSE(fs::exists(wav)) << GetParam().what;
    EXPECT_FALSE(fs::exists(wav.string() + ".part")) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Cases, RunnerSoundOptions,
                         ::testing::Values(RefusedRun{"a rate the device has no setting for",
                                                      "--sound-rate 8000"},
                                           RefusedRun{"a rate that is no number", "--sound-rate fast"}),
                         [](const auto& info) { return DescriptionName(info.param.what); });

TEST_F(SoundTest, ModelChangeRemapsTheFrame) {
    if (!fs::exists(Roms / "128.rom")) GTEST_SKIP() << "no 128.rom in " << Roms;
    InitProcessor();
    RomFolder = Roms.string();
    ASSERT_TRUE(SelectModel(1));
    EXPECT_EQ(SampleOf(69887), 881);
    ASSERT_TRUE(SelectModel(4));
    EXPECT_EQ(SampleOf(70907), 881);
    EXPECT_EQ(SampleOf(35454), 441);
}

// tests/AY/asm/aytone.asm: channel A at tone period 256 for 50 frames, then channel B alone
// following envelope shape 14 with envelope period 1024.
constexpr int TonePeriod = 256, EnvelopePeriodSet = 1024;

class AYProgram : public SoundTest {
protected:
    std::vector<uint8_t> samples;

    void SetUp() override {
        if (!fs::exists(Roms / "128.rom")) GTEST_SKIP() << "no 128.rom in " << Roms;
        std::ifstream program(MOXTEL_ASM_DIR "/aytone.bin", std::ios::binary);
        const std::vector<uint8_t> code((std::istreambuf_iterator<char>(program)),
                                        std::istreambuf_iterator<char>());
        ASSERT_FALSE(code.empty());
        InitProcessor();
        RomFolder = Roms.string();
        ASSERT_TRUE(SelectModel(4));
        SoundTest::SetUp(); // the sound side for the model just built
        FrameTStates = 70908;
        AYPresent = 1;
        RecomputeSoundTiming();
        for (int frame = 0; frame < 100; ++frame) RunOneFrame(); // to the menu, interrupts on
        for (size_t i = 0; i < code.size(); ++i) PlainWrite(static_cast<uint32_t>(0x8000 + i), code[i]);
        Z80.PC = 0x8000;
        const fs::path wav = TempWav("ay");
        std::string error;
        ASSERT_TRUE(StartSoundCapture(wav.string(), error)) << error;
        FrameOutput = CaptureFrameSamples;
        for (int frame = 0; frame < 120; ++frame) RunOneFrame();
        ASSERT_TRUE(FinishSoundCapture(error)) << error;
        const TWav capture = ReadWav(wav.string());
        fs::remove(wav);
        ASSERT_TRUE(capture.Valid);
        samples = capture.Samples;
    }

    static void RunOneFrame() {
        FrameRunner();
        EndOfFrame();
    }

    // The first sample of the envelope part: the first level the tone never takes.
    size_t EnvelopeStart() const {
        const uint8_t silent = samples[0], loud = static_cast<uint8_t>(samples[0] + AYVolume[31]);
        for (size_t i = 0; i < samples.size(); ++i)
            if (samples[i] != silent && samples[i] != loud) return i;
        return samples.size();
    }
};

TEST_F(AYProgram, ToneHasThePeriodsFrequency) {
    const TSquareWave tone = SteadySquareWave(LevelChanges(samples, 0, EnvelopeStart()));
    const double expected = TStatesPerSecond() / (32.0 * TonePeriod);
    std::printf("AY tone period %d: %.2f Hz (expected %.2f Hz), %zu half-periods\n", TonePeriod,
                tone.Frequency(44100), expected, tone.HalfPeriods);
    EXPECT_GT(tone.HalfPeriods, 600u); // most of a second
    EXPECT_NEAR(tone.Frequency(44100), expected, expected * 0.01);
}

// Shape 14 rises and falls through the 32 levels; a whole triangle is 64 steps of one envelope
// period each, 16 T-states a unit: 256 chip clocks a unit for each ramp.
TEST_F(AYProgram, EnvelopeShape14IsATriangleOfTheEnvelopePeriod) {
    const size_t start = EnvelopeStart();
    ASSERT_LT(start, samples.size());
    const uint8_t base = samples[0];
    const auto tops = PlateauCentres(samples, static_cast<uint8_t>(base + AYVolume[31]), 100, start);
    const auto bottoms = PlateauCentres(samples, base, 100, start);
    ASSERT_GE(tops.size(), 3u);
    ASSERT_GE(bottoms.size(), 3u);
    const double expected = 64.0 * EnvelopePeriodSet * 16 / TStatesPerSecond() * 44100;
    const double measured = (tops.back() - tops.front()) / (tops.size() - 1);
    std::printf("AY envelope shape 14, period %d: triangle of %.1f samples (expected %.1f)\n",
                EnvelopePeriodSet, measured, expected);
    EXPECT_NEAR(measured, expected, expected * 0.01);
    EXPECT_NEAR((bottoms.back() - bottoms.front()) / (bottoms.size() - 1), expected, expected * 0.01);
    // Between a bottom and the next top the level only rises; between a top and the next bottom it
    // only falls.
    for (double b : bottoms) {
        const auto top = std::upper_bound(tops.begin(), tops.end(), b);
        if (top == tops.end()) break;
        for (size_t i = static_cast<size_t>(b) + 1; i <= static_cast<size_t>(*top); ++i)
            ASSERT_GE(samples[i], samples[i - 1]) << "rising at " << i;
    }
    for (double t : tops) {
        const auto bottom = std::upper_bound(bottoms.begin(), bottoms.end(), t);
        if (bottom == bottoms.end()) break;
        for (size_t i = static_cast<size_t>(t) + 1; i <= static_cast<size_t>(*bottom); ++i)
            ASSERT_LE(samples[i], samples[i - 1]) << "falling at " << i;
    }
}

} // namespace
