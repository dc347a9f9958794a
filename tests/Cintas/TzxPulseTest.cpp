// TZX blocks 0x18 (CSW recording), 0x19 (generalized data) and 0x2B (signal level), and unknown
// blocks passed over by their length: the pulses they play, the level they leave, their lines in
// the block list and the blocks refused for breaking their own layout.
#include "Cintas/Tzx.h"
#include "Comun_S_C/Host.h"
#include "TapeFixtures.h"

namespace {

class TzxPulses : public TapeTest {
protected:
    // Every edge until the tape stops or the first pulse of a two-pulse tail ends (the stop at
    // the end of the tape, which sets EAR low, cannot hide that edge).
    std::vector<int32_t> Signal(std::vector<Bytes> blocks) {
        blocks.push_back(Tone(TailLength, 2));
        InsertTzx(Tzx(blocks)).Play();
        std::vector<int32_t> edges = Edges(100'000'000);
        for (size_t i = 0; i < edges.size(); ++i)
            if (edges[i] - (i ? edges[i - 1] : 0) >= TailLength) edges.resize(i + 1);
        return edges;
    }
    // The pulse lengths a block plays; a last pulse that ends without an edge is measured by the
    // tail's first edge.
    std::vector<int32_t> PulsesOf(const Bytes& block) {
        std::vector<int32_t> pulses = Intervals(Signal({block}));
        if (!pulses.empty() && pulses.back() >= TailLength) {
            const int32_t last = pulses.back() - TailLength;
            pulses.pop_back();
            if (last > 0) pulses.push_back(last);
        }
        return pulses;
    }
};

// A block of a 32-bit length: the id, the body's length, the body.
Bytes Body(uint8_t id, const Bytes& body) { return TImage().U8(id).U32(unsigned(body.size())).Add(body).B; }

const Bytes Header = RomHeader(0, "pulses", 2, 10, 2), Data = RomBlock(0xFF, {0x12, 0xF0});

} // namespace

// The generalized rewrite of a standard block (the ROM's pilot, syncs and bit symbols) plays
// the pulses of the 0x10 block, the level after it and after its pause too.
TEST_F(TzxPulses, GeneralizedRewriteOfAStandardBlockPlaysTheSame) {
    for (const Bytes& data : {Header, Data}) {
        const auto standard = Signal({Standard(0, data), Standard(5, data), Marker(1000)});
        EXPECT_FALSE(CurrentTape->Playing) << "stopped by the pause";
        const auto generalized = Signal({Generalized(0, data), Generalized(5, data), Marker(1000)});
        EXPECT_EQ(generalized, standard);
        EXPECT_FALSE(CurrentTape->Playing);
    }
    EXPECT_EQ(Signal({Standard(0, Data), Marker(1000)}), Signal({Generalized(0, Data), Marker(1000)}));
}

// A CSW recording of the same pulses plays them, but ends at the level of its last pulse: its
// last pulse, the level after the block, ends with no edge, and the marker's edges come that much
// later.
TEST_F(TzxPulses, CswRewriteOfAStandardBlockKeepsItsLastLevel) {
    for (unsigned compression : {1u, 2u}) {
        auto standard = Signal({Standard(0, Data), Marker(1000)});
        const auto csw = Signal({CswOfStandard(0, Data, compression), Marker(1000)});
        ASSERT_GT(standard.size(), 4u);
        for (size_t i = standard.size() - 3; i < standard.size(); ++i) standard[i] += int32_t(CswLevelAfter);
        EXPECT_EQ(csw, standard) << "compression " << compression;
    }
}

// The counts 3, 5, an escaped 0xCDE9 and 7 are four pulses; at a rate of 7,000,000 Hz each
// sample is half a T-state, and the halves left over carry on.
TEST_F(TzxPulses, CswCountsEscapesAndRateRounding) {
    const Bytes counts = {0x03, 0x05, 0x00, 0xE9, 0xCD, 0x00, 0x00, 0x07};
    TImage body;
    body.U16(0).U24(3500000).U8(1).U32(4).Add(counts);
    EXPECT_EQ(PulsesOf(Body(0x18, body.B)), (std::vector<int32_t>{3, 5, 0xCDE9, 7}));
    EXPECT_EQ(PulsesOf(CswRecording(0, 7000000, {3, 5, 3, 1000})), (std::vector<int32_t>{1, 3, 1, 500}));
}

