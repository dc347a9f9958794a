// WAV, CSW and VOC recordings: the sample period of a rate, the levels the samples give, and
// the files refused.
#include <zlib.h>

#include "Cintas/Csw.h"
#include "Cintas/Sampled.h"
#include "Cintas/Voc.h"
#include "Cintas/Wav.h"
#include "TapeFixtures.h"

namespace {

// A WAV file: the format chunk, chunks of other kinds, then the data.
Bytes Wav(unsigned rate, unsigned bits, unsigned channels, const Bytes& data, const Bytes& before = {},
          unsigned tag = 1) {
    TImage fmt;
    fmt.U16(tag).U16(channels).U32(rate).U32(rate * channels * bits / 8).U16(channels * bits / 8).U16(bits);
    TImage w;
    w.Text("RIFF").U32(unsigned(4 + 8 + fmt.B.size() + before.size() + 8 + data.size())).Text("WAVE");
    w.Text("fmt ").U32(unsigned(fmt.B.size())).Add(fmt.B).Add(before);
    w.Text("data").U32(unsigned(data.size())).Add(data);
    return w.B;
}

Bytes ListChunk() { return TImage().Text("LIST").U32(5).Text("INFOx").U8(0).B; }

Bytes Csw1(unsigned rate, const Bytes& counts, unsigned compression = 1) {
    TImage c;
    c.Text("Compressed Square Wave").U8(0x1A).U8(1).U8(1).U16(rate).U8(compression).U8(0).U8(0).U16(0);
    return c.Add(counts).B;
}

Bytes Csw2(unsigned rate, const Bytes& counts, const std::string& extension = "") {
    uLongf size = compressBound(uLong(counts.size()));
    Bytes packed(size);
    compress2(packed.data(), &size, counts.data(), uLong(counts.size()), 9);
    packed.resize(size);
    TImage c;
    c.Text("Compressed Square Wave")
        .U8(0x1A)
        .U8(2)
        .U8(0)
        .U32(rate)
        .U32(0)
        .U8(2)
        .U8(0)
        .U8(unsigned(extension.size()));
    c.Text(std::string(16, 'x')).Text(extension);
    return c.Add(packed).B;
}

Bytes Voc(const std::vector<Bytes>& blocks) {
    TImage v;
    v.Text("Creative Voice File").U8(0x1A).U16(26).U16(0x10A).U16(0x1129);
    for (const Bytes& b : blocks) v.Add(b);
    return v.U8(0).B;
}
Bytes VocSound(uint8_t timeConstant, const Bytes& samples) {
    return TImage().U8(1).U24(unsigned(samples.size() + 2)).U8(timeConstant).U8(0).Add(samples).B;
}
Bytes VocSilence(unsigned samples, uint8_t timeConstant) {
    return TImage().U8(3).U24(3).U16(samples).U8(timeConstant).B;
}
Bytes VocExtended(unsigned constant) { return TImage().U8(8).U24(4).U16(constant).U8(0).U8(0).B; }

class Sampled : public TapeTest {
protected:
    // The EAR level at each sample time over `samples` periods, until the tape stops.
    Bytes Levels(int32_t period, int samples) {
        Bytes levels;
        for (int i = 0; i < samples; ++i) {
            TapeClock += period;
            TapePortRead();
            if (!CurrentTape->Playing) break;
            levels.push_back(EarMask == 0xFF);
        }
        return levels;
    }
};

struct PeriodCase {
    const char* Name;
    int32_t RamKB;
    uint8_t Inves;
    uint32_t Rate;
    int32_t Period;
};

class Period : public ::testing::TestWithParam<PeriodCase> {};

} // namespace

TEST_P(Period, FollowsTheModelsClock) {
    const PeriodCase& c = GetParam();
    RamKB = c.RamKB, IsInves = c.Inves;
    EXPECT_EQ(SamplePeriod(c.Rate), c.Period);
    RamKB = 48, IsInves = 0;
}

INSTANTIATE_TEST_SUITE_P(Rates, Period,
                         ::testing::Values(PeriodCase{"Rate44100On48K", 48, 0, 44100, 80},
                                           PeriodCase{"Rate44100On128K", 128, 0, 44100, 81},
                                           PeriodCase{"Rate44100OnInves", 48, 1, 44100, 81},
                                           PeriodCase{"Rate22050On48K", 48, 0, 22050, 159},
                                           PeriodCase{"RateZeroIsBounded", 48, 0, 0, 3500001},
                                           PeriodCase{"RateBeyondTheClock", 48, 0, 10000000, 1}),
                         CaseName());

