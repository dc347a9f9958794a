// The disassembler: rows of every opcode table in both number bases, a sweep over every
// two-byte start under every prefix, and the number formats the monitor types and shows.
#include <cstring>
#include <string>
#include <vector>

#include "Harness.h"
#include "Z80/Disassemble.h"

namespace {

// Every listed instruction starts here, so Dir reads 8000 or 32768, and relative jumps count from
// this address.
constexpr uint16_t At = 0x8000;

// One listing case: the instruction's bytes and its expected text in each number base.
struct RowCase {
    std::vector<uint8_t> bytes;
    const char* hex;
    const char* decimal;
};

// Failures name the case by its hexadecimal text.
std::ostream& operator<<(std::ostream& os, const RowCase& c) { return os << c.hex; }

class DisassembleRows : public Z80Test, public ::testing::WithParamInterface<RowCase> {};

// The Hex column in a base: the case's bytes, each in that base, separated by spaces.
std::string BytesIn(const std::vector<uint8_t>& bytes, TNumberBase base) {
    std::string text;
    for (uint8_t b : bytes) {
        if (!text.empty()) text += ' ';
        text += FormatByte(b, base);
    }
    return text;
}

// Each case is checked once per base against the same length. Only the address, the numbers in the
// text and the byte column change with the base.
TEST_P(DisassembleRows, ListTheirTextAndLengthInBothBases) {
    const RowCase& c = GetParam();
    // The byte after the instruction is a prefix: reading it would change the text or the length.
    uint16_t a = At;
    for (uint8_t b : c.bytes) PlainWrite(a++, b);
    PlainWrite(a, 0xDD);
    for (const auto& [base, text] :
         {std::pair{TNumberBase::Hexadecimal, c.hex}, {TNumberBase::Decimal, c.decimal}}) {
        const TListingRow row = ListingRow(At, base);
        EXPECT_EQ(row.Instr, text);
        EXPECT_EQ(row.Length, static_cast<int>(c.bytes.size()));
        EXPECT_EQ(row.Dir, base == TNumberBase::Hexadecimal ? "8000" : "32768");
        // BytesIn builds the column from FormatByte, so this also checks that the byte column
        // follows the row's base.
        EXPECT_EQ(row.Hex, BytesIn(c.bytes, base));
    }
}

// Named by the bytes in hexadecimal; the prefix keeps "1010" from reading as a case number.
std::string CaseName(const ::testing::TestParamInfo<RowCase>& info) {
    std::string name = "Bytes";
    for (uint8_t b : info.param.bytes) name += FormatByte(b, TNumberBase::Hexadecimal);
    return name;
}

// The edge cases of the monitor's listing first, then every table's forms.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, DisassembleRows,
    ::testing::Values(RowCase{{0xDD, 0x21, 0x34, 0x12}, "LD IX,1234", "LD IX,04660"},
                      RowCase{{0xDD, 0x36, 0x05, 0x20}, "LD (IX+05),20", "LD (IX+005),032"},
                      RowCase{{0xDD, 0x7E, 0xFF}, "LD A,(IX+FF)", "LD A,(IX+255)"},
                      RowCase{{0xDD, 0x64}, "LD XH,XH", "LD XH,XH"},
                      RowCase{{0xDD, 0x6C}, "LD XL,XH", "LD XL,XH"},
                      RowCase{{0xDD, 0x66, 0x03}, "LD H,(IX+03)", "LD H,(IX+003)"},
                      RowCase{{0xDD, 0xE9}, "JP IX", "JP IX"},
                      RowCase{{0xFD, 0xCB, 0x02, 0x06}, "RLC (IY+02)", "RLC (IY+002)"},
                      RowCase{{0xFD, 0xCB, 0x02, 0x00}, "RLC B,(IY+02)", "RLC B,(IY+002)"},
                      RowCase{{0xCB, 0x47}, "BIT 00,A", "BIT 000,A"}, RowCase{{0xC7}, "RST 00", "RST 000"},
                      RowCase{{0xFF}, "RST 38", "RST 056"}, RowCase{{0xED, 0x70}, "IN (C)", "IN (C)"},
                      RowCase{{0xED, 0x71}, "OUT (C),0", "OUT (C),0"}, RowCase{{0xED, 0x55}, "RETI", "RETI"},
                      RowCase{{0xED, 0x4E}, "IM 0", "IM 0"}, RowCase{{0xDD, 0xED, 0xB0}, "LDIR", "LDIR"},
                      RowCase{{0xDD, 0x00}, "NOP", "NOP"}, RowCase{{0x18, 0xFE}, "JR 8000", "JR 32768"}),
    CaseName);

