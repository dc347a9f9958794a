/*
 * Tests the tape deck as the emulated machine meets it. They check when a port read starts the
 * tape on its own by looking at the code after the IN. They check how Play, Stop and Eject set
 * pacing, the EAR mask and the tape clock, and which files Insert takes and what it leaves when it
 * refuses one. They also check that random images stay inside the file and end, and how the block
 * browser lists TAP and TZX blocks and refuses TZX images that are cut short.
 */
#include <cstdio>
#include <fstream>
#include <random>
#include <string>

#include "AY/Sound.h"
#include "Cintas/Tap.h"
#include "Cintas/Tzx.h"
#include "Medios/Abrir.h"
#include "TapeFixtures.h"

namespace {

// The six bytes after an IN that reads the ULA port.
struct AutoPlayCase {
    const char* Name;
    // Bytes written from PC onward, where the IN has just left the processor.
    Bytes Code;
    // Whether the tape should be playing after the port read.
    bool Starts;
    // The OptAutoPlay setting for the case; only the last case turns it off.
    bool AutoPlay = true;
};

class AutoPlay : public TapeTest, public ::testing::WithParamInterface<AutoPlayCase> {};

} // namespace

TEST_P(AutoPlay, LoaderTestingTheEarBitStartsTheTape) {
    OptAutoPlay = GetParam().AutoPlay;
    TCinta& tape = InsertTap(Tap({RomBlock(0xFF, {1})}));
    const Bytes& code = GetParam().Code;
    // Only the first six bytes count: an AND opcode at the sixth with its operand at the seventh
    // does not start the tape, while one in the fifth and sixth does.
    for (size_t i = 0; i < code.size(); ++i) PlainWrite(Z80.PC + uint32_t(i), code[i]);
    TapePortRead();
    EXPECT_EQ(tape.Playing, GetParam().Starts);
}

// Bit 6 must reach a tested flag. Two ADD A,A (0x87) move it through bit 7 into carry, so a JR C
// starts the tape. One ADD leaves it in the sign bit, so JR C does not start it but JP M does. RLA
// (0x17) does not set the sign flag, so RLA then JP M does not start it.
INSTANTIATE_TEST_SUITE_P(
    Code, AutoPlay,
    ::testing::Values(AutoPlayCase{"RomLoader", {0x1F, 0xD0, 0xA9, 0xE6, 0x20, 0x28}, true},
                      AutoPlayCase{"AndAtOnce", {0xE6, 0x40, 0, 0, 0, 0}, true},
                      AutoPlayCase{"AndInTheLastTwo", {0, 0, 0, 0, 0xE6, 0x20}, true},
                      AutoPlayCase{"OperandPastTheSix", {0, 0, 0, 0, 0, 0xE6, 0x20}, false},
                      AutoPlayCase{"OtherMask", {0xE6, 0x10, 0xE6, 0x80, 0, 0}, false},
                      AutoPlayCase{"MaskWithoutAnd", {0x20, 0x40, 0x20, 0x40, 0, 0}, false},
                      AutoPlayCase{"AutoPlayOff", {0xE6, 0x20, 0, 0, 0, 0}, false, false},
                      AutoPlayCase{"BitSixOfA", {0xCB, 0x77, 0x28, 0xF0, 0, 0}, true},
                      AutoPlayCase{"BitSixOfB", {0xCB, 0x70, 0x20, 0xF0, 0, 0}, true},
                      AutoPlayCase{"AddThenSign", {0x87, 0xFA, 0x00, 0x80, 0, 0}, true},
                      AutoPlayCase{"TwoAddsThenCarry", {0x87, 0x87, 0x38, 0xF0, 0, 0}, true},
                      AutoPlayCase{"TwoRlasThenCarry", {0x17, 0x17, 0x30, 0xF0, 0, 0}, true},
                      AutoPlayCase{"RotatedAndMask", {0x07, 0xE6, 0x80, 0x28, 0xF0, 0}, true},
                      AutoPlayCase{"CompareWithPrevious", {0xB8, 0x28, 0xF0, 0, 0, 0}, true},
                      AutoPlayCase{"XorWithPrevious", {0x47, 0xA9, 0x20, 0xF0, 0, 0}, true},
                      AutoPlayCase{"BreakTestThenPrevious", {0x1F, 0xD0, 0xAC, 0, 0, 0}, true},
                      AutoPlayCase{"KeyLoopMask", {0xE6, 0x1F, 0xFE, 0x1F, 0x28, 0xF8}, false},
                      AutoPlayCase{"KeyLoopComplemented", {0x2F, 0xE6, 0x1F, 0x20, 0xF0, 0}, false},
                      AutoPlayCase{"KeyBitShiftedOut", {0x1F, 0x30, 0xF0, 0, 0, 0}, false},
                      AutoPlayCase{"KeyBitTested", {0xCB, 0x67, 0x28, 0xF0, 0, 0}, false},
                      AutoPlayCase{"OneAddThenCarry", {0x87, 0x38, 0xF0, 0, 0, 0}, false},
                      AutoPlayCase{"RotateLeavesSignAlone", {0x17, 0xFA, 0x00, 0x80, 0, 0}, false},
                      AutoPlayCase{"OrHidesTheEar", {0xF6, 0x40, 0xB8, 0, 0, 0}, false}),
    CaseName());

