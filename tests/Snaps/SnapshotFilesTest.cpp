// The file commands: outcomes of Load (unknown extension, refused, failed halfway), Save with the
// formats each model allows, and previews by extension, tapes included, that leave the inserted
// tape alone.
#include <string>

#include "../Cintas/TapeFixtures.h"
#include "Medios/Abrir.h"
#include "SnapFixture.h"
#include "Snaps/SnapSNA.h"

namespace snaptest {
namespace {

using SnapshotFiles = SnapTest;

// A file name as a case name: "48+1.sna" gives "48Plus1_sna".
std::string NameOf(const char* file) {
    // Each character is copied as it is except '+', '-' and '.', which test names cannot hold, so
    // "48-1.sna" becomes "48Minus1_sna". Any other character outside letters, digits and '_' would
    // pass through unchanged.
    std::string name;
    for (const char* p = file; *p; ++p) {
        switch (*p) {
        case '+': name += "Plus"; break;
        case '-': name += "Minus"; break;
        case '.': name += '_'; break;
        default: name += *p;
        }
    }
    return name;
}

// The file has the full size of a 48K SNA, so only the extension can be the reason it is refused.
// The whole machine image must still equal the one taken before the load.
TEST_F(SnapshotFiles, UnknownExtensionDoesNothing) {
    FillRam(41);
    SetRegisters();
    const TMachineImage before = MachineImage();
    WriteFile(File("game.txt"), Bytes(TSnapSNA::Size48));
    const TFileOutcome outcome = LoadSnapshotFile(File("game.txt").string());
    EXPECT_EQ(outcome.Error, "Error Extension");
    EXPECT_FALSE(outcome.MachineReset);
    EXPECT_TRUE(MachineImage() == before);
}

// The extension is known here, so the error is "Error Snapshot" rather than "Error Extension".
// Nothing is reset, since the file cannot even be read.
TEST_F(SnapshotFiles, MissingFileIsRefusedUntouched) {
    SetRegisters();
    const TMachineImage before = MachineImage();
    const TFileOutcome outcome = LoadSnapshotFile(File("none.sna").string());
    EXPECT_EQ(outcome.Error, "Error Snapshot");
    EXPECT_FALSE(outcome.MachineReset);
    EXPECT_TRUE(MachineImage() == before);
}

// The layout is taken by value, so the caller's layout is untouched. Its bytes are padded with
// zeros or cut to size, then returned through the comma operator.
Bytes Sized(TLayout f, size_t size) { return f.B.resize(size), f.B; }

struct RefusedCase {
    const char* name;
    Bytes file;
};

class RefusedFiles : public SnapTest, public ::testing::WithParamInterface<RefusedCase> {};

// Wrong sizes and bad headers are refused before anything changes: the 16K keeps running with
// its model, registers, RAM, latches and ROM, and the preview fails too.
TEST_P(RefusedFiles, MachineUntouched) {
    // Starting on the 16K means a load that wrongly switched the model would show up in the image.
    // The first ROM bank is copied so that a ROM swap would show up too.
    Start(Model16K);
    FillRam(28);
    SetRegisters();
    const TMachineImage before = MachineImage();
    const Bytes rom(RomBanks[0], RomBanks[0] + PageSize);
    const fs::path path = File(GetParam().name);
    WriteFile(path, GetParam().file);
    const TFileOutcome outcome = LoadSnapshotFile(path.string());
    EXPECT_EQ(outcome.Error, "Error Snapshot");
    EXPECT_FALSE(outcome.MachineReset);
    EXPECT_TRUE(MachineImage() == before);
    EXPECT_EQ(Bytes(RomBanks[0], RomBanks[0] + PageSize), rom);
    TPreviewBitmap bitmap{};
    std::string description;
    // The preview reads the same bytes and must refuse them for the same reasons, throwing
    // TFormatError.
    EXPECT_THROW(PreviewFile(path.string(), bitmap, description), TFormatError);
}

// These are the header values the other SP cases start from. Each bad SP case below changes
// exactly one field: the signature XOR 0x2000, the length 0x4000 or the start 0x8000. Each is
// padded to 49190, the SP size the saves produce, so the changed field is the only fault.
const TLayout GoodSp = SpHeader(0x5053, 0xC000, 0x4000, 0);

// Most size cases sit one byte either side of a size: 16385 and 16383 around 16384, 6911 and 6913
// around 6912. Two are empty files, and one BIN holds 32768 bytes.
INSTANTIATE_TEST_SUITE_P(
    Files, RefusedFiles,
    ::testing::Values(RefusedCase{"empty.sna", {}},
                      RefusedCase{"header.sna", Sized(SnaHeader(0, 0, 1, 0), 27)},
                      RefusedCase{"48-1.sna", Bytes(TSnapSNA::Size48 - 1)},
                      RefusedCase{"48+1.sna", Bytes(TSnapSNA::Size48 + 1)},
                      RefusedCase{"128-1.sna", Bytes(TSnapSNA::Size128 - 1)},
                      RefusedCase{"dual+1.sna", Bytes(TSnapSNA::Size128Dual + 1)},
                      RefusedCase{"signature.sp", Sized(SpHeader(0x5053 ^ 0x2000, 0xC000, 0x4000, 0), 49190)},
                      RefusedCase{"length.sp", Sized(SpHeader(0x5053, 0x4000, 0x4000, 0), 49190)},
                      RefusedCase{"start.sp", Sized(SpHeader(0x5053, 0xC000, 0x8000, 0), 49190)},
                      RefusedCase{"short.sp", Sized(GoodSp, 37)}, RefusedCase{"empty.sp", {}},
                      RefusedCase{"big.rom", Pattern(16385, 1)}, RefusedCase{"small.rom", Pattern(16383, 1)},
                      RefusedCase{"empty.bin", {}}, RefusedCase{"two.bin", Pattern(32768, 1)},
                      RefusedCase{"small.scr", Pattern(6911, 1)}, RefusedCase{"big.scr", Pattern(6913, 1)},
                      RefusedCase{"empty.scr", {}}),
    [](const auto& info) { return NameOf(info.param.name); });

// A 128K snapshot with no 128K ROM fails after the model change began: the machine is reset.
TEST_F(SnapshotFiles, FailureAfterTheMachineChangedResetsIt) {
    // Without the 128K ROM, the zero-filled file of the 128K size passes the early checks and
    // fails only once the model change is under way. The outcome therefore reports a reset, and
    // the machine ends as a 48K with PC 0 and SP 0xFFFF.
    fs::remove(folder / "Roms" / "128.rom");
    SetRegisters();
    WriteFile(File("big.sna"), Bytes(TSnapSNA::Size128));
    const TFileOutcome outcome = LoadSnapshotFile(File("big.sna").string());
    EXPECT_EQ(outcome.Error, "Error Snapshot");
    EXPECT_TRUE(outcome.MachineReset);
    EXPECT_EQ(ModelIndex, Model48K);
    EXPECT_EQ(Z80.PC, 0u);
    EXPECT_EQ(Z80.SP, 0xFFFFu);
}

struct SaveCase {
    const char* name;
    int model;
    const char* error; // "" when the save is allowed
    int64_t size;
};

class SaveFormats : public SnapTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SaveFormats, AllowedPerModel) {
    const SaveCase& c = GetParam();
    if (c.model == Model128K) {
        REQUIRE_128();
    }
    Start(c.model);
    const fs::path path = File(c.name);
    const TFileOutcome outcome = SaveSnapshotFile(path.string());
    EXPECT_EQ(outcome.Error, c.error);
    // A refused format must leave no file behind, and an allowed one must leave one.
    EXPECT_EQ(fs::exists(path), outcome.Ok());
    // Refused saves compare 0 with the case's size of 0; allowed ones compare the real file size.
    EXPECT_EQ(outcome.Ok() ? int64_t(fs::file_size(path)) : 0, c.size);
    // No ".tmp" file may remain next to the target, whether the save succeeded or not.
    EXPECT_FALSE(fs::exists(path.string() + ".tmp"));
}

// SP is refused on the 128K and SNA on the 16K, so the 16K can save in neither format. The ".rom"
// name is not SNA, so it saves the 49190-byte SP.
INSTANTIATE_TEST_SUITE_P(
    Models, SaveFormats,
    ::testing::Values(SaveCase{"a.sna", Model48K, "", TSnapSNA::Size48},
                      SaveCase{"a.SP", Model48K, "", 49190},
                      SaveCase{"other.txt", Model48K, "", 49190}, // any other extension is SP
                      SaveCase{"a.sna", Model128K, "", TSnapSNA::Size128},
                      SaveCase{"a.sp", Model128K, "Error FMT", 0},
                      SaveCase{"a.sna", Model16K, "Error FMT", 0}, SaveCase{"a.sp", Model16K, "Error FMT", 0},
                      SaveCase{"a.rom", Model48K, "", 49190}),
    [](const auto& info) {
        // The model number keeps the same file name apart across models, as "a.sna" appears under
        // three of them.
        return "Model" + std::to_string(info.param.model) + "_" + NameOf(info.param.name);
    });

TEST_F(SnapshotFiles, SaveReplacesAnOldFileAndAFailedWriteSaysSo) {
    // A 5-byte file is overwritten to the full 48K SNA size. A target inside folders that do not
    // exist fails with "Error Snapshot".
    WriteFile(File("old.sna"), Bytes(5, 1));
    ASSERT_TRUE(SaveSnapshotFile(File("old.sna").string()).Ok());
    EXPECT_EQ(int64_t(fs::file_size(File("old.sna"))), TSnapSNA::Size48);
    EXPECT_EQ(SaveSnapshotFile(File("missing/dir/x.sna").string()).Error, "Error Snapshot");
}

TEST_F(SnapshotFiles, PreviewOfAnUnknownOrMissingFileThrows) {
    TPreviewBitmap bitmap{};
    std::string description;
    WriteFile(File("a.doc"), Bytes(100));
    // Both an unknown extension and a missing file with a known extension are only required to
    // throw some std::exception.
    EXPECT_THROW(PreviewFile(File("a.doc").string(), bitmap, description), std::exception);
    EXPECT_THROW(PreviewFile(File("none.sna").string(), bitmap, description), std::exception);
}

// A TAP whose code block is a loading screen.
Bytes ScreenTap(uint8_t seed) {
    // Each byte is i * 13 + seed, wrapped to 8 bits. With seed 7 the screen starts 7, 20, 33, so a
    // misplaced byte changes the picture.
    Bytes screen(ScreenBytes);
    for (size_t i = 0; i < screen.size(); ++i) screen[i] = uint8_t(i * 13 + seed);
    return Tap({RomHeader(3, "screen", ScreenBytes, 0x4000, 0x8000), RomBlock(0xFF, screen)});
}

int TapeNotices = 0;

// Previews clear PreviewScreen first, draw the tape's loading screen, and never reach the deck.
TEST_F(SnapshotFiles, TapePreviewsLeaveTheInsertedTapeAlone) {
    // The inserted tape holds other blocks than the previewed files. GoToBlock(1) moves it off its
    // start, so any rewind or reload by a preview changes the position checked below.
    WriteFile(File("inserted.tap"), Tap({RomHeader(0, "prog", 10, 0, 10), RomBlock(0xFF, Bytes(10, 1))}));
    ASSERT_EQ(InsertTape(File("inserted.tap").string()), "");
    CurrentTape->GoToBlock(1);
    const TCinta* inserted = CurrentTape.get();
    const int32_t blocks = CurrentTape->BlockList.Count();
    const int64_t position = CurrentTape->Stream.Position();
    TapeNotices = 0;
    // Every tape state notice is counted; previews must raise none.
    Host.TapeStateChanged = [] { ++TapeNotices; };

    const Bytes tap = ScreenTap(7);
    WriteFile(File("screen.tap"), tap);
    // The TZX carries the same two blocks. The last ScreenBytes + 2 bytes of the TAP are the data
    // block's flag, screen and checksum, without the TAP length word.
    WriteFile(File("screen.tzx"), Tzx({Standard(1000, RomHeader(3, "screen", ScreenBytes, 0x4000, 0x8000)),
                                       Standard(1000, Bytes(tap.end() - ScreenBytes - 2, tap.end()))}));
    TPreviewBitmap expected{};
    // The pointer skips the flag byte, landing on the first screen byte.
    ScreenToBitmap(&tap[tap.size() - ScreenBytes - 1], expected);
    for (const char* name : {"screen.tap", "screen.tzx"}) {
        TPreviewBitmap bitmap{};
        std::string description;
        // A stale PreviewScreen full of 0x55 would show through if a preview drew on top of it
        // instead of clearing it.
        PreviewScreen.fill(0x55);
        PreviewFile(File(name).string(), bitmap, description);
        EXPECT_FALSE(description.empty()) << name;
        EXPECT_TRUE(bitmap == expected) << name;
    }
    EXPECT_EQ(CurrentTape.get(), inserted);
    EXPECT_EQ(CurrentTape->BlockList.Count(), blocks);
    EXPECT_EQ(CurrentTape->Stream.Position(), position);
    EXPECT_FALSE(CurrentTape->Playing);
    EXPECT_EQ(TapeNotices, 0);
    // Host is reset so the lambda does not outlive this test, and the tape is ejected for the next
    // one.
    Host = {};
    EjectTape();
}

// A snapshot preview starts from a clear screen: a short SP shows black below what it holds.
TEST_F(SnapshotFiles, PreviewClearsThePreviewScreenFirst) {
    // The file is resized to 38 bytes, one more than short.sp, which is refused. It passes the
    // header checks while holding at most a few bytes of the screen.
    TLayout f;
    f.U16(0x5053).U16(0xC000).U16(0x4000);
    f.B.resize(38);
    WriteFile(File("empty.sp"), f.B);
    // Starting from 0xFF, an all-zero bitmap can only come from the preview clearing PreviewScreen
    // itself.
    PreviewScreen.fill(0xFF);
    TPreviewBitmap bitmap{};
    std::string description;
    PreviewFile(File("empty.sp").string(), bitmap, description);
    EXPECT_EQ(description, "48Kb");
    EXPECT_TRUE(std::all_of(bitmap.begin(), bitmap.end(), [](uint8_t v) { return v == 0; }));
}

} // namespace
} // namespace snaptest
