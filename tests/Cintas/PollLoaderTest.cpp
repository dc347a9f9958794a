// Loaders of ours (asm/pollload.asm) that test the EAR bit without an AND 0x20 / 0x40, and one
// that calls the ROM's edge routines from its own loop: each reads two turbo blocks with the
// tape stopped at the pause between them, so auto play must start the tape again, and each
// loads with fast loading on and off.
#include <fstream>
#include <iterator>

#include "../ULA/MachineFixture.h"
#include "TapeFixtures.h"
#include "Z80/Z80.h"

namespace {

constexpr uint32_t LoadBoth = 0x8004, Variant = 0x8003; // carry out
constexpr uint32_t Parked = 0xFE00;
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

class PollLoader : public TapeTest, public ::testing::WithParamInterface<PollCase> {
protected:
    void SetUp() override {
        TapeTest::SetUp();
        std::ifstream file(MOXTEL_ASM_DIR "/pollload.bin", std::ios::binary);
        ASSERT_TRUE(file) << "pollload.bin not assembled";
        const Bytes program((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        std::ifstream rom("/usr/share/spectrum-roms/opense.rom", std::ios::binary);
        ASSERT_TRUE(rom) << "the free ROM is missing";
        rom.read(reinterpret_cast<char*>(RomBanks[0]), PageSize);
        InitProcessor();
        BuildMachine<TSp48>(0);
        for (size_t i = 0; i < program.size(); ++i) PlainWrite(0x8000 + uint32_t(i), program[i]);
        PlainWrite(Variant, GetParam().Variant);
        PlainWrite(Parked, 0x18), PlainWrite(Parked + 1, 0xFE);
    }
    void TearDown() override {
        TapeTest::TearDown();
        delete Machine;
        Machine = nullptr;
        TStates = 0;
        std::fill(std::begin(RomBanks[0]), std::end(RomBanks[0]), 0);
    }
};

} // namespace

TEST_P(PollLoader, AutoPlayRestartsTheTapeAfterThePause) {
    OptFastLoad = GetParam().FastLoad;
    InsertTzx(Tzx({PollTurbo(PayloadA, 250), PollTurbo(PayloadB, 100)}));
    Z80.SP = 0xFF00 - 2;
    PlainWrite(Z80.SP, Parked & 0xFF), PlainWrite(Z80.SP + 1, Parked >> 8);
    Z80.PC = LoadBoth;
    TStates = 0;

    static int plays;
    plays = 0;
    TapeStateChanged = [] { plays += CurrentTape && CurrentTape->Playing; };
    int frames = 0;
    while (Z80.PC != Parked && frames < FrameLimit) {
        FrameRunner();
        EndOfFrame();
        ++frames;
    }
    TapeStateChanged = nullptr;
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