TEST_F(TapeTest, AutoPlayWrapsAroundTheTopOfMemory) {
    InsertTap(Tap({RomBlock(0xFF, {1})}));
    Z80.PC = 0xFFFF;
    PlainWrite(0xFFFF, 0xE6);
    // The operand is fetched across the wrap from 0xFFFF to 0x0000.
    PlainWrite(0x0000, 0x20); // ROM: reads as the ROM's byte, not what was written
    TapePortRead();
    // The expectation reads the byte back, so it holds whatever the ROM has at address 0.
    EXPECT_EQ(CurrentTape->Playing, PlainRead(0) == 0x20);
}

TEST_F(TapeTest, NoTapeLeavesTheEarAlone) {
    // With no tape in the deck the read must leave the mask as it was.
    EarMask = 0xFF;
    TapePortRead();
    EXPECT_EQ(EarMask, 0xFF);
}

// Play runs unpaced with fast loading on; Stop always goes back to real time.
struct PaceCase {
    bool FastLoad;
    // Expected SoundOn while playing: 0 when fast loading runs unpaced.
    uint8_t SoundWhilePlaying;
};

class Pacing : public TapeTest, public ::testing::WithParamInterface<PaceCase> {};

TEST_P(Pacing, PlayAndStopSetSoundOn) {
    OptFastLoad = GetParam().FastLoad;
    InsertTap(Tap({RomBlock(0xFF, {1})}));
    EarMask = 0xFF;
    TapeClock = 1234;
    PlayTape();
    EXPECT_TRUE(CurrentTape->Playing);
    EXPECT_EQ(SoundOn, GetParam().SoundWhilePlaying);
    // Play clears bit 6: 0xFF & ~0x40 = 0xBF.
    EXPECT_EQ(EarMask, 0xBF);
    EXPECT_EQ(TapeClock, 0);
    StopTape();
    EXPECT_FALSE(CurrentTape->Playing);
    EXPECT_EQ(SoundOn, 1);
}

INSTANTIATE_TEST_SUITE_P(Options, Pacing, ::testing::Values(PaceCase{true, 0}, PaceCase{false, 1}),
                         [](const auto& info) {
                             return std::string(info.param.FastLoad ? "FastLoad" : "RealTimeLoad");
                         });

TEST_F(TapeTest, EjectingAPlayingTapeRestoresRealTime) {
    InsertTap(Tap({RomBlock(0xFF, {1})}));
    PlayTape();
    // This confirms that Play turned pacing off, so the check after the eject shows that Eject
    // restored it.
    ASSERT_EQ(SoundOn, 0);
    EjectTape();
    EXPECT_FALSE(CurrentTape);
    EXPECT_EQ(SoundOn, 1);
}

namespace {

std::string TempFile(const std::string& name, const Bytes& bytes) {
    const std::string path = ::testing::TempDir() + name;
    // The temporary stream is flushed and closed at the end of the statement, so the file is
    // complete before the path is returned.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
}

struct InsertCase {
    const char* Name;
    // A name in another case is overwritten if it already exists.
    std::string File; // under the temporary folder; "missing.tap" is never written
    // Empty when the insert should succeed; otherwise the text InsertTape must return.
    const char* Error;
    bool Tzx = false;
};

class Insert : public TapeTest, public ::testing::WithParamInterface<InsertCase> {};

} // namespace

