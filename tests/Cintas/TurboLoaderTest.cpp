// Our own turbo loader (asm/turboload.asm) reads a TZX turbo block from the EAR edges alone: no
// ROM, no trap. With fast loading on, the deck runs it unpaced all the same.
#include "AY/Sound.h"
#include "LoaderFixture.h"

namespace {

constexpr uint32_t LoaderEntry = 0x8003; // IX, DE, A in; carry out
constexpr uint32_t Target = 0x9000;
constexpr int FrameLimit = 3000;

// The signal the loader expects: pilot 1500, syncs 450, bits of 2 x 500 or 2 x 1000.
Bytes TurboBlock(const Bytes& block) { return Turbo(1500, 450, 450, 500, 1000, 500, 8, 100, block); }

Bytes Payload() {
    Bytes b(3000);
    for (size_t i = 0; i < b.size(); ++i) b[i] = uint8_t(i * 7 + (i >> 8));
    return b;
}

Bytes BadChecksum(Bytes block) {
    block.back() ^= 1;
    return block;
}

struct LoaderCase {
    const char* Name;
    Bytes Block; // flag, payload, checksum
    bool FastLoad;
    bool Ok;
};

const LoaderCase LoaderCases[] = {
    {"EdgesOnly", RomBlock(0xFF, Payload()), false, true},
    {"FastLoadRunsUnpaced", RomBlock(0xFF, Payload()), true, true},
    {"ChecksumMismatch", BadChecksum(RomBlock(0xFF, Payload())), true, false},
    {"FlagMismatch", RomBlock(0x00, Payload()), true, false},
};

class TurboLoader : public LoaderTest, public ::testing::WithParamInterface<LoaderCase> {
protected:
    void SetUp() override { Prepare("turboload.bin"); }

    // Calls the loader as a program would.
    void CallLoader(uint32_t length) {
        Z80.IX = Target;
        Z80.DE = length;
        LowByte(Z80.AF) = 0xFF;
        Call(LoaderEntry);
    }
};

} // namespace

TEST_P(TurboLoader, LoadsFromTheEdgesAlone) {
    const LoaderCase& c = GetParam();
    OptFastLoad = c.FastLoad;
    TCinta& tape = InsertTzx(Tzx({TurboBlock(c.Block)}));
    const Bytes payload = Payload();
    CallLoader(uint32_t(payload.size()));

    int frames = 0;
    bool unpaced = false, paced = false;
    while (Z80.PC != Parked && frames < FrameLimit) {
        FrameRunner();
        EndOfFrame();
        ++frames;
        if (tape.Playing) (SoundOn ? paced : unpaced) = true;
    }
    ASSERT_EQ(Z80.PC, Parked) << "the loader never returned";
    EXPECT_TRUE(tape.Playing) << "auto play started the tape and the pause is still to come";
    EXPECT_EQ(unpaced, c.FastLoad);
    EXPECT_EQ(paced, !c.FastLoad);
    EXPECT_EQ(bool(HighByte(Z80.AF) & 0x01), c.Ok) << "the loader's carry";
    if (!c.Ok) return;
    EXPECT_EQ(Z80.IX, Target + payload.size());
    for (size_t i = 0; i < payload.size(); ++i) ASSERT_EQ(PlainRead(Target + uint32_t(i)), payload[i]) << i;
    // About 10 s of signal at 50 frames a second: the loader kept pace with the tape.
    EXPECT_LT(frames, 600);
}

INSTANTIATE_TEST_SUITE_P(Cases, TurboLoader, ::testing::ValuesIn(LoaderCases), CaseName());
