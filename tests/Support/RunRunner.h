// Running the headless runner from a test: its path, the shared test material, and one call
// that runs it with a command line and collects what it prints.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

inline const fs::path Runner = fs::path(MOXTEL_TOOLS_DIR) / "moxtel-run" / "moxtel-run";
inline const fs::path SharedRoms = fs::path(MOXTEL_SHARED_DIR) / "roms";
inline constexpr const char* FreeRom = "/usr/share/spectrum-roms/opense.rom";

struct RunOutput {
    int exitCode;
    std::string output; // standard output, then standard error
};

// Shell words for the command line, a piece at a time.
inline std::string Quoted(const fs::path& path) {
    std::string word = "'";
    word += path.string();
    word += "' ";
    return word;
}

inline RunOutput RunRunner(const std::string& arguments) {
    std::string command = Quoted(Runner);
    command += arguments;
    command += " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    RunOutput result{-1, ""};
    if (!pipe) return result;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, n);
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// A folder of its own for each test, with a Roms folder holding the free ROM as 48.rom.
class Runner48 : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(Runner)) GTEST_SKIP() << "moxtel-run not built";
        folder = fs::temp_directory_path() / ("moxtel-runner-" + std::to_string(::getpid()));
        fs::create_directories(folder / "Roms");
        fs::copy_file(FreeRom, folder / "Roms" / "48.rom", fs::copy_options::overwrite_existing);
    }
    void TearDown() override { fs::remove_all(folder); }
    std::string Roms() const { return std::string("--roms ") + Quoted(folder / "Roms"); }
    fs::path folder;
};
