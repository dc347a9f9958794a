// The headless runner end to end: boots, typing, screen text, screenshots and its errors.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "../RunnerProcess.h"
#include "Medios/Formatos.h"

namespace {

namespace fs = std::filesystem;

// ROMs shipped with the project. Tests that need them skip when the folder lacks them.
const fs::path SharedRoms = fs::path(MOXTEL_SHARED_DIR) / "roms";
// A freely distributable ROM from a system package. It is copied into each test's own folder.
constexpr const char* FreeRom = "/usr/share/spectrum-roms/opense.rom";

// A Roms folder of its own holding the free ROM as 48.rom.
class Runner48 : public ::testing::Test {
protected:
    // Skips when the runner program is absent. Otherwise it makes a folder named by process id, so
    // parallel test processes do not share it. It then puts the free ROM there as 48.rom,
    // replacing any copy left behind.
    void SetUp() override {
        if (!fs::exists(Runner)) GTEST_SKIP() << "moxtel-run not built";
        folder = fs::temp_directory_path() / ("moxtel-runner-" + std::to_string(::getpid()));
        fs::create_directories(folder / "Roms");
        fs::copy_file(FreeRom, folder / "Roms" / "48.rom", fs::copy_options::overwrite_existing);
    }
    // Removes the whole folder, including the ROM and any screenshots.
    void TearDown() override { fs::remove_all(folder); }
    std::string Roms() const { return std::string("--roms ") + Quoted(folder / "Roms"); }
    fs::path folder;
};

TEST_F(Runner48, FreeRomPrintsItsStartUpMessage) {
    // With --text the screen is printed as 24 lines of text, hence 24 newlines.
    const RunOutput r = RunRunner(Roms() + "--model 1 --frames 200 --text");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("© 1981 Nine Tiles Networks Ltd"), std::string::npos) << r.output;
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 24);
}

// The free ROM takes keywords letter by letter.
TEST_F(Runner48, TypedLineRunsAndUntilSeesTheAnswer) {
    // Keys are space-separated names: + joins keys pressed together, and wait:N pauses. --until
    // stops the run once 4 is on the screen.
    const RunOutput r = RunRunner(
        Roms() + "--frames 400 --keys 'wait:100 P R I N T SPACE 2 SYMBOL+K 2 ENTER' --until 4 --text");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // rfind from position 0 matches only at the start, so the output must begin with 4.
    EXPECT_EQ(r.output.rfind("4", 0), 0u) << "the answer opens the screen:\n" << r.output;
}

TEST_F(Runner48, UntilThatNeverComesExitsWithOne) {
    // When --until never matches within the frame limit, the exit code is 1.
    const RunOutput r = RunRunner(Roms() + "--frames 60 --until 'NOT ON THIS SCREEN'");
    EXPECT_EQ(r.exitCode, 1) << r.output;
}

// Without --roms, a ROM file that is not beside the program comes from the user's data folder,
// as it does for an installed program.
TEST_F(Runner48, WithoutRomsTheUsersDataFolderIsSearched) {
    // XDG_DATA_HOME is pointed at a folder holding moxtel/Roms/128.rom. Its old value, or its
    // absence, is put back before any check, so later tests see the same environment.
    if (!fs::exists(SharedRoms / "128.rom")) GTEST_SKIP() << "no 128.rom in " << SharedRoms;
    fs::create_directories(folder / "data" / "moxtel" / "Roms");
    fs::copy_file(SharedRoms / "128.rom", folder / "data" / "moxtel" / "Roms" / "128.rom");
    const char* before = std::getenv("XDG_DATA_HOME");
    const std::string saved = before ? before : "";
    ::setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
    const RunOutput r = RunRunner("--model 4 --frames 100 --text");
    if (before)
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("128 BASIC"), std::string::npos) << "the 128K's menu:\n" << r.output;
}

struct ErrorCase {
    const char* Name;
    const char* arguments;
    const char* message;
};

class RunnerErrors : public Runner48, public ::testing::WithParamInterface<ErrorCase> {};

// Each bad argument gives exit code 2 and exactly one line naming the problem.
TEST_P(RunnerErrors, OneLineAndExitCodeTwo) {
    const RunOutput r = RunRunner(Roms() + GetParam().arguments);
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find(GetParam().message), std::string::npos) << r.output;
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
}

