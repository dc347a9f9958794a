// Snapshots through moxtel-run: a BASIC program typed in one run, saved after its last frame,
// loaded before the first frame of another run, reaches the same screen as one unbroken run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "../RunnerProcess.h"

namespace {

namespace fs = std::filesystem;

// SetUp copies this ROM into the test's own Roms folder as 48.rom; if the file is absent,
// copy_file throws and the test fails instead of being skipped.
constexpr const char* FreeRom = "/usr/share/spectrum-roms/opense.rom";
// The free ROM takes keywords letter by letter.
constexpr const char* ProgramKeys = "wait:100 1 0 P R I N T SPACE 2 SYMBOL+K 2 ENTER";

// Every run gets --roms pointing at a folder named after the process id, so two test processes
// never share saved files, and TearDown removes the folder with everything the runs wrote.
class RunnerSnapshots : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(Runner)) GTEST_SKIP() << "moxtel-run not built";
        folder = fs::temp_directory_path() / ("moxtel-runner-snaps-" + std::to_string(::getpid()));
        fs::create_directories(folder / "Roms");
        fs::copy_file(FreeRom, folder / "Roms" / "48.rom", fs::copy_options::overwrite_existing);
    }
    void TearDown() override { fs::remove_all(folder); }
    // The output holds standard output followed by standard error; callers check exitCode
    // themselves.
    RunOutput Run(const std::string& arguments) const {
        return RunRunner(std::string("--roms ") + Quoted(folder / "Roms") + arguments);
    }
    fs::path folder;
};

// The parameter is the extension of the snapshot file, and it is the only thing that changes
// between cases, upper-case "SNA" included.
class RunnerRoundTrip : public RunnerSnapshots, public ::testing::WithParamInterface<const char*> {};

TEST_P(RunnerRoundTrip, ProgramRunsOnAfterReload) {
    const fs::path snapshot = folder / (std::string("typed.") + GetParam());
    // 300 frames cover the 100-frame wait and the typed line; the --text output must already show
    // the listed line before it is saved.
    const RunOutput typed = Run(std::string("--frames 300 --keys '") + ProgramKeys +
                                "' --text --save-snapshot " + Quoted(snapshot));
    ASSERT_EQ(typed.exitCode, 0) << typed.output;
    ASSERT_NE(typed.output.find("10 PRINT 2+2"), std::string::npos) << typed.output;
    ASSERT_TRUE(fs::exists(snapshot));

    // The model of the command line gives way to the one the snapshot holds.
    const RunOutput resumed =
        Run("--model 0 --snapshot " + Quoted(snapshot) + "--keys 'R U N ENTER' --frames 150 --text");
    // The unbroken run types the same keys, waits 100 frames and types RUN, in 450 frames = 300 +
    // 150, so its output must match the resumed run byte for byte.
    const RunOutput unbroken =
        Run(std::string("--frames 450 --keys '") + ProgramKeys + " wait:100 R U N ENTER' --text");
    ASSERT_EQ(resumed.exitCode, 0) << resumed.output;
    // rfind("4 ", 0) == 0 holds only when the output begins with "4 ", the answer to 2+2 printed
    // at the top.
    EXPECT_EQ(resumed.output.rfind("4 ", 0), 0u) << resumed.output;
    EXPECT_EQ(resumed.output, unbroken.output);
}

INSTANTIATE_TEST_SUITE_P(Formats, RunnerRoundTrip, ::testing::Values("sna", "sp", "SNA", "z80", "fsu", "szx"),
                         [](const auto& info) { return std::string(info.param); });

// An SCR file holds only the screen: 6912 bytes, 6144 of pixels and 768 of attributes; loading it
// with --frames 0 must show the listing without running a frame.
TEST_F(RunnerSnapshots, ScrSavesTheScreenAndLoadsIntoIt) {
    const fs::path screen = folder / "screen.scr";
    ASSERT_EQ(Run(std::string("--frames 300 --keys '") + ProgramKeys + "' --save-snapshot " + Quoted(screen))
                  .exitCode,
              0);
    EXPECT_EQ(fs::file_size(screen), 6912u);
    const RunOutput shown = Run("--frames 0 --snapshot " + Quoted(screen) + "--text");
    EXPECT_EQ(shown.exitCode, 0) << shown.output;
    EXPECT_NE(shown.output.find("10 PRINT 2+2"), std::string::npos) << shown.output;
}

// Name becomes the test's name suffix; message is a piece searched for anywhere in the output.
struct RunnerErrorCase {
    const char* Name;
    const char* arguments; // FOLDER stands for the test's folder
    const char* message;
};

class RunnerSnapshotErrors : public RunnerSnapshots, public ::testing::WithParamInterface<RunnerErrorCase> {};

TEST_P(RunnerSnapshotErrors, OneLineAndExitCodeTwo) {
    // Both bad files exist in every case; "too short" is 9 bytes, the size the TruncatedSna
    // message quotes.
    std::ofstream(folder / "short.sna") << "too short";
    std::ofstream(folder / "data.txt") << "text";
    std::string arguments = GetParam().arguments;
    // Only the first FOLDER is replaced (6 is its length); each case holds exactly one.
    arguments.replace(arguments.find("FOLDER"), 6, folder.string());
    const RunOutput r = Run(arguments);
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find(GetParam().message), std::string::npos) << r.output;
    // Exactly one newline: the error is a single line and nothing else is printed.
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunnerSnapshotErrors,
    ::testing::Values(
        RunnerErrorCase{"TruncatedSna", "--snapshot FOLDER/short.sna", "an SNA snapshot of 9 bytes"},
        RunnerErrorCase{"MissingFile", "--snapshot FOLDER/none.sna", "cannot load snapshot"},
        RunnerErrorCase{"UnknownFormat", "--snapshot FOLDER/data.txt", "no snapshot format for data.txt"},
        RunnerErrorCase{"UnwritableSave", "--save-snapshot FOLDER/out.txt", "--save-snapshot cannot write"},
        RunnerErrorCase{"FormatTheModelCannotSave", "--model 0 --frames 1 --save-snapshot FOLDER/out.sna",
                        "this model cannot be saved as out.sna"}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
