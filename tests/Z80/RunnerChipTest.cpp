// chipflags.asm loaded from tape by the ROM of the 48K (real and free ROM) and the 128K: an
// interrupt between the repeats of each block instruction, SCF/CCF and the flags latch, and a
// run of EI across the frame interrupt. The program leaves its results at BF00h.
#include "ProgramOnTheMachine.h"

namespace {

constexpr uint32_t Results = 0xBF00;
constexpr uint8_t Fill = 0xC3;        // the bytes OTIR and OTDR send
constexpr uint8_t FlagsBefore = 0x45; // Z, P/V and C: SCF after a loop ended by OR giving 0

bool EvenParity(uint32_t v) { return __builtin_popcount(v & 0xFF) % 2 == 0; }

// Bits 5 and 3 of a byte, S and Z of a result.
uint8_t SZ53(uint8_t v) { return (v & 0xA8) | (v ? 0 : 0x40); }

enum class TBlock { Load, Compare, In, Out };

struct BlockCase {
    const char* name;
    TBlock kind;
    int step; // +1 increment, -1 decrement
};

constexpr BlockCase Blocks[] = {
    {"LDIR", TBlock::Load, 1},     {"LDDR", TBlock::Load, -1}, {"CPIR", TBlock::Compare, 1},
    {"CPDR", TBlock::Compare, -1}, {"OTIR", TBlock::Out, 1},   {"OTDR", TBlock::Out, -1},
    {"INIR", TBlock::In, 1},       {"INDR", TBlock::In, -1},
};

// The F an interrupt finds after a step that repeats: the step's own flags, then the repeat
// cycle's: bits 5 and 3 from the instruction's address and, for I/O, H and P/V from B passed
// once more through the ALU. byte is what the step moved; b, c and l are the registers after it.
uint8_t FlagsBetweenRepeats(TBlock kind, int step, uint32_t at, uint8_t byte, uint8_t b, uint8_t c,
                            uint8_t l) {
    const uint8_t fromAddress = (at >> 8) & 0x28;
    if (kind == TBlock::Load) return (FlagsBefore & 0xC1) | 0x04 | fromAddress; // P/V: BC is not 0
    if (kind == TBlock::Compare) {
        const uint8_t r = static_cast<uint8_t>(1 - byte); // A = 1
        const uint8_t h = ((1 & 0x0F) < (byte & 0x0F)) ? 0x10 : 0;
        return (r & 0x80) | (r ? 0 : 0x40) | h | 0x02 | 0x04 | (FlagsBefore & 0x01) | fromAddress;
    }
    const uint32_t sum = byte + (kind == TBlock::In ? static_cast<uint8_t>(c + step) : l);
    const bool carry = sum > 0xFF;
    const bool negative = byte & 0x80;
    uint8_t alu = b, h = 0;
    if (carry) {
        alu = static_cast<uint8_t>(negative ? b - 1 : b + 1);
        h = (negative ? (b & 0x0F) == 0x00 : (b & 0x0F) == 0x0F) ? 0x10 : 0;
    }
    return (SZ53(b) & ~0x28) | fromAddress | h | (EvenParity((sum & 7) ^ b ^ (alu & 7)) ? 0x04 : 0) |
           (negative ? 0x02 : 0) | (carry ? 0x01 : 0);
}

class ChipOnTheMachine : public ProgramOnTheMachine {};

TEST_P(ChipOnTheMachine, ShowsTheHiddenState) {
    ASSERT_TRUE(RunProgram("chipflags", 400));
    ASSERT_EQ(At(Results + 91), 0xA5) << "the program did not finish";

    for (int k = 0; k < 8; ++k) {
        const BlockCase& b = Blocks[k];
        const uint32_t record = Results + 10 * k;
        const uint32_t at = WordAt(record);
        const uint8_t f = At(record + 4), regC = At(record + 6), regB = At(record + 7), l = At(record + 8);
        const uint32_t hl = WordAt(record + 8);
        SCOPED_TRACE(b.name);
        EXPECT_EQ(WordAt(record + 2), at) << "the interrupt came between repeats, back to the ED byte";
        // The byte the last step moved: the fill, or the port's byte written at HL before its step.
        const uint8_t byte = b.kind == TBlock::In ? At((hl - b.step) & 0xFFFF) : Fill;
        EXPECT_EQ(f, FlagsBetweenRepeats(b.kind, b.step, at, byte, regB, regC, l));
    }

    // SCF and CCF: bits 5 and 3 from A OR F after POP AF, EX AF,AF' or a load; from A after CP.
    const uint8_t flags[7] = {0x29, 0x81, 0x01, 0x29, 0x29, 0x2D, 0x90};
    const char* what[7] = {"SCF after POP AF", "SCF after CP",     "SCF twice",   "SCF after EX AF,AF'",
                           "CCF after POP AF", "SCF after a load", "CCF after CP"};
    for (int k = 0; k < 7; ++k) EXPECT_EQ(At(Results + 80 + k), flags[k]) << what[k];

    EXPECT_EQ(WordAt(Results + 87), 0u) << "a run of EI across the interrupt takes none";
    EXPECT_NE(WordAt(Results + 89), 0u) << "the same stretch of NOPs after one EI takes it";
}

INSTANTIATE_TEST_SUITE_P(Machines, ChipOnTheMachine, Machines, MachineName);

} // namespace