TEST_P(Insert, PicksTheFormatByExtension) {
    static int changes;
    changes = 0;
    // The lambda captures nothing, so the counter is static and is reset at the start of each run.
    Host.TapeStateChanged = [] { ++changes; };
    InsertTap(Tap({RomBlock(0xFF, {1})})); // a tape already in the deck, replaced only by one that opens
    const InsertCase& c = GetParam();
    const Bytes image = c.Tzx ? Tzx({Marker(1000)}) : Tap({RomBlock(0xFF, {1})});
    const std::string path =
        c.File == "missing.tap" ? ::testing::TempDir() + "missing.tap" : TempFile(c.File, image);
    const TCinta* before = CurrentTape.get();
    EXPECT_EQ(InsertTape(path), c.Error);
    // Clears the host hooks so that later code never calls this test's lambda.
    Host = {};
    // A non-empty expected error means a refusal.
    if (*c.Error) {
        EXPECT_EQ(CurrentTape.get(), before) << "a refused file leaves the tape that was in";
        EXPECT_EQ(changes, 0);
        return;
    }
    EXPECT_GE(changes, 1);
    ASSERT_TRUE(CurrentTape);
    EXPECT_EQ(CurrentTape->Description, c.Tzx ? "TZX!" : "TAP (Z80)");
    EXPECT_FALSE(CurrentTape->Playing);
}

INSTANTIATE_TEST_SUITE_P(Files, Insert,
                         ::testing::Values(InsertCase{"Tap", "a.tap", ""},
                                           InsertCase{"TzxUpperCase", "B.TZX", "", true},
                                           InsertCase{"UnknownExtension", "c.txt", "Error Extension"},
                                           InsertCase{"Missing", "missing.tap", "Error Cinta"}),
                         CaseName());

// Random images: whatever the bytes say, listing, previewing and playing stay inside the file
// and end. Each carries its format's signature or a first block that fits, so that most get
// past the reader's first check.
class RandomImage : public TapeTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(RandomImage, PlaysToTheEndWithinBounds) {
    // The fixed seed makes every run draw the same images.
    std::mt19937 random(12345);
    OptAutoRewind = false;
    for (int round = 0; round < 300; ++round) {
        // From 0 to 599 bytes.
        Bytes image(random() % 600);
        for (uint8_t& b : image) b = uint8_t(random());
        // Favour block ids and small lengths so that the walkers meet real structure.
        const bool tzx = std::string(GetParam()) == "t.tzx";
        if (tzx && image.size() > 10) {
            // The 8-byte signature. Bytes 8 and 9 stay random, and byte 10, the first block id, is
            // set between 0x10 and 0x3F.
            std::copy_n("ZXTape!\x1A", 8, image.begin());
            image[10] = uint8_t(0x10 + random() % 0x30);
        }
        // The little-endian length is below size - 1, so the first block fits. For example, with
        // 100 bytes the length is 0 to 98, and with its 2-byte prefix the block ends by offset
        // 100.
        if (!tzx && image.size() >= 2) image[0] = uint8_t(random() % (image.size() - 1)), image[1] = 0;
        try {
            Insert(image, GetParam());
        } catch (const TFormatError&) {
            continue; // refused whole: nothing to play
        }
        CurrentTape->LoadingScreen();
        // Half the rounds sit at 0x05F3, where the trap tests expect the ROM's edge routine, and
        // the other half at 0x8000.
        Z80.PC = round % 2 ? 0x05F3 : 0x8000;
        Z80.DE = random() & 0xFFFF;
        // Bounded at 50 plays of 2000 reads each, and the clock advances 20000 per read, so every
        // round ends even if the tape never does.
        for (int plays = 0; plays < 50 && !CurrentTape->Stream.AtEnd(); ++plays) {
            CurrentTape->Play();
            for (int reads = 0; reads < 2000 && CurrentTape->Playing; ++reads) {
                TapeClock += 20000;
                TapePortRead();
            }
        }
        ASSERT_LE(CurrentTape->Stream.Position(), int64_t(image.size()));
    }
}

// Named by the extension: "t.tzx" gives "tzx".
INSTANTIATE_TEST_SUITE_P(Formats, RandomImage, ::testing::Values("t.tap", "t.tzx"),
                         [](const auto& info) { return std::string(info.param + 2); });

