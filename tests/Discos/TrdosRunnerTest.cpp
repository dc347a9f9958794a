// TR-DOS and its disks through the runner, with the ROMs of the shared folder: the catalogue of
// a real TRD, booting TRD and SCL disks with --type-load on every kind of Beta disk model, an SCL
// saved as TRD, a disk formatted and written by TR-DOS itself, and a TRD saved unchanged.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "../RunnerProcess.h"

namespace {

namespace fs = std::filesystem;

const fs::path SharedRoms = fs::path(MOXTEL_SHARED_DIR) / "roms";
const fs::path TestData = fs::path(MOXTEL_SHARED_DIR) / "testdata";
const fs::path SoloForth = TestData / "trd" / "solo_forth_disk_0_boot.trd";
const fs::path NfoView = TestData / "scl" / "nfo_view.scl";

// From the 128 menu to 48 BASIC, then RANDOMIZE USR 15616 into TR-DOS.
constexpr const char* IntoTRDOS =
    "wait:100 CAPS+6 CAPS+6 CAPS+6 ENTER wait:150 T CAPS+SYMBOL L 1 5 6 1 6 ENTER wait:150 ";
// LIST (K) in TR-DOS shows the catalogue.
constexpr const char* List = "K ENTER wait:100";

class TrdosDisks : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(Runner)) GTEST_SKIP() << "moxtel-run not built";
        if (!fs::exists(SharedRoms / "Trdos.rom") || !fs::exists(SharedRoms / "Pentagon.rom"))
            GTEST_SKIP() << "no shared TR-DOS and Pentagon ROMs";
        folder = fs::temp_directory_path() / ("moxtel-trdos-runner-" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    static RunOutput Run(const std::string& arguments) {
        return RunRunner("--roms " + Quoted(SharedRoms) + arguments);
    }
    static void NeedData(const fs::path& file) {
        if (!fs::exists(file)) GTEST_SKIP() << "no " << file;
    }
    fs::path folder;
};

bool Shows(const RunOutput& r, const char* text) { return r.output.find(text) != std::string::npos; }

std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(TrdosDisks, ListShowsTheCatalogueOfARealDisk) {
    NeedData(SoloForth);
    const RunOutput r =
        Run("--disk " + Quoted(SoloForth) + "--frames 600 --text --keys '" + IntoTRDOS + List + "'");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(Shows(r, "Title: SoloFth0")) << r.output;
    EXPECT_TRUE(Shows(r, "14 File(s)")) << r.output;
    EXPECT_TRUE(Shows(r, "boot    <B>")) << r.output;
    EXPECT_TRUE(Shows(r, "img.zx7 <C>")) << r.output;
}

struct BootCase {
    const char* name;
    const char* machine; // no --model: the disk selects the Pentagon
};

void PrintTo(const BootCase& c, std::ostream* os) { *os << c.name; }

class TrdosBoot : public TrdosDisks, public ::testing::WithParamInterface<BootCase> {};

TEST_P(TrdosBoot, TypeLoadRunsTheBootProgram) {
    NeedData(SoloForth);
    const RunOutput r = Run(std::string(GetParam().machine) + " --disk " + Quoted(SoloForth) +
                            "--type-load --frames 1500 --until 'KiB RAM' --text");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(Shows(r, "Solo Forth")) << r.output;
    EXPECT_TRUE(Shows(r, "TR-DOS")) << r.output;
}

