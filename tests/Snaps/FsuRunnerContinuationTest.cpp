// A machine saved as FSU by one run of moxtel-run and loaded by the next continues exactly as
// one unbroken run: the same file after the same number of frames. The +2A/+3 family, the +3e
// and the Pentagon keep state the file does not hold (the gap rule of their contention); the
// others are here as the reference.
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

class FsuAcrossRuns : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        if (!fs::exists(Runner)) GTEST_SKIP() << "moxtel-run not built";
        if (!snapmachine::SharedRomsHold(GetParam())) GTEST_SKIP() << "no ROM for model " << GetParam();
        folder = fs::temp_directory_path() / ("moxtel-fsu-runs-" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    void Run(const std::string& arguments) const {
        const RunOutput r = RunRunner("--roms " + Quoted(snapmachine::SharedRoms) + arguments);
        ASSERT_EQ(r.exitCode, 0) << r.output;
    }
    fs::path folder;
};

} // namespace

// At the start-up menu (the +3e's after its drive search), saved and loaded again.
TEST_P(FsuAcrossRuns, ContinuesAsTheUnbrokenRun) {
    const std::string model = "--model " + std::to_string(GetParam()) + " ";
    Run(model + "--frames 450 --save-snapshot " + Quoted(folder / "a.fsu"));
    Run("--snapshot " + Quoted(folder / "a.fsu") + "--frames 100 --save-snapshot " +
        Quoted(folder / "b.fsu"));
    Run(model + "--frames 550 --save-snapshot " + Quoted(folder / "c.fsu"));
    EXPECT_TRUE(Contents(folder / "b.fsu") == Contents(folder / "c.fsu"));
    Run("--snapshot " + Quoted(folder / "a.fsu") + "--frames 1 --save-snapshot " + Quoted(folder / "b.fsu"));
    Run(model + "--frames 451 --save-snapshot " + Quoted(folder / "c.fsu"));
    EXPECT_TRUE(Contents(folder / "b.fsu") == Contents(folder / "c.fsu")) << "after one frame";
}

INSTANTIATE_TEST_SUITE_P(Models, FsuAcrossRuns, ::testing::Values(0, 1, 4, 6, 9, 11, 13, 15),
                         [](const auto& info) { return "Model" + std::to_string(info.param); });
