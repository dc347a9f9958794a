#include "Cintas/Tzx.h"
#include "Cintas/Tap.h"
#include "TapeFixtures.h"

namespace {

// Every block id: what the list records for it and whether play goes on to a marker after it.
struct BlockCase {
    const char* Name;
    Bytes Block;
    int32_t Length; // as listed
    bool PlayGoesOn;
    int32_t RamKB = 48;
    bool AutoPlay = true;
};

const BlockCase BlockCases[] = {
    {"Pause0AutoPlay", PauseBlock(0), 0, true},
    {"Pause0NoAutoPlay", PauseBlock(0), 0, false, 48, false},
    {"GroupStart", GroupStart("abc"), 3, true},
    {"GroupEnd", GroupEnd(), 0, true},
    {"SelectBlock", TImage().U8(0x28).U16(5).U8(1).U16(0).U8(1).U8('x').B, 5, true},
    {"Stop48On128", TImage().U8(0x2A).U32(0).B, 0, true, 128},
    {"Stop48On48", TImage().U8(0x2A).U32(0).B, 0, false, 48},
    {"Text", TImage().U8(0x30).U8(4).Text("text").B, 4, true},
    {"Message", TImage().U8(0x31).U8(5).U8(3).Text("msg").B, 3, true},
    {"ArchiveInfo", TImage().U8(0x32).U16(4).U8(1).U8(0).U8(2).Text("x").B, 4, true},
    {"Hardware", TImage().U8(0x33).U8(2).U8(0).U8(1).U8(0).U8(0).U8(3).U8(1).B, 6, true},
    {"EmulationInfo", TImage().U8(0x34).U32(0).U32(0).B, 8, true},
    {"CustomInfo", TImage().U8(0x35).Text("POKEs     ").U32(3).Text("abc").B, 3, true},
    {"Snapshot", TImage().U8(0x40).U8(0).U24(4).U32(0).B, 4, true},
    {"Glue", TImage().U8(0x5A).Text("XTape!").U8(0x1A).U8(1).U8(20).B, 9, true},
    // Unknown blocks are passed over by their 32-bit length.
    {"Unknown16", TImage().U8(0x16).U32(0).B, 0, true},
    {"Unknown4B", TImage().U8(0x4B).U32(3).Text("abc").B, 3, true},
};

class TzxBlock : public TapeTest, public ::testing::WithParamInterface<BlockCase> {};

} // namespace