// Words show as four hex or five decimal digits and bytes as two or three, so 0x1234 is 04660 and
// 0x0A is 010. Relative jumps show their target: DJNZ with 0x10 at 0x8000 goes to 0x8002+0x10 =
// 0x8012, and JR C with 0x80 goes back 128 to 0x7F82.
INSTANTIATE_TEST_SUITE_P(
    Unprefixed, DisassembleRows,
    ::testing::Values(
        RowCase{{0x00}, "NOP", "NOP"}, RowCase{{0x08}, "EX AF,AF'", "EX AF,AF'"},
        RowCase{{0x10, 0x10}, "DJNZ 8012", "DJNZ 32786"}, RowCase{{0x38, 0x80}, "JR C,7F82", "JR C,32642"},
        RowCase{{0x01, 0x34, 0x12}, "LD BC,1234", "LD BC,04660"},
        RowCase{{0x31, 0xFF, 0xFF}, "LD SP,FFFF", "LD SP,65535"}, RowCase{{0x12}, "LD (DE),A", "LD (DE),A"},
        RowCase{{0x0A}, "LD A,(BC)", "LD A,(BC)"},
        RowCase{{0x22, 0x34, 0x12}, "LD (1234),HL", "LD (04660),HL"},
        RowCase{{0x2A, 0x34, 0x12}, "LD HL,(1234)", "LD HL,(04660)"},
        RowCase{{0x32, 0x34, 0x12}, "LD (1234),A", "LD (04660),A"},
        RowCase{{0x3A, 0x34, 0x12}, "LD A,(1234)", "LD A,(04660)"}, RowCase{{0x13}, "INC DE", "INC DE"},
        RowCase{{0x3B}, "DEC SP", "DEC SP"}, RowCase{{0x29}, "ADD HL,HL", "ADD HL,HL"},
        RowCase{{0x34}, "INC (HL)", "INC (HL)"}, RowCase{{0x2D}, "DEC L", "DEC L"},
        RowCase{{0x06, 0x0A}, "LD B,0A", "LD B,010"}, RowCase{{0x36, 0xFF}, "LD (HL),FF", "LD (HL),255"},
        RowCase{{0x1F}, "RRA", "RRA"}, RowCase{{0x27}, "DAA", "DAA"}, RowCase{{0x3F}, "CCF", "CCF"},
        RowCase{{0x76}, "HALT", "HALT"}, RowCase{{0x41}, "LD B,C", "LD B,C"},
        RowCase{{0x7E}, "LD A,(HL)", "LD A,(HL)"}, RowCase{{0x86}, "ADD A,(HL)", "ADD A,(HL)"},
        RowCase{{0x9F}, "SBC A,A", "SBC A,A"}, RowCase{{0xAF}, "XOR A", "XOR A"},
        RowCase{{0xBE}, "CP (HL)", "CP (HL)"}, RowCase{{0xC0}, "RET NZ", "RET NZ"},
        RowCase{{0xF8}, "RET M", "RET M"}, RowCase{{0xF1}, "POP AF", "POP AF"},
        RowCase{{0xE5}, "PUSH HL", "PUSH HL"}, RowCase{{0xEA, 0x34, 0x12}, "JP PE,1234", "JP PE,04660"},
        RowCase{{0xFC, 0x00, 0x80}, "CALL M,8000", "CALL M,32768"},
        RowCase{{0xC3, 0xCB, 0x11}, "JP 11CB", "JP 04555"},
        RowCase{{0xD3, 0xFE}, "OUT (FE),A", "OUT (254),A"}, RowCase{{0xE3}, "EX (SP),HL", "EX (SP),HL"},
        RowCase{{0xF3}, "DI", "DI"}, RowCase{{0xC9}, "RET", "RET"}, RowCase{{0xD9}, "EXX", "EXX"},
        RowCase{{0xE9}, "JP HL", "JP HL"}, RowCase{{0xF9}, "LD SP,HL", "LD SP,HL"},
        RowCase{{0xDB, 0x1F}, "IN A,(1F)", "IN A,(031)"}, RowCase{{0xEB}, "EX DE,HL", "EX DE,HL"},
        RowCase{{0xFB}, "EI", "EI"}, RowCase{{0xCD, 0x34, 0x12}, "CALL 1234", "CALL 04660"},
        RowCase{{0xD6, 0x01}, "SUB A,01", "SUB A,001"}, RowCase{{0xFE, 0x80}, "CP 80", "CP 128"},
        RowCase{{0xEF}, "RST 28", "RST 040"}),
    CaseName);