// MissingRomFile expects the Castellano wording because no --language is given.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunnerErrors,
    ::testing::Values(
        ErrorCase{"UnknownOption", "--fast", "unknown option \"--fast\""},
        ErrorCase{"ModelOutOfRange", "--model 20", "--model needs a number from 0 to 19"},
        ErrorCase{"FramesNotANumber", "--frames ten", "--frames needs a number"},
        ErrorCase{"OptionWithoutValue", "--frames", "needs a value"},
        ErrorCase{"MissingRomFile", "--model 4", "No se encuentra el archivo de ROM "},
        ErrorCase{"UnknownLanguage", "--language Klingon", "--language: no language file"},
        ErrorCase{"UnknownKey", "--keys 'P Q+Ñ'", "unknown key"},
        ErrorCase{"UnreadableTape", "--frames 1 --tape /nonexistent/t.tap", "--tape: cannot read"},
        ErrorCase{"UnknownTapeType", "--frames 1 --tape t.txt",
                  "is not a .tap, .tzx, .csw, .wav, .voc or .pzx image"},
        ErrorCase{"FastLoadNotOnOrOff", "--fast-load yes", "--fast-load needs on or off"},
        ErrorCase{"AutoPlayNotOnOrOff", "--auto-play 1", "--auto-play needs on or off"},
        ErrorCase{"AutoRewindWithoutValue", "--auto-rewind", "needs a value"},
        ErrorCase{"BetaNotOnOrOff", "--beta 1", "--beta needs on or off"},
        ErrorCase{"UnknownScreenshotType", "--frames 1 --screenshot shot.gif", "use .png, .scr or .bmp"}),
    [](const auto& info) { return std::string(info.param.Name); });

// The message takes its wording from the language file, Castellano unless --language says otherwise.
TEST_F(Runner48, MissingRomFolderIsAnErrorInTheChosenLanguage) {
    // The empty option means the default language. The English option ends in a space to keep it
    // apart from the next option.
    const std::pair<const char*, const char*> languages[] = {
        {"", "No se encuentra el archivo de ROM /nonexistent/moxtel/48.rom"},
        {"--language English ", "Cannot find the ROM file /nonexistent/moxtel/48.rom"}};
    for (const auto& [option, message] : languages) {
        const RunOutput r = RunRunner(std::string(option) + "--roms /nonexistent/moxtel --frames 1");
        EXPECT_EQ(r.exitCode, 2) << r.output;
        EXPECT_NE(r.output.find(message), std::string::npos) << r.output;
    }
}

// The help's format lists come from the media table: every extension the runner opens or writes is
// named, and the rows it takes no file of are not.
TEST_F(Runner48, HelpNamesEveryFormatOfTheMediaTable) {
    // --help needs no ROMs, so no Roms() is passed.
    const RunOutput r = RunRunner("--help");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // A row counts as used when it reads a tape or snapshot, writes a screen, holds a disk or
    // records, or is an archive. Its extension must appear in the help exactly when it is used.
    // Archive extensions are searched for with a following space.
    for (const TMedio& row : Medios()) {
        const bool used = row.ReadTape || row.ReadSnapshot || row.WriteScreen || row.Disk || row.Records ||
                          row.Kind == TMediaKind::Archive;
        EXPECT_EQ(r.output.find(std::string(".") + row.Extension +
                                (row.Kind == TMediaKind::Archive ? " " : "")) != std::string::npos,
                  used)
            << row.Extension;
    }
    EXPECT_EQ(r.output.find('{'), std::string::npos) << r.output;
}

TEST_F(Runner48, TapeErrorsCarryTheLanguageText) {
    // The English text after the colon follows the runner's own message and comes from the
    // language file.
    const RunOutput r = RunRunner(Roms() + "--language English --frames 1 --tape t.txt");
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(
        r.output.find("is not a .tap, .tzx, .csw, .wav, .voc or .pzx image: This type of file is not known."),
        std::string::npos)
        << r.output;
}

struct ShotCase {
    const char* name;
    uintmax_t size; // 0: not fixed
    const char* signature;
};

class Screenshots : public Runner48, public ::testing::WithParamInterface<ShotCase> {};

// A size of 0 skips the size check. An empty signature matches any file because a zero-length
// prefix is compared.
TEST_P(Screenshots, WrittenInTheFormatOfTheExtension) {
    const fs::path shot = folder / GetParam().name;
    const RunOutput r = RunRunner(Roms() + "--frames 100 --screenshot " + Quoted(shot));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    ASSERT_TRUE(fs::exists(shot));
    if (GetParam().size) {
        EXPECT_EQ(fs::file_size(shot), GetParam().size);
    }
    std::ifstream file(shot, std::ios::binary);
    std::string head(4, '\0');
    file.read(head.data(), 4);
    EXPECT_EQ(head.substr(0, std::string(GetParam().signature).size()), GetParam().signature);
    // No .tmp file may be left beside the screenshot.
    EXPECT_FALSE(fs::exists(shot.string() + ".tmp"));
}

// A .bmp is 118 header bytes (a 14-byte file header, a 40-byte info header and 16 palette entries
// of 4 bytes) plus 240 rows of 160 bytes. A .scr is 6912 bytes.
INSTANTIATE_TEST_SUITE_P(Formats, Screenshots,
                         ::testing::Values(ShotCase{"shot.scr", 6912, ""},
                                           ShotCase{"shot.bmp", 118 + 160 * 240, "BM"},
                                           ShotCase{"shot.png", 0, "\x89PNG"}),
                         [](const auto& info) {
                             // Case names are the extension without its dot: scr, bmp or png.
                             return fs::path(info.param.name).extension().string().substr(1);
                         });

