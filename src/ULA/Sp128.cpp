/*
 * Answers the 128K machine's ports. On top of the common decoding, an access with A1 = 0 reaches
 * the paging port (A15 clear) or the AY (A15 set, A14 chooses select or data). Every access is
 * wrapped in 128K I/O contention before and after, and a read that nothing answered gives the
 * floating bus.
 */
#include "AY/AY.h"
#include "ULA/Machine.h"
#include "ULA/Memory.h"
#include "ULA/Options.h"
#include "ULA/Screen.h"

namespace {

void Page128(uint8_t v) {
    if (PagingLocked()) return;
    Port7FFD = v;
    MapSlot3(v & 7);
    // The screen is caught up first, so the cells the beam has already passed keep the old page's
    // bytes.
    if (InDisplay) ScreenCatchUp();
    SelectScreenPage();
    ReadPages[0] = RomBanks[(v >> 4) & 1];
}

} // namespace

TSp128::TSp128() {
    PortDevices.push_back(&BetaDiskPorts());
    BuildUlaTables(Timing128);
    BuildContention128();
    IssueMode = 1;
    AYPresent = 1;
    BetaEnabled = OptBeta;
    FinishConstruction();
}

void TSp128::MachineReset() {
    TSp::MachineReset();
    // Goes through OutPort so that bank 0 goes into slot 3, the screen page is chosen and ROM bank
    // 0 is mapped before the AY resets.
    OutPort(0x7FFD, 0);
    AYReset();
}

void TSp128::OutPort(uint32_t port, uint8_t value) {
    IOContend128OutBefore(port);
    TSp::OutPort(port, value);
    if ((port & 2) == 0) {
        if ((port & 0x8000) == 0)
            Page128(value);
        else if (port & 0x4000)
            AYSelect(value);
        else
            AYWrite(value);
    }
    IOContend128OutAfter(port);
}

uint8_t TSp128::ReadPort(uint32_t port) {
    IOContend128InBefore(port);
    uint8_t result = TSp::ReadPort(port);
    if ((port & 2) == 0) {
        // Any A1 = 0 read counts as answered, so it never falls through to the floating bus.
        BusPending = 0;
        // Reading the paging port writes 0xFF to it, which locks paging.
        if ((port & 0x8000) == 0)
            OutPort(0x7FFD, 0xFF);
        else if (port & 0x4000)
            result &= AYRead();
    }
    if (BusPending) result = FloatingBus();
    IOContend128InAfter();
    return result;
}