INSTANTIATE_TEST_SUITE_P(Models, TrdosBoot,
                         ::testing::Values(BootCase{"Pentagon", ""},
                                           BootCase{"Beta128", "--model 4 --beta on"},
                                           BootCase{"Beta48", "--model 1 --beta on"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The archive's disk and the TRD saved from it list the same catalogue, free space included.
TEST_F(TrdosDisks, AnSclSavedAsTrdHoldsTheSameFiles) {
    NeedData(NfoView);
    const fs::path trd = folder / "nfo.trd";
    const RunOutput saved = Run("--disk " + Quoted(NfoView) + "--frames 1 --save-disk " + Quoted(trd));
    ASSERT_EQ(saved.exitCode, 0) << saved.output;
    const std::string keys = std::string("--frames 600 --text --keys '") + IntoTRDOS + List + "'";
    const RunOutput fromScl = Run("--disk " + Quoted(NfoView) + keys);
    const RunOutput fromTrd = Run("--disk " + Quoted(trd) + keys);
    EXPECT_TRUE(Shows(fromScl, "viewer  <B>")) << fromScl.output;
    EXPECT_TRUE(Shows(fromScl, "read_me <t>")) << fromScl.output;
    EXPECT_TRUE(Shows(fromScl, "4 File(s)")) << fromScl.output;
    EXPECT_EQ(fromTrd.output, fromScl.output);
}

// The SCL has no "boot": --type-load runs its BASIC program "viewer", which leaves TR-DOS's
// prompt for its own screen.
TEST_F(TrdosDisks, TypeLoadRunsTheFirstProgramOfADiskWithoutBoot) {
    NeedData(NfoView);
    const RunOutput r = Run("--disk " + Quoted(NfoView) + "--type-load --frames 1200 --text");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(Shows(r, "TR-DOS")) << r.output;
    EXPECT_FALSE(Shows(r, "No file")) << r.output;
    EXPECT_FALSE(Shows(r, "A>")) << r.output;
}

struct RoundTripCase {
    const char* name;
    const char* machine;
    const char* image; // the disk saved: its extension chooses the format
};

void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

class TrdosRoundTrip : public TrdosDisks, public ::testing::WithParamInterface<RoundTripCase> {};

// A blank disk formatted by TR-DOS, a program saved on it, the disk saved; a new run loads it.
TEST_P(TrdosRoundTrip, AProgramSavedOnADiskFormattedByTRDOSLoadsInANewRun) {
    const RoundTripCase& c = GetParam();
    const fs::path image = folder / c.image;
    const RunOutput saved =
        Run(std::string(c.machine) + " --blank-disk --write-protect off --frames 3600 --save-disk " +
            Quoted(image) +
            "--keys 'wait:100 CAPS+6 CAPS+6 CAPS+6 ENTER wait:150 1 0 P SYMBOL+P H I SYMBOL+P ENTER wait:20 "
            "T CAPS+SYMBOL L 1 5 6 1 6 ENTER wait:150 CAPS+SYMBOL SYMBOL+0 SYMBOL+P T E S T SYMBOL+P ENTER "
            "wait:2000 S SYMBOL+P H E L L O SYMBOL+P ENTER wait:200 " +
            List + "' --text");
    ASSERT_EQ(saved.exitCode, 0) << saved.output;
    EXPECT_TRUE(Shows(saved, "Title: test")) << saved.output;
    EXPECT_TRUE(Shows(saved, "hello   <B>")) << saved.output;
    ASSERT_TRUE(fs::exists(image));
    // LOAD (J) "hello", RETURN (Y) to BASIC, LIST (K).
    const RunOutput loaded =
        Run(std::string(c.machine) + " --disk " + Quoted(image) + "--frames 1300 --text --keys '" +
            IntoTRDOS + "J SYMBOL+P H E L L O SYMBOL+P ENTER wait:200 Y ENTER wait:50 K ENTER wait:100'");
    EXPECT_EQ(loaded.exitCode, 0) << loaded.output;
    EXPECT_TRUE(Shows(loaded, "10 PRINT \"hi\"")) << loaded.output;
}

INSTANTIATE_TEST_SUITE_P(Machines, TrdosRoundTrip,
                         ::testing::Values(RoundTripCase{"PentagonTrd", "--model 15", "hello.trd"},
                                           RoundTripCase{"Beta128Scl", "--model 4 --beta on", "hello.scl"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrdosDisks, ATrdLoadedAndSavedIsByteIdentical) {
    NeedData(SoloForth);
    const fs::path copy = folder / "copy.trd";
    const RunOutput r = Run("--disk " + Quoted(SoloForth) + "--frames 10 --save-disk " + Quoted(copy));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(Contents(copy) == Contents(SoloForth));
}

TEST_F(TrdosDisks, ATrdOnAModelWithoutTheInterfaceIsOneLineAndExitTwo) {
    NeedData(SoloForth);
    for (const char* model : {"9", "4"}) {
        const RunOutput r =
            Run(std::string("--model ") + model + " --disk " + Quoted(SoloForth) + "--frames 1");
        EXPECT_EQ(r.exitCode, 2) << r.output;
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
    }
}

} // namespace
