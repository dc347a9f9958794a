// ROM and SCR images: loads, the sizes that are refused before anything changes, previews, and
// "Grabar scr".
#include "Medios/Abrir.h"
#include "SnapFixture.h"
#include "Snaps/SnapImages.h"

namespace snaptest {
namespace {

using Images = SnapTest;

// Either extension loads a 16 KB ROM on the 48K, reset; the model's ROM file is read again on the
// next selection.
TEST_F(Images, RomAndBinLoadAsTheBasicRom) {
    for (const char* name : {"game.rom", "GAME.BIN"}) {
        Start(Model16K);
        const Bytes rom = Pattern(16384, 3);
        WriteFile(File(name), rom);
        const TFileOutcome outcome = LoadSnapshotFile(File(name).string());
        ASSERT_TRUE(outcome.Ok()) << outcome.Detail;
        EXPECT_EQ(ModelIndex, Model48K);
        EXPECT_EQ(ModelLoaded, 0);
        EXPECT_EQ(Z80.PC, 0u);
        EXPECT_TRUE(std::equal(rom.begin(), rom.end(), ReadPages[0])) << name;
        ASSERT_TRUE(SelectModel(Model48K));
        EXPECT_EQ(ReadFile(FreeRom), Bytes(RomBanks[0], RomBanks[0] + PageSize));
    }
}

// The screen goes to the page on show and nothing else changes.
TEST_F(Images, ScrLoadsIntoTheScreenOnShow) {
    Start(Model48K);
    FillRam(32);
    SetRegisters();
    TMachineImage expected = MachineImage();
    const Bytes screen = Pattern(ScreenBytes, 9);
    WriteFile(File("s.scr"), screen);
    ASSERT_TRUE(LoadSnapshotFile(File("s.scr").string()).Ok());
    EXPECT_TRUE(std::equal(screen.begin(), screen.end(), RamPages[5]));
    std::copy(screen.begin(), screen.end(), expected.Ram.begin() + 5 * PageSize);
    EXPECT_TRUE(MachineImage() == expected);
}

// A 128K program showing its second screen: the load lands in page 7, "Grabar scr" saves page 7.
TEST_F(Images, SecondScreenOn128K) {
    REQUIRE_128();
    Start(Model128K);
    Machine->OutPort(0x7FFD, 0x08);
    FillRam(33);
    const Bytes page5(RamPages[5], RamPages[5] + PageSize);
    const Bytes screen = Pattern(ScreenBytes, 11);
    WriteFile(File("s.scr"), screen);
    ASSERT_TRUE(LoadSnapshotFile(File("s.scr").string()).Ok());
    EXPECT_TRUE(std::equal(screen.begin(), screen.end(), RamPages[7]));
    EXPECT_EQ(Bytes(RamPages[5], RamPages[5] + PageSize), page5);

    FillRam(34);
    ASSERT_TRUE(SaveScreenFile(File("saved.scr").string()).Ok());
    EXPECT_EQ(ReadFile(File("saved.scr")), Bytes(RamPages[7], RamPages[7] + ScreenBytes));
}

TEST_F(Images, GrabarScrReplacesTheFileWhole) {
    FillRam(35);
    WriteFile(File("old.scr"), Bytes(20000, 0xEE));
    ASSERT_TRUE(SaveScreenFile(File("old.scr").string()).Ok());
    EXPECT_EQ(ReadFile(File("old.scr")), Bytes(RamPages[5], RamPages[5] + ScreenBytes));
    EXPECT_FALSE(fs::exists(File("old.scr.tmp")));
    EXPECT_FALSE(SaveScreenFile(File("no/such/folder/x.scr").string()).Ok());
}

// Neither has a description; the ROM has no screen and converts whatever PreviewScreen holds.
TEST_F(Images, PreviewsHaveNoDescription) {
    const Bytes screen = Pattern(ScreenBytes, 13);
    WriteFile(File("p.scr"), screen);
    WriteFile(File("p.rom"), Pattern(16384, 5));
    TPreviewBitmap bitmap{}, expected{};
    std::string description = "old";
    PreviewFile(File("p.scr").string(), bitmap, description);
    ScreenToBitmap(screen.data(), expected);
    EXPECT_EQ(description, "");
    EXPECT_TRUE(bitmap == expected);

    description = "old";
    bitmap.fill(9);
    PreviewFile(File("p.rom").string(), bitmap, description);
    EXPECT_EQ(description, "");
    EXPECT_TRUE(std::all_of(bitmap.begin(), bitmap.end(), [](uint8_t v) { return v == 0; }));

    PreviewScreen = {};
    PreviewScreen[ScreenPixelBytes] = 0x38 | 0x02; // a screen from elsewhere (a ZIP member)
    FindMedium("ROM")->ReadSnapshot(TStream(Pattern(16384, 5)))->Preview(bitmap, description);
    EXPECT_EQ(bitmap[0], 7);
}

} // namespace
} // namespace snaptest
