// contention.asm loaded from tape by the ROM of the 48K (real and free ROM) and the 128K: how long
// instructions whose internal T-states hold a contended address take in the display's contended
// stretch, measured with the floating bus, with code, stack and data in 4000h-7FFFh; and the
// T-state at which the frame interrupt ends a HALT whose NOPs fetch from contended memory.
//
// Each case stores two floating-bus samples (attribute bytes holding their column), read before
// and after the instruction; half their difference is the number of 8-T-state groups between the
// two reads of the port number. The figures below are worked out by hand from each instruction's
// bus cycles and the ULA's pattern, which is the same on both models (delays 6,5,4,3,2,1,0,0 from
// the group's start, 14335 on the 48K, 14360 on the 128K; only the line length differs, and every
// case stays inside one line's contended stretch).
//
// Walk: a position is (group, T-state in it, 0-7). An access to contended memory at T-state 0-5
// waits until T-state 6; at 6 or 7 it goes at once. Uncontended cycles just add their T-states.
// The first sample's port number is read at (0, 6): its I/O cycle ends at (1, 5), EX AF,AF' runs
// (1, 6) to (2, 2), and there the instruction starts. The second sample's IN then takes one group
// for its opcode and reads its port number at T-state 6 of the next: that group is the figure.
// "pc", "ir", "sp", "hl", "de" name the address a cycle holds, c = contended, u = not.
//
//   nothing            IN opcode (2,6)-(3,2); its port number at (3,6)                    3
//   NOP                opcode (2,6)-(3,2); IN                                              4
//   INC BC, I = 7Eh    opcode to (3,2); ir c (3,6)-(3,7), ir c (3,7)-(4,0); IN opcode
//                      (4,6)-(5,2); port number (5,6)                                     5
//   ADD HL,BC, I = 7Eh opcode to (3,2); ir c x7: (3,6) (3,7) (4,6) (4,7) (5,6) (5,7) (6,6)
//                      ends (6,7); IN opcode goes at once, to (7,3); port number (7,6)     7
//   EX (SP),HL, SP c   opcode to (3,2); read sp (3,6) to (4,1); read sp+1 to (5,1); sp+1 c at
//                      (5,6); write sp+1 at (5,7) to (6,2); write sp to (7,1); sp c x2 at
//                      (7,6) (7,7) to (8,0); IN (8,6)-(9,2); port number (9,6)            9
//   LD A,(IX+5)        two opcodes to (4,2); displacement to (5,1); pc c x5: (5,6) (5,7)
//                      (6,6) (6,7) (7,6), ends (7,7); read ix+5 at once to (8,2); IN
//                      opcode (8,6)-(9,2); port number (9,6)                               9
//   DJNZ, jumping      opcode to (3,2); ir u to (3,3); displacement to (4,1); pc c x5 ends
//                      (6,7); IN opcode at once to (7,3); port number (7,6)               7
//   LDI, DE c          two opcodes to (4,2); read hl to (5,1); write de to (6,1); de c x2
//                      at (6,6) (6,7), ends (7,0); IN (7,6)-(8,2); port number (8,6)      8
//   RLD, HL c          two opcodes to (4,2); read hl to (5,1); hl c x4: (5,6) (5,7) (6,6)
//                      (6,7), ends (7,0); write hl (7,6) to (8,1); IN opcode (8,6)-(9,2);
//                      port number (9,6)                                                   9
//
// Were the internal T-states plain additions with no address on the bus, the same walk adds them
// where they fall and gives the "plain" figure: INC BC 4, ADD HL,BC 5, EX (SP),HL 8 (sp+1 at
// (5,1)-(5,2), the write waits to (5,6)), LD A,(IX+5) 7, DJNZ 5, LDI 7, RLD 7. The controls
// move the address the internal T-states hold out of contended memory (I = BEh, SP, DE or HL at
// 9000h): INC BC 4, ADD HL,BC 5, EX (SP),HL 6, LDI 6, RLD 6, where both walks agree.
//
// An internal T-state that only moves the next access from T-state 6 to 7 of a group is lost in
// that whole-group count. The last cases therefore put the instruction at 7FFFh and the second
// IN at 8000h, uncontended, so that its port number is read wherever the instruction ended. A
// port number read at (g,5) gives the pixel byte of the same column as one read at (g,6), whose
// attribute is the figure's column; at (g,7) and (g+1,0) the next column's pixel and attribute,
// at (g+1,1)-(g+1,4) the ULA rests and the bus holds FFh. JP 7FFFh: opcode (2,6)-(3,2), address
// to (5,1); the instruction's opcode (5,6)-(6,2); then:
//
//   INC (HL), HL c     read hl to (7,1); hl c (7,6)-(7,7); write at once to (8,2); IN opcode
//                      to (8,6); port number (8,6)                          attribute, 8
//                      plain: hl (7,1)-(7,2); write (7,6)-(8,1); port number (8,5): pixel, 8
//   INC (HL), HL u     read hl (6,2)-(6,5); hl to (6,6); write to (7,1); port number (7,5)
//                                                                          pixel, 7 (both)
//   PUSH BC, I = 7Eh,  ir c (6,6)-(6,7); the writes to (7,5); a NOP at 8000h to (8,1); IN
//   SP u               opcode to (8,5); port number (8,5)                  pixel, 8
//                      plain: ir (6,2)-(6,3); writes to (7,1); NOP, IN opcode; port number
//                      (8,1): FFh
//   PUSH BC, I = BEh,  ir u (6,2)-(6,3); writes to (7,1); no NOP: IN opcode to (7,5); port
//   SP u               number (7,5)                                        pixel, 7 (both)
//
// The pixel and attribute T-states are this ULA's fetch order (pixel, attribute, pixel,
// attribute, then four idle T-states), the same on both models relative to their contention.
#include "ProgramOnTheMachine.h"

