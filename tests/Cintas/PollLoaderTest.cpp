// Loaders of ours (asm/pollload.asm) that test the EAR bit without an AND 0x20 / 0x40, and one
// that calls the ROM's edge routines from its own loop: each reads two turbo blocks with the
// tape stopped at the pause between them, so auto play must start the tape again, and each
// loads with fast loading on and off.
#include "LoaderFixture.h"

namespace {

constexpr uint32_t LoadBoth = 0x8004, Variant = 0x8003; // carry out
constexpr uint32_t BlockA = 0x9000, BlockB = 0x4000, Sentinel = 0xA000;
constexpr int FrameLimit = 4000;

Bytes Data(size_t n, uint8_t seed) {
    Bytes b(n);
    for (size_t i = 0; i < n; ++i) b[i] = uint8_t(seed + i * 11 + (i >> 7));
    return b;
}

const Bytes PayloadA = Data(16, 3), PayloadB = Data(6912, 5);

// The loaders' signal, with a pause of 250 ms after the first block.
Bytes PollTurbo(const Bytes& payload, unsigned pauseMs) {
    return Turbo(2168, 667, 735, 611, 1222, 1000, 8, pauseMs, RomBlock(0xFF, payload));
}

struct PollCase {
    const char* Name;
    uint8_t Variant;
    bool FastLoad;
};

class PollLoader : public LoaderTest, public ::testing::WithParamInterface<PollCase> {
protected:
    void SetUp() override {
        Prepare("pollload.bin", "/usr/share/spectrum-roms/opense.rom");
        PlainWrite(Variant, GetParam().Variant);
    }
};

} // namespace

TEST_P(PollLoader, AutoPlayRestartsTheTapeAfterThePause) {
    OptFastLoad = GetParam().FastLoad;
    InsertTzx(Tzx({PollTurbo(PayloadA, 250), PollTurbo(PayloadB, 100)}));
    Call(LoadBoth);

    static int plays;
    plays = 0;
    Host.TapeStateChanged = [] { plays += CurrentTape && CurrentTape->Playing; };
    int frames = 0;
    while (Z80.PC != Parked && frames < FrameLimit) {
        FrameRunner();
        EndOfFrame();
        ++frames;
    }
    Host = {};
    ASSERT_EQ(Z80.PC, Parked) << "the loader never returned";
    EXPECT_EQ(plays, 2) << "auto play started the tape for each block";
    EXPECT_TRUE(HighByte(Z80.AF) & 0x01) << "the loader's carry";
    for (size_t i = 0; i < PayloadA.size(); ++i) ASSERT_EQ(PlainRead(BlockA + uint32_t(i)), PayloadA[i]) << i;
    for (size_t i = 0; i < PayloadB.size(); ++i) ASSERT_EQ(PlainRead(BlockB + uint32_t(i)), PayloadB[i]) << i;
    EXPECT_EQ(PlainRead(Sentinel), 0) << "nothing went where the ROM loader's IX would point";
}

INSTANTIATE_TEST_SUITE_P(
    Variants, PollLoader,
    ::testing::Values(PollCase{"CompareWithPrevious", 0, true},
                      PollCase{"CompareWithPreviousEdgesOnly", 0, false}, PollCase{"AddThenSign", 1, true},
                      PollCase{"AddThenSignEdgesOnly", 1, false}, PollCase{"TwoRlasThenCarry", 2, true},
                      PollCase{"TwoRlasThenCarryEdgesOnly", 2, false}, PollCase{"RomEdgeRoutine", 3, true},
                      PollCase{"RomEdgeRoutineEdgesOnly", 3, false}),
    CaseName());
