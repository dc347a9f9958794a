// The debugger runs the machine instruction by instruction, yet with the timing of the frame
// runners: the same program, run both ways, ends in the same state with the same picture.
#include <cstring>
#include <vector>

#include "MachineFixture.h"
#include "Z80/Debugger.h"
#include "Z80/Z80.h"

namespace {

struct TMachineImage {
    TZ80State z80;
    int32_t tstates, tapeClock;
    std::vector<uint8_t> ram, pixels, attrs;
};

TMachineImage Take() {
    return {Z80,
            TStates,
            TapeClock,
            std::vector<uint8_t>(&RamPages[0][0], &RamPages[0][0] + sizeof RamPages),
            std::vector<uint8_t>(std::begin(CapturedPixels), std::end(CapturedPixels)),
            std::vector<uint8_t>(std::begin(CapturedAttrs), std::end(CapturedAttrs))};
}

void Put(const TMachineImage& image) {
    Z80 = image.z80;
    TStates = image.tstates;
    TapeClock = image.tapeClock;
    std::memcpy(&RamPages[0][0], image.ram.data(), image.ram.size());
}

// An interrupt routine (EI; RET) and a loop that writes contended screen memory and the border:
// 8000 EI; LD HL,4000; loop: LD (HL),A; INC HL; OUT (FE),A; INC A; JR loop.
void LoadProgram() {
    RomBanks[0][0x38] = 0xFB;
    RomBanks[0][0x39] = 0xC9;
    const uint8_t program[] = {0xFB, 0x21, 0x00, 0x40, 0x77, 0x23, 0xD3, 0xFE, 0x3C, 0x18, 0xF9};
    std::memcpy(&RamPages[2][0], program, sizeof program);
    Z80.PC = 0x8000;
    Z80.SP = 0xFFF0;
    Z80.IM = 1;
}

constexpr int Frames = 3;

template <typename Class>
void ExpectSameRunBothWays() {
    BuildMachine<Class>(0);
    LoadProgram();
    const TMachineImage start = Take();

    for (int f = 0; f < Frames; ++f) {
        FrameRunner();
        EndOfFrame();
    }
    const TMachineImage framed = Take();

    Put(start);
    InDisplay = 1;
    for (int f = 0; f < Frames; ++f) {
        ASSERT_EQ(RunToBreak(TBreakpoints{}, -1), TRunStop::FrameEnd);
        ScreenCatchUp();
        EndOfFrame();
    }
    InDisplay = 0;
    const TMachineImage stepped = Take();

    EXPECT_EQ(std::memcmp(&framed.z80, &stepped.z80, sizeof(TZ80State)), 0);
    EXPECT_EQ(stepped.tstates, framed.tstates);
    EXPECT_EQ(stepped.tapeClock, framed.tapeClock);
    EXPECT_TRUE(stepped.ram == framed.ram);
    EXPECT_TRUE(stepped.pixels == framed.pixels);
    EXPECT_TRUE(stepped.attrs == framed.attrs);
    EXPECT_NE(framed.z80.AF & 0xFF, 0u) << "the loop ran";
}

using DebugRun = MachineTest;

TEST_F(DebugRun, KeepsThe48KTiming) { ExpectSameRunBothWays<TSp48>(); }
TEST_F(DebugRun, KeepsTheInvesDelayedInterrupt) { ExpectSameRunBothWays<TSpInves>(); }

} // namespace
