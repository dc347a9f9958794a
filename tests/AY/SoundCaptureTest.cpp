/*
 * Tests writing frames to a WAV file. StartSoundCapture opens it, each CaptureFrameSamples call
 * appends the frame's SamplesPerFrame samples, and FinishSoundCapture completes it; only then does
 * the file appear at its path. The fixture gives each process its own temporary folder and removes
 * it after every test.
 */
#include <unistd.h>

#include <filesystem>
#include <string>

#include "AY/SoundCapture.h"
#include "SoundFixture.h"
#include "WavFile.h"

namespace {

namespace fs = std::filesystem;

class SoundCapture : public SoundTest {
protected:
    fs::path dir;
    void SetUp() override {
        SoundTest::SetUp();
        dir = fs::temp_directory_path() / ("moxtel-capture-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(SoundCapture, FramesReachTheFileByteForByte) {
    // Quality 1 is 11025 Hz, which gives 220 samples a frame at 20 ms.
    SetSoundQuality(1);
    const std::string path = (dir / "out.wav").string();
    std::string error;
    ASSERT_TRUE(StartSoundCapture(path, error)) << error;
    std::vector<uint8_t> sent;
    for (int frame = 0; frame < 3; ++frame) {
        // The spares are filled too, but only the frame's samples must reach the file. The value i
        // * 7 + frame wraps at 256 and differs from frame to frame.
        for (int32_t i = 0; i < SamplesPerFrame + SpareSamples; ++i)
            SampleBuffer[i] = static_cast<uint8_t>(i * 7 + frame);
        sent.insert(sent.end(), SampleBuffer, SampleBuffer + SamplesPerFrame);
        CaptureFrameSamples();
    }
    EXPECT_FALSE(fs::exists(path)) << "the file appears only once complete";
    ASSERT_TRUE(FinishSoundCapture(error)) << error;
    const TWav wav = ReadWav(path);
    ASSERT_TRUE(wav.Valid);
    EXPECT_EQ(wav.Rate, 11025u);
    EXPECT_EQ(wav.Format, 1);
    EXPECT_EQ(wav.Channels, 1);
    EXPECT_EQ(wav.Bits, 8);
    EXPECT_EQ(wav.Samples, sent);
    EXPECT_EQ(CapturedSampleCount(), 3 * 220);
    EXPECT_FALSE(fs::exists(path + ".part"));
}

TEST_F(SoundCapture, ReplacesAnOlderFile) {
    const std::string path = (dir / "old.wav").string();
    std::ofstream(path) << "older content";
    std::string error;
    ASSERT_TRUE(StartSoundCapture(path, error)) << error;
    CaptureFrameSamples();
    ASSERT_TRUE(FinishSoundCapture(error)) << error;
    // The old text is gone: only one frame of 882 samples, at SetUp's quality 3, is left.
    EXPECT_EQ(ReadWav(path).Samples.size(), 882u);
}

// Name becomes the test's name; what labels a failure.
struct RefusalCase {
    const char* Name;
    const char* what;
    int32_t quality;
    const char* file;
};

class CaptureRefusal : public SoundCapture, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(CaptureRefusal, SaysWhyAndWritesNothing) {
    SetSoundQuality(GetParam().quality);
    const fs::path path = dir / GetParam().file;
    std::string error;
    EXPECT_FALSE(StartSoundCapture(path.string(), error)) << GetParam().what;
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(fs::exists(path));
    // A refused start leaves nothing for FinishSoundCapture to finish, so it fails too.
    EXPECT_FALSE(FinishSoundCapture(error));
}

INSTANTIATE_TEST_SUITE_P(Cases, CaptureRefusal,
                         ::testing::Values(RefusalCase{"NoSampleRate", "no sample rate", 0, "silent.wav"},
                                           RefusalCase{"MissingFolder", "missing folder", 3,
                                                       "no/such/folder/out.wav"}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
