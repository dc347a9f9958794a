// z80-bench: T-states per host second of this processor on a CP/M program (zexdoc, say), and,
// when built with libz80ex, of libz80ex on the same program and the same machine, with the ratio.
//
//   z80-bench [--tstates N] PROGRAM.COM
//
// Both run the program for N T-states (default 4e9) with console output captured; the outputs
// must agree, so both did the same work. Seconds are the process's processor time, so other
// work on a shared host slows neither side; the wall-clock time is shown beside it.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Cpm.h"

#ifdef MOXTEL_WITH_Z80EX
#include <z80ex/z80ex.h>
#endif

namespace {

struct Result {
    int64_t tstates = 0;
    double seconds = 0; // processor time
    double wall = 0;
    std::string output;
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

std::string ReadAll(std::FILE* f) {
    std::string text;
    std::rewind(f);
    for (int c; (c = std::fgetc(f)) != EOF;) text.push_back(static_cast<char>(c));
    return text;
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
    r.output = ReadAll(out);
    std::fclose(out);
    return r;
}

#ifdef MOXTEL_WITH_Z80EX
// The same CP/M machine as moxtel-cpm: BDOS stub at 0xFE00 signalled by OUT (0xFF),A, the warm
// start at 0x0000 by OUT (0xFE),A.
struct Z80exMachine {
    std::vector<uint8_t> memory = std::vector<uint8_t>(0x10000);
    std::string output;
    bool ended = false;
};

Z80EX_BYTE ReadMemory(Z80EX_CONTEXT*, Z80EX_WORD address, int, void* m) {
    return static_cast<Z80exMachine*>(m)->memory[address];
}
void WriteMemory(Z80EX_CONTEXT*, Z80EX_WORD address, Z80EX_BYTE value, void* m) {
    static_cast<Z80exMachine*>(m)->memory[address] = value;
}
Z80EX_BYTE ReadPort(Z80EX_CONTEXT*, Z80EX_WORD, void*) { return 0xFF; }
void WritePort(Z80EX_CONTEXT* cpu, Z80EX_WORD port, Z80EX_BYTE, void* data) {
    auto* m = static_cast<Z80exMachine*>(data);
    if ((port & 0xFF) == 0xFE) m->ended = true;
    if ((port & 0xFF) != 0xFF) return;
    const uint16_t bc = z80ex_get_reg(cpu, regBC), de = z80ex_get_reg(cpu, regDE);
    if ((bc & 0xFF) == 2) m->output.push_back(static_cast<char>(de & 0xFF));
    if ((bc & 0xFF) == 9)
        for (uint32_t a = de, n = 0; n < 0x10000 && m->memory[a] != '$'; ++n, a = (a + 1) & 0xFFFF)
            m->output.push_back(static_cast<char>(m->memory[a]));
}
Z80EX_BYTE ReadInterruptVector(Z80EX_CONTEXT*, void*) { return 0xFF; }

Result RunZ80ex(const std::string& path, int64_t bound) {
    Z80exMachine m;
    std::ifstream file(path, std::ios::binary);
    const std::vector<char> program((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const uint8_t low[] = {0xD3, 0xFE, 0x76, 0x00, 0x00, 0xC3, 0x00, 0xFE};
    std::copy(std::begin(low), std::end(low), m.memory.begin());
    m.memory[0xFE00] = 0xD3, m.memory[0xFE01] = 0xFF, m.memory[0xFE02] = 0xC9;
    std::copy(program.begin(), program.end(), m.memory.begin() + 0x100);
    Z80EX_CONTEXT* cpu =
        z80ex_create(ReadMemory, &m, WriteMemory, &m, ReadPort, &m, WritePort, &m, ReadInterruptVector, &m);
    z80ex_set_reg(cpu, regPC, 0x0100);
    z80ex_set_reg(cpu, regSP, 0xFDFE);
    Result r;
    const Stopwatch watch;
    while (!m.ended && r.tstates < bound) r.tstates += z80ex_step(cpu);
    watch.Stop(r);
    z80ex_destroy(cpu);
    r.output = m.output;
    return r;
}
#endif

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
#ifdef MOXTEL_WITH_Z80EX
    const Result z80ex = RunZ80ex(path, bound);
    Print("libz80ex:", z80ex);
    std::printf("ratio:    %.2f\n", z80ex.Rate() > 0 ? moxtel.Rate() / z80ex.Rate() : 0.0);
    const size_t common = std::min(moxtel.output.size(), z80ex.output.size());
    if (moxtel.output.compare(0, common, z80ex.output, 0, common) != 0) {
        std::fprintf(stderr, "z80-bench: the two runs printed different output\n");
        return 1;
    }
#else
    std::printf("libz80ex: not built in\n");
#endif
    return 0;
}
