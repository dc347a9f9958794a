#include "Cintas/Tap.h"
#include "Cintas/Tzx.h"
#include "TapeFixtures.h"
#include "ULA/SoundDevice.h"

namespace {

constexpr uint32_t Target = 0x8000;
constexpr uint8_t Zero = 0x40, Carry = 0x01;

struct TrapCase {
    const char* Name;
    Bytes Block;        // as on the tape: flag, payload, checksum
    uint8_t Expected;   // flag the loader asks for (A')
    bool Verify;        // F' bit 0 clear
    uint32_t DE;        // bytes the loader asks for
    Bytes Memory;       // at Target before the trap
    bool Ok;            // the loader's result
    size_t Transferred; // bytes moved (IX and DE advance by this)
    Bytes After;        // memory at Target afterwards
};

Bytes Seq(size_t n, uint8_t seed = 1) {
    Bytes b(n);
    for (size_t i = 0; i < n; ++i) b[i] = uint8_t(seed + i * 13);
    return b;
}

Bytes WithBadChecksum(Bytes block) {
    block.back() ^= 0x5A;
    return block;
}

Bytes Changed(Bytes b, size_t at) {
    b[at] ^= 0xFF;
    return b;
}

const Bytes Payload = Seq(10);
const Bytes Long = Seq(300, 7);

const TrapCase TrapCases[] = {
    {"Loads", RomBlock(0xFF, Payload), 0xFF, false, 10, Bytes(10, 0), true, 10, Payload},
    {"Verifies", RomBlock(0xFF, Payload), 0xFF, true, 10, Payload, true, 10, Payload},
    {"VerifyMismatch", RomBlock(0xFF, Payload), 0xFF, true, 10, Changed(Payload, 3), false, 3,
     Changed(Payload, 3)},
    {"FlagMismatch", RomBlock(0xFF, Payload), 0x00, false, 10, Bytes(10, 0), false, 0, Bytes(10, 0)},
    {"ChecksumMismatch", WithBadChecksum(RomBlock(0xFF, Payload)), 0xFF, false, 10, Bytes(10, 0), false, 10,
     Payload},
    // DE = 0 asks for 65536 bytes: the block bounds it, and its real checksum is read.
    {"DEZeroBoundedByBlock", RomBlock(0xFF, Long), 0xFF, false, 0, Bytes(300, 0), true, 300, Long},
    {"BlockShorterThanDE", RomBlock(0x00, Payload), 0x00, false, 200, Bytes(10, 0), true, 10, Payload},
    // Asking for fewer bytes than the block holds reads a data byte as the checksum.
    {"BlockLongerThanDE", RomBlock(0xFF, Payload), 0xFF, false, 4, Bytes(10, 0), false, 4,
     [] {
         Bytes b(10, 0);
         std::copy_n(Payload.begin(), 4, b.begin());
         return b;
     }()},
    {"EmptyBlock", {}, 0xFF, false, 10, Bytes(10, 0), false, 0, Bytes(10, 0)},
    {"FlagOnly", {0xFF}, 0xFF, false, 10, Bytes(10, 0), false, 0, Bytes(10, 0)},
};

class FastLoad : public TapeTest, public ::testing::WithParamInterface<TrapCase> {
protected:
    // The ROM loader waiting at its edge-sampling IN, with the loader's registers.
    void LoaderWaiting(const TrapCase& c) {
        AtRomEdge();
        Z80.IX = Target;
        Z80.DE = c.DE;
        Z80.AF = 0x1234;
        LowByte(Z80.AltAF) = c.Expected;
        HighByte(Z80.AltAF) = c.Verify ? 0x00 : Carry;
        for (size_t i = 0; i < c.Memory.size(); ++i) PlainWrite(Target + uint32_t(i), c.Memory[i]);
    }
};

} // namespace