// Bit numbers in BIT, RES and SET are shown as bytes, 07 or 007, and 0xCB 0x36 lists as SLL.
INSTANTIATE_TEST_SUITE_P(CB, DisassembleRows,
                         ::testing::Values(RowCase{{0xCB, 0x00}, "RLC B", "RLC B"},
                                           RowCase{{0xCB, 0x36}, "SLL (HL)", "SLL (HL)"},
                                           RowCase{{0xCB, 0x3F}, "SRL A", "SRL A"},
                                           RowCase{{0xCB, 0x7E}, "BIT 07,(HL)", "BIT 007,(HL)"},
                                           RowCase{{0xCB, 0x8D}, "RES 01,L", "RES 001,L"},
                                           RowCase{{0xCB, 0xFF}, "SET 07,A", "SET 007,A"}),
                         CaseName);

// Several ED codes repeat others (0x7C is NEG, 0x76 is IM 1, 0x66 is IM 0), and codes with no
// instruction list as a two-byte NOP. A DD or FD before ED is left out of the text but counted in
// the length, so FD ED 4B 34 12 is five bytes.
INSTANTIATE_TEST_SUITE_P(
    ED, DisassembleRows,
    ::testing::Values(RowCase{{0xED, 0x40}, "IN B,(C)", "IN B,(C)"},
                      RowCase{{0xED, 0x79}, "OUT (C),A", "OUT (C),A"},
                      RowCase{{0xED, 0x42}, "SBC HL,BC", "SBC HL,BC"},
                      RowCase{{0xED, 0x7A}, "ADC HL,SP", "ADC HL,SP"},
                      RowCase{{0xED, 0x43, 0x34, 0x12}, "LD (1234),BC", "LD (04660),BC"},
                      RowCase{{0xED, 0x7B, 0x34, 0x12}, "LD SP,(1234)", "LD SP,(04660)"},
                      RowCase{{0xED, 0x44}, "NEG", "NEG"}, RowCase{{0xED, 0x7C}, "NEG", "NEG"},
                      RowCase{{0xED, 0x45}, "RETN", "RETN"}, RowCase{{0xED, 0x4D}, "RETI", "RETI"},
                      RowCase{{0xED, 0x56}, "IM 1", "IM 1"}, RowCase{{0xED, 0x76}, "IM 1", "IM 1"},
                      RowCase{{0xED, 0x7E}, "IM 2", "IM 2"}, RowCase{{0xED, 0x66}, "IM 0", "IM 0"},
                      RowCase{{0xED, 0x47}, "LD I,A", "LD I,A"}, RowCase{{0xED, 0x4F}, "LD R,A", "LD R,A"},
                      RowCase{{0xED, 0x57}, "LD A,I", "LD A,I"}, RowCase{{0xED, 0x5F}, "LD A,R", "LD A,R"},
                      RowCase{{0xED, 0x67}, "RRD", "RRD"}, RowCase{{0xED, 0x6F}, "RLD", "RLD"},
                      RowCase{{0xED, 0x7F}, "NOP", "NOP"}, RowCase{{0xED, 0xA0}, "LDI", "LDI"},
                      RowCase{{0xED, 0xA9}, "CPD", "CPD"}, RowCase{{0xED, 0xA2}, "INI", "INI"},
                      RowCase{{0xED, 0xA3}, "OUTI", "OUTI"}, RowCase{{0xED, 0xAB}, "OUTD", "OUTD"},
                      RowCase{{0xED, 0xB1}, "CPIR", "CPIR"}, RowCase{{0xED, 0xB3}, "OUTIR", "OUTIR"},
                      RowCase{{0xED, 0xB8}, "LDDR", "LDDR"}, RowCase{{0xED, 0xBA}, "INDR", "INDR"},
                      RowCase{{0xED, 0xBB}, "OUTDR", "OUTDR"}, RowCase{{0xED, 0xA4}, "NOP", "NOP"},
                      RowCase{{0xED, 0x00}, "NOP", "NOP"}, RowCase{{0xED, 0xFF}, "NOP", "NOP"},
                      RowCase{{0xFD, 0xED, 0x4B, 0x34, 0x12}, "LD BC,(1234)", "LD BC,(04660)"}),
    CaseName);

