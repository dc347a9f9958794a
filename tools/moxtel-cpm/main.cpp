// moxtel-cpm: runs a CP/M .COM program on the processor and reports its speed.
//
//   moxtel-cpm [--max-tstates N] PROGRAM.COM
//
// Console output goes to standard output; T-states executed, host seconds (wall clock and
// processor time) and T-states per second by each go to standard error. Exit status 0 when the
// program ended by a jump to 0x0000.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "Cpm.h"

int main(int argc, char** argv) {
    int64_t maxTStates = INT64_MAX;
    std::string path;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--max-tstates") == 0 && i + 1 < argc) {
            char* end = nullptr;
            maxTStates = std::strtoll(argv[++i], &end, 10);
            if (*end || maxTStates <= 0) {
                std::fprintf(stderr, "moxtel-cpm: --max-tstates needs a positive number\n");
                return 2;
            }
        } else if (path.empty() && argv[i][0] != '-') {
            path = argv[i];
        } else {
            std::fprintf(stderr, "usage: moxtel-cpm [--max-tstates N] PROGRAM.COM\n");
            return 2;
        }
    }
    if (path.empty()) {
        std::fprintf(stderr, "usage: moxtel-cpm [--max-tstates N] PROGRAM.COM\n");
        return 2;
    }
    std::string error;
    if (!LoadCom(path, error)) {
        std::fprintf(stderr, "moxtel-cpm: %s\n", error.c_str());
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    const std::clock_t cpuStart = std::clock();
    const CpmRun run = RunCpm(maxTStates, stdout);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double cpuSeconds = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    // Processor time beside the wall clock: on a busy host it tells the processor's own speed.
    std::fprintf(
        stderr,
        "T-states: %lld\nseconds: %.3f (processor %.3f)\nT-states per second: %.0f (processor time: %.0f)\n",
        static_cast<long long>(run.tstates), seconds, cpuSeconds, seconds > 0 ? run.tstates / seconds : 0.0,
        cpuSeconds > 0 ? run.tstates / cpuSeconds : 0.0);
    if (run.halted)
        std::fprintf(stderr, "moxtel-cpm: HALT with interrupts disabled\n");
    else if (!run.ended)
        std::fprintf(stderr, "moxtel-cpm: stopped at the T-state bound\n");
    return run.ended ? 0 : 1;
}
