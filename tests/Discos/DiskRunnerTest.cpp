// The +3 and its disks through the runner, with the ROMs of the shared folder: the ROM sees
// drive A, formats a blank disk, saves a program that a new run loads back from the saved DSK,
// and boots a real disk through the menu's Loader.
#include <unistd.h>

#include <filesystem>

#include "../RunnerProcess.h"
#include "DiskFixture.h"
#include "ULA/Models.h"

namespace {

namespace fs = std::filesystem;

// Built from the compile-time MOXTEL_SHARED_DIR. Tests skip, rather than fail, when the files are
// not there.
const fs::path SharedRoms = fs::path(MOXTEL_SHARED_DIR) / "roms";
const fs::path SoloForth =
    fs::path(MOXTEL_SHARED_DIR) / "testdata" / "dsk" / "solo_forth_disk_0_boot_180K.dsk";

// From the +3 menu to +3 BASIC.
constexpr const char* Plus3Basic = "wait:150 CAPS+6 ENTER wait:50 ";
// FORMAT "a:", then ENTER to clear its report.
constexpr const char* FormatA =
    "F O R M A T SPACE SYMBOL+P A SYMBOL+Z SYMBOL+P ENTER wait:300 ENTER wait:20 ";

// Each test runs the separate runner program. SetUp skips when the runner or the +3 ROM is missing
// and makes a per-process folder for saved images.
class Plus3Disks : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(Runner)) GTEST_SKIP() << "moxtel-run not built";
        if (!fs::exists(SharedRoms / "+3.rom")) GTEST_SKIP() << "no shared +3 ROM";
        folder = fs::temp_directory_path() / ("moxtel-disk-runner-" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    // The arguments are appended straight after Quoted(SharedRoms) with no space of their own,
    // just as every Quoted in this file is followed directly by the next option.
    static RunOutput Run(const std::string& arguments) {
        return RunRunner("--roms " + Quoted(SharedRoms) + arguments);
    }
    fs::path folder;
};

// A substring search in the runner's captured output.
bool Shows(const RunOutput& r, const char* text) { return r.output.find(text) != std::string::npos; }

} // namespace

TEST_F(Plus3Disks, TheRomSeesDriveA) {
    const RunOutput r = Run("--model 9 --frames 200 --text");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(Shows(r, "Drives A: and M: available.")) << r.output;
}

TEST_F(Plus3Disks, CatalogueOfABlankDiskFormattedByThePlus3IsEmpty) {
    // --write-protect off lets FORMAT write to the blank disk. After formatting, CAT must list no
    // files and 173K free.
    const RunOutput r = Run("--model 9 --blank-disk --write-protect off --frames 900 --text --keys '" +
                            std::string(Plus3Basic) + FormatA + "C A T ENTER wait:100'");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(Shows(r, "No files found")) << r.output;
    EXPECT_TRUE(Shows(r, "173K free")) << r.output;
}

TEST_F(Plus3Disks, AProgramSavedOnTheDiskLoadsInANewRunFromTheSavedImage) {
    const fs::path image = folder / "hello.dsk";
    // --save-disk writes the image out at the end of the run. The 1400 frames cover FORMAT, typing
    // the line and the SAVE.
    const RunOutput saved =
        Run("--model 9 --blank-disk --write-protect off --frames 1400 --text --save-disk " + Quoted(image) +
            "--keys '" + Plus3Basic + FormatA +
            "1 0 SPACE P R I N T SPACE SYMBOL+P H I SYMBOL+P ENTER wait:60 "
            "S A V E SPACE SYMBOL+P A SYMBOL+Z H E L L O SYMBOL+P ENTER wait:300'");
    ASSERT_EQ(saved.exitCode, 0) << saved.output;
    // Without "0 OK" the run stopped before the SAVE finished, and the image checks below would
    // mean nothing.
    ASSERT_TRUE(Shows(saved, "0 OK")) << "the SAVE ended before the disk was written out:\n" << saved.output;
    ASSERT_TRUE(fs::exists(image));
    // No --model: the .dsk selects the +3 itself.
    const RunOutput loaded = Run("--disk " + Quoted(image) + "--frames 800 --text --keys '" + Plus3Basic +
                                 "L O A D SPACE SYMBOL+P A SYMBOL+Z H E L L O SYMBOL+P ENTER wait:200 ENTER "
                                 "wait:20 L I S T ENTER wait:50'");
    EXPECT_EQ(loaded.exitCode, 0) << loaded.output;
    EXPECT_TRUE(Shows(loaded, "10 PRINT \"hi\"")) << loaded.output;
    // "No file" is searched for as the report of a LOAD that did not find the program.
    EXPECT_FALSE(Shows(loaded, "No file")) << loaded.output;
}

