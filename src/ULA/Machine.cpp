#include "ULA/Machine.h"

#include "ULA/Memory.h"

void TSp::MachineReset() {}
void TSp::OutPort(uint32_t, uint8_t) {}
uint8_t TSp::InPort(uint32_t) { return 0xFF; }

void TSp::PageInTRDOS() {
    TRDOSPaged = 1;
    ReadPages[0] = RomBanks[3];
}

void TSp::PageOutTRDOS() {
    TRDOSPaged = 0;
    ReadPages[0] = Rom48Page;
}
