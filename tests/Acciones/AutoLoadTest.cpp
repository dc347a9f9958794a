// Automatic loading: only a machine untouched since its reset is reset and typed into, and the
// loader it types loads a real tape, with the free ROM and with the Sinclair one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "Acciones/AutoLoad.h"
#include "Cintas/Deck.h"
#include "Medios/Abrir.h"
#include "ULA/EmulationThread.h"
#include "ULA/Input.h"
#include "ULA/KeyScript.h"
#include "ULA/Keyboard.h"
#include "ULA/Machine.h"
#include "ULA/MachineState.h"
#include "ULA/Models.h"
#include "ULA/Screen.h"
#include "Z80/Z80.h"

namespace {

namespace fs = std::filesystem;

const fs::path SharedRoms = fs::path(MOXTEL_SHARED_DIR) / "roms";
const fs::path Tenebra = fs::path(MOXTEL_SHARED_DIR) / "testdata" / "tap" / "mojon-tenebra-tm.tap";
constexpr const char* FreeRom = "/usr/share/spectrum-roms/opense.rom";

// A folder holding the free ROM as the 48K's.
fs::path FreeRomFolder() {
    // Built once per process: a folder named with the process id, holding the free ROM under the
    // name 48.rom, the file name the shared folder's 48K ROM has.
    static const fs::path folder = [] {
        const fs::path f = fs::temp_directory_path() / ("moxtel-autoload-" + std::to_string(::getpid()));
        fs::create_directories(f);
        fs::copy_file(FreeRom, f / "48.rom", fs::copy_options::overwrite_existing);
        return f;
    }();
    return folder;
}

class AutoLoadTest : public ::testing::Test {
protected:
    void SetUp() override { InitProcessor(); }
    // Restores the globals the tests change: the tape, the machine, the option, typing, and every
    // keyboard row at 0xFF with no key held.
    void TearDown() override {
        EjectTape();
        delete Machine;
        Machine = nullptr;
        OptAutoLoad = true;
        TypingNow = false;
        std::fill(std::begin(KeyMatrix), std::end(KeyMatrix), 0xFF);
    }
    static bool Build48K(const fs::path& roms) {
        RomFolder = roms.string();
        // Succeeds only if the model was selected and a machine was built.
        return SelectModel(Model48K) && Machine;
    }
};

struct TouchCase {
    const char* Name;
    std::function<void()> Touch; // what happened since the reset
    // Loads is AutoLoad's expected result, and also whether typing starts and the machine resets.
    bool Loads;
};

// Lets gtest print a case by its name, since the std::function member has no printer.
void PrintTo(const TouchCase& c, std::ostream* os) { *os << c.Name; }

class AutoLoadTouch : public AutoLoadTest, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(AutoLoadTouch, ResetsAndTypesOnlyIntoAMachineAtItsStartUp) {
    if (!fs::exists(FreeRom)) GTEST_SKIP() << "no " << FreeRom;
    ASSERT_TRUE(Build48K(FreeRomFolder()));
    EXPECT_TRUE(UntouchedSinceReset) << "a new machine is at its start-up";
    // Frames running on their own do not count as a touch: the first case expects a load after
    // these twenty.
    for (int i = 0; i < 20; ++i) RunEmulationFrame();
    GetParam().Touch();
    // This is PC after the touch. A refused AutoLoad must leave it as it is; an accepted one
    // resets it to 0.
    const uint16_t pc = Z80.PC;
    EXPECT_EQ(AutoLoad(TLoadMedium::Tape), GetParam().Loads);
    EXPECT_EQ(TypingNow, GetParam().Loads);
    if (GetParam().Loads)
        EXPECT_EQ(Z80.PC, 0) << "reset";
    else
        EXPECT_EQ(Z80.PC, pc) << "a machine in the middle of something is left alone";
}

INSTANTIATE_TEST_SUITE_P(
    Table, AutoLoadTouch,
    ::testing::Values(TouchCase{"NothingSinceTheReset", [] {}, true},
                      TouchCase{"AResetAfterAKey",
                                [] {
                                    KeyEvent(true, 'A', 0);
                                    RunEmulationFrame();
                                    KeyEvent(false, 'A', 0);
                                    // A reset after the key press makes the machine count as
                                    // untouched again.
                                    Machine->MachineReset();
                                },
                                true},
                      TouchCase{"AKeyPressed",
                                [] {
                                    KeyEvent(true, 'A', 0); // held through a frame
                                    RunEmulationFrame();
                                    KeyEvent(false, 'A', 0);
                                },
                                false},
                      TouchCase{"ATapePlayed",
                                [] {
                                    const fs::path tape = FreeRomFolder() / "one-block.tap";
                                    // A small one-block tape is written next to the ROM, then
                                    // inserted and played.
                                    std::ofstream(tape, std::ios::binary).write("\x02\x00\xFF\xFF", 4);
                                    ASSERT_EQ(InsertTape(tape.string()), "");
                                    PlayTape();
                                },
                                false},
                      TouchCase{"TheOptionOff", [] { OptAutoLoad = false; }, false}),
    [](const auto& info) { return std::string(info.param.Name); });

// Runs frames as the emulation thread does until the tape has gone past its third block.
int FramesUntilPastBlock(int block, int limit) {
    // Returns the frame at which the tape's block index passes block, or -1 if limit frames pass
    // first.
    for (int frame = 0; frame < limit; ++frame) {
        RunEmulationFrame();
        if (CurrentTape && CurrentTape->BlockIndex > block) return frame;
    }
    return -1;
}

class AutoLoadRealTape : public AutoLoadTest, public ::testing::WithParamInterface<bool> {};

TEST_P(AutoLoadRealTape, TheTypedLoaderLoadsIt) {
    const bool sinclair = GetParam();
    if (!fs::exists(Tenebra)) GTEST_SKIP() << "no " << Tenebra;
    if (!fs::exists(sinclair ? SharedRoms / "48.rom" : fs::path(FreeRom))) GTEST_SKIP() << "no ROM";
    ASSERT_TRUE(Build48K(sinclair ? SharedRoms : FreeRomFolder()));
    for (int i = 0; i < 200; ++i) RunEmulationFrame(); // the prompt shows
    // InsertTape returns an empty string when it succeeds.
    ASSERT_TRUE(InsertTape(Tenebra.string()).empty());
    ASSERT_TRUE(AutoLoad(TLoadMedium::Tape));
    // BASIC loader, loading screen and code: the third block's data goes in.
    EXPECT_GE(FramesUntilPastBlock(4, 3000), 0) << "the tape was loaded";
    // By now the loader has finished typing, every key row is back at 0xFF, and the machine no
    // longer counts as untouched, so a second AutoLoad is refused.
    EXPECT_FALSE(TypingNow);
    EXPECT_TRUE(std::all_of(std::begin(KeyMatrix), std::end(KeyMatrix), [](uint8_t r) { return r == 0xFF; }))
        << "the typed keys are released";
    EXPECT_FALSE(UntouchedSinceReset) << "a second tape would only go in";
    EXPECT_FALSE(AutoLoad(TLoadMedium::Tape));
}

// The bool parameter picks the Sinclair ROM when true and the free ROM when false.
INSTANTIATE_TEST_SUITE_P(Roms, AutoLoadRealTape, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Sinclair" : "FreeRom"; });

TEST(LoaderKeys, TypeWhatTheRunnerTypes) {
    // The 48K with no Beta interface: LOAD "" after the start-up, the same for either medium.
    ModelIndex = Model48K;
    // The model and the Beta interface are globals read by LoaderKeys and MediumToLoad; they are
    // set here directly, with no machine built.
    BetaEnabled = 0;
    // On the 48K without Beta the tape and disk scripts are the same, typing SYMBOL+P twice and
    // ENTER, and the medium to load is the tape.
    EXPECT_EQ(LoaderKeys(TLoadMedium::Tape), LoaderKeys(TLoadMedium::Disk));
    EXPECT_NE(LoaderKeys(TLoadMedium::Tape).find("SYMBOL+P SYMBOL+P ENTER"), std::string::npos);
    EXPECT_EQ(MediumToLoad(), TLoadMedium::Tape);
    ModelIndex = Model128K;
    EXPECT_EQ(LoaderKeys(TLoadMedium::Tape), "wait:150 ENTER") << "the menu's first entry";
    ModelIndex = Model48K;
    const TKeyScript script(LoaderKeys(TLoadMedium::Tape));
    // Parsed as a TKeyScript, the 48K's script has a Length above 150.
    EXPECT_GT(script.Length(), 150);
}

} // namespace