// Symbols of two bits cross the byte boundary: 5 symbols of ASD 4 in the bits 00 01 10 11 | 01.
TEST_F(TzxPulses, GeneralizedSymbolsCrossBytes) {
    TImage body;
    body.U16(0).U32(0).U8(0).U8(0).U32(5).U8(1).U8(4);
    for (unsigned length : {100, 200, 300, 400}) body.U8(0).U16(length);
    body.U8(0x1B).U8(0x40);
    EXPECT_EQ(PulsesOf(Body(0x19, body.B)), (std::vector<int32_t>{100, 200, 300, 400, 200}));
}

// A symbol's flags set the level its first pulse starts at: 1 keeps the level of the pulse
// before (no edge, so the two pulses are heard as one), 2 and 3 force it.
TEST_F(TzxPulses, GeneralizedSymbolFlagsSetTheFirstLevel) {
    const auto block = [](uint8_t flags) {
        TImage body;
        body.U16(0).U32(2).U8(1).U8(2).U32(0).U8(0).U8(0);
        body.U8(0).U16(500).U8(flags).U16(700).U8(0).U16(1).U8(1).U16(1);
        return Body(0x19, body.B);
    };
    EXPECT_EQ(PulsesOf(block(0)), (std::vector<int32_t>{500, 700}));
    EXPECT_EQ(PulsesOf(block(1)), (std::vector<int32_t>{1200}));
    // From low: 500 low, then 700 forced low (no edge), or forced high (an edge).
    EXPECT_EQ(PulsesOf(block(2)), (std::vector<int32_t>{1200}));
    EXPECT_EQ(PulsesOf(block(3)), (std::vector<int32_t>{500, 700}));
}

// 0 is low, any other level high; the tone after it starts at that level.
TEST_F(TzxPulses, SignalLevelBlockSetsTheLevel) {
    const auto level = [](unsigned value) { return TImage().U8(0x2B).U32(1).U8(value).B; };
    for (const auto& [blocks, ear] :
         {std::pair{std::vector<Bytes>{level(1)}, 0xFF}, std::pair{std::vector<Bytes>{level(0x80)}, 0xFF},
          std::pair{std::vector<Bytes>{level(1), level(0)}, 0xBF}}) {
        std::vector<Bytes> tape = blocks;
        tape.push_back(Tail());
        InsertTzx(Tzx(tape)).Play();
        TapeClock += 1;
        TapePortRead();
        EXPECT_EQ(EarMask, ear);
    }
}

// Blocks that break their own layout are passed over whole (their pause too); an index outside
// its alphabet ends the block there. Play goes on to the marker after each.
struct BadBlockCase {
    const char* Name;
    Bytes Block;
    std::vector<int32_t> Played;
};

class TzxBadPulseBlock : public TzxPulses, public ::testing::WithParamInterface<BadBlockCase> {};

