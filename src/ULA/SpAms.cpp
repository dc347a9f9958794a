#include "AY/AY.h"
#include "ULA/FDC.h"
#include "ULA/Machine.h"
#include "ULA/Memory.h"
#include "ULA/Screen.h"

namespace {

// 0x1FFD: paging (all-RAM modes, ROM high bit) and the disk motor; contended once after the
// ULA part of the write, before the new value takes effect.
void WritePort1FFD(uint8_t v) {
    if (PagingLocked()) return;
    IOContend();
    Port1FFD = v;
    if (FloppyController) SetDiskMotor((v >> 3) & 1);
    MapAms();
}

} // namespace

TSp_Ams::TSp_Ams() {
    PortDevices.push_back(&Plus3DiskPorts());
    BuildUlaTables(Timing128);
    BuildContentionPlus3();
    ContentionGapRule = 1;
    IssueMode = 0;
    AYPresent = 1;
    BetaEnabled = 0;
    FinishConstruction();
}

void TSp_Ams::MachineReset() {
    TSp::MachineReset();
    OutPort(0x7FFD, 0);
    OutPort(0x1FFD, 0);
    AYReset();
}

void TSp_Ams::OutPort(uint32_t port, uint8_t value) {
    TSp::OutPort(port, value);
    if ((port & 2) != 0) return;
    switch ((port >> 14) & 3) {
    case 0:
        if (((port >> 12) & 3) == 1) WritePort1FFD(value);
        break;
    case 1:
        if (PagingLocked()) break;
        Port7FFD = value;
        MapAms();
        break;
    case 2: AYWrite(value); break;
    case 3: AYSelect(value); break;
    }
}

// The floating bus answers only at 0x0FFD-type addresses on this board.
uint8_t TSp_Ams::ReadPort(uint32_t port) {
    IOContendULA(port);
    uint8_t result = TSp::ReadPort(port);
    if ((port & 2) != 0) return result;
    switch ((port >> 14) & 3) {
    case 3: return AYRead();
    case 0:
        // 0x2FFD and 0x3FFD are the disk controller's, which answered on the device list.
        return ((port >> 12) & 3) == 0 ? FloatingBus() : result;
    default: return result;
    }
}
