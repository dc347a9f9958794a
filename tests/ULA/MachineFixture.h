// Builds a machine of one class straight from its constructor (no ROM files), with the slot
// mapping model selection would set, and leaves the globals clean for the next test.
#pragma once

#include <gtest/gtest.h>

#include "AY/Sound.h"
#include "ULA/Machine.h"
#include "ULA/Memory.h"
#include "ULA/Models.h"
#include "ULA/Screen.h"

template <typename Class>
void BuildMachine(int rom48Bank) {
    delete Machine;
    Machine = nullptr;
    DefaultMapping(rom48Bank);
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