// Displacements show as unsigned bytes, so 0xFE is +FE or +254. With a prefix, JR counts from the
// end of all three bytes: 0x8003+2 = 0x8005. Of two prefixes the last one wins, and an instruction
// that does not use HL, such as EX DE,HL, lists as if unprefixed.
INSTANTIATE_TEST_SUITE_P(
    Index, DisassembleRows,
    ::testing::Values(
        RowCase{{0xFD, 0x21, 0x00, 0x5C}, "LD IY,5C00", "LD IY,23552"},
        RowCase{{0xDD, 0x09}, "ADD IX,BC", "ADD IX,BC"}, RowCase{{0xDD, 0x29}, "ADD IX,IX", "ADD IX,IX"},
        RowCase{{0xFD, 0x22, 0x34, 0x12}, "LD (1234),IY", "LD (04660),IY"},
        RowCase{{0xFD, 0x2A, 0x34, 0x12}, "LD IY,(1234)", "LD IY,(04660)"},
        RowCase{{0xFD, 0xE3}, "EX (SP),IY", "EX (SP),IY"}, RowCase{{0xDD, 0xF9}, "LD SP,IX", "LD SP,IX"},
        RowCase{{0xDD, 0xE5}, "PUSH IX", "PUSH IX"},
        RowCase{{0xFD, 0x34, 0xFE}, "INC (IY+FE)", "INC (IY+254)"},
        RowCase{{0xDD, 0xEB}, "EX DE,HL", "EX DE,HL"}, RowCase{{0xDD, 0x26, 0x12}, "LD XH,12", "LD XH,018"},
        RowCase{{0xFD, 0x85}, "ADD A,YL", "ADD A,YL"}, RowCase{{0xFD, 0x2D}, "DEC YL", "DEC YL"},
        RowCase{{0xDD, 0x75, 0x80}, "LD (IX+80),L", "LD (IX+128),L"},
        RowCase{{0xFD, 0xB6, 0x01}, "OR (IY+01)", "OR (IY+001)"},
        RowCase{{0xDD, 0x18, 0x02}, "JR 8005", "JR 32773"},
        RowCase{{0xDD, 0xFD, 0x21, 0x34, 0x12}, "LD IY,1234", "LD IY,04660"},
        RowCase{{0xDD, 0xDD, 0xDD, 0xDD}, "NOP", "NOP"}),
    CaseName);

// In DD CB and FD CB forms the displacement comes before the operation byte. Operations whose low
// three bits name a register rather than (HL) list that register before the indexed operand: 0x47
// gives A and 0xBD gives L.
INSTANTIATE_TEST_SUITE_P(
    IndexCB, DisassembleRows,
    ::testing::Values(RowCase{{0xDD, 0xCB, 0x05, 0x46}, "BIT 00,(IX+05)", "BIT 000,(IX+005)"},
                      RowCase{{0xDD, 0xCB, 0x05, 0x47}, "BIT 00,A,(IX+05)", "BIT 000,A,(IX+005)"},
                      RowCase{{0xFD, 0xCB, 0xFF, 0xFE}, "SET 07,(IY+FF)", "SET 007,(IY+255)"},
                      RowCase{{0xDD, 0xCB, 0x01, 0xBD}, "RES 07,L,(IX+01)", "RES 007,L,(IX+001)"},
                      RowCase{{0xFD, 0xCB, 0x10, 0x3E}, "SRL (IY+10)", "SRL (IY+016)"}),
    CaseName);

