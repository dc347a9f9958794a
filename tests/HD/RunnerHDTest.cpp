// The runner's hard-disk options, and the +3e's own IDE commands on an image the runner made:
// the disk is initialised, partitioned and mapped, a program saved, and a second run loads it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../RunnerProcess.h"

namespace {

namespace fs = std::filesystem;

const fs::path SharedRoms = fs::path(MOXTEL_SHARED_DIR) / "roms";
constexpr const char* FreeRom = "/usr/share/spectrum-roms/opense.rom";

// The key script that types text on the +3's editor (letters, digits, space and " , :), then ENTER.
std::string Typed(const std::string& text) {
    std::string keys;
    for (const char c : text) {
        switch (c) {
        case ' ': keys += "SPACE "; break;
        case '"': keys += "SYMBOL+P "; break;
        case ',': keys += "SYMBOL+N "; break;
        case ':': keys += "SYMBOL+Z "; break;
        default: keys += std::string(1, c) + " ";
        }
    }
    return keys + "ENTER ";
}

// A command of its own: an empty line first clears the previous report, whose first key the
// editor would otherwise swallow, then time for the disk.
std::string Command(const std::string& text, int frames = 150) {
    return "ENTER wait:50 " + Typed(text) + "wait:" + std::to_string(frames) + " ";
}

// From the +3e's start-up menu (shown once the ROM has looked for its floppy drive) to +3 BASIC,
// the second entry.
constexpr const char* ToPlus3Basic = "wait:450 CAPS+6 ENTER wait:50 ";

class RunnerHD : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(Runner)) GTEST_SKIP() << "moxtel-run not built";
        folder = fs::temp_directory_path() / ("moxtel-runner-hd-" + std::to_string(::getpid()));
        fs::create_directories(folder / "Roms");
        fs::copy_file(FreeRom, folder / "Roms" / "48.rom", fs::copy_options::overwrite_existing);
        image = folder / "disk.hdf";
    }
    void TearDown() override { fs::remove_all(folder); }
    std::string Roms() const { return "--roms " + Quoted(folder / "Roms"); }
    std::string Plus3e(const std::string& keys, int frames) const {
        return Roms() + "--model 13 --hdf " + Quoted(image) + "--frames " + std::to_string(frames) +
               " --keys '" + keys + "' --text";
    }
    std::vector<uint8_t> ImageBytes() const {
        std::ifstream file(image, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }
    fs::path folder, image;
};

TEST_F(RunnerHD, CreatesASeminominalImageByDefault) {
    const RunOutput r = RunRunner("--create-hdf " + Quoted(image) + "--geometry 40,4,32");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output, "");
    ASSERT_EQ(fs::file_size(image), 128u + 40 * 4 * 32 * 256);
    EXPECT_EQ(ImageBytes()[8], 1);
}

TEST_F(RunnerHD, FullSectorsStoresWholeSectors) {
    const RunOutput r = RunRunner("--create-hdf " + Quoted(image) + "--geometry 2,1,3 --full-sectors");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    ASSERT_EQ(fs::file_size(image), 128u + 2 * 3 * 512);
    EXPECT_EQ(ImageBytes()[8], 0);
}

struct TErrorCase {
    const char* Name;
    const char* Arguments; // after the ROM folder; DISK stands for the image
    const char* Message;
};

class RunnerHDErrors : public RunnerHD, public ::testing::WithParamInterface<TErrorCase> {};

TEST_P(RunnerHDErrors, OneLineAndExitCodeTwo) {
    ASSERT_EQ(RunRunner("--create-hdf " + Quoted(image) + "--geometry 1,1,1").exitCode, 0);
    std::string arguments = GetParam().Arguments;
    if (const size_t at = arguments.find("DISK"); at != std::string::npos)
        arguments.replace(at, 4, Quoted(image));
    const RunOutput r = RunRunner(Roms() + arguments);
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find(GetParam().Message), std::string::npos) << r.output;
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunnerHDErrors,
    ::testing::Values(TErrorCase{"HdfOnA48K", "--model 1 --hdf DISK", "the model has no IDE interface"},
                      TErrorCase{"CreateWithoutGeometry", "--create-hdf x.hdf", "needs --geometry C,H,S"},
                      TErrorCase{"GeometryAlone", "--geometry 1,1,1", "go with --create-hdf"},
                      TErrorCase{"TwoNumbers", "--create-hdf x.hdf --geometry 4,2", "needs C,H,S"},
                      TErrorCase{"SeventeenHeads", "--create-hdf x.hdf --geometry 4,17,2",
                                 "heads needs a number from 1 to 16"},
                      TErrorCase{"UnwritablePlace", "--create-hdf /nonexistent/x.hdf --geometry 1,1,1",
                                 "--create-hdf: cannot write"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(RunnerHD, PlusThreeECommandsSaveAProgramAndANewRunLoadsIt) {
    if (!fs::exists(SharedRoms / "+3Ei.rom")) GTEST_SKIP() << "no +3e ROM in " << SharedRoms;
    fs::copy_file(SharedRoms / "+3Ei.rom", folder / "Roms" / "+3Ei.rom");
    ASSERT_EQ(RunRunner("--create-hdf " + Quoted(image) + "--geometry 40,4,32").exitCode, 0);

    const std::string save = std::string(ToPlus3Basic) + Typed("FORMAT TO 0,15") + "wait:100 Y wait:100 " +
                             Command("NEW DATA \"DISK\",1", 200) + Command("MOVE \"C:\" IN \"DISK\"") +
                             Command("10 REM MOXTELHD", 50) + Typed("SAVE \"C:PROG\"") + "wait:200 " +
                             Command("CAT \"C:\"");
    const RunOutput first = RunRunner(Plus3e(save, 2900));
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find("PROG    .        2K"), std::string::npos) << first.output;

    // The program line as the file keeps it: line 10, 10 bytes, REM, the text, ENTER.
    const std::vector<uint8_t> line = {0x00, 0x0A, 0x0A, 0x00, 0xEA, 'm', 'o',
                                       'x',  't',  'e',  'l',  'h',  'd', 0x0D};
    const std::vector<uint8_t> bytes = ImageBytes();
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), line.begin(), line.end()), bytes.end());

    const std::string load = std::string(ToPlus3Basic) + Typed("MOVE \"C:\" IN \"DISK\"") + "wait:100 " +
                             Command("LOAD \"C:PROG\"", 200) + Command("LIST", 100);
    const RunOutput second = RunRunner(Plus3e(load, 1500));
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_NE(second.output.find("list"), std::string::npos) << second.output;
    EXPECT_NE(second.output.find("10 REM moxtelhd"), std::string::npos) << second.output;
}

} // namespace
