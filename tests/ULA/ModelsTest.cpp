/*
 * Drives SelectModel against a temporary ROM folder of generated images. It checks the machine
 * that selection builds: its class, slot mapping, RAM size, frame length, contention gap rule and
 * Beta disk interface. The fixture points RomFolder at a folder named by process ID and sends
 * Host.ShowError reports into Errors. It also starts each test with no machine and ModelLoaded
 * cleared, so each first selection reads its files. Tests cover repeat selection, short, empty and
 * missing files, and the fallback to model 1. They also cover a host hook for ROMs kept elsewhere,
 * out-of-range indices, and TR-DOS paging as the processor runs.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Comun_S_C/Host.h"
#include "MachineFixture.h"
#include "ULA/FDCVG.h"
#include "ULA/Models.h"
#include "ULA/Options.h"
#include "Z80/Z80.h"

namespace {

namespace fs = std::filesystem;

// Each report is stored as "key:detail". The ROM tests expect entries such as "Error ROM:+3.rom".
std::vector<std::string> Errors;
void RecordError(const char* key, const std::string& detail) {
    Errors.push_back(std::string(key) + ":" + detail);
}

// A Roms folder of small images: every bank of a ROM file is filled with a marker of its own.
class ModelSelection : public ::testing::Test {
protected:
    void SetUp() override {
        InitMemory();
        // The process ID in the name keeps concurrent runs of the test binary out of each other's
        // folder.
        folder = fs::temp_directory_path() / ("moxtel-roms-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        RomFolder = folder.string();
        Errors.clear();
        Host.ShowError = RecordError;
        // Without a machine and with ModelLoaded at 0, the next SelectModel builds a new machine
        // and reads its files.
        delete Machine;
        Machine = nullptr;
        ModelLoaded = 0;
        OptBeta = 0;
    }
    void TearDown() override {
        delete Machine;
        Machine = nullptr;
        ModelLoaded = 0;
        // Resetting Host drops ShowError, which points into this file, before the folder goes
        // away.
        Host = {};
        FindOtherRom = nullptr;
        fs::remove_all(folder);
    }
    // Bank b is filled with marker + b. For example, 128.rom with marker 0x10 holds 0x10 in bank 0
    // and 0x11 in bank 1, which lets tests tell which bank a slot shows.
    void WriteRom(const char* name, int banks, uint8_t marker) {
        std::ofstream file(folder / name, std::ios::binary);
        for (int b = 0; b < banks; ++b) {
            const std::string bank(PageSize, static_cast<char>(marker + b));
            file.write(bank.data(), PageSize);
        }
    }
    fs::path folder;
};

TEST_F(ModelSelection, Loads48KAndMapsTheRom) {
    WriteRom("48.rom", 1, 0x40);
    ASSERT_TRUE(SelectModel(1));
    ASSERT_NE(Machine, nullptr);
    EXPECT_NE(dynamic_cast<TSp48*>(Machine), nullptr);
    EXPECT_EQ(ModelIndex, 1);
    EXPECT_EQ(PlainRead(0x0000), 0x40);
    EXPECT_EQ(RamKB, 48);
    EXPECT_EQ(FrameTStates, 69888);
    EXPECT_TRUE(Errors.empty());
}

// Trace: selecting model 1 a second time keeps the poked 0x99 in RomBanks[0][5]. Once ModelLoaded
// is cleared, the file is read again and the byte is back to 0x40.
TEST_F(ModelSelection, SelectingTheLoadedModelAgainDoesNothingUntilARomImageWasLoaded) {
    WriteRom("48.rom", 1, 0x40);
    ASSERT_TRUE(SelectModel(1));
    RomBanks[0][5] = 0x99;
    ASSERT_TRUE(SelectModel(1));
    EXPECT_EQ(RomBanks[0][5], 0x99);
    ModelLoaded = 0;
    ASSERT_TRUE(SelectModel(1));
    EXPECT_EQ(RomBanks[0][5], 0x40);
}

// Model 0 reads 0xFF from 0x8000 up, yet the write to 0x8000 still lands in RAM page 2.
TEST_F(ModelSelection, SixteenKReadsFFAboveTheRam) {
    WriteRom("48.rom", 1, 0x40);
    ASSERT_TRUE(SelectModel(0));
    EXPECT_EQ(RamKB, 16);
    PlainWrite(0x8000, 0x12);
    EXPECT_EQ(PlainRead(0x8000), 0xFF);
    EXPECT_EQ(PlainRead(0xFFFF), 0xFF);
    EXPECT_EQ(RamPages[2][0], 0x12) << "writes still land in RAM page 2";
}

// After reset, slot 0 shows bank 0 (0x10), while Rom48Page is bank 1 (0x11).
TEST_F(ModelSelection, Spectrum128ShowsBankZeroAfterReset) {
    WriteRom("128.rom", 2, 0x10);
    ASSERT_TRUE(SelectModel(4));
    EXPECT_NE(dynamic_cast<TSp128*>(Machine), nullptr);
    EXPECT_EQ(PlainRead(0x0000), 0x10);
    EXPECT_EQ(Rom48Page, RomBanks[1]);
    EXPECT_EQ(FrameTStates, 70908);
}

// The two-bank file overwrites banks 0 and 1 only, so bank 2 keeps the 0x77 poked before
// selection.
TEST_F(ModelSelection, ShortRomFileLeavesTheBanksBeyondIt) {
    WriteRom("128.rom", 2, 0x10);
    RomBanks[2][0] = 0x77;
    ASSERT_TRUE(SelectModel(4));
    EXPECT_EQ(RomBanks[1][0], 0x11);
    EXPECT_EQ(RomBanks[2][0], 0x77);
}

// Model 9 needs +3.rom. Its absence gives exactly one report and leaves model 1 built from 48.rom.
TEST_F(ModelSelection, MissingRomReportsAndFallsBackTo48K) {
    WriteRom("48.rom", 1, 0x40);
    EXPECT_FALSE(SelectModel(9));
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_EQ(Errors[0], "Error ROM:+3.rom");
    EXPECT_EQ(ModelIndex, 1);
    EXPECT_NE(dynamic_cast<TSp48*>(Machine), nullptr);
}

struct NoTRDOSCase {
    int model;
    uint8_t optBeta;
};

class WithoutTRDOS : public ModelSelection, public ::testing::WithParamInterface<NoTRDOSCase> {};

// The 48K it falls back to comes without the interface, also when the option asks for it there.
TEST_P(WithoutTRDOS, FallsBackTo48KWithoutTheInterface) {
    OptBeta = GetParam().optBeta;
    WriteRom(Models[GetParam().model].RomFile, 2, 0x20);
    WriteRom("48.rom", 1, 0x40);
    EXPECT_FALSE(SelectModel(GetParam().model));
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_EQ(Errors[0], "Error ROM:Trdos.rom");
    EXPECT_EQ(ModelIndex, 1);
    EXPECT_NE(Machine, nullptr);
    EXPECT_EQ(PlainRead(0), 0x40);
    EXPECT_EQ(BetaEnabled, 0);
    EXPECT_EQ(FloppyController, nullptr);
    EXPECT_EQ(OptBeta, GetParam().optBeta) << "the option itself stays";
}

INSTANTIATE_TEST_SUITE_P(Models, WithoutTRDOS,
                         ::testing::Values(NoTRDOSCase{15, 0}, NoTRDOSCase{4, 1}, NoTRDOSCase{1, 1}),
                         [](const auto& info) { return "Model" + std::to_string(info.param.model); });

// The TR-DOS image is loaded into RomBanks[3].
TEST_F(ModelSelection, PentagonReadsTRDOSIntoBankThree) {
    WriteRom("Pentagon.rom", 2, 0x20);
    WriteRom("Trdos.rom", 1, 0xD0);
    ASSERT_TRUE(SelectModel(15));
    EXPECT_EQ(RomBanks[3][0], 0xD0);
    EXPECT_EQ(BetaEnabled, 1);
}

// With no files at all, 128.rom is reported, then the 48.rom fallback is reported, and no machine
// is left.
TEST_F(ModelSelection, Missing48RomAtStartUpLeavesNoMachine) {
    EXPECT_FALSE(SelectModel(4));
    EXPECT_EQ(Machine, nullptr);
    ASSERT_EQ(Errors.size(), 2u) << "one report per missing file, no loop of fallbacks";
    EXPECT_EQ(Errors[0], "Error ROM:128.rom");
    EXPECT_EQ(Errors[1], "Error ROM:48.rom");
}

// Pentagon.rom and 48.rom are both absent, so the failed selection and its failed fallback leave
// the running 128 machine, its index and its banks as they were.
TEST_F(ModelSelection, Missing48RomKeepsTheRunningMachineIntact) {
    WriteRom("128.rom", 2, 0x10);
    ASSERT_TRUE(SelectModel(4));
    TSp* running = Machine;
    EXPECT_FALSE(SelectModel(15));
    EXPECT_EQ(Machine, running);
    EXPECT_EQ(ModelIndex, 4);
    EXPECT_EQ(PlainRead(0), 0x10);
    EXPECT_EQ(RomBanks[0][0], 0x10);
}

// A zero-byte 48.rom fails like an absent one.
TEST_F(ModelSelection, EmptyRomFileCountsAsMissing) {
    std::ofstream(folder / "48.rom").close();
    EXPECT_FALSE(SelectModel(1));
    EXPECT_EQ(Machine, nullptr);
}

// The host's other places: a folder of their own, asked only for what RomFolder lacks.
fs::path OtherPlace;
std::vector<std::string> AskedElsewhere;
// Records each name asked for. It returns the path when OtherPlace holds the file, and otherwise
// an empty string.
std::string FromOtherPlace(const std::string& name) {
    AskedElsewhere.push_back(name);
    return fs::exists(OtherPlace / name) ? (OtherPlace / name).string() : std::string();
}

// Trace: 48.rom comes from the folder (0x40, not 0x50). 128.rom exists only in OtherPlace (0x60),
// and it is the only name the hook is asked for. +3.rom exists in neither place, so it is reported
// and model 1 comes back.
TEST_F(ModelSelection, ARomTheFolderLacksComesFromTheHostsOtherPlaces) {
    OtherPlace = folder / "elsewhere";
    fs::create_directories(OtherPlace);
    AskedElsewhere.clear();
    FindOtherRom = FromOtherPlace;
    WriteRom("48.rom", 1, 0x40);
    std::ofstream(OtherPlace / "48.rom", std::ios::binary) << std::string(PageSize, '\x50');
    std::ofstream(OtherPlace / "128.rom", std::ios::binary) << std::string(2 * PageSize, '\x60');
    ASSERT_TRUE(SelectModel(1));
    EXPECT_EQ(PlainRead(0), 0x40) << "the ROM folder comes first";
    ASSERT_TRUE(SelectModel(4));
    EXPECT_EQ(PlainRead(0), 0x60);
    EXPECT_EQ(AskedElsewhere, std::vector<std::string>{"128.rom"});
    EXPECT_FALSE(SelectModel(9)) << "found nowhere: missing";
    EXPECT_EQ(Errors, std::vector<std::string>{"Error ROM:+3.rom"});
    EXPECT_EQ(ModelIndex, 1);
}

// Both indices fail without building any machine.
TEST_F(ModelSelection, OutOfRangeModelIsRefused) {
    EXPECT_FALSE(SelectModel(20));
    EXPECT_FALSE(SelectModel(-1));
    EXPECT_EQ(Machine, nullptr);
}

struct ClassCase {
    int model;
    int32_t frameTStates;
    uint8_t gapRule;
    uint8_t betaEnabled;
};

class ModelClasses : public ModelSelection, public ::testing::WithParamInterface<ClassCase> {};

// Every model builds from a ROM of the right name, with its family's timing.
TEST_P(ModelClasses, BuildsWithFamilyParameters) {
    const ClassCase& c = GetParam();
    // Four banks cover each model's ROM size. Trdos.rom is present for the models that carry the
    // interface with the option off.
    WriteRom(Models[c.model].RomFile, 4, 0x30);
    WriteRom("Trdos.rom", 1, 0xD0);
    ASSERT_TRUE(SelectModel(c.model)) << Models[c.model].Caption;
    EXPECT_EQ(FrameTStates, c.frameTStates);
    EXPECT_EQ(ContentionGapRule, c.gapRule);
    EXPECT_EQ(BetaEnabled, c.betaEnabled);
    EXPECT_EQ(RamKB, Models[c.model].RamKB);
    EXPECT_EQ(Rom48Page, RomBanks[Models[c.model].Rom48Bank]);
}

// Frame lengths are 69888, 70908 or 71680. Models 9 to 14, 16 and 17 use gap rule 1, and only 16
// and 17 get the Beta interface with the option off.
INSTANTIATE_TEST_SUITE_P(
    All, ModelClasses,
    ::testing::Values(ClassCase{0, 69888, 0, 0}, ClassCase{2, 69888, 0, 0}, ClassCase{3, 70908, 0, 0},
                      ClassCase{5, 70908, 0, 0}, ClassCase{6, 70908, 0, 0}, ClassCase{7, 70908, 0, 0},
                      ClassCase{8, 70908, 0, 0}, ClassCase{9, 70908, 1, 0}, ClassCase{10, 70908, 1, 0},
                      ClassCase{11, 70908, 1, 0}, ClassCase{12, 70908, 1, 0}, ClassCase{13, 70908, 1, 0},
                      ClassCase{14, 70908, 1, 0}, ClassCase{16, 71680, 1, 1}, ClassCase{17, 69888, 1, 1},
                      ClassCase{18, 69888, 0, 0}, ClassCase{19, 69888, 0, 0}),
    [](const auto& info) { return "Model" + std::to_string(info.param.model); });

struct BetaCase {
    int model;
    uint8_t optBeta;
};

// Lets gtest print a failing parameter as the model caption and option value.
void PrintTo(const BetaCase& c, std::ostream* os) {
    *os << Models[c.model].Caption << " Betadisk " << int(c.optBeta);
}

// The target lies one T-state ahead, so ExecuteUntil stops after the first instruction.
class BetaModels : public ModelSelection, public ::testing::WithParamInterface<BetaCase> {
protected:
    // One instruction from the current PC.
    static void Step() { ExecuteUntil(TStates + 1); }
};

// Every model with the interface carries the Beta disk controller and pages TR-DOS in when the
// BASIC ROM runs at 0x3Dxx, and out at the first fetch from 0x4000 up.
TEST_P(BetaModels, PageTRDOSInAt3DAndOutAbove4000) {
    const BetaCase& c = GetParam();
    OptBeta = c.optBeta;
    WriteRom(Models[c.model].RomFile, 4, 0x30);
    WriteRom("Trdos.rom", 1, 0xD0);
    // Resets the processor before the machine is built, so Z80.PC and TStates start from a known
    // state.
    InitProcessor();
    ASSERT_TRUE(SelectModel(c.model));
    ASSERT_NE(dynamic_cast<TFDC_VG*>(FloppyController), nullptr);
    // These models show bank 0 after reset, so a fetch at 0x3D00 must not page TR-DOS in. The
    // write of 0x10 to 0x7FFD then brings Rom48Page into slot 0, as the next assertion checks.
    if (Models[c.model].Rom48Bank == 1) {
        // The 128 editor ROM shown: no paging.
        Z80.PC = 0x3D00;
        Step();
        EXPECT_EQ(TRDOSPaged, 0) << "not with the editor ROM";
        Machine->OutPort(0x7FFD, 0x10);
    }
    ASSERT_EQ(ReadPages[0], Rom48Page);
    const uint8_t jump[] = {0xC3, 0x00, 0x40}; // JP 0x4000, in the TR-DOS ROM only
    // The 48 ROM bank holds marker bytes at 0x3D00, not this jump. So reaching 0x4000 is only
    // possible if paging happened before the opcode fetch.
    std::copy(std::begin(jump), std::end(jump), RomBanks[3] + 0x3D00);
    Z80.PC = 0x3D00;
    Step();
    EXPECT_EQ(TRDOSPaged, 1);
    EXPECT_EQ(Z80.PC, 0x4000) << "the jump was fetched from the TR-DOS ROM";
    // The first fetch at 0x4000 pages TR-DOS out, and slot 0 returns to Rom48Page.
    Step();
    EXPECT_EQ(TRDOSPaged, 0);
    EXPECT_EQ(ReadPages[0], Rom48Page);
}

// The option is on for models 0 to 8 except 3, and for 18 and 19. Models 15 to 17 carry the
// interface without it.
INSTANTIATE_TEST_SUITE_P(Interface, BetaModels,
                         ::testing::Values(BetaCase{0, 1}, BetaCase{1, 1}, BetaCase{2, 1}, BetaCase{4, 1},
                                           BetaCase{5, 1}, BetaCase{6, 1}, BetaCase{7, 1}, BetaCase{8, 1},
                                           BetaCase{15, 0}, BetaCase{16, 0}, BetaCase{17, 0}, BetaCase{18, 1},
                                           BetaCase{19, 1}),
                         [](const auto& info) { return "Model" + std::to_string(info.param.model); });

// Model 1 with the option off has no controller. Model 11 stays without one even with the option
// on.
TEST_F(ModelSelection, NoBetaControllerWithoutTheOptionOrOnTheAmstradModels) {
    WriteRom("48.rom", 1, 0x30);
    WriteRom("+3.rom", 4, 0x30);
    WriteRom("Trdos.rom", 1, 0xD0);
    ASSERT_TRUE(SelectModel(1));
    EXPECT_EQ(FloppyController, nullptr);
    OptBeta = 1;
    ASSERT_TRUE(SelectModel(11));
    EXPECT_EQ(FloppyController, nullptr) << "+2a";
    EXPECT_EQ(BetaEnabled, 0);
}

} // namespace
