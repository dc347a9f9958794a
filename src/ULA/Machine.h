// The machine object: the dispatch point for what differs between hardware families.
//
// The instance keeps only the list of devices on its ports (the machine state is global,
// MachineState.h); it serves the operations that differ by family. Construction of a class sets
// that family's frame timing, tables and port devices and resets the machine.
#pragma once

#include <cstdint>
#include <vector>

#include "ULA/MachineState.h"
#include "ULA/PortDevices.h"
#include "ULA/RZXHooks.h"
#include "ULA/UlaTables.h"

// Machine.cpp: construction and reset common to all, TR-DOS paging. Ports.cpp: the ports every
// machine answers through its device list.
class TSp {
public:
    TSp();
    virtual ~TSp(); // frees the floppy controller and the hard disk
    virtual void MachineReset();
    virtual void OutPort(uint32_t port, uint8_t value);
    // What an IN yields: the class's whole read (ReadPort, with its timing and side effects),
    // then the one seam where an RZX playback replaces the value or a recording keeps it.
    uint8_t InPort(uint32_t port) { return RZXPortValue(ReadPort(port)); }
    virtual void PageInTRDOS();
    virtual void PageOutTRDOS();

protected:
    // The read as the hardware answers it: the base decodes what every machine has; each class
    // adds its contention, its devices and what an undecoded read returns.
    virtual uint8_t ReadPort(uint32_t port);
    // The devices on the ports, in the order their answers meet: those every machine has
    // (CommonPortDevices), then the class's disk controller, if it can carry one.
    std::vector<TPortDevice*> PortDevices = CommonPortDevices();

    // The last step of every class's construction: reset, then start the flash phase afresh.
    void FinishConstruction();
    // Construction shared by the Pentagon and the Scorpion: the clone's beam timing with no
    // contention but the gap rule, no issue-dependent EAR, the YM chip and the Beta disk, then
    // FinishConstruction.
    void BuildClone(const TUlaTiming& timing);
};

// Sp48.cpp: 16K, 48K, 48K+, TK95, TK90X.
class TSp48 : public TSp {
public:
    TSp48();
    void MachineReset() override;
    void OutPort(uint32_t port, uint8_t value) override;

protected:
    uint8_t ReadPort(uint32_t port) override;
};

// SpInves.cpp: Inves+ (48K with 128K-style timing, delayed interrupt, masked even-port writes).
class TSpInves : public TSp {
public:
    TSpInves();
    void MachineReset() override;
    void OutPort(uint32_t port, uint8_t value) override;

protected:
    uint8_t ReadPort(uint32_t port) override;
};

// Sp128.cpp: 128K, 128K+, +2, +2 Spanish, +2 French.
class TSp128 : public TSp {
public:
    TSp128();
    void MachineReset() override;
    void OutPort(uint32_t port, uint8_t value) override;

protected:
    uint8_t ReadPort(uint32_t port) override;
};

// SpAms.cpp: +2A, +3, +3e and their Spanish models (second paging port 0x1FFD, all-RAM modes).
class TSp_Ams : public TSp {
public:
    TSp_Ams();
    void MachineReset() override;
    void OutPort(uint32_t port, uint8_t value) override;

protected:
    uint8_t ReadPort(uint32_t port) override;
};

// SpPenta.cpp: Pentagon and Pentagon Spanish.
class TSp_Penta : public TSp {
public:
    TSp_Penta();
    void MachineReset() override;
    void OutPort(uint32_t port, uint8_t value) override;

protected:
    uint8_t ReadPort(uint32_t port) override;
};

// SpScorp.cpp: Scorpion (256K, second paging port, TR-DOS in its own ROM).
class TSp_Scorp : public TSp {
public:
    TSp_Scorp();
    void MachineReset() override;
    void OutPort(uint32_t port, uint8_t value) override;

protected:
    uint8_t ReadPort(uint32_t port) override;
};

inline TSp* Machine = nullptr;

// The EAR input's mask (EarMask) with no tape playing: it follows the value last written to the
// ULA port as the board's issue wires it.
uint8_t EarFromOutput(uint8_t v);

// Set by the base ReadPort while no device has answered a read; the class then decides whether
// the read returns the floating bus.
inline uint8_t BusPending = 0;

// Paging.cpp: the 16 KB slot mappings the paging ports lead to.
// Slot 3 shows RAM page `page` for reads and writes, contended when page 4 to 7 (128K-type).
void MapSlot3(int page);
// ScreenPage from bit 3 of Port7FFD: RAM 7 when set, else RAM 5.
void SelectScreenPage();
// The mapping the +2A/+3 latches Port7FFD and Port1FFD select.
void MapAms();
// The mapping the Scorpion latches select.
void MapScorpion();
// Paging is locked by bit 5 of Port7FFD until reset.
inline bool PagingLocked() { return (Port7FFD & 0x20) != 0; }
