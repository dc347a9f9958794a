// z80-bench: T-states per host second of this processor on a CP/M program (zexdoc, say).
//
//   z80-bench [--tstates N] PROGRAM.COM
//
// Runs the program for N T-states (default 4e9) with its console output put aside. Seconds are the
// process's processor time, so other work on a shared host does not slow the figure; the
// wall-clock time is shown beside it. tools/bench.sh compares two builds with it.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "Cpm.h"

namespace {

struct Result {
    int64_t tstates = 0;
    double seconds = 0; // processor time
    double wall = 0;
    double Rate() const { return seconds > 0 ? tstates / seconds : 0; }
};

// Times a run by processor and wall-clock time.
class Stopwatch {
public:
    void Stop(Result& r) const {
        r.seconds = static_cast<double>(std::clock() - cpu) / CLOCKS_PER_SEC;
        r.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
    }

private:
    std::clock_t cpu = std::clock();
    std::chrono::steady_clock::time_point wall = std::chrono::steady_clock::now();
};

void Print(const char* name, const Result& r) {
    std::printf("%-9s %lld T-states in %.2f s (wall %.2f s): %.0f T-states/s\n", name,
                static_cast<long long>(r.tstates), r.seconds, r.wall, r.Rate());
}

Result RunMoxtel(const std::string& path, int64_t bound) {
    Result r;
    std::string error;
    if (!LoadCom(path, error)) {
        std::fprintf(stderr, "z80-bench: %s\n", error.c_str());
        std::exit(2);
    }
    std::FILE* out = std::tmpfile();
    const Stopwatch watch;
    r.tstates = RunCpm(bound, out).tstates;
    watch.Stop(r);
    std::fclose(out);
    return r;
}

} // namespace

int main(int argc, char** argv) {
    int64_t bound = 4'000'000'000;
    std::string path;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--tstates") == 0 && i + 1 < argc)
            bound = std::strtoll(argv[++i], nullptr, 10);
        else
            path = argv[i];
    }
    if (path.empty() || bound <= 0) {
        std::fprintf(stderr, "usage: z80-bench [--tstates N] PROGRAM.COM\n");
        return 2;
    }
    const Result moxtel = RunMoxtel(path, bound);
    Print("moxtel:", moxtel);
    return 0;
}
