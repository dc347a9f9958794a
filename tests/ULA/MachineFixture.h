// Builds a machine of one class straight from its constructor (no ROM files), with the slot
// mapping model selection would set, and leaves the globals clean for the next test.
#pragma once

#include <gtest/gtest.h>

#include "ULA/Machine.h"
#include "ULA/Memory.h"
#include "ULA/Screen.h"

template <typename Class>
void BuildMachine(int rom48Bank) {
    delete Machine;
    Machine = nullptr;
    ReadPages[0] = RomBanks[0];
    WritePages[0] = RomSink;
    ReadPages[1] = WritePages[1] = RamPages[5];
    ReadPages[2] = WritePages[2] = RamPages[2];
    ReadPages[3] = WritePages[3] = RamPages[0];
    ContendedPage[0] = ContendedPage[2] = ContendedPage[3] = 0;
    ContendedPage[1] = 1;
    Rom48Page = RomBanks[rom48Bank];
    InDisplay = 0;
    SoundOn = 1;
    Machine = new Class;
}

class MachineTest : public ::testing::Test {
protected:
    void TearDown() override {
        delete Machine;
        Machine = nullptr;
        InDisplay = 0;
        TStates = 0;
    }
};