// The parameter is a model index, also used to find that model's ROM file in Models.
class Plus3Loader : public Plus3Disks, public ::testing::WithParamInterface<int> {};

// No --model for the +3: the .dsk selects it. The +3e shows its menu later; --type-load waits.
TEST_P(Plus3Loader, BootsARealDisk) {
    if (!fs::exists(SoloForth)) GTEST_SKIP() << "no shared test disk";
    if (!fs::exists(SharedRoms / Models[GetParam()].RomFile)) GTEST_SKIP() << "no ROM for the model";
    // Only ModelPlus3 runs without --model, to check that the disk selects it.
    const std::string model = GetParam() == ModelPlus3 ? "" : "--model " + std::to_string(GetParam()) + " ";
    const RunOutput r = Run(model + "--disk " + Quoted(SoloForth) + "--type-load --frames 2000 --text");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(Shows(r, "Solo Forth")) << r.output;
    EXPECT_TRUE(Shows(r, "+3DOS")) << r.output;
}

INSTANTIATE_TEST_SUITE_P(Models, Plus3Loader, ::testing::Values(ModelPlus3, 13),
                         [](const auto& info) { return "Model" + std::to_string(info.param); });

// The standard DSK read and written again as EXTENDED keeps every sector's ID and data.
TEST(RealDisk, LoadThenSaveAsExtendedKeepsEverySector) {
    if (!fs::exists(SoloForth)) GTEST_SKIP() << "no shared test disk";
    DrivesOnly original, copy;
    // Loads the real standard image, saves it to memory, and loads that into a second set of
    // drives.
    TArchivoDSK(original.DriveA()).Load(TStream::FromFile(SoloForth.string()), true);
    TOutStream out;
    TArchivoDSK(original.DriveA()).Save(out);
    TArchivoDSK(copy.DriveA()).Load(TStream(out.Bytes()), true);
    const TUnidad &a = original.DriveA(), &b = copy.DriveA();
    // The disk has 40 tracks on one side with 9 sectors each, so 360 sectors are compared, as the
    // count at the end checks.
    ASSERT_EQ(a.SideList[0].Count(), 40);
    ASSERT_EQ(b.SideList[0].Count(), 40);
    int sectors = 0;
    for (int32_t t = 0; t < 40; ++t) {
        const TPista &ta = a.SideList[0][t], &tb = b.SideList[0][t];
        ASSERT_EQ(ta.Count(), tb.Count()) << "track " << t;
        for (int32_t i = 0; i < ta.Count(); ++i, ++sectors) {
            const TSector &sa = ta[i], &sb = tb[i];
            EXPECT_EQ(std::tie(sa.C, sa.H, sa.R, sa.N, sa.ST1, sa.ST2),
                      std::tie(sb.C, sb.H, sb.R, sb.N, sb.ST1, sb.ST2));
            ASSERT_EQ(sa.Length(), sb.Length());
            // Data is compared only over the first Length bytes.
            EXPECT_TRUE(std::equal(sa.Data.begin(), sa.Data.begin() + sa.Length(), sb.Data.begin()));
        }
    }
    EXPECT_EQ(sectors, 40 * 9);
}

struct RefusedRun {
    const char* Name;
    const char* Arguments;
    const char* Says;
};

class DiskOptionsRefused : public ::testing::TestWithParam<RefusedRun> {};

// A refused option must end the runner with exit code 2 and exactly one line of output, counted by
// its newline.
TEST_P(DiskOptionsRefused, ExitWith2AndOneLine) {
    if (!fs::exists(Runner)) GTEST_SKIP() << "moxtel-run not built";
    const RunOutput r = RunRunner(std::string("--roms ") + Quoted(SharedRoms) + GetParam().Arguments);
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_TRUE(Shows(r, GetParam().Says)) << r.output;
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
}

// Model 11 takes no --blank-disk. The .tap and .img extensions are refused for reading and for
// saving. Saving needs a disk in the drive, and a path that cannot be read is reported.
INSTANTIATE_TEST_SUITE_P(
    Options, DiskOptionsRefused,
    ::testing::Values(
        RefusedRun{"ModelWithoutController", "--model 11 --blank-disk", "has no floppy controller"},
        RefusedRun{"NotADiskExtension", "--disk game.tap", "disk image extension"},
        RefusedRun{"SaveToNoDiskFormat", "--save-disk out.img", "disk image extension"},
        RefusedRun{"NothingToSave", "--model 9 --frames 1 --save-disk out.dsk", "holds no disk"},
        RefusedRun{"MissingImage", "--model 9 --disk /nonexistent/x.dsk", "cannot read"}),
    [](const auto& info) { return std::string(info.param.Name); });
