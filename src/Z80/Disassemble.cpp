// Decoding by fields of the opcode: x the low nibble, y bits 3 to 5, k bits 4 and 5.
#include "Z80/Disassemble.h"

#include <charconv>
#include <cstdio>

#include "ULA/Memory.h"

namespace {

// Indexed by y for RET, JP and CALL; JR takes only the first four, as y - 4.
constexpr const char* CondNames[8] = {"NZ", "Z", "NC", "C", "PO", "PE", "P", "M"};
// Entry 6 is the memory operand, which Substitute turns into (IX+d) or (IY+d) under an index
// prefix.
constexpr const char* RegNames[8] = {"B", "C", "D", "E", "H", "L", "(HL)", "A"};
constexpr const char* PairNames[4] = {"BC", "DE", "HL", "SP"};
constexpr const char* PushPopNames[4] = {"BC", "DE", "HL", "AF"};
// Each name ends in its separator, so the operand is appended directly: ALU op 0xFE gives "CP " +
// "nn".
constexpr const char* AluNames[8] = {"ADD A,", "ADC A,", "SUB A,", "SBC A,", "AND ", "XOR ", "OR ", "CP "};
constexpr const char* RotNames[8] = {"RLC", "RRC", "RL", "RR", "SLA", "SRA", "SLL", "SRL"};
constexpr const char* BitOpNames[3] = {"BIT", "RES", "SET"};

// Opcodes 02, 0A, 12 and 1A, indexed by y 0 to 3; y 4 to 7 of the same column take an address word
// instead.
constexpr const char* LoadIndirect[4] = {"LD (BC),A", "LD A,(BC)", "LD (DE),A", "LD A,(DE)"};
constexpr const char* Accumulator[8] = {"RLCA", "RRCA", "RLA", "RRA", "DAA", "CPL", "SCF", "CCF"};

// ED A0 to BB: the block instructions by (b & 3) and (b >> 3) - 0x14. ED AB is OUTD, named
// after its repeating form as the others are.
constexpr const char* BlockNames[4][4] = {
    {"LDI", "LDD", "LDIR", "LDDR"},
    {"CPI", "CPD", "CPIR", "CPDR"},
    {"INI", "IND", "INIR", "INDR"},
    {"OUTI", "OUTD", "OUTIR", "OUTDR"},
};

// The table in which the next byte is decoded: CB and ED switch it, DD and FD only set index_.
enum class TMode : uint8_t { Plain, CB, ED };

class TDecoder {
public:
    TDecoder(uint16_t address, TNumberBase base) : address_(address), base_(base) {}
    int Run(std::string& text);

private:
    // Every byte of the instruction passes here, so length_ is the byte count Run returns;
    // address_ is 16 bits and wraps from FFFF to 0000.
    uint8_t Byte() {
        ++length_;
        return PlainRead(address_++);
    }
    uint16_t Word() {
        const uint8_t low = Byte();
        return static_cast<uint16_t>(low | Byte() << 8);
    }
    std::string Addr(uint32_t v) const { return FormatWord(v, base_); }
    std::string Num(uint32_t v) const { return FormatByte(v, base_); }
    // address_ is already past the displacement, so the target counts from the next instruction:
    // JR at 8000 with d = FE reads to 8002, giving 8000.
    std::string Relative() {
        const auto d = static_cast<int8_t>(Byte());
        return Addr(static_cast<uint16_t>(address_ + d));
    }
    std::string Low(uint8_t b);
    std::string High(uint8_t b);
    std::string Plain(uint8_t b);
    std::string CB(uint8_t b) const;
    std::string ED(uint8_t b);
    void Substitute(std::string& text);

