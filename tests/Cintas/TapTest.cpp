#include <string>

#include "AY/Sound.h"
#include "Cintas/Tap.h"
#include "TapeFixtures.h"

using namespace TapTiming;

namespace {

struct PilotCase {
    const char* Name;
    uint8_t Flag;
    size_t Length; // bytes of the block, flag and checksum included
    int Pilot;
};

class TapSignal : public TapeTest, public ::testing::WithParamInterface<PilotCase> {};

// A block's bytes, flag first; lengths below 2 are cut from a longer block.
Bytes BlockOf(const PilotCase& c) {
    Bytes payload;
    for (size_t i = 0; i + 2 < c.Length; ++i) payload.push_back(uint8_t(i * 37 + 5));
    Bytes block = RomBlock(c.Flag, payload);
    block.resize(c.Length);
    return block;
}

} // namespace

// The whole block as the ROM loader would hear it: pilot by length, syncs, every bit, then the
// tape stops itself after the one-second gap.
TEST_P(TapSignal, PlaysPilotSyncsAndBitsThenStopsAfterTheGap) {
    const PilotCase& c = GetParam();
    const Bytes block = BlockOf(c);
    TCinta& tape = InsertTap(Tap({block}));
    tape.Play();
    const std::vector<int32_t> edges = Edges(30'000'000);
    ASSERT_FALSE(tape.Playing);
    // Edges show at the first read strictly after they fall: one T-state late with reads every T-state.
    const std::vector<int32_t> pulses = Intervals(edges, 1);
    const auto runs = Runs(pulses);
    ASSERT_GE(runs.size(), 3u);
    EXPECT_EQ(runs[0], std::make_pair(Pilot, c.Pilot));
    EXPECT_EQ(runs[1], std::make_pair(Sync1, 1));
    EXPECT_EQ(runs[2], std::make_pair(Sync2, 1));
    EXPECT_EQ(pulses.size(), size_t(c.Pilot) + 2 + 16 * block.size());
    EXPECT_EQ(DecodeBits(pulses, c.Pilot + 2, Bit0, Bit1, 8 * block.size()), block);
    EXPECT_EQ(TapeClock - (edges.back() - 1), Gap + 1);
    EXPECT_EQ(tape.BlockIndex, 0);
}

