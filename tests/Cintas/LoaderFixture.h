// A 48K machine holding one of our loaders (tests/Cintas/asm) at 0x8000, called as a program
// would call it: its return address parks the processor in a JR $ at Parked.
#pragma once

#include <fstream>
#include <iterator>

#include "../ULA/MachineFixture.h"
#include "TapeFixtures.h"
#include "Z80/Z80.h"

class LoaderTest : public TapeTest {
protected:
    static constexpr uint32_t Parked = 0xFE00;

    // Builds the machine (its ROM left empty unless rom names a file) and loads program.bin.
    void Prepare(const char* program, const char* rom = nullptr) {
        TapeTest::SetUp();
        const Bytes code = ReadBinary(std::string(MOXTEL_ASM_DIR "/") + program);
        ASSERT_FALSE(code.empty()) << program << " not assembled";
        if (rom) {
            const Bytes image = ReadBinary(rom);
            ASSERT_EQ(image.size(), size_t(PageSize)) << rom;
            std::copy(image.begin(), image.end(), RomBanks[0]);
        }
        InitProcessor();
        BuildMachine<TSp48>(0);
        for (size_t i = 0; i < code.size(); ++i) PlainWrite(0x8000 + uint32_t(i), code[i]);
        PlainWrite(Parked, 0x18), PlainWrite(Parked + 1, 0xFE);
    }
    void TearDown() override {
        TapeTest::TearDown();
        delete Machine;
        Machine = nullptr;
        TStates = 0;
        std::fill(std::begin(RomBanks[0]), std::end(RomBanks[0]), 0);
    }

    // Enters the code at entry with the parking return address on the stack.
    static void Call(uint32_t entry) {
        Z80.SP = 0xFF00 - 2;
        PlainWrite(Z80.SP, Parked & 0xFF), PlainWrite(Z80.SP + 1, Parked >> 8);
        Z80.PC = entry;
        TStates = 0;
    }

private:
    static Bytes ReadBinary(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        return Bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    }
};