    uint16_t address_;
    TNumberBase base_;
    int length_ = 0;
    char index_ = 0; // 'X' or 'Y' after DD or FD
    // Set by LD (IX+d),n, by a DDCB or FDCB instruction, or on demand in Substitute; it is read at
    // most once.
    std::optional<uint8_t> displacement_;
};

// Opcodes 00 to 3F, chosen by the low nibble.
std::string TDecoder::Low(uint8_t b) {
    const int y = (b >> 3) & 7, k = (b >> 4) & 3;
    switch (b & 0x0F) {
    case 0:
    case 8:
        switch (y) {
        case 0: return "NOP";
        case 1: return "EX AF,AF'";
        case 2: return "DJNZ " + Relative();
        case 3: return "JR " + Relative();
        default: return std::string("JR ") + CondNames[y - 4] + "," + Relative();
        }
    case 1: return std::string("LD ") + PairNames[k] + "," + Addr(Word());
    case 2:
    case 10:
        switch (y) {
        case 4: return "LD (" + Addr(Word()) + "),HL";
        case 5: return "LD HL,(" + Addr(Word()) + ")";
        case 6: return "LD (" + Addr(Word()) + "),A";
        case 7: return "LD A,(" + Addr(Word()) + ")";
        default: return LoadIndirect[y];
        }
    case 3: return std::string("INC ") + PairNames[k];
    case 11: return std::string("DEC ") + PairNames[k];
    case 9: return std::string("ADD HL,") + PairNames[k];
    case 4:
    case 12: return std::string("INC ") + RegNames[y];
    case 5:
    case 13: return std::string("DEC ") + RegNames[y];
    case 6:
    case 14:
        // LD (IX+d),n: the displacement comes before the value.
        if (b == 0x36 && index_) displacement_ = Byte();
        // With the displacement already stored, Substitute reads no further byte, so n stays the
        // last byte.
        return std::string("LD ") + RegNames[y] + "," + Num(Byte());
    // Low nibbles 7 and F: the accumulator rotates and flag operations, by y.
    default: return Accumulator[y];
    }
}

// Opcodes C0 to FF; the prefixes CB, DD, ED and FD never arrive here.
std::string TDecoder::High(uint8_t b) {
    const int y = (b >> 3) & 7, k = (b >> 4) & 3;
    const std::string cond = CondNames[y];
    switch (b & 0x0F) {
    case 0:
    case 8: return "RET " + cond;
    case 1: return std::string("POP ") + PushPopNames[k];
    case 5: return std::string("PUSH ") + PushPopNames[k];
    case 2:
    case 10: return "JP " + cond + "," + Addr(Word());
    case 4:
    case 12: return "CALL " + cond + "," + Addr(Word());
    case 3:
        switch (k) {
        case 0: return "JP " + Addr(Word());
        case 1: return "OUT (" + Num(Byte()) + "),A";
        case 2: return "EX (SP),HL";
        default: return "DI";
        }
    case 9: {
        constexpr const char* names[4] = {"RET", "EXX", "JP HL", "LD SP,HL"};
        return names[k];
    }
    case 11:
        switch (k) {
        case 1: return "IN A,(" + Num(Byte()) + ")";
        case 2: return "EX DE,HL";
        default: return "EI"; // CB is a prefix, handled before
        }
    case 13: return "CALL " + Addr(Word()); // DD, ED and FD are prefixes, handled before
    case 6:
    case 14: return AluNames[y] + Num(Byte());
    // Low nibbles 7 and F: the restart's vector is the opcode less C7, so FF gives 38.
    default: return "RST " + Num(b - 0xC7u);
    }
}

std::string TDecoder::Plain(uint8_t b) {
    if (b < 0x40) return Low(b);
    // 76 lies inside the LD r,r block, where it would read LD (HL),(HL), so it is taken first.
    if (b == 0x76) return "HALT";
    if (b < 0x80) return std::string("LD ") + RegNames[(b >> 3) & 7] + "," + RegNames[b & 7];
    if (b < 0xC0) return AluNames[(b >> 3) & 7] + std::string(RegNames[b & 7]);
    return High(b);
}

// x = 1 to 3 picks BIT, RES or SET, y is the bit number; x = 0 picks the rotate by y.
std::string TDecoder::CB(uint8_t b) const {
    std::string text =
        b >= 0x40 ? std::string(BitOpNames[(b >> 6) - 1]) + " " + Num((b >> 3) & 7) + "," + RegNames[b & 7]
                  : std::string(RotNames[b >> 3]) + " " + RegNames[b & 7];
    // Under an index prefix a register operand is followed by ",(HL)", which Substitute then
    // rewrites with the displacement already read.
    if (index_ && (b & 7) != 6) text += ",(HL)";
    return text;
}

std::string TDecoder::ED(uint8_t b) {
    const int y = (b >> 3) & 7, k = (b >> 4) & 3;
    // Rows by b & 3 (LD, CP, IN, OUT), columns by the high bits: ED B9 gives row 1, column 17 - 14
    // = 3, CPDR.
    if (b >= 0xA0 && b <= 0xBB && (b & 7) < 4) return BlockNames[b & 3][(b >> 3) - 0x14];
    if (b < 0x40 || b > 0x7F) return "NOP";
    const std::string r = RegNames[y], rr = PairNames[k];
    switch (b & 0x0F) {
    case 0:
    // ED 70 would read IN (HL),(C), so it is named on its own; ED 71 likewise.
    case 8: return b == 0x70 ? "IN (C)" : "IN " + r + ",(C)";
    case 1:
    case 9: return b == 0x71 ? "OUT (C),0" : "OUT (C)," + r;
    case 2: return "SBC HL," + rr;
    case 10: return "ADC HL," + rr;
    case 3: return "LD (" + Addr(Word()) + ")," + rr;
    case 11: return "LD " + rr + ",(" + Addr(Word()) + ")";
    case 4:
    case 12: return "NEG";
    case 5:
    // Only ED 45 is named RETN; every other opcode of these two columns is listed as RETI.
    case 13: return b == 0x45 ? "RETN" : "RETI";
    case 6:
    case 14: return std::string("IM ") + (b == 0x56 || b == 0x76 ? "1" : b == 0x5E || b == 0x7E ? "2" : "0");
    default:
        switch (b) {
        case 0x47: return "LD I,A";
        case 0x4F: return "LD R,A";
        case 0x57: return "LD A,I";
        case 0x5F: return "LD A,R";
        case 0x67: return "RRD";
        case 0x6F: return "RLD";
        default: return "NOP";
        }
    }
}

// Only the first match is replaced, and a missing match leaves the text unchanged.
void ReplaceFirst(std::string& text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
}

// (HL) becomes (IX+d); without one, HL, H and L become IX, XH and XL. The displacement is read
// only when the text has a place for it, so nothing past the instruction is read.
void TDecoder::Substitute(std::string& text) {
    // In this form the other register keeps its plain name: DD 66 d reads LD H,(IX+d).
    if (text.find("(HL)") != std::string::npos) {
        if (!displacement_) displacement_ = Byte();
        ReplaceFirst(text, "(HL)", std::string("(I") + index_ + "+" + Num(*displacement_) + ")");
        return;
    }
    const std::string x(1, index_);
    // " HL" and ",HL" are tried before " H" and ",L", so a pair becomes IX rather than XHL: ADD
    // HL,HL becomes ADD IX,IX.
    ReplaceFirst(text, " HL", " I" + x);
    ReplaceFirst(text, ",HL", ",I" + x);
    ReplaceFirst(text, " H", " " + x + "H");
    ReplaceFirst(text, ",H", "," + x + "H");
    ReplaceFirst(text, " L", " " + x + "L");
    ReplaceFirst(text, ",L", "," + x + "L");
}

int TDecoder::Run(std::string& text) {
    TMode mode = TMode::Plain;
    int indexPrefixes = 0;
    // Each pass reads one byte; prefixes loop, and every other byte ends the instruction.
    for (;;) {
        const uint8_t b = Byte();
        if (mode == TMode::ED) {
            text = ED(b);
            return length_; // an index prefix before ED is ignored
        }
        if (mode == TMode::CB) {
            uint8_t op = b;
            // After DD CB or FD CB the displacement comes before the opcode.
            if (index_) {
                displacement_ = b;
                op = Byte();
            }
            text = CB(op);
            break;
        }
        if (b == 0xCB) {
            mode = TMode::CB;
        } else if (b == 0xED) {
            mode = TMode::ED;
        } else if (b == 0xDD || b == 0xFD) {
            // A later prefix overrides an earlier one, so DD FD 21 is decoded as LD IY.
            index_ = b == 0xDD ? 'X' : 'Y';
            // Stops a run of prefixes at MaxIndexPrefixes bytes, so a row never reads more.
            if (++indexPrefixes == MaxIndexPrefixes) {
                text = "NOP";
                return length_;
            }
        } else {
            text = Plain(b);
            if (b == 0xEB) return length_; // EX DE,HL keeps its registers under a prefix
            break;
        }
    }
    // The CB form always reaches here with its displacement set; a plain instruction may read it
    // now, as in DD 21 34 12, which becomes LD IX,1234 of 4 bytes.
    if (index_) Substitute(text);
    return length_;
}

} // namespace

