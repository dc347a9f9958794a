/*
 * Answers the Pentagon's ports: the common decoding, plus A1 = 0 decoding of the paging port (A15
 * clear) and of the AY (A15 set). These methods add no I/O contention, and reads that nothing
 * answered give the floating bus.
 */
#include "AY/AY.h"
#include "ULA/Machine.h"
#include "ULA/Memory.h"
#include "ULA/Screen.h"

namespace {

void PagePentagon(uint8_t v) {
    if (PagingLocked()) return;
    Port7FFD = v;
    // While TR-DOS is paged in, ROM bank 3 stays in slot 0 whatever bit 4 says.
    ReadPages[0] = RomBanks[TRDOSPaged ? 3 : (v >> 4) & 1];
    MapSlot3(v & 7);
    if (InDisplay) ScreenCatchUp();
    SelectScreenPage();
}

} // namespace

TSp_Penta::TSp_Penta() { BuildClone(TimingPentagon); }

void TSp_Penta::MachineReset() {
    TSp::MachineReset();
    OutPort(0x7FFD, 0);
    AYReset();
}

void TSp_Penta::OutPort(uint32_t port, uint8_t value) {
    TSp::OutPort(port, value);
    if ((port & 2) == 0) {
        if ((port & 0x8000) == 0)
            PagePentagon(value);
        else if (port & 0x4000)
            AYSelect(value);
        else
            AYWrite(value);
    }
}

uint8_t TSp_Penta::ReadPort(uint32_t port) {
    uint8_t result = TSp::ReadPort(port);
    if ((port & 2) == 0) {
        BusPending = 0;
        // Only A15 and A14 both set read the AY; other A1 = 0 reads keep the common result but
        // still skip the floating bus.
        if ((port & 0xC000) == 0xC000) result = AYRead();
    }
    return BusPending ? FloatingBus() : result;
}
