// The runner's debugger options end to end: --disassemble, --break and --registers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../RunnerProcess.h"

namespace {

namespace fs = std::filesystem;

// The ROM folder shared by the build; tests that list or run the real 48K ROM call NeedSharedRoms
// first and are skipped when its 48.rom is missing.
const fs::path SharedRoms = fs::path(MOXTEL_SHARED_DIR) / "roms";

// The rows of a listing with the column padding folded to single spaces.
std::vector<std::string> Rows(const std::string& output) {
    std::vector<std::string> rows;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        std::string row;
        // A space is kept only after a non-space, so leading spaces vanish and each run of padding
        // shrinks to one: "0002 11 FF FF    LD DE,FFFF" becomes "0002 11 FF FF LD DE,FFFF".
        for (char c : line)
            if (c != ' ' || (!row.empty() && row.back() != ' ')) row += c;
        // Rows keep the order of the output lines, so the vector comparisons also check the order
        // of the listing.
        rows.push_back(row);
    }
    return rows;
}

class RunnerMonitor : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(Runner)) GTEST_SKIP() << "moxtel-run not built";
        // The process id in the name keeps two test processes running at once from sharing, or
        // removing, each other's folder.
        folder = fs::temp_directory_path() / ("moxtel-runner-monitor-" + std::to_string(::getpid()));
        fs::create_directories(folder / "Roms");
        // Roms() points the runner at this folder, so tests that do not call NeedSharedRoms run
        // with this copied image as their 48.rom.
        fs::copy_file("/usr/share/spectrum-roms/opense.rom", folder / "Roms" / "48.rom",
                      fs::copy_options::overwrite_existing);
    }
    // remove_all also deletes the snapshot that SnapshotWith writes into the folder.
    void TearDown() override { fs::remove_all(folder); }
    std::string Roms() const { return "--roms " + Quoted(folder / "Roms"); }
    static void NeedSharedRoms() {
        if (!fs::exists(SharedRoms / "48.rom")) GTEST_SKIP() << "no 48.rom in " << SharedRoms;
    }
    // A 48K SNA snapshot holding bytes at 8000 and PC there.
    fs::path SnapshotWith(const std::vector<uint8_t>& bytes) const {
        // SNA layout: a 27-byte header, then 48K of RAM starting at address 4000, so address a
        // sits at file offset 27 + a - 0x4000.
        std::vector<uint8_t> file(27 + 49152, 0);
        constexpr uint16_t sp = 0xFEFE;
        // Header bytes 23 and 24 hold SP, low byte first; byte 25 is the interrupt mode, here 1.
        file[23] = sp & 0xFF;
        file[24] = sp >> 8;
        file[25] = 1;
        file[27 + sp - 0x4000] = 0x00; // PC = 8000, popped at load
        file[27 + sp + 1 - 0x4000] = 0x80;
        // The code lands at file offset 27 + 0x4000; the rest of RAM stays zero, which lists and
        // runs as NOP.
        std::copy(bytes.begin(), bytes.end(), file.begin() + 27 + 0x8000 - 0x4000);
        const fs::path path = folder / "listing.sna";
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), file.size());
        return path;
    }
    fs::path folder;
};

TEST_F(RunnerMonitor, ListsThe48KRomFromItsFirstByte) {
    NeedSharedRoms();
    const RunOutput r = RunRunner("--roms " + Quoted(SharedRoms) + "--frames 0 --disassemble 0000,4");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(Rows(r.output),
              (std::vector<std::string>{"0000 F3 DI", "0001 AF XOR A", "0002 11 FF FF LD DE,FFFF",
                                        "0005 C3 CB 11 JP 11CB"}));
    // Rows folds the padding away, so this search of the raw output is what checks that the
    // mnemonic starts in its own column after the byte field.
    EXPECT_NE(r.output.find("0002 11 FF FF    LD DE,FFFF"), std::string::npos) << "the text in its column";
}

