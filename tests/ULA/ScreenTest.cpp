/*
 * Checks the ULA model of each machine family: the colour levels, the per-T-state beam tables that
 * BuildUlaTables fills from a family's timing, and the border painting that catches up to the beam
 * on each change and finishes at EndOfFrame. It also covers the screen capture, which must see a
 * write only if the beam has not fetched that cell yet, the floating bus, and how border, paper
 * and flash are composed into a picture. The tables and the machine state are shared globals, so
 * most tests build their tables or machine before they check anything.
 */
#include <cstring>
#include <string>

#include "AY/Sound.h"
#include "FamilyName.h"
#include "MachineFixture.h"
#include "ULA/Picture.h"

namespace {

// The levels of the previews, the browser's block pictures and every front end.
TEST(Palette, PlainAndBrightLevels) {
    // Index bit 0 gives blue, bit 1 red, bit 2 green and bit 3 bright. Plain levels are 0xD0 and
    // bright ones 0xFF, while black stays 0 either way, as indices 0 and 8 show.
    EXPECT_EQ(ColourRgb[0], 0u);
    EXPECT_EQ(ColourRgb[8], 0u);
    EXPECT_EQ(ColourRgb[1], 0x0000D0u);
    EXPECT_EQ(ColourRgb[2], 0xD00000u);
    EXPECT_EQ(ColourRgb[4], 0x00D000u);
    EXPECT_EQ(ColourRgb[15], 0xFFFFFFu);
}

// Every per-T-state table covers the longest frame of the families, the Pentagon's.
TEST(LongestFrame, CoversEveryFamily) {
    // Each table is indexed by T-state, so it must reach past the longest frame: a TStateTableSize
    // above LongestFrame leaves room for index LongestFrame itself.
    for (const TUlaTiming* timing : {&Timing48, &Timing128, &TimingPentagon, &TimingScorpion})
        EXPECT_LE(timing->FrameTStates, LongestFrame);
    EXPECT_EQ(LongestFrame, TimingPentagon.FrameTStates);
    EXPECT_GT(TStateTableSize, LongestFrame);
}

// One row of the beam-table check: at tstate, the border pixel drawn up to, the count of cells
// captured, and the screen offset on the floating bus, where -1 means nothing yet or an idle bus.
struct BeamCase {
    const char* family;
    const TUlaTiming* timing;
    int32_t tstate;
    int32_t border, cells, bus;
};

class BeamTables : public ::testing::TestWithParam<BeamCase> {};

TEST_P(BeamTables, GiveThePositionAtTState) {
    const BeamCase& c = GetParam();
    // The tables are globals rebuilt from the family's timing, so each case builds them before it
    // reads them.
    BuildUlaTables(*c.timing);
    EXPECT_EQ(AtTState(BorderPosition, c.tstate), c.border) << c.family << " at " << c.tstate;
    EXPECT_EQ(AtTState(ScreenProgress, c.tstate), c.cells) << c.family << " at " << c.tstate;
    EXPECT_EQ(AtTState(FloatingBusTable, c.tstate), c.bus) << c.family << " at " << c.tstate;
}

INSTANTIATE_TEST_SUITE_P(Families, BeamTables,
                         ::testing::Values(BeamCase{"48K", &Timing48, 8943, -1, -1, -1},
                                           BeamCase{"48K", &Timing48, 8944, 0, -1, -1},
                                           BeamCase{"48K", &Timing48, 14333, 320 * 24 + 24, 0, -1},
                                           BeamCase{"48K", &Timing48, 14334, 320 * 24 + 24, 1, -1},
                                           BeamCase{"48K", &Timing48, 14336, 320 * 24 + 32, 1, 0},
                                           BeamCase{"48K", &Timing48, 14337, 320 * 24 + 32, 1, 6144},
                                           BeamCase{"48K", &Timing48, 14338, 320 * 24 + 32, 2, 1},
                                           BeamCase{"48K", &Timing48, 14339, 320 * 24 + 32, 2, 6145},
                                           BeamCase{"48K", &Timing48, 14340, 320 * 24 + 40, 2, -1},
                                           BeamCase{"48K", &Timing48, 14336 + 224, 320 * 25 + 32, 33, 256},
                                           BeamCase{"48K", &Timing48, 20000, 15840, 32 * 25 + 17, 368},
                                           BeamCase{"48K", &Timing48, 62656, 76800, 6144, -1},
                                           BeamCase{"48K", &Timing48, 71999, 76800, 6144, -1},
                                           BeamCase{"128K", &Timing128, 8875, -1, -1, -1},
                                           BeamCase{"128K", &Timing128, 8876, 0, -1, -1},
                                           BeamCase{"128K", &Timing128, 14363, 320 * 24 + 24, 1, 0},
                                           BeamCase{"128K", &Timing128, 63540, 76800, 6144, -1},
                                           BeamCase{"Pentagon", &TimingPentagon, 12560, 0, -1, -1},
                                           BeamCase{"Pentagon", &TimingPentagon, 18240, 320 * 25 + 160,
                                                    32 + 17, 0},
                                           BeamCase{"Scorpion", &TimingScorpion, 8984, 0, -1, -1},
                                           BeamCase{"Scorpion", &TimingScorpion, 8991, 0, -1, -1},
                                           BeamCase{"Scorpion", &TimingScorpion, 8992, 16, -1, -1}),
                         [](const auto& info) {
                             return FamilyName(info.param.family) + "At" + std::to_string(info.param.tstate);
                         });

// An entry of -1 just before ScreenFirst shows that no cell counts as captured before the first
// fetch. The last check ties the display span to exactly 192 lines.
TEST(BeamTables, LastEntriesEndThePictureOnEveryFamily) {
    for (const TUlaTiming* t : {&Timing48, &Timing128, &TimingPentagon, &TimingScorpion}) {
        BuildUlaTables(*t);
        EXPECT_EQ(BorderPosition[t->BorderLast], BorderEnd);
        EXPECT_EQ(ScreenProgress[t->ScreenLast], CellCount);
        EXPECT_EQ(ScreenProgress[t->ScreenFirst - 1], -1);
        EXPECT_EQ(t->DisplayEnd - t->DisplayStart, 192 * t->LineTStates);
    }
}

// Every test here runs on a freshly built 48K machine.
class Border48 : public MachineTest {
protected:
    void SetUp() override {
        BuildMachine<TSp48>(0);
        // 0xEE is no colour index, since those run 0 to 15, so any pixel the code did not paint
        // still reads 0xEE.
        std::memset(FrameBuffer, 0xEE, sizeof FrameBuffer);
    }
};

TEST_F(Border48, ChangeFillsUpToTheBeamWithTheOldColour) {
    TStates = 100;
    BorderChange(2); // before the first visible pixel: paints nothing
    EXPECT_EQ(BorderDrawn, 0);
    EXPECT_EQ(FrameBuffer[0], 0xEE);
    // The beam table puts 20000 at border position 15840, so the old colour 2 covers pixels 0 to
    // 15839 and nothing after them.
    TStates = 20000;
    BorderChange(5);
    EXPECT_EQ(BorderDrawn, 15840);
    EXPECT_EQ(FrameBuffer[0], 2);
    EXPECT_EQ(FrameBuffer[15839], 2);
    EXPECT_EQ(FrameBuffer[15840], 0xEE);
    // Ten T-states past the frame end, EndOfFrame paints the rest of the border in the current
    // colour 5, takes FrameTStates off TStates and resets BorderDrawn for the next frame.
    TStates = FrameTStates + 10;
    EndOfFrame();
    EXPECT_EQ(FrameBuffer[15840], 5);
    EXPECT_EQ(FrameBuffer[BorderEnd - 1], 5);
    EXPECT_EQ(TStates, 10) << "the overshoot carries into the next frame";
    EXPECT_EQ(BorderDrawn, 0);
}

TEST_F(Border48, OutToTheUlaPortChangesTheBorder) {
    TStates = 20000;
    // Writing the ULA port mid-frame paints the border up to the beam, so BorderDrawn moves as
    // well as the colour.
    Machine->OutPort(0x00FE, 0x03);
    EXPECT_EQ(BorderColour, 3);
    EXPECT_EQ(PortFE, 3);
    EXPECT_GT(BorderDrawn, 0);
}

// The ULA fetches the first cell at 14334: a write at 14336 comes too late for this frame, one
// before 14336 is seen.
TEST_F(Border48, ScreenWriteAfterTheFetchIsNotSeenThisFrame) {
    // Page 5 holds the screen that 0x4000 reads from. ContendedPage[1] marks that slot contended,
    // so ContendedWrite takes its screen-aware path.
    RamPages[5][0] = 0x11;
    ContendedPage[1] = 1;
    InDisplay = 1;
    // The first cell was fetched at 14334, so catching up before this write captures the old 0x11,
    // and 0x22 waits for the next frame.
    TStates = 14336;
    ContendedWrite(0x4000, 0x22);
    TStates = DisplayEnd;
    ScreenCatchUp();
    EXPECT_EQ(CapturedPixels[0], 0x11);
    TStates = FrameTStates;
    EndOfFrame();
    InDisplay = 0;
    // 14000 comes before the first fetch at 14334, so the capture made at DisplayEnd reads the new
    // 0x33 from memory.
    TStates = 14000;
    ContendedWrite(0x4000, 0x33);
    InDisplay = 1;
    TStates = DisplayEnd;
    ScreenCatchUp();
    EXPECT_EQ(CapturedPixels[0], 0x33);
}

TEST_F(Border48, WritesDoNotCatchUpWhileFastLoading) {
    RamPages[5][0] = 0x11;
    CapturedPixels[0] = 0;
    InDisplay = 1;
    // With SoundOn at 0, as while fast loading, the write must not capture, so ScreenDrawn and the
    // first captured byte stay 0. SoundOn is set back at once so later tests run with sound on.
    SoundOn = 0;
    TStates = 14400;
    ContendedWrite(0x4000, 0x22);
    SoundOn = 1;
    EXPECT_EQ(ScreenDrawn, 0);
    EXPECT_EQ(CapturedPixels[0], 0);
}

TEST_F(Border48, FloatingBusReadsTheScreenNow) {
    RamPages[5][0] = 0x5A;
    RamPages[5][6144] = 0x38;
    // The bus follows the bus table: the pixel byte at 14336, its attribute at offset 6144 at
    // 14337, and 0xFF once the ULA is idle at 14340.
    TStates = 14336;
    EXPECT_EQ(FloatingBus(), 0x5A);
    TStates = 14337;
    EXPECT_EQ(FloatingBus(), 0x38);
    TStates = 14340;
    EXPECT_EQ(FloatingBus(), 0xFF);
}

struct SwitchCase {
    const char* family;
    void (*build)();
    uint8_t cellAfterSwitch; // a cell the beam had passed, read when the frame ends
};

class ScreenSwitch : public MachineTest, public ::testing::WithParamInterface<SwitchCase> {};

// Switching to screen 7 halfway through the paper: the 128K caught up to the switch, so the top
// shows page 5; the Scorpion does not catch up first, so cells not yet captured come from page 7.
TEST_P(ScreenSwitch, TopFromOldPageBottomFromNew) {
    const SwitchCase& c = GetParam();
    c.build();
    std::memset(RamPages[5], 0x55, 6912);
    std::memset(RamPages[7], 0x77, 6912);
    InDisplay = 1;
    TStates = 14300;
    ScreenCatchUp();
    TStates = DisplayStart + 96 * LineTStates;
    Machine->OutPort(0x7FFD, 0x08);
    TStates = DisplayEnd;
    ScreenCatchUp();
    // Captured cells are row-major with 32 per row, so 32*10 is the first cell of row 10.
    EXPECT_EQ(CapturedPixels[32 * 10], c.cellAfterSwitch) << c.family;
    EXPECT_EQ(CapturedPixels[32 * 180], 0x77) << c.family;
}

INSTANTIATE_TEST_SUITE_P(Families, ScreenSwitch,
                         ::testing::Values(SwitchCase{"128K", [] { BuildMachine<TSp128>(1); }, 0x55},
                                           SwitchCase{"Pentagon", [] { BuildMachine<TSp_Penta>(1); }, 0x55},
                                           SwitchCase{"+3", [] { BuildMachine<TSp_Ams>(3); }, 0x55},
                                           SwitchCase{"Scorpion", [] { BuildMachine<TSp_Scorp>(1); }, 0x77}),
                         [](const auto& info) { return FamilyName(info.param.family); });

using Flash = MachineTest;

// Attribute 0x87 (flash, ink 7, paper 0): 16 frames unswapped, then 16 swapped.
TEST_F(Flash, SwapsEverySixteenFrames) {
    BuildMachine<TSp48>(0);
    // Pixel byte 0xF0 sets the cell's leftmost pixel and clears its rightmost, so unswapped,
    // cell[0] shows ink 7 and cell[7] paper 0.
    CapturedPixels[0] = 0xF0;
    CapturedAttrs[0] = 0x87;
    TPicture picture;
    auto inkAndPaper = [&] {
        ComposePicture(picture);
        // The first paper cell sits PaperTop rows and PaperLeft columns into the picture.
        const uint8_t* cell = picture.data() + PaperTop * PictureWidth + PaperLeft;
        return std::pair<int, int>(cell[0], cell[7]);
    };
    for (int frame = 1; frame <= 48; ++frame) {
        // Frames 1 to 16 expect (7,0), 17 to 32 (0,7), and 33 to 48 (7,0) again. For frame 17,
        // (17-1)/16 = 1 is odd, so it is swapped.
        const std::pair<int, int> expected = ((frame - 1) / 16) % 2 == 0 ? std::pair(7, 0) : std::pair(0, 7);
        EXPECT_EQ(inkAndPaper(), expected) << "frame " << frame;
        // Ending the frame is the only step between checks, so it is what advances the flash
        // phase.
        TStates = FrameTStates;
        EndOfFrame();
    }
}

TEST(Picture, ComposesBorderAndBrightPaper) {
    std::memset(FrameBuffer, 2, sizeof FrameBuffer);
    std::memset(CapturedPixels, 0, sizeof CapturedPixels);
    std::memset(CapturedAttrs, 0x38, sizeof CapturedAttrs);
    FlashMask = 0x7F;
    CapturedPixels[32 * 191 + 31] = 0x81;
    // 0x51 decodes as bright bit 0x40, paper 2 in bits 3 to 5 and ink 1 in bits 0 to 2. Bright
    // adds 8 to each index, giving ink 9 and paper 10.
    CapturedAttrs[32 * 191 + 31] = 0x41 | 0x10; // bright, ink 1, paper 2
    TPicture picture;
    ComposePicture(picture);
    EXPECT_EQ(picture[0], 2);
    EXPECT_EQ(picture[PictureWidth * PictureHeight - 1], 2);
    // The rest of the paper has attribute 0x38 (paper 7, ink 0) and no pixels set, so it shows
    // colour 7.
    EXPECT_EQ(picture[PaperTop * PictureWidth + PaperLeft], 7);
    // The last cell starts 248 pixels into row 191. Byte 0x81 sets its first and last pixels, so
    // those take ink 9 and the six between them paper 10, and pixel 256 is border again.
    const uint8_t* last = picture.data() + (PaperTop + 191) * PictureWidth + PaperLeft + 248;
    EXPECT_EQ(last[0], 9);
    EXPECT_EQ(last[1], 10);
    EXPECT_EQ(last[7], 9);
    EXPECT_EQ(last[8], 2) << "right border";
    EXPECT_EQ(ColourRgb[9], 0x0000FFu);
    EXPECT_EQ(ColourRgb[6], 0xD0D000u);
}

TEST_F(Flash, RedrawFromMemoryRebuildsThePicture) {
    BuildMachine<TSp48>(0);
    BorderColour = 4;
    // LinePixelOffset and LineAttrOffset give where screen row 9 lives in page 5, while the
    // captured arrays are plain row-major, hence the checks at 32*9+3.
    RamPages[5][LinePixelOffset[9] + 3] = 0xAB;
    RamPages[5][LineAttrOffset[9] + 3] = 0x0F;
    RedrawFromMemory(true);
    EXPECT_EQ(FrameBuffer[0], 4);
    EXPECT_EQ(FrameBuffer[BorderEnd - 1], 4);
    EXPECT_EQ(CapturedPixels[32 * 9 + 3], 0xAB);
    EXPECT_EQ(CapturedAttrs[32 * 9 + 3], 0x0F);
}

} // namespace