using DisassembleSweep = Z80Test;

// Instructions that may leave PC anywhere but after themselves.
bool TransfersControl(const std::string& text) {
    // starts_with covers every form, so RET also takes in RETI and RETN, and JP takes in JP HL and
    // JP IX.
    for (const char* jump : {"JP", "JR", "CALL", "RET", "RST", "DJNZ"})
        if (text.starts_with(jump)) return true;
    // Repeating block instructions go back to their own start while the repeat goes on, so PC may
    // end on At rather than after the instruction.
    for (const char* repeat : {"LDIR", "LDDR", "CPIR", "CPDR", "INIR", "INDR", "OUTIR", "OUTDR"})
        if (text == repeat) return true;
    return false;
}

// Every two-byte start under every prefix of the six tables: the text does not change when every
// byte after the instruction does (nothing past it is read), and the processor, running it, ends
// on the next instruction unless it jumps.
TEST_F(DisassembleSweep, EveryTwoByteStartUnderEveryPrefixStopsAtTheInstructionEnd) {
    // Seven prefix lists, the empty one included, each followed by all 65536 byte pairs, with the
    // bytes beyond them left at 0x00.
    const std::vector<std::vector<uint8_t>> prefixes = {{},     {0xCB},       {0xED},      {0xDD},
                                                        {0xFD}, {0xDD, 0xCB}, {0xFD, 0xCB}};
    int mismatches = 0;
    for (const auto& prefix : prefixes) {
        // The mismatch count is shared across prefixes, so after ten failures every remaining loop
        // stops at once and the report stays short.
        for (int pair = 0; pair < 0x10000 && mismatches < 10; ++pair) {
            std::vector<uint8_t> bytes = prefix;
            bytes.push_back(static_cast<uint8_t>(pair >> 8));
            bytes.push_back(static_cast<uint8_t>(pair));
            for (int i = 0; i < 16; ++i)
                PlainWrite(At + i, i < static_cast<int>(bytes.size()) ? bytes[i] : 0x00);
            std::string first, second;
            const int length = Disassemble(At, first);
            // 0xED is itself a prefix, so refilling everything after the instruction with it would
            // change the text or length if the disassembler had read past the end.
            for (int i = length; i < 16; ++i) PlainWrite(At + i, 0xED);
            const int again = Disassemble(At, second);
            // The shortest possible length is 1 with no prefix, 2 with one prefix byte, and 4 for
            // DD CB or FD CB, which always carry a displacement and an operation byte.
            const int least = static_cast<int>(prefix.size()) + (prefix.size() == 2 ? 2 : 1);
            // A listing is sound when the second pass gives the same text and length, and that
            // length lies between the least above and MaxInstructionLength.
            const bool sound =
                again == length && second == first && length >= least && length <= MaxInstructionLength;
            // Run it over the first filling, where the listing was made.
            for (int i = length; i < 16; ++i) PlainWrite(At + i, 0x00);
            // Each run starts from a reset processor, so registers left by the previous case
            // cannot steer it.
            Z80Reset();
            Z80.PC = At;
            BusLog.clear();
            Step();
            const bool runs = TransfersControl(first) || Z80.PC == At + static_cast<uint32_t>(length);
            // Each failure reports the bytes, both texts and lengths, and where PC ended in
            // hexadecimal.
            if (!sound || !runs) {
                ++mismatches;
                ADD_FAILURE() << BytesIn(bytes, TNumberBase::Hexadecimal) << ": \"" << first << "\" "
                              << length << " bytes, then \"" << second << "\" " << again
                              << " bytes; PC after running " << std::hex << Z80.PC;
            }
        }
    }
}

// The disassembler must read memory with no timed bus cycle and no T-states, and leave every
// register as it was. memcmp compares the whole processor state byte by byte.
TEST_F(DisassembleSweep, ReadsWithoutContentionAndChangesNoState) {
    Poke(At, {0xDD, 0xCB, 0x05, 0x46});
    Z80.PC = 0x1234;
    TStates = 100;
    const TZ80State before = Z80;
    std::string text;
    EXPECT_EQ(Disassemble(At, text), 4);
    EXPECT_TRUE(BusLog.empty()) << "no timed memory cycle";
    EXPECT_EQ(TStates, 100);
    EXPECT_EQ(std::memcmp(&before, &Z80, sizeof Z80), 0);
}

