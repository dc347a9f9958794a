// The Z80 disassembler of the monitor and the runner, and the number formats they share.
//
// Memory is read through ReadPages as the processor would see it now, without contention and
// without changing any state. Numbers are written in one of two bases: hexadecimal (upper-case
// digits, 4 for addresses and words, 2 for bytes) or decimal (5 and 3 digits, zero-padded).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

enum class TNumberBase : uint8_t { Hexadecimal, Decimal };

// An address or 16-bit value as the monitor writes it: "00FF" or "00255".
std::string FormatWord(uint32_t value, TNumberBase base);
// A byte: "FF" or "255".
std::string FormatByte(uint32_t value, TNumberBase base);
// A number typed into the monitor: hexadecimal digits in hexadecimal mode; in decimal mode a
// signed decimal number, or hexadecimal after "$". Nothing when the text is not a number that
// fits 32 bits (hexadecimal wraps into the sign, as eight digits may).
std::optional<int32_t> ParseNumber(const std::string& text, TNumberBase base);

// Decodes the instruction at address into text and returns its length in bytes, prefixes
// included (1 to MaxInstructionLength). Reads no byte past the instruction.
int Disassemble(uint16_t address, std::string& text, TNumberBase base = TNumberBase::Hexadecimal);

// A run of this many DD and FD prefixes is listed as a NOP of that many bytes, so that memory
// full of DD bytes still ends a row. The longest instruction is one prefix fewer, then ED and
// three bytes.
constexpr int MaxIndexPrefixes = 4;
constexpr int MaxInstructionLength = MaxIndexPrefixes + 3;

// One row of a listing: the columns "Dir", "Hex" and "Instr.".
struct TListingRow {
    uint16_t Address;
    int Length;
    std::string Dir;   // the address
    std::string Hex;   // the instruction's bytes, separated by single spaces
    std::string Instr; // the instruction's text
};

TListingRow ListingRow(uint16_t address, TNumberBase base);
