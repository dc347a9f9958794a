// A bare processor for tests: 64 KB of RAM in RAM pages 0 to 3, every slot observed so each
// memory cycle and probe is recorded in order with its T-state, and a port machine that records
// port cycles and answers reads with the port's high byte.
#pragma once

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "Comun_S_C/Host.h"
#include "ULA/Machine.h"
#include "ULA/Memory.h"
#include "Z80/Z80.h"

struct BusEvent {
    int32_t time;
    char kind; // 'R' memory read or probe, 'W' memory write, 'I' port read, 'O' port write
    uint32_t address;
    uint8_t value;
    bool operator==(const BusEvent&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const BusEvent& e) {
    return os << e.time << ' ' << e.kind << ' ' << std::hex << e.address << '=' << int(e.value) << std::dec;
}

inline std::vector<BusEvent> BusLog;

class TTestPorts : public TSp {
public:
    void OutPort(uint32_t port, uint8_t value) override { BusLog.push_back({TStates, 'O', port, value}); }
    uint8_t ReadPort(uint32_t port) override {
        const uint8_t value = static_cast<uint8_t>(port >> 8);
        BusLog.push_back({TStates, 'I', port, value});
        return value;
    }
    void PageInTRDOS() override {
        TRDOSPaged = 1;
        ReadPages[0] = RomBanks[3];
    }
    void PageOutTRDOS() override {
        TRDOSPaged = 0;
        ReadPages[0] = Rom48Page;
    }
};
inline TTestPorts TestPorts;

inline std::vector<int> Messages;

inline void Poke(uint32_t address, std::initializer_list<uint8_t> bytes) {
    for (uint8_t b : bytes) PlainWrite(address++ & 0xFFFF, b);
}

class Z80Test : public ::testing::Test {
protected:
    void SetUp() override {
        InitProcessor();
        for (int slot = 0; slot < 4; ++slot) {
            ReadPages[slot] = WritePages[slot] = RamPages[slot];
            ContendedPage[slot] = ObservedSlot;
            std::fill(std::begin(RamPages[slot]), std::end(RamPages[slot]), 0);
        }
        ClearContention();
        ContentionGapRule = 0;
        IsInves = 0;
        InDisplay = 0;
        BetaEnabled = 0;
        ModelIndex = 1;
        Machine = &TestPorts;
        Host.BusObserver = [](BusAccess access, uint32_t address, uint8_t value) {
            BusLog.push_back({TStates, access == BusAccess::Read ? 'R' : 'W', address, value});
        };
        Host.PostEmulatorMessage = [](int code) { Messages.push_back(code); };
        BusLog.clear();
        Messages.clear();
        Z80Reset();
        IntEnd = INT32_MIN;
        TStates = 0;
        FetchCount = 0;
        TapeClock = 0;
    }
    void TearDown() override {
        Host = {};
        Machine = nullptr;
        for (int slot = 0; slot < 4; ++slot) ContendedPage[slot] = slot == 1;
        ClearContention();
    }
    // Runs exactly one step of the loop (one instruction, a whole prefix chain included).
    static void Step() { ExecuteUntil(TStates + 1); }
};
