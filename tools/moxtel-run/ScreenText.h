// Reading the screen as text: each 8 x 8 cell of screen memory is matched, plain or inverse,
// against the character set of a 48K BASIC ROM (at 0x3D00 of its 16 KB).
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

constexpr int TextRows = 24, TextColumns = 32;

class TScreenReader {
public:
    // Learns the 96 glyphs from the ROM (the machine's Rom48Page).
    explicit TScreenReader(const uint8_t* rom48);
    // The screen as 24 lines of 32 characters (UTF-8), each line ending in '\n'. '©' and '£'
    // come out as such; a cell that matches no glyph reads '?'.
    std::string Read(const uint8_t* screen) const;

private:
    std::unordered_map<uint64_t, std::string> glyphs; // cell pattern, 8 rows from the top
};
