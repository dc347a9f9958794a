#include "AY/AY.h"
#include "ULA/Machine.h"
#include "ULA/Memory.h"
#include "ULA/Screen.h"

TSp_Scorp::TSp_Scorp() { BuildClone(TimingScorpion); }

void TSp_Scorp::MachineReset() {
    TSp::MachineReset();
    OutPort(0x7FFD, 0);
    OutPort(0x1FFD, 0);
    AYReset();
}

// 0x1FFD is never locked; 0x7FFD is locked by its own bit 5.
void TSp_Scorp::OutPort(uint32_t port, uint8_t value) {
    TSp::OutPort(port, value);
    if ((port & 2) != 0) return;
    switch ((port >> 14) & 3) {
    case 0: Port1FFD = value; break;
    case 1:
        if (!PagingLocked()) Port7FFD = value;
        break;
    case 2: AYWrite(value); return;
    case 3: AYSelect(value); return;
    }
    MapScorpion();
}

// A read of an xxFF port outside TR-DOS sees the floating bus and no device.
uint8_t TSp_Scorp::ReadPort(uint32_t port) {
    if ((port & 0xFF) == 0xFF && !TRDOSPaged) return FloatingBus();
    uint8_t result = TSp::ReadPort(port);
    if ((port & 0xC002) == 0xC000) result = AYRead();
    return result;
}
