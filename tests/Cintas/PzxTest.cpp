// PZX tapes: the files refused, the pulses of each block and the levels they start at, the
// block list, the loading screen, and every prefix of a file read safely.
#include "Cintas/Pzx.h"
#include "Comun_S_C/Host.h"
#include "TapeFixtures.h"

namespace {

class PzxTape : public TapeTest {
protected:
    TCinta& InsertPzx(const Bytes& image) { return Insert(image, "t.pzx"); }

    // Every level change until the tape stops: (T-state, level after it).
    std::vector<std::pair<int32_t, bool>> Changes(const std::vector<Bytes>& blocks) {
        InsertPzx(Pzx(blocks)).Play();
        std::vector<std::pair<int32_t, bool>> changes;
        while (CurrentTape->Playing && TapeClock < 100'000'000) {
            const uint8_t before = EarMask;
            TapeClock += 1;
            TapePortRead();
            if (EarMask != before && CurrentTape->Playing) changes.push_back({TapeClock, EarMask == 0xFF});
        }
        return changes;
    }
};

Bytes Puls(const std::vector<unsigned>& words) {
    TImage t;
    for (unsigned w : words) t.U16(w);
    return PzxBlock("PULS", t.B);
}

using TChanges = std::vector<std::pair<int32_t, bool>>;

// A closing pause at the low level: a last pulse ending high shows its change.
const Bytes Closing = PzxBlock("PAUS", TImage().U32(50000).B);
const Bytes ClosingHigh = PzxBlock("PAUS", TImage().U32(0x80000000u | 50000).B);

} // namespace

struct RefusedPzxCase {
    const char* Name;
    Bytes File;
};

class PzxRefused : public ::testing::TestWithParam<RefusedPzxCase> {};

TEST_P(PzxRefused, IsNotATape) { EXPECT_THROW(MakeTape("t.pzx", TStream(GetParam().File)), TFormatError); }

INSTANTIATE_TEST_SUITE_P(
    Files, PzxRefused,
    ::testing::Values(RefusedPzxCase{"Empty", {}},
                      RefusedPzxCase{"NoHeaderFirst", PzxBlock("PULS", TImage().U16(100).B)},
                      RefusedPzxCase{"MajorVersion2", PzxBlock("PZXT", TImage().U8(2).U8(0).B)},
                      RefusedPzxCase{"HeaderTooShort", PzxBlock("PZXT", {})},
                      RefusedPzxCase{"TzxFile", Tzx({Tone(100, 2)})}),
    CaseName());

// Each PULS entry against its hand-computed pulses; the block starts low.
TEST_F(PzxTape, PulseEntries) {
    // 100; 3 x 200; once a 31-bit 0x10000 + 5; 0x8000 first is a long prefix: 0x0000 << 16 | 300;
    // two zero pulses (no flip), three (one flip, at once: the 300 pulse's end shows no change
    // and the 400 pulse keeps the level); 400.
    EXPECT_EQ(
        Changes({Puls({100, 0x8003, 200, 0x8001, 0x8001, 0x0005, 0x8000, 300, 0x8002, 0, 0x8003, 0, 400}),
                 Closing}),
        (TChanges{{100, true}, {300, false}, {500, true}, {700, false}, {66241, true}, {66941, false}}));
}

// DATA: the bits' pulse lists from the initial level, then the tail.
TEST_F(PzxTape, DataBitsAndTail) {
    // Bits 1 0 1 of 0xA0; a 1 is 300 + 400, a 0 is 500; high first; tail 600.
    EXPECT_EQ(
        Changes({PzxData(true, 600, {500}, {300, 400}, 3, {0xA0}), ClosingHigh}),
        (TChanges{
            {1, true}, {300, false}, {700, true}, {1200, false}, {1500, true}, {1900, false}, {2500, true}}));
    // No bits (and lists of no pulses): the tail only.
    EXPECT_EQ(Changes({PzxData(false, 700, {}, {}, 0, {}), ClosingHigh}), (TChanges{{700, true}}));
}

// PAUS is one pulse at its level; STOP stops the tape where it is (on the 48K only, for flags 1).
TEST_F(PzxTape, PauseAndStop) {
    const Bytes stop48 = PzxBlock("STOP", TImage().U16(1).B);
    EXPECT_EQ(Changes({PzxBlock("PAUS", TImage().U32(0x80000000u | 1000).B), Closing}),
              (TChanges{{1, true}, {1000, false}}));
    for (const int ram : {48, 128}) {
        RamKB = ram;
        InsertPzx(Pzx({Puls({100}), stop48, Puls({200}), Closing})).Play();
        TapeClock += 1000;
        TapePortRead();
        EXPECT_EQ(CurrentTape->Playing, ram == 128) << ram;
        EXPECT_EQ(CurrentTape->BlockIndex, ram == 128 ? 4 : 2) << "the stop leaves the tape after it";
    }
}

// Sizes past the block, pulse entries cut short and blocks too short for their fields are
// passed over; play goes on to the block after them.
struct BadPzxCase {
    const char* Name;
    Bytes Block;
};

class PzxBadBlock : public PzxTape, public ::testing::WithParamInterface<BadPzxCase> {};

