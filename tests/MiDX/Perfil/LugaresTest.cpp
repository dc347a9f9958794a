/*
 * Checks where the program looks for its files. It covers whether it runs from an installed
 * prefix, the freedesktop data folders in order, the user's config folder, and where languages and
 * ROMs are found. Each test builds a home, a build folder and a usr prefix under a temporary root
 * named with the process id and test name. It points HOME there and clears the XDG variables, so
 * results depend only on what the test sets. TearDown restores every variable as it was, set or
 * unset.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "MiDX/Perfil/Lugares.h"

namespace {

namespace fs = std::filesystem;

// A home, a build folder and an installed prefix in a temporary folder, with the freedesktop
// variables pointing into it; the variables are put back afterwards.
class Places : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("moxtel-lugares-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(root / "home");
        fs::create_directories(root / "build");
        fs::create_directories(root / "usr" / "bin");
        fs::create_directories(root / "usr" / "share" / "moxtel");
        // Each variable's value, or its absence, is kept before it is cleared, so TearDown can
        // tell which to set and which to unset.
        for (const char* name : Variables) {
            const char* value = std::getenv(name);
            saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            ::unsetenv(name);
        }
        ::setenv("HOME", (root / "home").c_str(), 1);
    }
    void TearDown() override {
        for (size_t i = 0; i < saved.size(); ++i) {
            if (saved[i])
                ::setenv(Variables[i], saved[i]->c_str(), 1);
            else
                ::unsetenv(Variables[i]);
        }
        fs::remove_all(root);
    }
    // An absolute path under the temporary root.
    std::string Path(const fs::path& relative) const { return (root / relative).string(); }
    // Creates the parent folders and a one-byte file.
    void Touch(const fs::path& relative) {
        fs::create_directories((root / relative).parent_path());
        std::ofstream(root / relative) << "x";
    }

    static constexpr const char* Variables[] = {"HOME", "XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_HOME"};
    fs::path root;
    std::vector<std::optional<std::string>> saved;
};

TEST_F(Places, AProgramIsInstalledWhenItsPrefixHoldsShareMoxtel) {
    // usr/bin counts as installed because share/moxtel exists in its prefix; build has no such
    // folder.
    EXPECT_TRUE(RunsInstalled(Path("usr/bin")));
    EXPECT_FALSE(RunsInstalled(Path("build")));
}

TEST_F(Places, DataFoldersFollowTheFreedesktopOrderEachOnce) {
    // With the XDG variables unset: the user's data folder under HOME, then the two default system
    // folders.
    EXPECT_EQ(DataFolders(Path("build")),
              (std::vector<std::string>{Path("home/.local/share/moxtel"), "/usr/local/share/moxtel",
                                        "/usr/share/moxtel"}));
    ::setenv("XDG_DATA_HOME", Path("data").c_str(), 1);
    ::setenv("XDG_DATA_DIRS", (Path("usr/share") + ":relative/share:/opt/share:").c_str(), 1);
    // The relative entry and the empty entry after the last ':' are dropped. usr/share/moxtel,
    // which is also the installed prefix's data folder, is listed once.
    EXPECT_EQ(DataFolders(Path("usr/bin")),
              (std::vector<std::string>{Path("data/moxtel"), Path("usr/share/moxtel"), "/opt/share/moxtel"}));
}

TEST_F(Places, RelativeUserFoldersFallBackToTheHomeFolder) {
    ::setenv("XDG_DATA_HOME", "data", 1);
    ::setenv("XDG_CONFIG_HOME", "config", 1);
    // Relative XDG_DATA_HOME and XDG_CONFIG_HOME are ignored in favour of the HOME defaults; an
    // absolute one is used.
    EXPECT_EQ(DataFolders(Path("build")).front(), Path("home/.local/share/moxtel"));
    EXPECT_EQ(UserConfigFolder(), Path("home/.config/moxtel"));
    ::setenv("XDG_CONFIG_HOME", Path("config").c_str(), 1);
    EXPECT_EQ(UserConfigFolder(), Path("config/moxtel"));
}

TEST_F(Places, LanguagesBesideTheProgramComeFirstThenTheDataFolders) {
    ::setenv("XDG_DATA_DIRS", Path("usr/share").c_str(), 1);
    // With no Lenguas folder anywhere, the folder beside the program is returned anyway.
    EXPECT_EQ(FindLanguageFolder(Path("usr/bin")), Path("usr/bin/Lenguas")) << "none anywhere";
    fs::create_directories(root / "usr/share/moxtel/Lenguas");
    // Each step adds a folder of higher rank: the system data folder, then the user's, then the
    // one beside the program.
    EXPECT_EQ(FindLanguageFolder(Path("usr/bin")), Path("usr/share/moxtel/Lenguas"));
    fs::create_directories(root / "home/.local/share/moxtel/Lenguas");
    EXPECT_EQ(FindLanguageFolder(Path("usr/bin")), Path("home/.local/share/moxtel/Lenguas"));
    fs::create_directories(root / "usr/bin/Lenguas");
    EXPECT_EQ(FindLanguageFolder(Path("usr/bin")), Path("usr/bin/Lenguas"));
}

TEST_F(Places, RomsComeFromTheFirstDataFolderHoldingThem) {
    ::setenv("XDG_DATA_DIRS", Path("usr/share").c_str(), 1);
    // Empty when no data folder holds the ROM.
    EXPECT_EQ(InstalledRomFile(Path("usr/bin"), "128.rom"), "");
    Touch("usr/share/moxtel/Roms/128.rom");
    EXPECT_EQ(InstalledRomFile(Path("usr/bin"), "128.rom"), Path("usr/share/moxtel/Roms/128.rom"));
    Touch("home/.local/share/moxtel/Roms/128.rom");
    EXPECT_EQ(InstalledRomFile(Path("usr/bin"), "128.rom"), Path("home/.local/share/moxtel/Roms/128.rom"));
    fs::create_directories(root / "home/.local/share/moxtel/Roms/+3.rom");
    EXPECT_EQ(InstalledRomFile(Path("usr/bin"), "+3.rom"), "") << "a folder is no ROM file";
}

TEST_F(Places, AnInstalledProgramReadsTheUsersRomsFirstThenThoseBesideIt) {
    ::setenv("XDG_DATA_DIRS", Path("usr/share").c_str(), 1);
    // A program that is not installed keeps its ROMs beside it; an installed one uses the user's
    // data folder.
    EXPECT_EQ(MainRomFolder(Path("build")), Path("build/Roms"));
    EXPECT_EQ(MainRomFolder(Path("usr/bin")), Path("home/.local/share/moxtel/Roms"));
    Touch("usr/share/moxtel/Roms/128.rom");
    Touch("usr/bin/Roms/128.rom");
    // For an installed program, the Roms folder beside it comes before the system data folders.
    EXPECT_EQ(InstalledRomFile(Path("usr/bin"), "128.rom"), Path("usr/bin/Roms/128.rom"));
}

TEST_F(Places, OpenSEStandsInForThe48KRomOnly) {
    // OpenSERom names a system file; the test is skipped when it is absent.
    if (!fs::is_regular_file(OpenSERom)) GTEST_SKIP() << "no " << OpenSERom << " (package opense-basic)";
    ::setenv("XDG_DATA_DIRS", Path("usr/share").c_str(), 1);
    // Only 48.rom falls back to it; 128.rom does not.
    EXPECT_EQ(InstalledRomFile(Path("build"), "48.rom"), OpenSERom);
    EXPECT_EQ(InstalledRomFile(Path("build"), "128.rom"), "");
    Touch("home/.local/share/moxtel/Roms/48.rom");
    EXPECT_EQ(InstalledRomFile(Path("build"), "48.rom"), Path("home/.local/share/moxtel/Roms/48.rom"))
        << "the user's own 48K ROM comes before the stand-in";
}

} // namespace
