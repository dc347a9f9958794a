// Z80 programs of our own (assembled at build time) where a whole program shows a fault better
// than one instruction would.
#include <fstream>
#include <iterator>

#include "Harness.h"

namespace {

class Programs : public Z80Test {
protected:
    static void Load(const char* name, uint32_t origin) {
        std::ifstream file(std::string(MOXTEL_ASM_DIR "/") + name, std::ios::binary);
        ASSERT_TRUE(file) << name;
        const std::vector<char> bytes((std::istreambuf_iterator<char>(file)),
                                      std::istreambuf_iterator<char>());
        ASSERT_LE(bytes.size() + origin, 0x10000u);
        for (size_t i = 0; i < bytes.size(); ++i) PlainWrite(origin + static_cast<uint32_t>(i), bytes[i]);
        Z80.PC = origin;
    }
    static uint8_t Bcd(int n) { return static_cast<uint8_t>(n / 10 * 16 + n % 10); }
};

TEST_F(Programs, DecimalCountingUpAndDown) {
    Load("bcdcount.bin", 0x8000);
    while (!Z80.Halted && TStates < 100000) Step();
    ASSERT_EQ(Z80.Halted, 1);
    for (int i = 0; i < 99; ++i) {
        EXPECT_EQ(PlainRead(0x9000 + i), Bcd(i + 1)) << "up " << i;
        EXPECT_EQ(PlainRead(0x9100 + i), Bcd(98 - i)) << "down " << i;
    }
    EXPECT_EQ(PlainRead(0x9200), 0x55); // F: Z, H, P and C after 99 + 1
    EXPECT_EQ(PlainRead(0x9201), 0x00); // A
}

TEST_F(Programs, TenFrameInterruptsInIM2WithHalt) {
    Load("im2frames.bin", 0x8000);
    FrameTStates = 69888, DisplayStart = 14336, DisplayEnd = 57344;
    IntEnd = 32;
    int frames = 0;
    while (Messages.empty() && frames < 20) {
        RunFrame();
        TStates -= FrameTStates;
        ++frames;
    }
    EXPECT_EQ(frames, 11); // EI comes after the window of the first frame
    EXPECT_EQ(Messages, std::vector<int>{MsgHaltWithInterruptsOff});
    EXPECT_EQ(PlainRead(0x8025), 10) << "count";
    EXPECT_EQ(Z80.SP, 0xBFFEu);
    EXPECT_GE(TStates, 0);
    EXPECT_LT(TStates, 4);
}

} // namespace
