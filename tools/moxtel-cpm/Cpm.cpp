#include "Cpm.h"

#include <climits>
#include <fstream>
#include <iterator>
#include <vector>

#include "Comun_S_C/Host.h"
#include "ULA/Machine.h"
#include "ULA/Memory.h"
#include "Z80/Z80.h"

namespace {

// The BDOS entry at 0x0005 jumps to a stub that signals the call through a port write and
// returns; the warm start at 0x0000 signals the end the same way.
constexpr uint32_t BdosStub = 0xFE00;
constexpr uint32_t TopOfStack = BdosStub;
constexpr uint8_t BdosPort = 0xFF, ExitPort = 0xFE;
constexpr int32_t Chunk = 1 << 24;

struct CpmState {
    std::FILE* out = stdout;
    bool ended = false;
    bool halted = false;
    int64_t base = 0; // T-states of the chunks already run
    int64_t endedAt = 0;
};
CpmState State;

class TCpm : public TSp {
public:
    void OutPort(uint32_t port, uint8_t) override {
        if ((port & 0xFF) == BdosPort)
            Bdos();
        else if ((port & 0xFF) == ExitPort && !State.ended) {
            State.ended = true;
            State.endedAt = State.base + TStates;
        }
    }

private:
    uint8_t ReadPort(uint32_t) override { return 0xFF; }

    static void Bdos() {
        const uint8_t function = LowByte(Z80.BC);
        if (function == 2) std::fputc(LowByte(Z80.DE), State.out);
        if (function == 9) {
            // A string without its '$' ends after one pass through memory.
            for (uint32_t a = Z80.DE, n = 0; n < 0x10000; ++n, a = (a + 1) & 0xFFFF) {
                const uint8_t c = PlainRead(a);
                if (c == '$') break;
                std::fputc(c, State.out);
            }
        }
    }
};
TCpm CpmMachine;

void Poke(uint32_t address, std::initializer_list<uint8_t> bytes) {
    for (uint8_t b : bytes) PlainWrite(address++, b);
}

} // namespace

bool LoadCom(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot open " + path;
        return false;
    }
    const std::vector<char> program((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (program.empty() || program.size() > BdosStub - 0x0100) {
        error = path + ": a .COM program must hold 1 to " + std::to_string(BdosStub - 0x0100) + " bytes";
        return false;
    }
    InitProcessor();
    for (int slot = 0; slot < 4; ++slot) {
        ReadPages[slot] = WritePages[slot] = RamPages[slot];
        ContendedPage[slot] = 0;
    }
    ContentionGapRule = 0;
    IsInves = 0;
    BetaEnabled = 0;
    ModelIndex = 1;
    for (uint32_t a = 0; a < 0x10000; ++a) PlainWrite(a, 0);
    Poke(0x0000, {0xD3, ExitPort, 0x76});                 // OUT (0xFE),A; HALT
    Poke(0x0005, {0xC3, BdosStub & 0xFF, BdosStub >> 8}); // JP BdosStub
    Poke(BdosStub, {0xD3, BdosPort, 0xC9});               // OUT (0xFF),A; RET
    for (size_t i = 0; i < program.size(); ++i) PlainWrite(0x0100 + i, static_cast<uint8_t>(program[i]));
    Z80Reset();
    Z80.PC = 0x0100;
    Z80.SP = TopOfStack - 2; // a RET from the program warm-starts at 0x0000
    PlainWrite(Z80.SP, 0);
    PlainWrite(Z80.SP + 1, 0);
    Machine = &CpmMachine;
    IntEnd = INT32_MIN;
    TStates = 0;
    return true;
}

CpmRun RunCpm(int64_t maxTStates, std::FILE* out) {
    State = CpmState{};
    State.out = out;
    Host.PostEmulatorMessage = [](int code) {
        if (code == MsgHaltWithInterruptsOff && !State.ended) State.halted = true;
    };
    while (!State.ended && !State.halted && State.base + TStates < maxTStates) {
        const int64_t left = maxTStates - State.base;
        ExecuteUntil(static_cast<int32_t>(std::min<int64_t>(left, Chunk)));
        // Carry the overshoot, as the end of a frame does.
        const int32_t run = std::min<int32_t>(TStates, Chunk);
        State.base += run;
        TStates -= run;
    }
    Host.PostEmulatorMessage = nullptr;
    std::fflush(out);
    CpmRun result;
    result.ended = State.ended;
    result.halted = State.halted;
    result.tstates = State.ended ? State.endedAt : State.base + TStates;
    return result;
}