TEST_P(FastLoad, TapBlockTakenByTheTrap) {
    const TrapCase& c = GetParam();
    const Bytes image = Tap({c.Block, RomBlock(0xFF, {9})});
    auto& tape = static_cast<TTap&>(InsertTap(image));
    LoaderWaiting(c);
    tape.Play();
    TapePortRead();

    EXPECT_EQ(tape.State, TTapState::Gap) << "straight to the gap";
    EXPECT_EQ(tape.Stream.Position(), int64_t(2 + c.Block.size())) << "past the block";
    EXPECT_EQ(Z80.PC, 0x05E2u);
    EXPECT_EQ(Z80.SP, 0xFF02u);
    EXPECT_EQ(Z80.AltAF, 0x1234u) << "AF and AF' exchanged";
    EXPECT_EQ(LowByte(Z80.AF), c.Expected);
    EXPECT_EQ(HighByte(Z80.AF) & (Zero | Carry), c.Ok ? Carry : Zero);
    EXPECT_EQ(Z80.IX, Target + c.Transferred);
    EXPECT_EQ(Z80.DE, (c.DE - c.Transferred) & 0xFFFF);
    for (size_t i = 0; i < c.After.size(); ++i) ASSERT_EQ(PlainRead(Target + uint32_t(i)), c.After[i]) << i;
    if (c.Ok) {
        EXPECT_EQ(LowByte(Z80.HL), c.Block[c.Block.size() - 2]) << "the last byte read";
        EXPECT_EQ(HighByte(Z80.HL), c.Block.back()) << "the checksum";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FastLoad, ::testing::ValuesIn(TrapCases), CaseName());

TEST_F(TapeTest, TrapFailsABlockCutShortByTheEndOfTheFile) {
    Bytes image = Tap({RomBlock(0xFF, {1}), RomBlock(0xFF, Seq(10))});
    image.resize(5 + 8); // the first block whole, the second cut
    auto& tape = static_cast<TTap&>(InsertTap(image));
    tape.GoToBlock(1);
    AtRomEdge();
    Z80.IX = Target;
    Z80.DE = 10;
    LowByte(Z80.AltAF) = 0xFF;
    HighByte(Z80.AltAF) = Carry;
    tape.Play();
    TapePortRead();
    EXPECT_EQ(tape.State, TTapState::Gap);
    EXPECT_EQ(HighByte(Z80.AF) & (Zero | Carry), Zero);
    EXPECT_EQ(tape.Stream.Position(), 5 + 8);
}

struct NoTrapCase {
    const char* Name;
    bool FastLoad;
    uint32_t PC;
    uint32_t Caller = RomLoaderCall; // the return address on the stack
};

class NoTrap : public TapeTest, public ::testing::WithParamInterface<NoTrapCase> {};

// Away from the ROM's edge routine, with the edge routine called by code other than the ROM's
// byte loader, or with fast loading off, the block plays as edges.
TEST_P(NoTrap, BlockPlaysAsSignal) {
    OptFastLoad = GetParam().FastLoad;
    auto& tape = static_cast<TTap&>(InsertTap(Tap({RomBlock(0xFF, {1, 2})})));
    AtRomEdge(GetParam().Caller);
    Z80.PC = GetParam().PC;
    Z80.IX = Target;
    Z80.DE = 2;
    tape.Play();
    TapePortRead();
    EXPECT_EQ(tape.State, TTapState::Pilot);
    EXPECT_EQ(Z80.PC, GetParam().PC);
    EXPECT_EQ(Z80.IX, Target);
}

INSTANTIATE_TEST_SUITE_P(Cases, NoTrap,
                         ::testing::Values(NoTrapCase{"FastLoadOff", false, 0x05F3},
                                           NoTrapCase{"OtherAddress", true, 0x05F4},
                                           NoTrapCase{"CustomLoaderCalling", true, 0x05F3, 0x8010},
                                           NoTrapCase{"EdgeRoutineCallingItself", true, 0x05F3, 0x05E6}),
                         CaseName());

// Standard and turbo TZX blocks meet the trap; pure data blocks never do.
struct TzxTrapCase {
    const char* Name;
    Bytes Block;
    bool Taken;
};

class TzxTrap : public TapeTest, public ::testing::WithParamInterface<TzxTrapCase> {};

TEST_P(TzxTrap, DataBlocksOfferedToTheTrap) {
    auto& tape = static_cast<TTzx&>(InsertTzx(Tzx({GetParam().Block, Marker(1000)})));
    AtRomEdge();
    Z80.IX = Target;
    Z80.DE = 3;
    LowByte(Z80.AltAF) = 0xFF;
    HighByte(Z80.AltAF) = Carry;
    tape.Play();
    TapePortRead();
    EXPECT_EQ(Z80.PC, GetParam().Taken ? 0x05E2u : 0x05F3u);
    EXPECT_EQ(PlainRead(Target), GetParam().Taken ? 4 : 0);
    if (GetParam().Taken) {
        EXPECT_EQ(tape.State, TTzxState::Pause) << "straight to the pause";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, TzxTrap,
    ::testing::Values(
        TzxTrapCase{"Standard", Standard(1000, RomBlock(0xFF, {4, 5, 6})), true},
        TzxTrapCase{"Turbo", Turbo(2000, 600, 600, 800, 1600, 500, 8, 1000, RomBlock(0xFF, {4, 5, 6})), true},
        TzxTrapCase{"PureData", PureData(800, 1600, 8, 1000, RomBlock(0xFF, {4, 5, 6})), false}),
    CaseName());

// Counts the clears of the sound output.
class ClearCounter : public TSoundDevice {
public:
    bool CreateBuffer(int32_t, int32_t) override { return true; }
    void ReleaseBuffer() override {}
    bool HasBuffer() const override { return true; }
    int32_t PlayPosition() const override { return 0; }
    void SetPlayPosition(int32_t) override {}
    bool Write(int32_t, const uint8_t*, int32_t) override { return true; }
    void Clear() override { ++Clears; }
    void Play() override {}
    void Stop() override {}
    bool IsPlaying() const override { return true; }
    void SetVolume(int32_t) override {}
    int Clears = 0;
};

class SilencedOutput : public TapeTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SilencedOutput, ATrappedBlockClearsTheSoundOutputWithAutoPlay) {
    ClearCounter device;
    SoundDevice = &device;
    OptAutoPlay = GetParam();
    InsertTap(Tap({RomBlock(0xFF, {1})}));
    AtRomEdge();
    CurrentTape->Play();
    TapePortRead();
    SoundDevice = nullptr;
    EXPECT_EQ(Z80.PC, 0x05E2u) << "trapped";
    EXPECT_EQ(device.Clears, GetParam() ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(AutoPlay, SilencedOutput, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "AutoPlayOn" : "AutoPlayOff"; });

struct ZeroPauseCase {
    const char* Name;
    bool AutoPlay;
    bool Stops;
};

class ZeroPause : public TapeTest, public ::testing::WithParamInterface<ZeroPauseCase> {};

// A header with no pause after it: with auto play, the tape waits for the ROM loader's next poll,
// so the data block starts when the loader waits at its edge routine and is trapped too.
TEST_P(ZeroPause, TrappedHeaderStopsTheTape) {
    OptAutoPlay = GetParam().AutoPlay;
    auto& tape = static_cast<TTzx&>(InsertTzx(
        Tzx({Standard(0, RomHeader(3, "screen", 3, 0x4000, 0)), Standard(1000, RomBlock(0xFF, {4, 5, 6}))})));
    AtRomEdge();
    LowByte(Z80.AltAF) = 0x00;
    HighByte(Z80.AltAF) = Carry;
    Z80.DE = 17;
    Z80.IX = Target;
    tape.Play();
    TapePortRead();
    ASSERT_EQ(Z80.PC, 0x05E2u) << "header trapped";
    Z80.PC = 0x8800; // a read between the blocks, by code that does not test the EAR bit
    TapePortRead();
    EXPECT_EQ(tape.Playing, !GetParam().Stops);
    if (!GetParam().Stops) return;
    // The loader polls again: RRA; AND 0x20, as the ROM's LD-BYTES does (here in RAM).
    Z80.PC = 0x9000;
    PlainWrite(0x9000, 0x1F), PlainWrite(0x9001, 0xE6), PlainWrite(0x9002, 0x20);
    TapePortRead(); // the poll's AND 0x20 starts the tape again
    ASSERT_TRUE(tape.Playing);
    AtRomEdge();
    LowByte(Z80.AltAF) = 0xFF;
    HighByte(Z80.AltAF) = Carry;
    Z80.DE = 3;
    TapePortRead();
    EXPECT_EQ(Z80.PC, 0x05E2u) << "data trapped";
    EXPECT_EQ(PlainRead(Target + 17), 4);
}

INSTANTIATE_TEST_SUITE_P(Options, ZeroPause,
                         ::testing::Values(ZeroPauseCase{"AutoPlay", true, true},
                                           ZeroPauseCase{"AutoPlayOff", false, false}),
                         CaseName());
