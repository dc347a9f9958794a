// A program of ours on a running Spectrum: its tape (assembled with a BASIC loader, <name>-basic.tap
// in MOXTEL_ASM_DIR) loaded by the ROM's LOAD "" on the 48K with the real and the free ROM and on
// the 128K, run for some frames, then saved as SNA, whose RAM from 4000h follows the 27-byte header
// on both models. A test derives its fixture from ProgramOnTheMachine and instantiates it over
// Machines, named by MachineName.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "../RunnerProcess.h"

struct MachineCase {
    const char* name;
    int model;
    bool freeRom; // the free ROM as 48.rom, instead of the shared real ROMs
};

inline void PrintTo(const MachineCase& c, std::ostream* os) { *os << c.name; }

inline const auto Machines =
    ::testing::Values(MachineCase{"Spectrum48", 1, false}, MachineCase{"Spectrum128", 4, false},
                      MachineCase{"Spectrum48FreeRom", 1, true});

inline std::string MachineName(const ::testing::TestParamInfo<MachineCase>& info) { return info.param.name; }

class ProgramOnTheMachine : public ::testing::TestWithParam<MachineCase> {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        if (!fs::exists(Runner)) GTEST_SKIP() << "moxtel-run not built";
        folder = fs::temp_directory_path() / ("moxtel-program-" + std::to_string(::getpid()));
        fs::create_directories(folder / "Roms");
        if (GetParam().freeRom)
            fs::copy_file("/usr/share/spectrum-roms/opense.rom", folder / "Roms" / "48.rom",
                          fs::copy_options::overwrite_existing);
        else if (!fs::exists(SharedRoms / "48.rom") || !fs::exists(SharedRoms / "128.rom"))
            GTEST_SKIP() << "no real ROMs in " << SharedRoms;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Loads and runs the program for `frames` frames and keeps the saved snapshot; false (with
    // the failure reported) when the runner or the snapshot failed.
    bool RunProgram(const std::string& name, int frames) {
        const MachineCase& c = GetParam();
        const std::filesystem::path roms = c.freeRom ? folder / "Roms" : SharedRoms;
        const std::filesystem::path tape = std::filesystem::path(MOXTEL_ASM_DIR) / (name + "-basic.tap");
        const std::filesystem::path saved = folder / "after.sna";
        const RunOutput r = RunRunner("--roms " + Quoted(roms) + "--model " + std::to_string(c.model) +
                                      " --tape " + Quoted(tape) + "--type-load --frames " +
                                      std::to_string(frames) + " --save-snapshot " + Quoted(saved));
        EXPECT_EQ(r.exitCode, 0) << r.output;
        std::ifstream file(saved, std::ios::binary);
        ram.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        EXPECT_GE(ram.size(), 27u + 49152u) << "no snapshot";
        return r.exitCode == 0 && ram.size() >= 27u + 49152u;
    }

    uint8_t At(uint32_t address) const { return ram.at(27 + address - 0x4000); }
    uint32_t WordAt(uint32_t address) const { return At(address) | At(address + 1) << 8; }

private:
    const std::filesystem::path SharedRoms = std::filesystem::path(MOXTEL_SHARED_DIR) / "roms";
    std::filesystem::path folder;
    std::vector<uint8_t> ram;
};
