#include "ScreenText.h"

#include "ULA/UlaTables.h"

namespace {

constexpr int CharsetOffset = 0x3D00; // 96 glyphs of 8 bytes, from ' ' (0x20) to '©' (0x7F)

// The text of each glyph is its ASCII code except for these two.
std::string GlyphText(int code) {
    if (code == 0x60) return "£";
    if (code == 0x7F) return "©";
    return std::string(1, static_cast<char>(code));
}

uint64_t GlyphPattern(const uint8_t* rom, int code) {
    uint64_t pattern = 0;
    for (int line = 0; line < 8; ++line)
        pattern = pattern << 8 | rom[CharsetOffset + 8 * (code - 0x20) + line];
    return pattern;
}

uint64_t CellPattern(const uint8_t* screen, int row, int column) {
    uint64_t pattern = 0;
    for (int line = 0; line < 8; ++line)
        pattern = pattern << 8 | screen[LinePixelOffset[8 * row + line] + column];
    return pattern;
}

} // namespace

// A plain glyph wins over an inverse one with the same pattern (space and inverse block).
TScreenReader::TScreenReader(const uint8_t* rom48) {
    for (int code = 0x20; code < 0x80; ++code) glyphs[GlyphPattern(rom48, code)] = GlyphText(code);
    for (int code = 0x20; code < 0x80; ++code)
        glyphs.try_emplace(~GlyphPattern(rom48, code), GlyphText(code));
}

std::string TScreenReader::Read(const uint8_t* screen) const {
    std::string text;
    for (int row = 0; row < TextRows; ++row) {
        for (int column = 0; column < TextColumns; ++column) {
            const auto found = glyphs.find(CellPattern(screen, row, column));
            text += found == glyphs.end() ? "?" : found->second;
        }
        text += '\n';
    }
    return text;
}
