// A machine saved as FSU or SZX by one run of moxtel-run and loaded by the next continues exactly
// as one unbroken run: the same file after the same number of frames. The +2A/+3 family, the +3e
// and the Pentagon keep state the files must carry beyond registers and memory (the gap rule of
// their contention, the EAR input that follows the ULA port, TR-DOS paging); the others are here
// as the reference.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "../RunnerProcess.h"
#include "SnapMachineFixture.h"

namespace {

namespace fs = std::filesystem;

std::vector<char> Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The Pentagon's menu down to "48 BASIC", then RANDOMIZE USR 15616: TR-DOS starts.
constexpr const char* ToTrDos =
    "wait:120 CAPS+6 wait:10 CAPS+6 wait:10 CAPS+6 wait:10 ENTER wait:150 T wait:10 "
    "CAPS+SYMBOL wait:10 L wait:10 1 5 6 1 6 wait:10 ENTER";

struct RunsCase {
    const char* name;
    int model;
    int frames;       // before the save, every key typed by then
    const char* keys; // nullptr: none
    const char* format;
};

class SnapshotAcrossRuns : public ::testing::TestWithParam<RunsCase> {
protected:
    void SetUp() override {
        if (!fs::exists(Runner)) GTEST_SKIP() << "moxtel-run not built";
        if (!snapmachine::SharedRomsHold(GetParam().model))
            GTEST_SKIP() << "no ROM for model " << GetParam().model;
        folder = fs::temp_directory_path() / ("moxtel-snap-runs-" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    void Run(const std::string& arguments) const {
        const RunOutput r = RunRunner("--roms " + Quoted(snapmachine::SharedRoms) + arguments);
        ASSERT_EQ(r.exitCode, 0) << r.output;
    }
    // The unbroken run of the case, frames long, saved as name.
    void Unbroken(int frames, const fs::path& file) const {
        const RunsCase& c = GetParam();
        std::string arguments =
            "--model " + std::to_string(c.model) + " --frames " + std::to_string(frames) + " ";
        if (c.keys) arguments += "--keys '" + std::string(c.keys) + "' ";
        Run(arguments + "--save-snapshot " + Quoted(file));
    }
    fs::path File(const char* name) const { return folder / (std::string(name) + "." + GetParam().format); }
    fs::path folder;
};

} // namespace

TEST_P(SnapshotAcrossRuns, ContinuesAsTheUnbrokenRun) {
    const int frames = GetParam().frames;
    Unbroken(frames, File("a"));
    for (int more : {100, 1}) {
        SCOPED_TRACE("after " + std::to_string(more) + " frames");
        Run("--snapshot " + Quoted(File("a")) + "--frames " + std::to_string(more) + " --save-snapshot " +
            Quoted(File("b")));
        Unbroken(frames + more, File("c"));
        EXPECT_TRUE(Contents(File("b")) == Contents(File("c")));
    }
}

// At the start-up menu (the +3e's after its drive search); the Pentagon also at its 128 menu's
// Tape Loader, while TR-DOS starts and at the TR-DOS prompt.
std::vector<RunsCase> Cases() {
    const std::vector<RunsCase> plain = {
        {"Model0", 0, 450, nullptr, ""},
        {"Model1", 1, 450, nullptr, ""},
        {"Model4", 4, 450, nullptr, ""},
        {"Model6", 6, 450, nullptr, ""},
        {"Model9", 9, 450, nullptr, ""},
        {"Model11", 11, 450, nullptr, ""},
        {"Model13", 13, 450, nullptr, ""},
        {"Model15", ModelPentagon, 450, nullptr, ""},
        {"PentagonTapeLoader", ModelPentagon, 200, "wait:120 ENTER", ""},
        {"PentagonTrDosStarting", ModelPentagon, 475, ToTrDos, ""},
        {"PentagonTrDosPrompt", ModelPentagon, 600, ToTrDos, ""},
    };
    std::vector<RunsCase> cases;
    for (const char* format : {"fsu", "szx"})
        for (RunsCase c : plain) {
            c.format = format;
            cases.push_back(c);
        }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Models, SnapshotAcrossRuns, ::testing::ValuesIn(Cases()), [](const auto& info) {
    return std::string(info.param.format) + "_" + info.param.name;
});