TEST_P(TzxBlock, ListedAndPlayedAsItsIdSays) {
    const BlockCase& c = GetParam();
    RamKB = c.RamKB;
    OptAutoPlay = c.AutoPlay;
    OptAutoRewind = false;
    auto& tape = static_cast<TTzx&>(InsertTzx(Tzx({c.Block, Marker(1000), Tail()})));
    ASSERT_GE(tape.BlockList.Count(), 2);
    EXPECT_EQ(tape.BlockList[1].Id, c.Block[0]);
    EXPECT_EQ(tape.BlockList[1].Offset, 10);
    EXPECT_EQ(tape.BlockList[1].Length, c.Length);
    tape.Play();
    const TRuns runs = Played(200'000);
    if (c.PlayGoesOn) {
        EXPECT_EQ(runs, (TRuns{{1000, 2}}));
        EXPECT_EQ(tape.BlockIndex, 3);
    } else {
        EXPECT_TRUE(runs.empty());
        EXPECT_FALSE(tape.Playing);
    }
}

INSTANTIATE_TEST_SUITE_P(Ids, TzxBlock, ::testing::ValuesIn(BlockCases), CaseName());

// An id the format does not know passes by its length; "stop the tape if in 48K mode" ends the
// tape and rewinds it, where a pause of 0 only stops it.
TEST_F(TapeTest, TzxStopsAtTheEndMarkRewindButPauseZeroDoesNot) {
    OptAutoPlay = false;
    TCinta& tape = InsertTzx(Tzx({PauseBlock(0), TImage().U8(0x16).U32(0).B, TImage().U8(0x2A).U32(0).B, Marker(1000)}));
    tape.Play();
    TapePortRead();
    EXPECT_FALSE(tape.Playing);
    EXPECT_EQ(tape.BlockIndex, 1);
    tape.Play();
    TapePortRead();
    EXPECT_FALSE(tape.Playing);
    EXPECT_EQ(tape.BlockIndex, -1);
    EXPECT_EQ(tape.Stream.Position(), 0);
}

// The stops that count as the end rewind with OptAutoRewind; a pause never does.
struct TzxStopCase {
    const char* Name;
    Bytes Stopper; // after a first marker
    bool AutoRewind;
    bool Rewinds;
};

const Bytes Stop48 = TImage().U8(0x2A).U32(0).B;

const TzxStopCase TzxStopCases[] = {
    // An id the format does not know no longer stops the tape: it passes by its length.
    {"EndWithAutoRewind", {}, true, true},         {"EndWithoutAutoRewind", {}, false, false},
    {"Stop48WithAutoRewind", Stop48, true, true},  {"Stop48WithoutAutoRewind", Stop48, false, false},
    {"PauseZero", PauseBlock(0), true, false},     {"Pause", PauseBlock(5), true, false},
};

class TzxStop : public TapeTest, public ::testing::WithParamInterface<TzxStopCase> {};

TEST_P(TzxStop, RewindsOnlyAtTheEndWithAutoRewind) {
    const TzxStopCase& c = GetParam();
    OptAutoPlay = false;
    OptAutoRewind = c.AutoRewind;
    std::vector<Bytes> blocks{Marker(1000)};
    if (!c.Stopper.empty()) blocks.push_back(c.Stopper), blocks.push_back(Marker(2000));
    TCinta& tape = InsertTzx(Tzx(blocks));
    tape.Play();
    EXPECT_EQ(Played(1'000'000), (TRuns{{1000, 2}}));
    EXPECT_FALSE(tape.Playing);
    EXPECT_EQ(tape.Stream.Position() == 0, c.Rewinds);
    EXPECT_EQ(tape.BlockIndex == -1, c.Rewinds);
}

INSTANTIATE_TEST_SUITE_P(Stops, TzxStop, ::testing::ValuesIn(TzxStopCases), CaseName());

// Flow control: the tones played, in order, identify the blocks reached.
struct FlowCase {
    const char* Name;
    std::vector<Bytes> Blocks;
    TRuns Played;
    bool Ends = true; // the tape reaches its end
};

const FlowCase FlowCases[] = {
    {"LoopThree", {LoopStart(3), Marker(1000), LoopEnd(), Marker(3000)}, {{1000, 6}, {3000, 2}}},
    {"LoopOnce", {LoopStart(1), Marker(1000), LoopEnd(), Marker(3000)}, {{1000, 2}, {3000, 2}}},
    {"LoopZero", {LoopStart(0), Marker(1000), LoopEnd(), Marker(3000)}, {{1000, 2}, {3000, 2}}},
    {"LoopWithoutEnd", {LoopStart(5), Marker(1000), Marker(3000)}, {{1000, 2}, {3000, 2}}},
    {"LoopEndWithoutStart", {Marker(1000), LoopEnd(), Marker(3000)}, {{1000, 2}, {3000, 2}}},
    // 1 jumps to 4, which jumps back to 3, which jumps on to 5.
    {"JumpsBothWays", {Jump(3), Marker(1000), Jump(2), Jump(-1), Marker(3000)}, {{3000, 2}}},
    {"JumpZeroPassesOn", {Jump(0), Marker(1000)}, {{1000, 2}}},
    {"JumpOutsideTheListEnds", {Jump(100), Marker(1000)}, {}},
    {"JumpBeforeTheStartEnds", {Jump(-100), Marker(1000)}, {}},
    // Calls to 4 and 6 in turn, then back to 2; 3 jumps past the called blocks to 8.
    {"CallsTakenInTurn",
     {Call({3, 5}), Marker(1000), Jump(5), Marker(2000), Return(), Marker(3000), Return(), Marker(4000)},
     {{2000, 2}, {3000, 2}, {1000, 2}, {4000, 2}}},
    {"CallOffsetZeroSkipped",
     {Call({0, 3}), Marker(1000), Jump(3), Marker(2000), Return(), Marker(4000)},
     {{2000, 2}, {1000, 2}, {4000, 2}}},
    {"CallWithNoCalls", {Call({}), Marker(1000)}, {{1000, 2}}},
    {"ReturnWithoutCall", {Return(), Marker(1000)}, {{1000, 2}}},
    // 2 and 3 send each other back and forth without a pulse: the tape gives up as at its end.
    {"EndlessJumpCycle", {Marker(1000), Jump(1), Jump(-1), Marker(3000)}, {{1000, 2}}},
    {"EndlessLoopOfNothing", {Marker(1000), LoopStart(2), Jump(-1), LoopEnd()}, {{1000, 2}}},
    // Many port reads share the steps of a long flow; the signal after it keeps its timing.
    {"LongLoopOfNothing", {LoopStart(60000), GroupEnd(), LoopEnd(), Marker(1000)}, {{1000, 2}}},
};

class TzxFlow : public TapeTest, public ::testing::WithParamInterface<FlowCase> {};

TEST_P(TzxFlow, PlaysTheBlocksTheFlowReaches) {
    const FlowCase& c = GetParam();
    std::vector<Bytes> blocks = c.Blocks;
    blocks.push_back(Tail());
    TCinta& tape = InsertTzx(Tzx(blocks));
    tape.Play();
    EXPECT_EQ(Played(1'000'000), c.Played);
    EXPECT_FALSE(tape.Playing);
    EXPECT_EQ(tape.Stream.Position(), 0) << "rewound";
}

INSTANTIATE_TEST_SUITE_P(Blocks, TzxFlow, ::testing::ValuesIn(FlowCases), CaseName());

// A flow that never plays takes a bounded share of steps per port read, so a loader polling
// it keeps running, and ends the tape once it has gone round long enough.
TEST_F(TapeTest, TzxEndlessFlowIsSpreadOverThePortReads) {
    TCinta& tape = InsertTzx(Tzx({Jump(1), Jump(-1)}));
    tape.Play();
    int reads = 0;
    while (tape.Playing && reads < 2 * TTzx::IdleLimit / TTzx::StepsPerRead) TapePortRead(), ++reads;
    EXPECT_FALSE(tape.Playing);
    EXPECT_EQ(reads, TTzx::IdleLimit / TTzx::StepsPerRead + 1);
}

// Signal blocks, as edges: the pulse lengths heard and the bits they carry.
TEST_F(TapeTest, TzxStandardBlockPlaysLikeTapThenPausesAndStops) {
    const Bytes data = RomBlock(0xFF, {0xA5, 0x0F});
    auto& tape = static_cast<TTzx&>(InsertTzx(Tzx({Standard(2, data), Marker(1000)})));
    tape.Play();
    const std::vector<int32_t> edges = Edges(20'000'000);
    EXPECT_FALSE(tape.Playing);
    const std::vector<int32_t> pulses = Intervals(edges);
    const TRuns runs = Runs(pulses);
    ASSERT_GE(runs.size(), 3u);
    EXPECT_EQ(runs[0], std::make_pair(2168, 3220));
    EXPECT_EQ(runs[1], std::make_pair(667, 1));
    EXPECT_EQ(runs[2], std::make_pair(735, 1));
    EXPECT_EQ(DecodeBits(pulses, 3222, 855, 1710, 8 * data.size()), data);
    EXPECT_EQ(pulses.size(), 3222 + 16 * data.size());
    EXPECT_EQ(TapeClock - edges.back(), 2 * 3500) << "stopped when the pause ran out";
    EXPECT_EQ(tape.BlockIndex, 2) << "the next block is set up in the same call";
}

TEST_F(TapeTest, TzxTurboBlockUsesItsTimingsAndUsedBits) {
    const Bytes data = {0xC3, 0xE0}; // 8 + 3 bits: 11000011 111
    TCinta& tape = InsertTzx(Tzx({Turbo(1000, 300, 400, 500, 900, 10, 3, 0, data), Marker(1300)}));
    tape.Play();
    const std::vector<int32_t> pulses = Intervals(Edges(1'000'000));
    const TRuns runs = Runs(pulses);
    ASSERT_GE(runs.size(), 3u);
    EXPECT_EQ(runs[0], std::make_pair(1000, 10));
    EXPECT_EQ(runs[1], std::make_pair(300, 1));
    EXPECT_EQ(runs[2], std::make_pair(400, 1));
    EXPECT_EQ(DecodeBits(pulses, 12, 500, 900, 11), (Bytes{0xC3, 0xE0}));
    ASSERT_EQ(pulses.size(), 12u + 22 + 2);
    EXPECT_EQ(pulses.back(), 1300) << "pause 0: the next block follows at once";
}

TEST_F(TapeTest, TzxPureDataAndPulseSequence) {
    TCinta& tape =
        InsertTzx(Tzx({Pulses({300, 400, 500}), PureData(600, 1200, 4, 0, {0x9F}), Marker(1000), Tail()}));
    tape.Play();
    const std::vector<int32_t> pulses = Intervals(Edges(1'000'000));
    EXPECT_EQ(pulses, (std::vector<int32_t>{300, 400, 500, 1200, 1200, 600, 600, 600, 600, 1200, 1200, 1000,
                                            1000, TailLength}));
}

TEST_F(TapeTest, TzxDirectRecordingSetsTheLevelPerSample) {
    TCinta& tape = InsertTzx(Tzx({Direct(100, 0, 5, {0xB0}), Marker(1000)})); // samples 1 0 1 1 0
    tape.Play();
    std::vector<uint8_t> levels;
    for (int t = 100; t <= 500; t += 100) {
        TapeClock = t;
        TapePortRead();
        levels.push_back(EarMask);
    }
    EXPECT_EQ(levels, (Bytes{0xFF, 0xBF, 0xFF, 0xFF, 0xBF}));
    EXPECT_EQ(Runs(Intervals(Edges(100'000), 600)), (TRuns{{1000, 2}}));
}

// Pulse runs the file makes empty or timeless take no time and cannot spin.
struct DegenerateCase {
    const char* Name;
    Bytes Block;
    uint8_t Level; // EAR level after the block
};

class TzxDegenerate : public TapeTest, public ::testing::WithParamInterface<DegenerateCase> {};

TEST_P(TzxDegenerate, PassesOnWithoutTime) {
    TCinta& tape = InsertTzx(Tzx({GetParam().Block, Marker(1000), Tail()}));
    tape.Play();
    TapePortRead();
    EXPECT_EQ(EarMask, GetParam().Level);
    EXPECT_EQ(tape.BlockIndex, 2);
    EXPECT_EQ(Played(200'000), (TRuns{{1000, 2}}));
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, TzxDegenerate,
    ::testing::Values(DegenerateCase{"ToneOfNoPulses", Tone(500, 0), 0xBF},
                      DegenerateCase{"ToneOfZeroLengthOdd", Tone(0, 3), 0xFF},
                      DegenerateCase{"ToneOfZeroLengthEven", Tone(0, 4), 0xBF},
                      DegenerateCase{"SequenceOfZeroLengths", Pulses({0, 0, 0}), 0xFF},
                      DegenerateCase{"EmptySequence", Pulses({}), 0xBF},
                      DegenerateCase{"TurboOfZeroLengths", Turbo(0, 0, 0, 0, 0, 0, 8, 0, {1, 2, 3}), 0xBF},
                      DegenerateCase{"PureDataOfZeroLengths", PureData(0, 0, 8, 0, {0xFF, 0}), 0xBF},
                      DegenerateCase{"DirectOfZeroLength", Direct(0, 0, 8, {0xFF, 0xFF}), 0xBF}),
    CaseName());

TEST_F(TapeTest, TzxTurboWithNoPilotGoesStraightToTheSyncs) {
    TCinta& tape = InsertTzx(Tzx({Turbo(1000, 300, 400, 500, 900, 0, 8, 0, {0x00}), Marker(1300)}));
    tape.Play();
    const TRuns runs = Runs(Intervals(Edges(100'000)));
    ASSERT_GE(runs.size(), 2u);
    EXPECT_EQ(runs[0], std::make_pair(300, 1));
    EXPECT_EQ(runs[1], std::make_pair(400, 1));
}

TEST_F(TapeTest, TzxPauseHoldsEarLowThenStops) {
    TCinta& tape = InsertTzx(Tzx({Tone(1000, 1), PauseBlock(3), Marker(1000)}));
    tape.Play();
    TapeClock = 999;
    TapePortRead();
    EXPECT_EQ(tape.BlockIndex, 1);
    TapeClock = 1000;
    TapePortRead();
    EXPECT_EQ(tape.BlockIndex, 2);
    EXPECT_EQ(EarMask, 0xBF) << "EAR low for the pause";
    TapeClock = 1000 + 3 * 3500 - 1;
    TapePortRead();
    EXPECT_TRUE(tape.Playing);
    TapeClock = 1000 + 3 * 3500;
    TapePortRead();
    EXPECT_FALSE(tape.Playing);
    EXPECT_EQ(tape.BlockIndex, 3) << "the next block already set up";
}

// The header is entry 0: the first block plays as number 1, after a rewind too.
TEST_F(TapeTest, TzxHeaderIsBlockZero) {
    auto& tape = static_cast<TTzx&>(InsertTzx(Tzx({Marker(1000), Marker(2000)})));
    ASSERT_EQ(tape.BlockList.Count(), 3);
    EXPECT_EQ(tape.BlockList[0].Id, 0x5A);
    EXPECT_EQ(tape.BlockIndex, 0);
    tape.Play();
    TapePortRead();
    EXPECT_EQ(tape.BlockIndex, 1);
    tape.GoToBlock(0);
    TapePortRead();
    EXPECT_EQ(tape.BlockIndex, 1);
    EXPECT_EQ(tape.Stream.Position(), 15) << "the header passed as glue, the tone read";
    tape.GoToBlock(2);
    EXPECT_EQ(Runs(Intervals(Edges(100'000))), (TRuns{{2000, 2}}));
}

TEST_F(TapeTest, TzxPreviewFindsTheScreenAfterItsHeader) {
    Bytes screen(6912);
    for (size_t i = 0; i < screen.size(); ++i) screen[i] = uint8_t(i * 3 + 1);
    TCinta& tape = InsertTzx(
        Tzx({Standard(1000, RomHeader(0, "x", 10, 0, 0)), Standard(1000, RomBlock(0xFF, Bytes(10))),
             Standard(1000, RomHeader(3, "scr", 6912, 0x4000, 0)), Standard(1000, RomBlock(0xFF, screen))}));
    const auto shown = tape.LoadingScreen();
    EXPECT_TRUE(std::equal(shown.begin(), shown.end(), screen.begin()));
    std::string description;
    TPreviewBitmap bitmap;
    tape.Preview(bitmap, description);
    EXPECT_EQ(description, "TZX!");
}

// A screen header as the last block: no picture is drawn at all.
TEST_F(TapeTest, TzxPreviewWithScreenHeaderLastDrawsNothing) {
    TCinta& tape = InsertTzx(Tzx({Standard(1000, RomHeader(3, "scr", 6912, 0x4000, 0))}));
    TPreviewBitmap bitmap;
    bitmap.fill(77);
    std::string description;
    tape.Preview(bitmap, description);
    EXPECT_EQ(bitmap[0], 77);
}
