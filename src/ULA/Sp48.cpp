/*
 * Answers the 48K machine's ports: ULA contention on each access, the common device decoding, and
 * the optional AY at the 128K addresses. A read that nothing answered gives the floating bus.
 */
#include "AY/AY.h"
#include "ULA/Machine.h"
#include "ULA/Memory.h"
#include "ULA/Options.h"
#include "ULA/Screen.h"

TSp48::TSp48() {
    PortDevices.push_back(&BetaDiskPorts());
    BuildUlaTables(Timing48);
    BuildContention48();
    // The issue 2 option gives IssueMode 2, otherwise 1; EarFromOutput reads it.
    IssueMode = OptIssue2 + 1;
    AYPresent = OptAY48;
    BetaEnabled = OptBeta;
    FinishConstruction();
}

void TSp48::MachineReset() { TSp::MachineReset(); }

// The optional AY answers at the 128K addresses: A1 = 0 with A15 set (A14 set: select).
void TSp48::OutPort(uint32_t port, uint8_t value) {
    IOContendULA(port);
    TSp::OutPort(port, value);
    if (AYPresent && (port & 0x8002) == 0x8000) {
        if (port & 0x4000)
            AYSelect(value);
        else
            AYWrite(value);
    }
}

uint8_t TSp48::ReadPort(uint32_t port) {
    IOContendULA(port);
    uint8_t result = TSp::ReadPort(port);
    // Only A15 and A14 set with A1 clear read the AY, such as 0xFFFD; 0xBFFD is write-only here.
    if (AYPresent && (port & 0xC002) == 0xC000) {
        BusPending = 0;
        result &= AYRead();
    }
    return BusPending ? FloatingBus() : result;
}