namespace {

constexpr uint32_t Results = 0x7E00;

// What the second sample reads: the attribute or pixel byte of the column `groups` groups after
// the first sample's, or the idle bus.
enum class TRead { Attribute, Pixel, Idle };

struct Reading {
    int groups;
    TRead read = TRead::Attribute;
};

uint8_t Expected(uint8_t first, Reading r) {
    const uint8_t column = static_cast<uint8_t>(first + 2 * r.groups);
    return r.read == TRead::Idle ? 0xFF : r.read == TRead::Pixel ? 0x80 | column : column;
}

struct ContentionCase {
    const char* name;
    Reading chip;  // as the chip runs it
    Reading plain; // with internal T-states that put no address on the bus
};

constexpr ContentionCase Cases[] = {
    {"nothing", {3}, {3}},
    {"NOP", {4}, {4}},
    {"INC BC, I = 7Eh", {5}, {4}},
    {"INC BC, I = BEh", {4}, {4}},
    {"ADD HL,BC, I = 7Eh", {7}, {5}},
    {"ADD HL,BC, I = BEh", {5}, {5}},
    {"EX (SP),HL, SP = 7C40h", {9}, {8}},
    {"EX (SP),HL, SP = 9040h", {6}, {6}},
    {"LD A,(IX+5), IX = 7C00h", {9}, {7}},
    {"DJNZ jumping", {7}, {5}},
    {"LDI, DE = 7CE0h", {8}, {7}},
    {"LDI, DE = 90E0h", {6}, {6}},
    {"RLD, HL = 7C80h", {9}, {7}},
    {"RLD, HL = 9080h", {6}, {6}},
    {"INC (HL) at 7FFFh, HL = 7C80h", {8, TRead::Attribute}, {8, TRead::Pixel}},
    {"INC (HL) at 7FFFh, HL = 9080h", {7, TRead::Pixel}, {7, TRead::Pixel}},
    {"PUSH BC at 7FFFh, I = 7Eh, SP = 9040h", {8, TRead::Pixel}, {0, TRead::Idle}},
    {"PUSH BC at 7FFFh, I = BEh, SP = 9040h, no NOP", {7, TRead::Pixel}, {7, TRead::Pixel}},
};
constexpr int CaseCount = sizeof Cases / sizeof Cases[0];

constexpr uint32_t HaltResults = Results + 2 * CaseCount;

// The halted processor's NOPs fetch at PC. The frame interrupt ends a HALT at T-state j = 0-3
// of the next frame, where the NOPs' 4-T-state steps fall; groups start at T-states of the form
// 4n + 3 on the 48K (14335 + 224 y + 8 g), 4n on the 128K, and both frames are multiples of 4.
//   HALT at 8000h      EI (2,6)-(3,2); JP 8000h to (6,1); HALT's fetch (6,1)-(6,5), free; NOPs
//                      from (6,5) = 4n on the 48K, 4n + 1 on the 128K: j = 0, 1
//   HALT contended     EI (2,6)-(3,2); DJNZ's walk a group later, to (7,7); HALT's fetch at
//                      once to (8,3). In each screen line the NOPs wait to T-state 6, one a
//                      group, the last ending 130 T-states into the line; then 4 each through
//                      the border, the one begun 2 before the next line's stretch waits again.
//                      After line 191 from 57249 = 4n + 1 on the 48K, 58038 = 4n + 2 on the
//                      128K: j = 1, 2
//                      plain, NOPs that never wait: from (8,3) = 4n + 2, 4n + 3: j = 2, 3
// After the interrupt (19), RET (10), JP (IX) (8), the wait (14280 on the 48K, 14305 on the
// 128K), LD BC (10) and IN A,(C)'s two opcodes and one T-state (9), the port is read at T-state
// 14336 + j on the 48K, and 14361 + j plus the 128K's 2 T-states before the read: the first
// screen line's fetches of column 0's pixel byte, its attribute, column 1's pixel byte and its
// attribute for j = 0 to 3.
constexpr uint8_t HaltReading[4] = {0x80, 0x00, 0x81, 0x01};

struct HaltCase {
    const char* name;
    int chip48, chip128;   // j as the chip takes it
    int plain48, plain128; // with NOPs whose fetch waits for nothing
};

constexpr HaltCase Halts[] = {
    {"HALT at a contended address", 1, 2, 2, 3},
    {"HALT at 8000h", 0, 1, 0, 1},
};

class ContentionOnTheMachine : public ProgramOnTheMachine {};

TEST_P(ContentionOnTheMachine, HoldsTheInternalCycles) {
    ASSERT_TRUE(RunProgram("contention", 400));
    ASSERT_EQ(At(HaltResults + 2), 0xA5) << "the program did not finish";
    for (int k = 0; k < CaseCount; ++k) {
        const ContentionCase& c = Cases[k];
        SCOPED_TRACE(c.name);
        const uint8_t before = At(Results + 2 * k), after = At(Results + 2 * k + 1);
        // An attribute byte of an even column: the first read fell where the walk puts it.
        ASSERT_TRUE(before < 32 && before % 2 == 0) << "first sample " << int(before);
        EXPECT_EQ(after, Expected(before, c.chip));
        const uint8_t plain = Expected(before, c.plain);
        if (plain != Expected(before, c.chip)) {
            EXPECT_NE(after, plain) << "the internal T-states went uncontended";
        }
    }
}

TEST_P(ContentionOnTheMachine, HoldsTheHaltedFetches) {
    ASSERT_TRUE(RunProgram("contention", 400));
    ASSERT_EQ(At(HaltResults + 2), 0xA5) << "the program did not finish";
    const bool is128 = GetParam().model == 4;
    for (int k = 0; k < 2; ++k) {
        const HaltCase& c = Halts[k];
        SCOPED_TRACE(c.name);
        const uint8_t chip = HaltReading[is128 ? c.chip128 : c.chip48];
        const uint8_t plain = HaltReading[is128 ? c.plain128 : c.plain48];
        EXPECT_EQ(At(HaltResults + k), chip);
        if (plain != chip) {
            EXPECT_NE(At(HaltResults + k), plain) << "the halted fetches went uncontended";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Machines, ContentionOnTheMachine, Machines, MachineName);

} // namespace
