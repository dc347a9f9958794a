// Single instructions at their edges: wrapping addresses, block instructions at their limits,
// the ED mirrors and the DDCB register forms.
#include "Harness.h"

namespace {

// One instruction test: the code is written at origin, setup adjusts registers or memory, the
// processor runs, and check asserts on the globals the harness exposes.
struct EdgeCase {
    const char* name;
    uint32_t origin;
    std::vector<uint8_t> code;
    void (*setup)();
    int32_t limit; // ExecuteUntil(limit); 0: one step
    void (*check)();
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

class InstructionEdges : public Z80Test, public ::testing::WithParamInterface<EdgeCase> {};

// Every case starts with SP at 0x8000, so pushes land at 0x7FFF and 0x7FFE unless setup moves SP.
TEST_P(InstructionEdges, Behave) {
    const EdgeCase& c = GetParam();
    Z80.PC = c.origin;
    Z80.SP = 0x8000;
    uint32_t a = c.origin;
    // Addresses wrap at 0xFFFF, so code may straddle the top of memory, as the CALL at 0xFFFD
    // does.
    for (uint8_t b : c.code) PlainWrite(a++ & 0xFFFF, b);
    // Setup runs after the code is written, so its pokes may place data anywhere outside the code.
    if (c.setup) c.setup();
    // ExecuteUntil stops once TStates reaches the limit. A limit one past a step's end therefore
    // forces one more step, as with 65535 * 21 + 1.
    if (c.limit)
        ExecuteUntil(c.limit);
    else
        Step();
    c.check();
}

// Reads a little-endian word with both bytes wrapped: Word(0xFFFF) takes its low byte from 0xFFFF
// and its high byte from 0x0000.
uint32_t Word(uint32_t a) { return PlainRead(a & 0xFFFF) | PlainRead((a + 1) & 0xFFFF) << 8; }
// Keeps only port events and drops the memory cycles the observer also logs, so port checks ignore
// fetches.
std::vector<BusEvent> Ports() {
    std::vector<BusEvent> ports;
    for (const BusEvent& e : BusLog)
        if (e.kind == 'I' || e.kind == 'O') ports.push_back(e);
    return ports;
}

INSTANTIATE_TEST_SUITE_P(
    Edges, InstructionEdges,
    ::testing::Values(
        EdgeCase{"JrMinus2LoopsAt12",
                 0x1000,
                 {0x18, 0xFE},
                 nullptr,
                 36,
                 [] {
                     // JR -2 jumps to itself in 12 T-states, so a limit of 36 ends on exactly
                     // three passes.
                     EXPECT_EQ(TStates, 36);
                     EXPECT_EQ(Z80.PC, 0x1000u);
                     // The second pass starts at 12, fetches for 4 and reads the displacement at
                     // 16. The count is 1 because the other passes read it at 4 and 28.
                     EXPECT_EQ(std::count(BusLog.begin(), BusLog.end(), BusEvent{16, 'R', 0x1001, 0xFE}), 1);
                 }},
        EdgeCase{"DjnzWithB1FallsThrough",
                 0x1000,
                 {0x10, 0x10},
                 [] { Z80.BC = 0x0100; },
                 0,
                 [] {
                     // B goes from 1 to 0, so the branch is not taken and the instruction takes 8
                     // T-states; the displacement byte is unused.
                     EXPECT_EQ(TStates, 8);
                     EXPECT_EQ(Z80.BC, 0u);
                     EXPECT_EQ(Z80.PC, 0x1002u);
                 }},
        EdgeCase{"DjnzWithB0Loops256Times",
                 0x1000,
                 {0x10, 0xFE, 0x76},
                 [] { Z80.BC = 0; },
                 255 * 13 + 8,
                 [] {
                     // B wraps from 0 to 0xFF. The branch is taken 255 times at 13 T-states while
                     // B stays nonzero, and the last decrement to 0 falls through in 8. That lands
                     // on the HALT without running it.
                     EXPECT_EQ(TStates, 255 * 13 + 8);
                     EXPECT_EQ(Z80.PC, 0x1002u);
                 }},
        EdgeCase{"CallAtFFFDPushes0000",
                 0xFFFD,
                 {0xCD, 0x00, 0x20},
                 nullptr,
                 0,
                 [] {
                     // The three bytes end at 0xFFFF, so the return address 0x10000 wraps to
                     // 0x0000 before it is pushed.
                     EXPECT_EQ(Word(Z80.SP), 0x0000u);
                     EXPECT_EQ(Z80.PC, 0x2000u);
                 }},
        EdgeCase{"PushWithSP0WritesAtTheTop",
                 0x1000,
                 {0xC5},
                 [] { Z80.SP = 0, Z80.BC = 0x1234; },
                 0,
                 [] {
                     // SP 0 wraps to 0xFFFF for the high byte and to 0xFFFE for the low byte.
                     EXPECT_EQ(PlainRead(0xFFFF), 0x12);
                     EXPECT_EQ(PlainRead(0xFFFE), 0x34);
                     EXPECT_EQ(Z80.SP, 0xFFFEu);
                 }},
        EdgeCase{"PushAFWritesAAbove",
                 0x1000,
                 {0xF5},
                 [] { Z80.AF = 0x99AA; },
                 0,
                 [] {
                     // A is the low byte of AF and F the high byte, so 0x99AA pushes A = 0xAA at
                     // the higher address and F = 0x99 below it.
                     EXPECT_EQ(PlainRead(0x7FFF), 0xAA);
                     EXPECT_EQ(PlainRead(0x7FFE), 0x99);
                 }},
        EdgeCase{"LdHLFromFFFFReadsHFrom0000",
                 0x1000,
                 {0x2A, 0xFF, 0xFF},
                 [] { Poke(0xFFFF, {0x34}); },
                 0,
                 [] { EXPECT_EQ(Z80.HL, 0x0034u); }},
        EdgeCase{"LdAFromFFFF",
                 0x1000,
                 {0x3A, 0xFF, 0xFF},
                 [] { Poke(0xFFFF, {0x77}); },
                 0,
                 [] { EXPECT_EQ(Z80.AF & 0xFF, 0x77u); }},
        EdgeCase{"OutFEWithA07",
                 0x1000,
                 {0xD3, 0xFE},
                 [] { Z80.AF = 0x0007; },
                 0,
                 [] {
                     // The port address carries A in its high byte and n in its low, giving 0x07FE
                     // here; the write is logged at T-state 8.
                     EXPECT_EQ(Ports(), (std::vector<BusEvent>{{8, 'O', 0x07FE, 0x07}}));
                 }},
        EdgeCase{"OutCZeroSendsZero",
                 0x1000,
                 {0xED, 0x71},
                 [] { Z80.BC = 0x00FE; },
                 0,
                 [] {
                     // The byte sent is 0 to port BC = 0x00FE, logged at T-state 9.
                     EXPECT_EQ(Ports(), (std::vector<BusEvent>{{9, 'O', 0x00FE, 0x00}}));
                 }},
        EdgeCase{"RetnCopiesIFF2",
                 0x1000,
                 {0xED, 0x45},
                 [] { Z80.IFF1 = 0, Z80.IFF2 = 1; },
                 0,
                 [] {
                     // IFF1 takes IFF2's value. The return pops 0x0000 from the cleared stack,
                     // which the check ignores.
                     EXPECT_EQ(Z80.IFF1, 1);
                     EXPECT_EQ(TStates, 14);
                 }},
        EdgeCase{"ED55CopiesIFF2Too",
                 0x1000,
                 {0xED, 0x55},
                 [] { Z80.IFF1 = 0, Z80.IFF2 = 1; },
                 0,
                 [] {
                     // The ED 55 mirror behaves as RETN, in timing as well as in IFF1.
                     EXPECT_EQ(Z80.IFF1, 1);
                     EXPECT_EQ(TStates, 14);
                 }},
        EdgeCase{"RetiCopiesIFF2Too",
                 0x1000,
                 {0xED, 0x4D},
                 [] { Z80.IFF1 = 1, Z80.IFF2 = 0; },
                 0,
                 [] { EXPECT_EQ(Z80.IFF1, 0); }},
        EdgeCase{"LdirWithBC1StepsOnce",
                 0x1000,
                 {0xED, 0xB0},
                 [] { Z80.BC = 1, Z80.HL = 0x9000, Z80.DE = 0xA000, Poke(0x9000, {0x42}); },
                 0,
                 [] {
                     // With BC = 1 the single transfer leaves BC at 0, so the instruction does not
                     // repeat and takes 16 T-states.
                     EXPECT_EQ(TStates, 16);
                     EXPECT_EQ(Z80.PC, 0x1002u);
                     EXPECT_EQ(PlainRead(0xA000), 0x42);
                 }},
        EdgeCase{"LdirWithBC0Moves65536Bytes",
                 0x1000,
                 {0xED, 0xB0},
                 [] { Z80.BC = 0, Z80.HL = 0x2000, Z80.DE = 0x2000; },
                 65535 * 21 + 1,
                 [] {
                     // BC = 0 counts down through 0xFFFF, so 65536 bytes move: 65535 repeating
                     // steps of 21 T-states and a last step of 16. HL returns to 0x2000 after
                     // wrapping through all 64 KB.
                     EXPECT_EQ(TStates, 65535 * 21 + 16);
                     EXPECT_EQ(Z80.PC, 0x1002u);
                     EXPECT_EQ(Z80.BC, 0u);
                     EXPECT_EQ(Z80.HL, 0x2000u);
                 }},
        EdgeCase{"CpirStopsOnTheMatch",
                 0x1000,
                 {0xED, 0xB1},
                 [] {
                     Z80.AF = 0x0042, Z80.BC = 10, Z80.HL = 0x9000, Poke(0x9000, {1, 2, 0x42});
                 },
                 21 + 21 + 1,
                 [] {
                     // A = 0x42 (the low byte of AF) misses 1 and 2 at 21 T-states each, then
                     // matches the third byte in 16. The repeat stops with HL one past the match
                     // and BC decremented three times from 10.
                     EXPECT_EQ(TStates, 21 + 21 + 16);
                     EXPECT_EQ(Z80.HL, 0x9003u);
                     EXPECT_EQ(Z80.BC, 7u);
                     EXPECT_EQ(Z80.PC, 0x1002u);
                 }},
        EdgeCase{"InirWithB1",
                 0x1000,
                 {0xED, 0xB2},
                 [] { Z80.BC = 0x0110, Z80.HL = 0x9000; },
                 0,
                 [] {
                     // A port read is answered with the port's high byte, so port 0x0110 stores
                     // 0x01. B then reaches 0 and the step ends in 16 T-states.
                     EXPECT_EQ(TStates, 16);
                     EXPECT_EQ(Z80.PC, 0x1002u);
                     EXPECT_EQ(PlainRead(0x9000), 0x01);
                 }},
        EdgeCase{"InirWithB2",
                 0x1000,
                 {0xED, 0xB2},
                 [] { Z80.BC = 0x0210, Z80.HL = 0x9000; },
                 22,
                 [] {
                     // The first read, from port 0x0210, stores 0x02 and repeats in 21 T-states.
                     // The second, with B now 1, stores 0x01 at the next address and ends in 16.
                     EXPECT_EQ(TStates, 21 + 16);
                     EXPECT_EQ(PlainRead(0x9000), 0x02);
                     EXPECT_EQ(PlainRead(0x9001), 0x01);
                 }},
        EdgeCase{
            "OtirWithB2SendsBAfterTheDecrement",
            0x1000,
            {0xED, 0xB3},
            [] {
                Z80.BC = 0x0210, Z80.HL = 0x9000, Poke(0x9000, {0xAA, 0xBB});
            },
            22,
            [] {
                EXPECT_EQ(TStates, 21 + 16);
                // B is decremented before each output. The first byte goes to 0x0110 at T-state
                // 13, and the second, one 21 T-state repeat later, goes to 0x0010 at 34.
                EXPECT_EQ(Ports(), (std::vector<BusEvent>{{13, 'O', 0x0110, 0xAA}, {34, 'O', 0x0010, 0xBB}}));
            }},
        EdgeCase{"DDCBWrapsAtTheTopOfMemory",
                 0x1000,
                 {0xDD, 0xCB, 0x05, 0x06},
                 [] { Z80.IX = 0xFFFD, Poke(0x0002, {0x81}); },
                 0,
                 [] {
                     // IX + 5 = 0xFFFD + 5 wraps to 0x0002. Rotating 0x81 left there gives 0x03,
                     // in 23 T-states.
                     EXPECT_EQ(PlainRead(0x0002), 0x03);
                     EXPECT_EQ(TStates, 23);
                 }},
        EdgeCase{"DDCBRotateAlsoIntoB",
                 0x1000,
                 {0xDD, 0xCB, 0x05, 0x00},
                 [] { Z80.IX = 0x9000, Poke(0x9005, {0x81}); },
                 0,
                 [] {
                     // The rotated 0x03 is also copied into B. F, the high byte of AF, is 0x05:
                     // carry (0x01) comes from bit 7 of 0x81, and parity (0x04) is set because
                     // 0x03 has two bits set.
                     EXPECT_EQ(PlainRead(0x9005), 0x03);
                     EXPECT_EQ(Z80.BC >> 8, 0x03u);
                     EXPECT_EQ(Z80.AF >> 8, 0x05u);
                 }},
        EdgeCase{"DDCBSetAlsoIntoL",
                 0x1000,
                 {0xDD, 0xCB, 0xFF, 0xFD},
                 [] { Z80.IX = 0x9001, Z80.HL = 0x1234; },
                 0,
                 [] {
                     // The displacement 0xFF is -1, so bit 7 is set at 0x9000, turning 0x00 into
                     // 0x80. That result also replaces L, while H keeps 0x12.
                     EXPECT_EQ(PlainRead(0x9000), 0x80);
                     EXPECT_EQ(Z80.HL, 0x1280u);
                 }},
        EdgeCase{"DDCB47IsBit0",
                 0x1000,
                 {0xDD, 0xCB, 0x00, 0x47},
                 [] { Z80.IX = 0x9000, Poke(0x9000, {0xFE}); },
                 0,
                 [] {
                     // Bit 0 of 0xFE is clear, so the zero flag, 0x40 in F (the high byte of AF),
                     // is set.
                     EXPECT_EQ(Z80.AF >> 8 & 0x40, 0x40u);
                     EXPECT_EQ(TStates, 20);
                 }},
        EdgeCase{"DD34WrapsIXPlusD",
                 0x1000,
                 {0xDD, 0x34, 0x05},
                 [] { Z80.IX = 0xFFFE, Poke(0x0003, {0x41}); },
                 0,
                 [] {
                     // 0xFFFE + 5 wraps to 0x0003, where 0x41 is incremented to 0x42.
                     EXPECT_EQ(PlainRead(0x0003), 0x42);
                     EXPECT_EQ(TStates, 23);
                 }},
        EdgeCase{"DD66LoadsTheRealH",
                 0x1000,
                 {0xDD, 0x66, 0xFF},
                 [] { Z80.IX = 0x9001, Poke(0x9000, {0x5A}); },
                 0,
                 [] {
                     // With an (IX+d) operand the destination is H itself, not IX's high byte, so
                     // IX keeps 0x9001. IX - 1 = 0x9000 supplies 0x5A.
                     EXPECT_EQ(Z80.HL >> 8, 0x5Au);
                     EXPECT_EQ(Z80.IX, 0x9001u);
                 }},
        EdgeCase{"FD26LoadsIYH", 0x1000, {0xFD, 0x26, 0x77}, nullptr, 0, [] { EXPECT_EQ(Z80.IY, 0x7700u); }},
        EdgeCase{"ExSPHLSwapsWithTheStack",
                 0x1000,
                 {0xE3},
                 [] {
                     Z80.HL = 0x1234, Poke(0x8000, {0x78, 0x56});
                 },
                 0,
                 [] {
                     // SP stays 0x8000: the stack word 0x5678 goes to HL, and 0x1234 takes its
                     // place in memory.
                     EXPECT_EQ(Z80.HL, 0x5678u);
                     EXPECT_EQ(Word(0x8000), 0x1234u);
                     EXPECT_EQ(TStates, 19);
                 }},
        EdgeCase{"RrdRotatesDigits",
                 0x1000,
                 {0xED, 0x67},
                 [] { Z80.AF = 0x0084, Z80.HL = 0x9000, Poke(0x9000, {0x20}); },
                 0,
                 [] {
                     // RRD on A = 0x84 and (HL) = 0x20: memory becomes A's low digit over its own
                     // high digit, 0x42, and A takes memory's low digit, giving 0x80.
                     EXPECT_EQ(Z80.AF & 0xFF, 0x80u);
                     EXPECT_EQ(PlainRead(0x9000), 0x42);
                 }},
        EdgeCase{"RldRotatesDigits",
                 0x1000,
                 {0xED, 0x6F},
                 [] { Z80.AF = 0x007A, Z80.HL = 0x9000, Poke(0x9000, {0x31}); },
                 0,
                 [] {
                     // RLD on A = 0x7A and (HL) = 0x31: memory becomes its low digit over A's low
                     // digit, 0x1A, and A takes memory's high digit, giving 0x73.
                     EXPECT_EQ(Z80.AF & 0xFF, 0x73u);
                     EXPECT_EQ(PlainRead(0x9000), 0x1A);
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// The contention tables of the three families: a contended slot (slot 1) delays each memory
// cycle, and on the 48K and 128K each internal T-state whose address lies there, by the table's
// value at the T-state the cycle begins. The +2A/+3 gate array delays memory requests only.
enum class TFamily { Ula48, Ula128, Plus3 };

// One step from start on a machine whose slot 1 is contended; end is the T-state expected after
// that step.
struct ContendedCase {
    const char* name;
    TFamily family;
    uint32_t origin;
    std::vector<uint8_t> code;
    int32_t start;
    int32_t end;
    void (*setup)() = nullptr;
};

void PrintTo(const ContendedCase& c, std::ostream* os) { *os << c.name; }

class ContendedCycles : public Z80Test, public ::testing::WithParamInterface<ContendedCase> {};

TEST_P(ContendedCycles, DelayEachCycleWhoseAddressIsContended) {
    const ContendedCase& c = GetParam();
    // Indexed by TFamily's order, so the enum and this array must list the families alike.
    constexpr void (*builders[])() = {BuildContention48, BuildContention128, BuildContentionPlus3};
    builders[static_cast<int>(c.family)]();
    // Only the Plus3 family uses the gap rule. It is set back to 0 after the step so later work
    // starts without it.
    ContentionGapRule = c.family == TFamily::Plus3;
    LastContended = -1000;
    // Only slot 1, 0x4000 to 0x7FFF, is contended, replacing the harness's setting that observes
    // every slot.
    for (int slot = 0; slot < 4; ++slot) ContendedPage[slot] = slot == 1;
    uint32_t a = c.origin;
    // Written without wrapping; each origin leaves room for its code below 0x10000.
    for (uint8_t b : c.code) PlainWrite(a++, b);
    // HL points into the contended slot so that (HL) operands wait, while SP 0x8000 leaves stack
    // cycles free unless setup moves it.
    Z80.PC = c.origin, Z80.HL = 0x4000, Z80.SP = 0x8000;
    if (c.setup) c.setup();
    TStates = c.start;
    Step();
    ContentionGapRule = 0;
    // Example from the Ula128 table, which adds 6, 5, 4 from 14360. A halted NOP fetched at 14362
    // waits 4 and ends at 14370. An INC BC from 14356 fetches freely to 14360, probes IR at +6 to
    // 14367, then at +0 to 14368.
    EXPECT_EQ(TStates, c.end);
}

// 48K: 14335 adds 6, then 5, 4, 3, 2, 1, 0, 0 in groups of eight; 128K likewise from 14360.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContendedCycles,
    ::testing::Values(
        ContendedCase{"FetchFrom4000", TFamily::Ula48, 0x4000, {0x00}, 14335, 14335 + 6 + 4},
        // Fetch from 0x8000 free; the read at 14339 (group index 4) adds 2.
        ContendedCase{"ReadFromScreen", TFamily::Ula48, 0x8000, {0x7E}, 14335, 14339 + 2 + 3},
        // Read at 14335 (+6, +3), probe at 14344 (+5, +1), write at 14350 (+0, +3).
        ContendedCase{"IncHLProbesAfterTheRead", TFamily::Ula48, 0x8000, {0x34}, 14331, 14350 + 3},
        // JR at 0x4000 from 14327: fetch free (14327 < 14335), e read at 14331 free, then five
        // probes at 0x4001 from 14334: free, +5 at 14335 (->14340 +1), 14341 free, 14342 free,
        // 14343 adds 6.
        ContendedCase{"JrProbesTheDisplacement", TFamily::Ula48, 0x4000, {0x18, 0x00}, 14327, 14350 + 1},
        // INC BC at 0x8000 with IR = 0x4001: the fetch at 14331 is free, the two probes at IR
        // from 14335 add 6 (->14341 +1) then 0 (14342 +1).
        ContendedCase{"IncBCProbesIR", TFamily::Ula48, 0x8000, {0x03}, 14331, 14343, [] { Z80.I = 0x40; }},
        // DJNZ falling through: IR probe at 14335 (+6, +1), e read at 14342 free (+3).
        ContendedCase{"DjnzProbesIR",
                      TFamily::Ula48,
                      0x8000,
                      {0x10, 0xFE},
                      14331,
                      14345,
                      [] { Z80.I = 0x40, Z80.BC = 0x0100; }},
        // EX (SP),HL with SP = 0x6000: reads at 14335 (+6) and 14344 (+5), the probe at SP+1 at
        // 14352 (+5), writes at 14358 (+0) and 14361 (+4), the probes at SP at 14368 (+5) and
        // 14374 (+0).
        ContendedCase{
            "ExSPHLProbesTheStack", TFamily::Ula48, 0x8000, {0xE3}, 14331, 14375, [] { Z80.SP = 0x6000; }},
        // LD A,(IX+0) at 0x6000 from 14327: fetches free, d read at 14335 (+6, +3), the five
        // probes at d's address from 14344 add 5, 0, 6, 0, 6; the read at IX = 0x8000 is free.
        ContendedCase{"IndexedProbesTheDisplacement",
                      TFamily::Ula48,
                      0x6000,
                      {0xDD, 0x7E, 0x00},
                      14327,
                      14369,
                      [] { Z80.IX = 0x8000; }},
        // Halted at 0x4001 (just past a HALT): each NOP's fetch there waits as any other.
        ContendedCase{
            "HaltedFetchAtPC", TFamily::Ula48, 0x4001, {0x00}, 14335, 14335 + 6 + 4, [] { Z80.Halted = 1; }},
        ContendedCase{"HaltedFetchAtPCOn128",
                      TFamily::Ula128,
                      0x4001,
                      {0x00},
                      14362,
                      14362 + 4 + 4,
                      [] { Z80.Halted = 1; }},
        ContendedCase{
            "IncBCProbesIROn128", TFamily::Ula128, 0x8000, {0x03}, 14356, 14368, [] { Z80.I = 0x40; }},
        // The fetch ends at 14363, the two internal T-states pass plainly.
        ContendedCase{
            "IncBCNotDelayedOnPlus3", TFamily::Plus3, 0x8000, {0x03}, 14359, 14365, [] { Z80.I = 0x40; }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
