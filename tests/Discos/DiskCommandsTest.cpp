// The "Disco" commands on drive A: blank disks shaped for the controller, protection from the
// toggle, insertion and saving by extension, and the model "Abrir todo" picks for a disk.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "../Zipi/ZipFixture.h"
#include "Discos/ArchivoDisco.h"
#include "Discos/DiskCommands.h"
#include "DiskFixture.h"
#include "Medios/Abrir.h"
#include "Snaps/Snapshot.h"
#include "ULA/MachineState.h"
#include "ULA/Options.h"

namespace {

// Points the global FloppyController at this test's DrivesOnly, so the commands act on its drive
// A. It also makes a temporary folder named by process id for the files each test writes.
class DiskCommands : public ::testing::Test {
protected:
    void SetUp() override {
        FloppyController = &fdc;
        folder = std::filesystem::temp_directory_path() / ("moxtel-disk-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        // Clears the controller pointer before fdc is destroyed. It also resets ProtectToggle and
        // ModelIndex to the values the other tests start from, since tests here change both.
        FloppyController = nullptr;
        ProtectToggle = true;
        ModelIndex = 1;
        std::filesystem::remove_all(folder);
    }
    std::string File(const char* name) const { return (folder / name).string(); }

    DrivesOnly fdc;
    TUnidad& drive = fdc.DriveA();
    std::filesystem::path folder;
};

// Model is a ModelIndex value. Tracks and Sides are the shape BlankDisk must give the disk for it.
struct BlankCase {
    const char* Name;
    int Model;
    int32_t Tracks, Sides;
};

class BlankDisks : public DiskCommands, public ::testing::WithParamInterface<BlankCase> {};

} // namespace

// ProtectToggle is set to false before BlankDisk, and the new disk takes its protection from the
// toggle.
TEST_P(BlankDisks, AreUnformattedTracksShapedForTheController) {
    ModelIndex = uint8_t(GetParam().Model);
    ProtectToggle = false;
    BlankDisk();
    EXPECT_TRUE(drive.Present);
    EXPECT_FALSE(drive.Protected);
    EXPECT_EQ(drive.Tracks, GetParam().Tracks);
    EXPECT_EQ(drive.Sides, GetParam().Sides);
    for (int32_t s = 0; s < 2; ++s) {
        // Only the first Sides side lists hold tracks, each with no sectors. A one-sided disk
        // leaves SideList[1] empty.
        EXPECT_EQ(drive.SideList[size_t(s)].Count(), s < GetParam().Sides ? GetParam().Tracks : 0);
        for (int32_t t = 0; t < drive.SideList[size_t(s)].Count(); ++t)
            EXPECT_EQ(drive.Track(s, t)->Count(), 0);
    }
}

// Cases 9 and 14 expect 40 tracks on one side; the others expect 80 tracks on two sides.
INSTANTIATE_TEST_SUITE_P(ByModel, BlankDisks,
                         ::testing::Values(BlankCase{"Plus3", 9, 40, 1},
                                           BlankCase{"Plus3eSpanish", 14, 40, 1},
                                           BlankCase{"Pentagon", 15, 80, 2}, BlankCase{"Scorpion", 17, 80, 2},
                                           BlankCase{"Spectrum48WithBetaOption", 1, 80, 2}),
                         [](const auto& info) { return std::string(info.param.Name); });

// OptBeta is global. EXPECT failures do not return, so the reset to 0 at the end always runs. With
// the option on, .trd on model 4 keeps 4, .scl on 3 and .trd on 11 move to 15, and .dsk on 4 still
// gives 9.
TEST(DiskHomeBeta, TheBetadiskOptionMakesTheModelsThatTakeItHomeToTRDOSDisks) {
    OptBeta = 1;
    EXPECT_EQ(ModelForDisk("x.trd", 4), 4);
    EXPECT_TRUE(SaveAllowed("x.scl", 1));
    EXPECT_EQ(ModelForDisk("x.scl", 3), 15) << "not the Inves+";
    EXPECT_EQ(ModelForDisk("x.trd", 11), 15) << "nor the +2a";
    EXPECT_EQ(ModelForDisk("x.dsk", 4), 9);
    OptBeta = 0;
}

// ProtectToggle starts true after every TearDown, so the first blank disk is protected.
// SetDiskProtection then changes drive A immediately.
TEST_F(DiskCommands, TheToggleProtectsEveryNewDiskAndDriveAAtOnce) {
    ModelIndex = 9;
    BlankDisk();
    EXPECT_TRUE(drive.Protected) << "on at start";
    SetDiskProtection(false);
    EXPECT_FALSE(drive.Protected);
    SetDiskProtection(true);
    EXPECT_TRUE(drive.Protected);
}

// The third argument is the read-only box. It sets drive A's protection and is copied into
// ProtectToggle. "" means success, and the upper-case extension still finds the DSK medium.
TEST_F(DiskCommands, InsertingTakesTheReadOnlyBoxForDriveAAndTheToggle) {
    const Bytes image = DskImage(true, 1, 1, {Track(0, 0, 1, 9, 2)});
    ASSERT_EQ(InsertDiskImage(FindMedium("game.dsk")->Disk, StreamOf(image), false), "");
    EXPECT_FALSE(drive.Protected);
    EXPECT_FALSE(ProtectToggle);
    ASSERT_EQ(InsertDiskImage(FindMedium("GAME.DSK")->Disk, StreamOf(image), true), "");
    EXPECT_TRUE(drive.Protected);
    EXPECT_TRUE(ProtectToggle);
    EXPECT_EQ(drive.Track(0, 0)->Count(), 9);
}

TEST_F(DiskCommands, OtherExtensionsAndBadImagesAreRefused) {
    // The extension is checked before the file is read: "disk.img" gives "Error Extension" without
    // existing, while a missing .dsk gives "Error Disco".
    EXPECT_EQ(InsertDisk(File("disk.img"), true), "Error Extension");
    EXPECT_EQ(InsertDisk(File("missing.dsk"), true), "Error Disco");
    ASSERT_EQ(InsertDiskImage(FindMedium("good.dsk")->Disk,
                              StreamOf(DskImage(true, 1, 1, {Track(0, 0, 1, 9, 2)})), false),
              "");
    // 300 bytes of 'X' are refused. The 9-sector disk stays in, and ProtectToggle stays false from
    // the earlier insert even though this call asked for true.
    EXPECT_EQ(InsertDiskImage(FindMedium("bad.dsk")->Disk, StreamOf(Bytes(300, 'X')), true), "Error Disco");
    EXPECT_TRUE(drive.Present) << "a refused image leaves the disk that was in";
    ASSERT_NE(drive.Track(0, 0), nullptr);
    EXPECT_EQ(drive.Track(0, 0)->Count(), 9);
    EXPECT_FALSE(ProtectToggle) << "and its protection";
    // With no disk in, SaveDisk reports "Error Disco" and creates no file.
    EjectDisk();
    EXPECT_FALSE(DiskInserted());
    EXPECT_EQ(SaveDisk(File("empty.dsk")), "Error Disco") << "no disk to save";
    EXPECT_FALSE(std::filesystem::exists(File("empty.dsk")));
}

// A wrong extension writes nothing. A good save leaves no "copy.dsk.tmp" beside the result.
TEST_F(DiskCommands, SavingWritesByExtensionAndReadsBack) {
    ASSERT_EQ(InsertDiskImage(FindMedium("a.dsk")->Disk,
                              StreamOf(DskImage(false, 1, 1, {Track(0, 0, 1, 9, 2)})), true),
              "");
    EXPECT_EQ(SaveDisk(File("copy.txt")), "Error Extension");
    EXPECT_FALSE(std::filesystem::exists(File("copy.txt")));
    ASSERT_EQ(SaveDisk(File("copy.dsk")), "");
    EXPECT_FALSE(std::filesystem::exists(File("copy.dsk.tmp")));
    DrivesOnly other;
    // Switching to a fresh set of drives makes the reload come from the saved file, not from the
    // drive that already holds the disk.
    FloppyController = &other;
    ASSERT_EQ(InsertDisk(File("copy.dsk"), true), "");
    ASSERT_NE(other.DriveA().Track(0, 0), nullptr);
    ExpectSector((*other.DriveA().Track(0, 0))[4], Track(0, 0, 1, 9, 2).Sectors[4], 512);
}

TEST_F(DiskCommands, ADiskComesFromAZipArchiveAndAnArchiveWithoutOneIsRefused) {
    const Bytes image = DskImage(true, 1, 1, {Track(0, 0, 1, 9, 2)});
    // Builds a ZIP archive with the zip fixture from name and content pairs, writes it into the
    // folder and returns its path.
    const auto write = [this](const char* name, const std::vector<zipfixture::TEntry>& entries) {
        zipfixture::TArchive archive;
        for (const zipfixture::TEntry& e : entries) archive.Add(e);
        const Bytes bytes = archive.End();
        std::ofstream(File(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return File(name);
    };
    // The disk is found inside a subfolder and with an upper-case extension, next to a non-disk
    // entry. An archive with no disk gives "Error ZIP".
    ASSERT_EQ(
        InsertDisk(write("game.zip", {{"readme.txt", Bytes(40, 'r')}, {"disks/GAME.DSK", image}}), true), "");
    ASSERT_NE(drive.Track(0, 0), nullptr);
    EXPECT_EQ(drive.Track(0, 0)->Count(), 9);
    EXPECT_EQ(InsertDisk(write("none.zip", {{"readme.txt", Bytes(40, 'r')}}), true), "Error ZIP");
}

// Model is the current model, and Selected is what ModelForDisk must return, -1 for a file that is
// no disk. SaveAllowed says whether that format may be saved on the current model.
struct HomeCase {
    const char* Name;
    const char* File;
    int Model, Selected;
    bool SaveAllowed;
};

class DiskHome : public ::testing::TestWithParam<HomeCase> {};

TEST_P(DiskHome, OpenAnythingSelectsTheFormatsModelAndSavingStaysAtHome) {
    const HomeCase& c = GetParam();
    EXPECT_EQ(ModelForDisk(c.File, c.Model), c.Selected);
    EXPECT_EQ(SaveAllowed(c.File, c.Model), c.SaveAllowed);
}

// A .dsk selects 9 on models that do not take it, while 10 and 13 keep theirs. Saving is allowed
// only when the current model already takes the format.
INSTANTIATE_TEST_SUITE_P(Formats, DiskHome,
                         ::testing::Values(HomeCase{"DskOn48", "x.dsk", 1, 9, false},
                                           HomeCase{"DskOnPlus2a", "x.DSK", 11, 9, false},
                                           HomeCase{"DskOnPlus3Spanish", "x.dsk", 10, 10, true},
                                           HomeCase{"DskOnPlus3e", "x.dsk", 13, 13, true},
                                           HomeCase{"DskOnPentagon", "x.dsk", 15, 9, false},
                                           HomeCase{"TrdOnPentagon", "x.trd", 15, 15, true},
                                           HomeCase{"SclOnScorpion", "x.scl", 17, 17, true},
                                           HomeCase{"TrdOn128", "x.trd", 4, 15, false},
                                           HomeCase{"SclOnPlus3", "x.scl", 9, 15, false},
                                           HomeCase{"NotADisk", "x.tap", 1, -1, false}),
                         [](const auto& info) { return std::string(info.param.Name); });