TEST_P(TzxBadPulseBlock, IsPassedOver) {
    EXPECT_EQ(PulsesOf(GetParam().Block), GetParam().Played);
    EXPECT_EQ(CurrentTape->BlockList.Count(), 3);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, TzxBadPulseBlock,
    ::testing::Values(
        BadBlockCase{"GeneralizedTooShort", Body(0x19, Bytes(6)), {}},
        // 1000 data symbols of one bit need 125 bytes; the block has 2.
        BadBlockCase{"GeneralizedDataPastTheBlock",
                     Body(0x19, TImage()
                                    .U16(0)
                                    .U32(0)
                                    .U8(0)
                                    .U8(0)
                                    .U32(1000)
                                    .U8(1)
                                    .U8(2)
                                    .U8(0)
                                    .U16(300)
                                    .U8(0)
                                    .U16(400)
                                    .U8(0xFF)
                                    .U8(0xFF)
                                    .B),
                     {}},
        // Symbol counts of 2^32 - 1: the sizes, taken in 64 bits, are far past the block.
        BadBlockCase{
            "GeneralizedHugeCounts",
            Body(0x19, TImage().U16(0).U32(0xFFFFFFFF).U8(255).U8(0).U32(0xFFFFFFFF).U8(255).U8(0).B),
            {}},
        // Pilot symbol 1 of an alphabet of 1: the first run plays, the second ends the block.
        BadBlockCase{"GeneralizedPilotIndexOutside",
                     Body(0x19, TImage()
                                    .U16(0)
                                    .U32(2)
                                    .U8(1)
                                    .U8(1)
                                    .U32(0)
                                    .U8(0)
                                    .U8(0)
                                    .U8(0)
                                    .U16(300)
                                    .U8(0)
                                    .U16(2)
                                    .U8(1)
                                    .U16(2)
                                    .B),
                     {300, 300}},
        // Data symbols 0 then 3 of an alphabet of 3.
        BadBlockCase{"GeneralizedDataIndexOutside",
                     Body(0x19, TImage()
                                    .U16(0)
                                    .U32(0)
                                    .U8(0)
                                    .U8(0)
                                    .U32(2)
                                    .U8(1)
                                    .U8(3)
                                    .U8(0)
                                    .U16(300)
                                    .U8(0)
                                    .U16(400)
                                    .U8(0)
                                    .U16(500)
                                    .U8(0x30)
                                    .B),
                     {300}},
        BadBlockCase{"CswTooShort", Body(0x18, Bytes(5)), {}},
        BadBlockCase{"CswRateZero", Body(0x18, TImage().U16(0).U24(0).U8(1).U32(1).U8(10).B), {}},
        BadBlockCase{
            "CswUnknownCompression", Body(0x18, TImage().U16(0).U24(1000).U8(3).U32(1).U8(10).B), {}},
        BadBlockCase{
            "CswBadZlib", Body(0x18, TImage().U16(0).U24(3500000).U8(2).U32(1).U32(0x12345678).B), {}},
        // The escape's count is cut short by the block's end: the pulse before it plays.
        BadBlockCase{"CswEscapeCutShort",
                     Body(0x18, TImage().U16(0).U24(3500000).U8(1).U32(2).U8(90).U8(0).U16(5).B),
                     {90}},
        // An unknown block is passed over by its length, whatever it holds.
        BadBlockCase{"Unknown", Body(0x4B, Bytes{0x10, 0x12, 0x00, 0x20, 0x00}), {}},
        BadBlockCase{"SignalLevelOfNoLevel", Body(0x2B, {}), {}}),
    CaseName());

// A Z-RLE recording inflating beyond five bytes per stored pulse is refused.
TEST_F(TzxPulses, CswZRleBoundedByItsPulseCount) {
    const Bytes counts(100, 50);
    const Bytes packed = DeflateBest(counts.data(), counts.size());
    TImage body;
    body.U16(0).U24(3500000).U8(2).U32(10).Add(packed);
    EXPECT_EQ(PulsesOf(Body(0x18, body.B)), std::vector<int32_t>{});
}

// Ten 0x19 blocks give ten lines, each named, not a line for every few bytes of their bodies.
TEST_F(TzxPulses, BlockListNamesEveryNewBlock) {
    Host.LanguageTextOf = [](const char*, const char* key) { return std::string(key).insert(0, 1, '<') + ">"; };
    std::vector<Bytes> blocks(10, Generalized(0, Data));
    blocks.push_back(CswOfStandard(0, Data));
    blocks.push_back(TImage().U8(0x2B).U32(1).U8(1).B);
    blocks.push_back(Body(0x4B, Bytes(7)));
    const TCinta& tape = InsertTzx(Tzx(blocks));
    Host.LanguageTextOf = nullptr;
    ASSERT_EQ(tape.BlockList.Count(), 14);
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(tape.BlockList[i].Line.rfind("<T19>", 0), 0u) << i;
    EXPECT_EQ(tape.BlockList[11].Line.rfind("<T18>", 0), 0u);
    EXPECT_EQ(tape.BlockList[12].Line, "<T2B> {0001}");
    EXPECT_EQ(tape.BlockList[13].Line, "\xC2\xBF? {0007}");
}