// Between Fall and Rise a sample keeps the level: 100 lies there (the changes cross boundary 100
// on average, the commonest levels on its sides are 0 and 200, so the levels from 51 to 148 keep).
TEST_F(Sampled, WavKeepsItsLevelBetweenFallAndRise) {
    Insert(Wav(44100, 8, 1, {0, 200, 200, 100, 0, 100, 200, 200, 0}), "t.wav").Play();
    EXPECT_EQ(CurrentTape->Description, "44100Hz");
    const TThreshold threshold = static_cast<TWav&>(*CurrentTape).Threshold;
    EXPECT_EQ(threshold.Rise, 149);
    EXPECT_EQ(threshold.Fall, 51);
    EXPECT_EQ(Levels(80, 10), (Bytes{0, 1, 1, 1, 0, 0, 1, 1}));
    EXPECT_FALSE(CurrentTape->Playing) << "the last sample stops the tape";
}

struct ThresholdCase {
    const char* Name;
    Bytes Samples; // 8-bit
    Bytes Levels;  // the EAR level after each sample
};

// Twenty pulses of the tape signal, a key click, twenty pulses more and a low sample.
Bytes CaptureWithAClick(uint8_t low, uint8_t high, uint8_t click) {
    Bytes levels;
    for (int i = 0; i < 20; ++i) levels.push_back(low), levels.push_back(high);
    levels.insert(levels.end(), {low, click, click});
    for (int i = 0; i < 20; ++i) levels.push_back(low), levels.push_back(high);
    levels.push_back(low);
    return levels;
}

const ThresholdCase ThresholdCases[] = {
    // The emulator's own sound output: the tape signal between 0 and 32, a key click at 96 (a
    // threshold between 32 and 96 would hear the click alone).
    {"OwnCaptureWithAClick", CaptureWithAClick(0, 32, 96), CaptureWithAClick(0, 1, 1)},
    {"Quiet", {0, 32, 0, 32, 0}, {0, 1, 0, 1, 0}},
    {"HighAndQuiet", {250, 240, 250, 240, 250}, {1, 0, 1, 0, 1}},
    // A tape player's: centred on 128, with noise on the levels that must not give edges.
    {"CentredWithNoise",
     {128, 200, 190, 205, 60, 70, 55, 200, 195, 60, 64, 128},
     {0, 1, 1, 1, 0, 0, 0, 1, 1, 0, 0, 0}},
    {"Silence", {0, 0, 0}, {0, 0, 0}},
};

// The sampled formats that choose their threshold, holding the samples at 10,000 Hz or more.
struct SampledFormat {
    const char* Name;
    const char* File;
    Bytes (*Image)(const Bytes& samples);
    int32_t Period;       // T-states per sample on the 48K
    bool PlaysLastSample; // a WAV stops as its last sample is read
};

const SampledFormat ThresholdFormats[] = {
    {"Wav", "t.wav", [](const Bytes& samples) { return Wav(44100, 8, 1, samples); }, 80, false},
    // Time constant 156: 10,000 Hz.
    {"Voc", "t.voc", [](const Bytes& samples) { return Voc({VocSound(156, samples)}); }, 351, true},
};

class Threshold : public Sampled,
                  public ::testing::WithParamInterface<std::tuple<SampledFormat, ThresholdCase>> {};

TEST_P(Threshold, ComesFromTheSignal) {
    const auto& [format, c] = GetParam();
    Insert(format.Image(c.Samples), format.File).Play();
    Bytes expected = c.Levels;
    if (!format.PlaysLastSample) expected.pop_back();
    EXPECT_EQ(Levels(format.Period, 100), expected);
}

INSTANTIATE_TEST_SUITE_P(Recordings, Threshold,
                         ::testing::Combine(::testing::ValuesIn(ThresholdFormats),
                                            ::testing::ValuesIn(ThresholdCases)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).Name) + "_" +
                                    std::get<1>(info.param).Name;
                         });

// Signed 16-bit samples of +-0x0300: high bytes 0x03 and 0xFD.
TEST_F(Sampled, WavQuiet16BitThresholdComesFromTheSignal) {
    Insert(Wav(44100, 16, 1, {0x00, 0xFD, 0x00, 0x03, 0x00, 0xFD, 0x00, 0x03, 0x00, 0xFD}), "t.wav").Play();
    EXPECT_EQ(Levels(80, 100), (Bytes{0, 1, 0, 1}));
}

