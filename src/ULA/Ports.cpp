// The ports every machine answers the same way: each access reaches every device on the
// machine's list (ULA/PortDevices.h), and each device decodes the address for itself.
#include "ULA/Machine.h"

void TSp::OutPort(uint32_t port, uint8_t v) {
    for (TPortDevice* device : PortDevices) device->Write(port, v);
}

uint8_t TSp::ReadPort(uint32_t port) {
    uint8_t result = 0xFF;
    BusPending = 1;
    for (TPortDevice* device : PortDevices)
        if (device->Read(port, result)) BusPending = 0;
    return result;
}
