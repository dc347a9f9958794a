#include <algorithm>

#include "ULA/Machine.h"
#include "ULA/Memory.h"
#include "ULA/Options.h"
#include "ULA/Screen.h"
#include "Z80/Z80.h"

TSpInves::TSpInves() {
    BuildUlaTables(Timing128);
    BuildContention128();
    IssueMode = 0;
    AYPresent = OptAY48;
    BetaEnabled = 0;
    IsInves = 1;
    FrameRunner = RunFrameDelayedInt;
    InvesMask = 0xFF;
    FinishConstruction();
}

void TSpInves::MachineReset() {
    TSp::MachineReset();
    std::fill(std::begin(RomSink), std::end(RomSink), 0xFF);
}

// Every even-port write passes through the mask that the last write to xxFE in slot 0 set.
void TSpInves::OutPort(uint32_t port, uint8_t value) {
    if ((port & 1) == 0) {
        IOContend();
        value &= InvesMask;
    }
    TSp::OutPort(port, value);
}

// A5 = 0 reads 0 at once; an undecoded read gives 0xFF (no floating bus on this board).
uint8_t TSpInves::ReadPort(uint32_t port) {
    if ((port & 0x20) == 0) return 0;
    IOContendULA(port);
    return TSp::ReadPort(port);
}