struct TypedCase {
    const char* name;
    const char* machine; // the options that build it
    const char* keys;
    const char* until;
    const char* line; // how a line of the screen text then begins
};

// gtest prints a parameter through PrintTo, so failures show the case name instead of raw struct
// bytes.
void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.name; }

class SharedRomTyping : public ::testing::TestWithParam<TypedCase> {};

// Lines typed on the shared ROMs, when present: the screen shows their result.
TEST_P(SharedRomTyping, ShowsTheResult) {
    if (!fs::exists(Runner)) GTEST_SKIP() << "moxtel-run not built";
    if (!fs::exists(SharedRoms / "48.rom")) GTEST_SKIP() << "no shared ROMs";
    const TypedCase& c = GetParam();
    std::string arguments = std::string("--roms ") + Quoted(SharedRoms);
    arguments +=
        std::string(c.machine) + " --frames 600 --keys '" + c.keys + "' --until '" + c.until + "' --text";
    const RunOutput r = RunRunner(arguments);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // Prefixing a newline to both sides matches c.line only at the start of a line, the first line
    // included.
    EXPECT_NE(("\n" + r.output).find(std::string("\n") + c.line), std::string::npos) << r.output;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SharedRomTyping,
    // The Sinclair ROM takes PRINT as one key in keyword mode.
    ::testing::Values(
        TypedCase{"PrintTwoPlusTwo", "--model 1", "wait:100 P 2 SYMBOL+K 2 ENTER", "4", "4 "},
        // From the menu to 48 BASIC, then RANDOMIZE USR 15616 pages the TR-DOS ROM in.
        TypedCase{"PentagonEntersTRDOS", "--model 15",
                  "wait:100 CAPS+6 CAPS+6 CAPS+6 ENTER wait:150 T CAPS+SYMBOL L 1 5 6 1 6 ENTER", "BETA 128",
                  "     * TR-DOS Ver 5.03 *"},
        // The Beta disk option fits the interface to the 128K.
        TypedCase{"Beta128EntersTRDOS", "--model 4 --beta on",
                  "wait:100 CAPS+6 CAPS+6 CAPS+6 ENTER wait:150 T CAPS+SYMBOL L 1 5 6 1 6 ENTER", "TR-DOS",
                  "     * TR-DOS Ver 5.03 *"}),
    [](const auto& info) { return std::string(info.param.name); });

struct BootCase {
    const char* Name;
    int model;
    int frames;
    const char* text;
};

class SharedRomBoot : public ::testing::TestWithParam<BootCase> {};

// The ROMs of the shared folder, when present: each model reaches its start-up screen.
TEST_P(SharedRomBoot, ShowsItsStartUpScreen) {
    // Skips without the runner or without the shared 48.rom.
    if (!fs::exists(Runner)) GTEST_SKIP() << "moxtel-run not built";
    if (!fs::exists(SharedRoms / "48.rom")) GTEST_SKIP() << "no shared ROMs";
    const BootCase& c = GetParam();
    std::string arguments = std::string("--roms ") + Quoted(SharedRoms);
    arguments += "--model " + std::to_string(c.model) + " --frames " + std::to_string(c.frames) + " --text";
    const RunOutput r = RunRunner(arguments);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find(c.text), std::string::npos) << "model " << c.model << ":\n" << r.output;
}

// Per the case names, model 0 is the 16K, 1 the 48K, 4 the 128K, 6 the +2, 9 the +3, 11 the +2A,
// 13 the +3e and 15 the Pentagon. The +3e is given 450 frames to reach its screen.
INSTANTIATE_TEST_SUITE_P(
    Models, SharedRomBoot,
    ::testing::Values(BootCase{"Spectrum48KCopyright", 1, 200, "© 1982 Sinclair Research Ltd"},
                      BootCase{"Spectrum16KCopyright", 0, 200, "© 1982 Sinclair Research Ltd"},
                      BootCase{"Spectrum128KMenu", 4, 150, "128 BASIC"},
                      BootCase{"Spectrum128KCopyright", 4, 150, "© 1986 Sinclair Research Ltd"},
                      BootCase{"Plus2Copyright", 6, 150, "©1986, ©1982 Amstrad"},
                      BootCase{"Plus3Menu", 9, 150, "+3 BASIC"}, BootCase{"Plus2aMenu", 11, 150, "+3 BASIC"},
                      BootCase{"Plus3eAuthor", 13, 450, "Garry Lancaster"},
                      BootCase{"Plus3eMenu", 13, 450, "+3 BASIC"},
                      BootCase{"PentagonMenu", 15, 150, "128 BASIC"}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