TEST_F(DisassembleSweep, AnInstructionRunsOnAcrossTheTopOfMemory) {
    // Addresses wrap at 0x10000: the instruction at 0xFFFE takes its operand from 0x0000 and
    // 0x0001, and a JR with 0xFC at 0x0000 targets 0x0002-4 = 0xFFFE.
    Poke(0xFFFE, {0xDD, 0x21});
    Poke(0x0000, {0x34, 0x12});
    const TListingRow row = ListingRow(0xFFFE, TNumberBase::Hexadecimal);
    EXPECT_EQ(row.Instr, "LD IX,1234");
    EXPECT_EQ(row.Hex, "DD 21 34 12");
    Poke(0x0000, {0x18, 0xFC});
    EXPECT_EQ(ListingRow(0x0000, TNumberBase::Hexadecimal).Instr, "JR FFFE");
}

// Name becomes the test's name, and an empty value means ParseNumber must reject the text.
struct NumberCase {
    const char* Name;
    const char* text;
    TNumberBase base;
    std::optional<int32_t> value;
};

class Numbers : public ::testing::TestWithParam<NumberCase> {};

TEST_P(Numbers, AreReadAsTheMonitorTakesThem) {
    const NumberCase& c = GetParam();
    EXPECT_EQ(ParseNumber(c.text, c.base), c.value) << c.text;
}

// In hexadecimal up to eight digits are taken and wrap into 32 bits, so FFFFFFFF is -1 while nine
// digits are refused, as are a sign, a space or empty text. In decimal a minus sign is allowed, a
// leading $ switches to hexadecimal, and values past the 32-bit range are refused.
INSTANTIATE_TEST_SUITE_P(
    Typed, Numbers,
    ::testing::Values(NumberCase{"Hexadecimal", "02BF", TNumberBase::Hexadecimal, 0x02BF},
                      NumberCase{"HexadecimalLowerCase", "ffff", TNumberBase::Hexadecimal, 0xFFFF},
                      NumberCase{"HexadecimalEightDigitsWrap", "FFFFFFFF", TNumberBase::Hexadecimal, -1},
                      NumberCase{"HexadecimalNineDigits", "100000000", TNumberBase::Hexadecimal,
                                 std::nullopt},
                      NumberCase{"HexadecimalEmpty", "", TNumberBase::Hexadecimal, std::nullopt},
                      NumberCase{"HexadecimalBadDigit", "12G", TNumberBase::Hexadecimal, std::nullopt},
                      NumberCase{"HexadecimalMinus", "-1", TNumberBase::Hexadecimal, std::nullopt},
                      NumberCase{"HexadecimalLeadingSpace", " 12", TNumberBase::Hexadecimal, std::nullopt},
                      NumberCase{"Decimal", "65535", TNumberBase::Decimal, 65535},
                      NumberCase{"DecimalNegative", "-5", TNumberBase::Decimal, -5},
                      NumberCase{"DecimalWithDollarHexadecimal", "$FF", TNumberBase::Decimal, 255},
                      NumberCase{"DecimalDollarAlone", "$", TNumberBase::Decimal, std::nullopt},
                      NumberCase{"DecimalBadDigit", "1A", TNumberBase::Decimal, std::nullopt},
                      NumberCase{"DecimalTooLarge", "99999999999", TNumberBase::Decimal, std::nullopt}),
    [](const auto& info) { return std::string(info.param.Name); });

// Hexadecimal is upper case. Words take four hex or five decimal digits and bytes two or three,
// padded with zeros.
TEST(NumberFormats, WriteUpperCaseHexadecimalOrZeroPaddedDecimal) {
    EXPECT_EQ(FormatWord(255, TNumberBase::Hexadecimal), "00FF");
    EXPECT_EQ(FormatWord(255, TNumberBase::Decimal), "00255");
    EXPECT_EQ(FormatByte(0xAB, TNumberBase::Hexadecimal), "AB");
    EXPECT_EQ(FormatByte(7, TNumberBase::Decimal), "007");
}

} // namespace