TEST_P(PzxBadBlock, IsPassedOver) {
    EXPECT_EQ(Changes({GetParam().Block, Puls({0x8002, 1000}), Closing}),
              (TChanges{{1000, true}, {2000, false}}));
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, PzxBadBlock,
    ::testing::Values(BadPzxCase{"CountWithoutDuration", Puls({0x8005})},
                      BadPzxCase{"LongWithoutLowWord", Puls({0x8001})},
                      BadPzxCase{"OddByte", PzxBlock("PULS", {0x10})},
                      BadPzxCase{"DataTooShort", PzxBlock("DATA", Bytes(7))},
                      BadPzxCase{"DataBitsPastTheBlock", PzxData(true, 0, {100}, {200}, 9, {0xFF})},
                      BadPzxCase{"DataPulsesPastTheBlock",
                                 PzxBlock("DATA", TImage().U32(1).U16(0).U8(255).U8(255).B)},
                      BadPzxCase{"PauseTooShort", PzxBlock("PAUS", Bytes(3))},
                      BadPzxCase{"Private", PzxBlock("priv", Bytes(10, 0x55))},
                      BadPzxCase{"Browse", PzxBlock("BRWS", TImage().Text("here").B)}),
    CaseName());

// A PZX of a TAP plays the same bytes with the ROM's timings.
TEST_F(PzxTape, RomBlockCarriesItsBytes) {
    const Bytes data = RomBlock(0xFF, {0xA5, 0x0F, 0x00});
    InsertPzx(Pzx(PzxOfRomBlock(data))).Play();
    const std::vector<int32_t> pulses = Intervals(Edges(10'000'000));
    const TRuns runs = Runs(pulses);
    ASSERT_GE(runs.size(), 3u);
    EXPECT_EQ(runs[0], std::make_pair(TapTiming::Pilot, 3223));
    EXPECT_EQ(runs[1], std::make_pair(TapTiming::Sync1, 1));
    EXPECT_EQ(runs[2], std::make_pair(TapTiming::Sync2, 1));
    EXPECT_EQ(DecodeBits(pulses, 3225, TapTiming::Bit0, TapTiming::Bit1, 8 * data.size()), data);
    EXPECT_EQ(pulses[3225 + 16 * data.size()], 945) << "the tail";
}

TEST_F(PzxTape, BlockListAndScreen) {
    Host.LanguageTextOf = [](const char*, const char* key) { return std::string(key).insert(0, 1, '<') + ">"; };
    Bytes screen(6912);
    for (size_t i = 0; i < screen.size(); ++i) screen[i] = uint8_t(i * 7 + 3);
    std::vector<Bytes> blocks = PzxOfRomBlock(RomHeader(3, "screen", 6912, 0x4000, 0));
    for (Bytes& b : PzxOfRomBlock(RomBlock(0xFF, screen))) blocks.push_back(b);
    blocks.push_back(PzxBlock("BRWS", TImage().Text("Level 2").B));
    blocks.push_back(PzxBlock("STOP", TImage().U16(0).B));
    blocks.push_back(PzxBlock("priv", Bytes(3)));
    TCinta& tape = InsertPzx(Pzx(blocks, "Title"));
    Host.LanguageTextOf = nullptr;
    std::vector<std::string> lines;
    for (const TBloque& entry : tape.BlockList.All()) lines.push_back(entry.Line);
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0], "<PZXT> \"Title\" {0007}");
    EXPECT_EQ(lines[1], "<PULS> {0008}");
    EXPECT_EQ(lines[2], "<DATA>, <Cabecera><Codigo>, \"screen    \" [1b00, 4000] {0023}");
    EXPECT_EQ(lines[3], "<PAUS> {0004}");
    EXPECT_EQ(lines[5], "<DATA>, <Datos> {1b12}");
    EXPECT_EQ(lines[7], "<BRWS> \"Level 2\" {0007}");
    EXPECT_EQ(lines[8], "<STOP> {0002}");
    EXPECT_EQ(lines[9], "\xC2\xBF? priv {0003}");
    const auto shown = tape.LoadingScreen();
    EXPECT_TRUE(std::equal(shown.begin(), shown.end(), screen.begin()));
    EXPECT_EQ(tape.Description, "PZX");
}

// Every prefix of a file, and the file with each byte changed, reads and plays within bounds.
TEST_F(PzxTape, EveryPrefixAndCorruptionIsSafe) {
    std::vector<Bytes> blocks = PzxOfRomBlock(RomBlock(0xFF, {1, 2, 3}));
    blocks.push_back(Puls({0x8003, 0x8001, 0x0002, 0}));
    blocks.push_back(PzxBlock("STOP", TImage().U16(1).B));
    const Bytes file = Pzx(blocks, "t");
    const auto play = [&](const Bytes& image) {
        try {
            InsertPzx(image).Play();
        } catch (const TFormatError&) {
            return;
        }
        for (int reads = 0; reads < 20000 && CurrentTape->Playing; ++reads) TapeClock += 997, TapePortRead();
    };
    for (size_t size = 0; size <= file.size(); ++size) play(Bytes(file.begin(), file.begin() + long(size)));
    for (size_t i = 0; i < file.size(); ++i) {
        Bytes changed = file;
        changed[i] ^= 0xA5;
        play(changed);
    }
}