std::string FormatWord(uint32_t value, TNumberBase base) {
    char text[8];
    // The buffer holds five digits and the terminator; decimal is zero-padded to five, so 255
    // gives 00255.
    std::snprintf(text, sizeof text, base == TNumberBase::Hexadecimal ? "%.4X" : "%.5u", value & 0xFFFF);
    return text;
}

std::string FormatByte(uint32_t value, TNumberBase base) {
    char text[8];
    std::snprintf(text, sizeof text, base == TNumberBase::Hexadecimal ? "%.2X" : "%.3u", value & 0xFF);
    return text;
}

std::optional<int32_t> ParseNumber(const std::string& text, TNumberBase base) {
    // "$" selects hexadecimal only in decimal mode; in hexadecimal mode it is not skipped, so
    // "$FF" fails as a non-digit.
    const bool hex = base == TNumberBase::Hexadecimal || (!text.empty() && text[0] == '$');
    const char* first = text.data() + (hex && base == TNumberBase::Decimal ? 1 : 0);
    const char* last = text.data() + text.size();
    if (hex) {
        uint32_t value = 0;
        if (first == last || *first == '-' || *first == '+') return std::nullopt;
        const auto [end, error] = std::from_chars(first, last, value, 16);
        // More than eight hexadecimal digits overflow uint32_t and fail; FFFFFFFF casts to -1.
        if (error != std::errc() || end != last) return std::nullopt;
        return static_cast<int32_t>(value);
    }
    int32_t value = 0;
    // A leading "-" is accepted here, a leading "+" is not.
    const auto [end, error] = std::from_chars(first, last, value, 10);
    if (error != std::errc() || end != last || first == last) return std::nullopt;
    return value;
}

int Disassemble(uint16_t address, std::string& text, TNumberBase base) {
    return TDecoder(address, base).Run(text);
}

TListingRow ListingRow(uint16_t address, TNumberBase base) {
    // Length starts at 0 and Hex and Instr empty; Disassemble then fills Instr and Length.
    TListingRow row{address, 0, FormatWord(address, base), "", ""};
    row.Length = Disassemble(address, row.Instr, base);
    for (int i = 0; i < row.Length; ++i) {
        if (i) row.Hex += ' ';
        // The bytes are read again with the same 16-bit wrap as the decoder, so an instruction at
        // FFFF continues from 0000.
        row.Hex += FormatByte(PlainRead((address + i) & 0xFFFF), base);
    }
    return row;
}