struct WavLayoutCase {
    const char* Name;
    Bytes File;
};

class WavLayout : public Sampled, public ::testing::WithParamInterface<WavLayoutCase> {};

// Each file holds the levels low, high, low, high, low: no header byte is played, and a wide
// sample counts by its most significant byte (signed), a stereo one by its left channel.
TEST_P(WavLayout, PlaysTheSamplesOnly) {
    Insert(GetParam().File, "t.wav").Play();
    EXPECT_EQ(Levels(80, 10), (Bytes{0, 1, 0, 1}));
}

INSTANTIATE_TEST_SUITE_P(
    Files, WavLayout,
    ::testing::Values(
        WavLayoutCase{"Mono8", Wav(44100, 8, 1, {0, 200, 0, 200, 0})},
        WavLayoutCase{"ListChunkBeforeData", Wav(44100, 8, 1, {0, 200, 0, 200, 0}, ListChunk())},
        // Signed: 0x8000 and 0xA0FF are low (0x00 and 0x20 on the 8-bit scale), 0x00FF is high.
        WavLayoutCase{"Mono16MostSignificantByte",
                      Wav(44100, 16, 1, {0x00, 0x80, 0xFF, 0x00, 0xFF, 0xA0, 0x00, 0x7F, 0x00, 0x80})},
        WavLayoutCase{"StereoLeftChannel", Wav(44100, 8, 2, {0, 255, 200, 0, 0, 255, 200, 0, 0, 255})}),
    CaseName());

struct RefusedCase {
    const char* Name;
    Bytes File;
    const char* Extension;
};

class Refused : public TapeTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(Refused, FailsConstruction) {
    EXPECT_THROW(Insert(GetParam().File, GetParam().Extension), TFormatError);
}

INSTANTIATE_TEST_SUITE_P(
    Files, Refused,
    ::testing::Values(RefusedCase{"WavNotWave", Bytes(64, 0), "t.wav"},
                      RefusedCase{"WavNotPcm", Wav(44100, 8, 1, {1, 2}, {}, 3), "t.wav"},
                      RefusedCase{"WavThreeChannels", Wav(44100, 8, 3, {1, 2, 3}), "t.wav"},
                      RefusedCase{"WavTwelveBits", Wav(44100, 12, 1, {1, 2}), "t.wav"},
                      RefusedCase{"WavWithoutData",
                                  [] {
                                      Bytes w = Wav(44100, 8, 1, {});
                                      w.resize(w.size() - 8);
                                      return w;
                                  }(),
                                  "t.wav"},
                      RefusedCase{"CswNotComp", Bytes(64, 0), "t.csw"},
                      RefusedCase{"CswUnknownCompression", Csw1(44100, {10}, 3), "t.csw"},
                      RefusedCase{"VocHeaderSize",
                                  [] {
                                      Bytes v = Voc({});
                                      v[20] = 27;
                                      return v;
                                  }(),
                                  "t.voc"}),
    CaseName());

TEST_F(Sampled, WavLengthBeyondTheFileIsBounded) {
    Bytes w = Wav(44100, 8, 1, {0, 200, 0});
    w[w.size() - 7] = 0xFF; // the data chunk claims some 16 MB more than the file has
    Insert(w, "t.wav").Play();
    EXPECT_EQ(Levels(80, 10), (Bytes{0, 1}));
}

// Pulses of 3, 2, 4 and 1 samples, the 4 given as 0 and a 32-bit count. The edge that ends the
// last pulse is hidden by the stop, which sets the level low.
TEST_F(Sampled, CswTogglesAfterEachCount) {
    OptAutoRewind = false;
    const Bytes counts{3, 2, 0, 4, 0, 0, 0, 1};
    for (const Bytes& file : {Csw1(44100, counts), Csw2(44100, counts, "ext")}) {
        Insert(file, "t.csw").Play();
        EXPECT_EQ(CurrentTape->Description, "44100Hz");
        EXPECT_EQ(Intervals(Edges(5000)), (std::vector<int32_t>{80, 240, 160, 320}));
    }
}

