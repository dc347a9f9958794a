// Running moxtel-run from a test: the command line built from quoted words, the exit code and
// everything it printed.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

const std::filesystem::path Runner = std::filesystem::path(MOXTEL_TOOLS_DIR) / "moxtel-run" / "moxtel-run";

struct RunOutput {
    int exitCode;
    std::string output; // standard output, then standard error
};

// A shell word for the command line, followed by a space.
inline std::string Quoted(const std::filesystem::path& path) {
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
