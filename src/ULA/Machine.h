// The machine object: the dispatch point for what differs between hardware families.
//
// The instance carries no state of its own (the machine state is global, MachineState.h); it
// serves the operations that differ by family. Construction of a class sets that family's
// frame timing and tables.
#pragma once

#include <cstdint>

class TSp {
public:
    virtual ~TSp() = default;
    virtual void MachineReset();
    virtual void OutPort(uint32_t port, uint8_t value);
    virtual uint8_t InPort(uint32_t port);
    virtual void PageInTRDOS();
    virtual void PageOutTRDOS();
};

inline TSp* Machine = nullptr;