TEST_F(Sampled, CswZeroLongCountStillTakesTime) {
    OptAutoRewind = false;
    Insert(Csw1(44100, {0, 0, 0, 0, 0, 2, 1}), "t.csw").Play();
    EXPECT_EQ(Intervals(Edges(5000)), (std::vector<int32_t>{80, 80, 160, 80}));
}

TEST_F(Sampled, VocSoundPlaysAtItsRate) {
    // Time constant 156: 10,000 Hz, 351 T-states a sample.
    Insert(Voc({VocSound(156, {0, 128, 127, 255})}), "t.voc").Play();
    EXPECT_EQ(CurrentTape->Description, "CVF");
    EXPECT_EQ(Levels(351, 10), (Bytes{0, 1, 0, 1}));
}

TEST_F(Sampled, VocExtendedRateRulesTheNextSoundBlock) {
    // 65536 - 256e6 / 20000 = 52736: 20,000 Hz, 176 T-states; the sound block's own 10,000 Hz
    // is passed over.
    Insert(Voc({VocExtended(52736), VocSound(156, {0, 255, 0, 255, 0, 255})}), "t.voc").Play();
    const std::vector<int32_t> edges = Edges(10000);
    ASSERT_GE(edges.size(), 3u);
    EXPECT_EQ(edges[2] - edges[1], 176);
}

// The sound block's last sample ends its block without taking its time, so the silence of five
// samples starts one sample early and holds four reads.
TEST_F(Sampled, VocSilenceHoldsTheEarLow) {
    Insert(Voc({VocSound(156, {255, 255}), VocSilence(5, 156), VocSound(156, {255, 255})}), "t.voc").Play();
    EXPECT_EQ(Levels(351, 12), (Bytes{1, 1, 0, 0, 0, 0, 1, 1}));
}

// The threshold comes from every sound block: the first alone holds one level, which the middle of
// the scale would read as low. (The first block's last sample takes no time of its own.)
TEST_F(Sampled, VocThresholdComesFromEverySoundBlock) {
    Insert(Voc({VocSound(156, {32, 32}), VocSilence(3, 156), VocSound(156, {0, 32, 0, 32})}), "t.voc").Play();
    EXPECT_EQ(Levels(351, 10), (Bytes{1, 1, 0, 0, 0, 1, 0, 1}));
}

TEST_F(Sampled, VocUnsupportedBlocksStopTheTape) {
    OptAutoRewind = false;
    Bytes packed = VocSound(156, {255, 255, 255});
    packed[5] = 1; // 4-bit packing
    Insert(Voc({packed}), "t.voc").Play();
    Levels(351, 3);
    EXPECT_FALSE(CurrentTape->Playing);
}

TEST_F(Sampled, OneBlockAtTheSamples) {
    Insert(Wav(44100, 8, 1, {1, 2, 3}, ListChunk()), "t.wav");
    ASSERT_EQ(CurrentTape->BlockList.Count(), 1);
    const TBloque& entry = CurrentTape->BlockList[0];
    EXPECT_EQ(entry.Id, 20);
    EXPECT_EQ(entry.Length, 3);
    EXPECT_EQ(entry.Offset, 44 + 8 + 6);
}

// Past the one block there is nothing left to play: the tape ends at the first sample.
TEST_F(Sampled, BeyondTheOneBlockIsTheEnd) {
    OptAutoRewind = false;
    const std::pair<Bytes, const char*> files[] = {{Wav(44100, 8, 1, {0, 200, 0, 200}), "t.wav"},
                                                   {Csw1(44100, {3, 2, 4}), "t.csw"},
                                                   {Voc({VocSound(156, {0, 255, 0})}), "t.voc"}};
    for (const auto& [file, name] : files) {
        Insert(file, name).GoToBlock(1);
        CurrentTape->Play();
        Levels(80, 1);
        EXPECT_FALSE(CurrentTape->Playing) << name;
    }
}

// A sound-continue block with no rate before it has no sample period: the tape ends there.
TEST_F(Sampled, VocContinueWithoutARateStopsTheTape) {
    OptAutoRewind = false;
    const Bytes samples(3000, 255);
    Insert(Voc({TImage().U8(2).U24(unsigned(samples.size())).Add(samples).B}), "t.voc").Play();
    TapeClock += 100;
    TapePortRead();
    EXPECT_FALSE(CurrentTape->Playing);
    EXPECT_LT(CurrentTape->Stream.Position(), 40) << "no sample was read";
}
