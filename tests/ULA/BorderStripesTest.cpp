#include <fstream>
#include <iterator>
#include <vector>

#include "MachineFixture.h"
#include "Z80/Z80.h"

namespace {

struct Stripe {
    int32_t first, end; // FrameBuffer indexes [first, end)
    uint8_t colour;
};

// border48.asm writes colours 1, 2, 3, 5 and 4 at T-states 9990, 12000, 16705, 20000 (held by
// contention until 20005) and 60000; each stripe starts where the beam was at that T-state.
constexpr Stripe Stripes[] = {
    {0, 1576, 0},          // 9990: line 4, x 296
    {1576, 4448, 1},       // 12000: line 13, x 288
    {4448, 11168, 2},      // 16705: line 34, x 288
    {11168, 15848, 3},     // 20005: line 49, x 168
    {15848, 72960, 5},     // 60000: past the end of line 227, so the start of line 228
    {72960, BorderEnd, 4}, // the rest of the frame
};

using BorderStripes = MachineTest;

TEST_F(BorderStripes, OutsAtKnownTStatesPaintWhereTheBeamWas) {
    std::ifstream file(MOXTEL_ASM_DIR "/border48.bin", std::ios::binary);
    ASSERT_TRUE(file) << "border48.bin not assembled";
    const std::vector<char> program((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    InitProcessor();
    BuildMachine<TSp48>(0);
    std::copy(program.begin(), program.end(), RamPages[2]);
    Z80.PC = 0x8000;
    Z80.IFF1 = Z80.IFF2 = 0;
    TStates = 0;
    FrameRunner();
    EndOfFrame();
    for (const Stripe& s : Stripes) {
        for (int32_t i = s.first; i < s.end; ++i) {
            ASSERT_EQ(FrameBuffer[i], s.colour)
                << "index " << i << " (line " << i / 320 << ", x " << i % 320 << ")";
        }
    }
}

} // namespace