TEST_F(RunnerMonitor, ListsTheMonitorsEdgeCasesFromASnapshot) {
    const fs::path snapshot = SnapshotWith(
        {0xDD, 0x21, 0x34, 0x12, 0xDD, 0x36, 0x05, 0x20, 0xDD, 0x7E, 0xFF, 0xDD, 0x64, 0xDD, 0x6C, 0xDD,
         0x66, 0x03, 0xDD, 0xE9, 0xFD, 0xCB, 0x02, 0x06, 0xFD, 0xCB, 0x02, 0x00, 0xCB, 0x47, 0xC7, 0xFF,
         0xED, 0x70, 0xED, 0x71, 0xED, 0x55, 0xED, 0x4E, 0xDD, 0xED, 0xB0, 0xDD, 0x00, 0x18, 0xFE});
    // A COUNT of 20 yields twenty rows, not 0x20, so the count is decimal while ADDR is
    // hexadecimal.
    const RunOutput r =
        RunRunner(Roms() + "--frames 0 --snapshot " + Quoted(snapshot) + "--disassemble 8000,20");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // Displacements print as raw hex bytes (FF, not -1); a DD before ED is dropped from the
    // decoding; a DD before a plain opcode lists as a two-byte NOP; JR FE at 802D targets 802F - 2
    // = 802D; the last row reads the zeroed RAM past the 47 given bytes.
    EXPECT_EQ(Rows(r.output), (std::vector<std::string>{"8000 DD 21 34 12 LD IX,1234",
                                                        "8004 DD 36 05 20 LD (IX+05),20",
                                                        "8008 DD 7E FF LD A,(IX+FF)",
                                                        "800B DD 64 LD XH,XH",
                                                        "800D DD 6C LD XL,XH",
                                                        "800F DD 66 03 LD H,(IX+03)",
                                                        "8012 DD E9 JP IX",
                                                        "8014 FD CB 02 06 RLC (IY+02)",
                                                        "8018 FD CB 02 00 RLC B,(IY+02)",
                                                        "801C CB 47 BIT 00,A",
                                                        "801E C7 RST 00",
                                                        "801F FF RST 38",
                                                        "8020 ED 70 IN (C)",
                                                        "8022 ED 71 OUT (C),0",
                                                        "8024 ED 55 RETI",
                                                        "8026 ED 4E IM 0",
                                                        "8028 DD ED B0 LDIR",
                                                        "802B DD 00 NOP",
                                                        "802D 18 FE JR 802D",
                                                        "802F 00 NOP"}));
}

TEST_F(RunnerMonitor, BreaksInTheKeyboardRoutineWithTheRegisters) {
    NeedSharedRoms();
    const RunOutput r =
        RunRunner("--roms " + Quoted(SharedRoms) + "--model 1 --frames 300 --break 02BF --registers");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // The break line and the register dump both show PC; the spaces around " PC=02BF " match the
    // dump's register field, not the break line.
    EXPECT_NE(r.output.find("break: PC=02BF"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(" PC=02BF "), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("IY=5C3A"), std::string::npos) << "BASIC's system variables:\n" << r.output;
    EXPECT_NE(r.output.find("IM=1"), std::string::npos) << r.output;
}

TEST_F(RunnerMonitor, TheFirstBreakReachedStopsTheRun) {
    // JR FB sits at 8003, so the next PC 8005 minus 5 returns to 8000, and every turn of the loop
    // passes 8001 and 8002.
    const fs::path snapshot = SnapshotWith({0x00, 0x00, 0x00, 0x18, 0xFB}); // 8000 NOP x3; JR 8000
    const RunOutput r = RunRunner(Roms() + "--frames 5 --snapshot " + Quoted(snapshot) +
                                  "--break 9000 --break 8002 --break 8001 --registers");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("break: PC=8001 in frame 1"), std::string::npos) << r.output;
}

TEST_F(RunnerMonitor, ABreakNeverReachedRunsEveryFrameAndExitsWithOne) {
    // Without a snapshot the ROM runs, and FFFF is not reached in 3 frames; exit code 1 sets this
    // apart from 0 for a break hit and 2 for a refused option.
    const RunOutput r = RunRunner(Roms() + "--frames 3 --break FFFF --registers");
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_EQ(r.output.find("break:"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("PC="), std::string::npos) << "the registers still print:\n" << r.output;
}

struct BadMonitorOption {
    const char* name;
    const char* arguments;
    const char* message;
};

// Deriving from RunnerMonitor gives each bad option the same temporary Roms folder through SetUp
// and TearDown.
class RunnerMonitorErrors : public RunnerMonitor, public ::testing::WithParamInterface<BadMonitorOption> {};

TEST_P(RunnerMonitorErrors, AreRefusedWithTheirReason) {
    const RunOutput r = RunRunner(Roms() + GetParam().arguments);
    // Exit code 2 marks a refused option; the output only has to contain the reason text, not
    // match it whole.
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find(GetParam().message), std::string::npos) << r.output;
}

// The lambda turns each case's name into its test name suffix; ElevenBreaks is one break over the
// ten the message allows.
INSTANTIATE_TEST_SUITE_P(
    Options, RunnerMonitorErrors,
    ::testing::Values(
        BadMonitorOption{"BreakPastFFFF", "--break 10000", "hexadecimal address from 0 to FFFF"},
        BadMonitorOption{"BreakNotHexadecimal", "--break G", "hexadecimal address"},
        BadMonitorOption{"ListingWithoutCount", "--disassemble 0000", "ADDR,COUNT"},
        BadMonitorOption{"ListingOfNoRows", "--disassemble 0000,0", "COUNT"},
        BadMonitorOption{"ListingWithoutAddress", "--disassemble ,5", "hexadecimal address"},
        BadMonitorOption{"ElevenBreaks",
                         "--break 1 --break 2 --break 3 --break 4 --break 5 --break 6 --break 7 "
                         "--break 8 --break 9 --break A --break B",
                         "10 times at most"}),
    [](const ::testing::TestParamInfo<BadMonitorOption>& info) { return std::string(info.param.name); });

} // namespace