INSTANTIATE_TEST_SUITE_P(ByLength, TapSignal,
                         ::testing::Values(PilotCase{"HeaderLengthFlag00", 0x00, 19, HeaderPilotPulses},
                                           PilotCase{"HeaderLengthFlagFF", 0xFF, 19, HeaderPilotPulses},
                                           PilotCase{"ShorterFlag00", 0x00, 18, DataPilotPulses},
                                           PilotCase{"LongerFlagFF", 0xFF, 20, DataPilotPulses},
                                           PilotCase{"Empty", 0xFF, 0, DataPilotPulses}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Pulses end strictly after their length; the TZX player ends them at their length.
struct BoundaryCase {
    const char* Name;
    bool Tzx;
    int32_t Length;
};

class PulseBoundary : public TapeTest, public ::testing::WithParamInterface<BoundaryCase> {};

TEST_P(PulseBoundary, EdgeAtExactLengthOnlyOnTzx) {
    const BoundaryCase& c = GetParam();
    if (c.Tzx)
        InsertTzx(Tzx({Tone(c.Length, 4)}));
    else
        InsertTap(Tap({RomBlock(0xFF, {1, 2, 3})}));
    CurrentTape->Play();
    TapePortRead(); // starts the block
    TapeClock = c.Length - 1;
    TapePortRead();
    EXPECT_EQ(EarMask, 0xBF);
    TapeClock = c.Length;
    TapePortRead();
    EXPECT_EQ(EarMask, c.Tzx ? 0xFF : 0xBF);
    TapeClock = c.Length + 1;
    TapePortRead();
    EXPECT_EQ(EarMask, 0xFF);
}

INSTANTIATE_TEST_SUITE_P(Formats, PulseBoundary,
                         ::testing::Values(BoundaryCase{"Tap", false, Pilot},
                                           BoundaryCase{"Tzx", true, Pilot},
                                           BoundaryCase{"TzxShort", true, 10}),
                         CaseName());

// An empty file, or one whose first block runs past its end, is no TAP image.
TEST_F(TapeTest, EmptyTapAndAFirstBlockPastTheEndAreRefused) {
    EXPECT_THROW(InsertTap({}), TFormatError);
    EXPECT_THROW(InsertTap({7}), TFormatError);
    Bytes image = Tap({RomBlock(0xFF, Bytes(40, 0x55))});
    image.resize(20);
    EXPECT_THROW(InsertTap(image), TFormatError);
}

TEST_F(TapeTest, TapeThatIsNeverReadDoesNotMove) {
    auto& tape = static_cast<TTap&>(InsertTap(Tap({RomBlock(0xFF, {1})})));
    tape.Play();
    TapeClock = 50'000'000;
    EXPECT_EQ(tape.State, TTapState::BlockStart);
    EXPECT_EQ(tape.BlockIndex, -1);
    EXPECT_EQ(EarMask, 0xBF);
}

// The pilot keeps its pulse length across the wrap of the tape clock.
TEST_F(TapeTest, PulsesSpanTheWrapOfTheTapeClock) {
    auto& tape = static_cast<TTap&>(InsertTap(Tap({RomBlock(0xFF, {1})})));
    tape.Play();
    const uint32_t start = INT32_MAX - 1000;
    TapeClock = tape.LastEdge = int32_t(start);
    TapePortRead(); // the block starts: pilot
    std::vector<uint32_t> edges;
    for (uint32_t clock = start + 1; clock != start + 3 * Pilot + 10; ++clock) {
        TapeClock = int32_t(clock);
        const uint8_t before = EarMask;
        TapePortRead();
        if (EarMask != before) edges.push_back(clock - start);
    }
    EXPECT_EQ(edges, (std::vector<uint32_t>{Pilot + 1, 2 * Pilot + 1, 3 * Pilot + 1}));
}

// Play after Stop goes on with the same pulse sequence, timed from the moment of Play.
TEST_F(TapeTest, PlayAfterStopContinuesWhereItStopped) {
    auto& tape = static_cast<TTap&>(InsertTap(Tap({RomBlock(0xFF, {1, 2})})));
    tape.Play();
    TapePortRead();
    TapeClock = 10 * Pilot + 5;
    TapePortRead();
    const int32_t left = tape.PulsesLeft;
    EXPECT_EQ(left, DataPilotPulses - 10);
    tape.Stop(false);
    EXPECT_EQ(tape.State, TTapState::Pilot);
    tape.Play();
    EXPECT_EQ(TapeClock, 0);
    const std::vector<int32_t> edges = Edges(Pilot + 1);
    ASSERT_EQ(edges.size(), 1u);
    EXPECT_EQ(edges[0], Pilot + 1);
    EXPECT_EQ(tape.PulsesLeft, left - 1);
}

struct StopCase {
    const char* Name;
    bool AtEnd;
    bool AutoRewind;
    bool Rewinds;
};

class TapStop : public TapeTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(TapStop, RewindsOnlyAtTheEndWithAutoRewind) {
    OptAutoRewind = GetParam().AutoRewind;
    OptFastLoad = true;
    auto& tape = static_cast<TTap&>(InsertTap(Tap({RomBlock(0xFF, {1}), RomBlock(0xFF, {2})})));
    tape.Play();
    EXPECT_EQ(SoundOn, 0);
    Edges(30'000'000); // the first block and its gap
    ASSERT_FALSE(tape.Playing);
    EXPECT_EQ(SoundOn, 1);
    tape.Play();
    TapePortRead();
    ASSERT_EQ(tape.BlockIndex, 1);
    tape.Stop(GetParam().AtEnd);
    EXPECT_EQ(tape.BlockIndex, GetParam().Rewinds ? -1 : 1);
    EXPECT_EQ(tape.Stream.Position(), GetParam().Rewinds ? 0 : 5);
}

INSTANTIATE_TEST_SUITE_P(Cases, TapStop,
                         ::testing::Values(StopCase{"AtTheEndWithAutoRewind", true, true, true},
                                           StopCase{"AtTheEndWithoutAutoRewind", true, false, false},
                                           StopCase{"MidwayWithAutoRewind", false, true, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(TapeTest, TapRunsOutAndRewindsAtTheEnd) {
    TCinta& tape = InsertTap(Tap({RomBlock(0xFF, {1})}));
    tape.Play();
    Edges(30'000'000);
    tape.Play();
    TapePortRead();
    EXPECT_FALSE(tape.Playing);
    EXPECT_EQ(tape.BlockIndex, -1);
    EXPECT_EQ(tape.Stream.Position(), 0);
}

// A later block whose length runs past the end plays what there is and the tape then ends.
TEST_F(TapeTest, TruncatedTapEndsTheTape) {
    Bytes image = Tap({RomBlock(0xFF, {1}), RomBlock(0xFF, Bytes(40, 0x55))});
    image.resize(5 + 20);
    TCinta& tape = InsertTap(image);
    ASSERT_EQ(tape.BlockList.Count(), 2);
    tape.GoToBlock(1);
    tape.Play();
    Edges(30'000'000, 3);
    EXPECT_FALSE(tape.Playing);
    EXPECT_EQ(tape.Stream.Position(), 5 + 20);
    tape.Play();
    TapePortRead();
    EXPECT_FALSE(tape.Playing);
    EXPECT_EQ(tape.Stream.Position(), 0); // the end rewinds
}

TEST_F(TapeTest, TapPreviewShowsTheBlockAfterAScreenHeader) {
    Bytes screen(6912);
    for (size_t i = 0; i < screen.size(); ++i) screen[i] = uint8_t(i * 7);
    const Bytes image = Tap({RomHeader(0, "loader", 100, 10, 100), RomBlock(0xFF, Bytes(100, 1)),
                             RomHeader(3, "screen", 6912, 0x4000, 0), RomBlock(0xFF, screen)});
    TCinta& tape = InsertTap(image);
    const auto shown = tape.LoadingScreen();
    EXPECT_TRUE(std::equal(shown.begin(), shown.end(), screen.begin()));
    TPreviewBitmap bitmap;
    std::string description;
    tape.Preview(bitmap, description);
    EXPECT_EQ(description, "TAP (Z80)");
    EXPECT_EQ(tape.Stream.Position(), 0);
}

// Without a screen, the preview holds whatever was read last: the last header.
TEST_F(TapeTest, TapPreviewWithoutScreenKeepsTheLastHeader) {
    PreviewScreen.fill(0xAA);
    const Bytes header = RomHeader(3, "code", 300, 0x8000, 0);
    InsertTap(Tap({header, RomBlock(0xFF, Bytes(300, 1))}));
    const auto shown = CurrentTape->LoadingScreen();
    EXPECT_TRUE(std::equal(header.begin(), header.end(), shown.begin()));
    EXPECT_EQ(shown[19], 0xAA);
}