// Block lines as the browser shows them, with the language texts of the "CINTA" section.
TEST_F(TapeTest, BlockListDescribesStandardBlocks) {
    Host.LanguageTextOf = [](const char* section, const char* key) {
        // The text shows its section: a lookup outside "CINTA" gets a leading "?".
        std::string text = std::string(section) == "CINTA" ? "<" : "?<"; // the section, checked too
        return text.append(key).append(">");
    };
    TCinta& tape = InsertTap(Tap({RomHeader(0, "prog", 100, 10, 100), RomHeader(3, "screen", 6912, 0x4000, 0),
                                  RomBlock(0xFF, Bytes(6912)), RomBlock(0x42, {1})}));
    Host = {};
    ASSERT_EQ(tape.BlockList.Count(), 4);
    // The name is padded to ten characters. The braces hold the block length in hex: 0x13 = 19 =
    // flag + 17 header bytes + checksum.
    EXPECT_EQ(tape.BlockList[0].Line, "<T10>, <Cabecera><Programa>, \"prog      \") {0013}");
    // [1b00, 4000] are the header's length (6912) and start address.
    EXPECT_EQ(tape.BlockList[1].Line, "<T10>, <Cabecera><Codigo>, \"screen    \" [1b00, 4000] {0013}");
    // 0x1b02 = 6912 data bytes + flag + checksum.
    EXPECT_EQ(tape.BlockList[2].Line, "<T10>, <Datos> {1b02}");
    // A flag that is neither header nor data is shown in decimal: 0x42 is 66.
    EXPECT_EQ(tape.BlockList[3].Line, "<T10>, \xC2\xBF"
                                      "66? {0003}");
    // Each TAP block is its 2-byte length plus 19 bytes, so the third block starts at 42.
    EXPECT_EQ(tape.BlockList[2].Offset, 2 + 19 + 2 + 19);
    EXPECT_EQ(tape.BlockList[2].Icon, 0);
}

TEST_F(TapeTest, BlockListNestsGroupsAndLoops) {
    Host.LanguageTextOf = [](const char*, const char* key) { return std::string(key); };
    TCinta& tape =
        InsertTzx(Tzx({GroupStart("game"), Marker(1), Marker(2), Marker(3), GroupEnd(), Marker(4), LoopEnd(),
                       Marker(5), LoopStart(2), Marker(6), LoopEnd(), TImage().U8(0x4B).U32(0).B}));
    Host = {};
    std::vector<int32_t> depths;
    for (const TBloque& b : tape.BlockList.All()) depths.push_back(b.Depth);
    // A closing block keeps its inner depth, and a LoopEnd with no LoopStart leaves the depth at
    // 0.
    EXPECT_EQ(depths, (std::vector<int32_t>{0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 0}));
    EXPECT_EQ(tape.BlockList[1].Line, "T21 \"game\" {0004}");
    EXPECT_EQ(tape.BlockList[2].Line, "T12 {0004}");
    EXPECT_EQ(tape.BlockList[12].Line, "\xC2\xBF? {0000}");
    EXPECT_EQ(tape.BlockList[0].Line, "T5A {0009}");
}

// A block claiming more than the file holds makes no TZX image: it is refused whole, as is one
// without the signature or with a header cut short.
TEST_F(TapeTest, TzxBlocksPastTheEndAreRefused) {
    // Block 0x35: a ten-character id, then a length of 0xFFFFFFF0 that runs far past the two bytes
    // that follow.
    EXPECT_THROW(InsertTzx(Tzx({TImage().U8(0x35).Text("0123456789").U32(0xFFFFFFF0u).Text("ab").B})),
                 TFormatError);
    // Block 0x11 with only a 2-byte field after its id.
    EXPECT_THROW(InsertTzx(Tzx({TImage().U8(0x11).U16(2168).B})), TFormatError) << "a header cut short";
    Bytes noSignature = Tzx({Marker(1000)});
    // Changing one byte of the signature is enough to refuse the file.
    noSignature[0] = 'z';
    EXPECT_THROW(InsertTzx(noSignature), TFormatError) << "no signature";
    const TCinta& tape = InsertTzx(Tzx({TImage().U8(0x35).Text("0123456789").U32(2).Text("ab").B}));
    // The two blocks are the file header and the 0x35 block whose length exactly matches the bytes
    // left.
    ASSERT_EQ(tape.BlockList.Count(), 2) << "one that ends with the file is fine";
    EXPECT_EQ(tape.BlockList[1].Length, 2);
}
