/*
 * Builds the tape browser's block entries. AddBlock looks up a TZX id in the block table for its
 * text, icon and nesting, and adds details read from the data of standard-speed blocks (0x10) and
 * group starts (0x21). It then appends the length in hex, tracks the nesting depth and seeks past
 * the block. AddLine gives non-TZX formats entries at the current depth. Every text comes from the
 * host's "CINTA" section.
 */
#include "Cintas/Bloques.h"

#include <cstdio>

#include "Cintas/TzxBlocks.h"
#include "Comun_S_C/Host.h"

namespace {

std::string Text(const std::string& key) { return TapeLineText(key); }

// snprintf truncates to the 32-byte buffer, so a result never overruns it.
std::string Hex4(const char* format, unsigned a, unsigned b = 0) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, a, b);
    return buffer;
}

// A group start's data: its name.
std::string GroupName(int32_t length, TStream& stream) {
    // A negative length is sized as 0; the resize keeps only the bytes actually read, so a name
    // cut short by the end of the file holds what was there.
    std::string name(static_cast<size_t>(length > 0 ? length : 0), '\0');
    name.resize(static_cast<size_t>(stream.Read(reinterpret_cast<uint8_t*>(name.data()), length)));
    return name;
}

} // namespace

std::string TapeLineText(const std::string& key) { return HostText("CINTA", key.c_str()); }

// A ROM header names the file; a data block says "Datos" or shows its flag.
std::string RomBlockText(int32_t length, TStream& stream) {
    const uint8_t flag = stream.Byte();
    // A header is 19 bytes with flag 0: a type byte, a 10-byte name, then for code its length and
    // start words.
    if (length == 19 && flag == 0) {
        static const char* const typeKeys[] = {"Programa", "MNumero", "MAlfa", "Codigo"};
        std::string text = Text("Cabecera");
        const uint8_t type = stream.Byte();
        // A type of 4 or more adds no type text.
        if (type < 4) text += Text(typeKeys[type]);
        char name[10];
        for (char& c : name) c = static_cast<char>(stream.Byte());
        text += ", \"" + std::string(name, sizeof name) + "\"";
        if (type == 3) {
            const unsigned dataLength = stream.Word();
            const unsigned start = stream.Word();
            // For example, code of 6912 bytes at 0x4000 gives " [1b00, 4000]".
            return text + Hex4(" [%.4x, %.4x]", dataLength, start);
        }
        return text + ")";
    }
    if (flag == 255) return Text("Datos");
    // Any other flag shows its decimal value.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "\xC2\xBF%d?", flag);
    return buffer;
}

void TBlockList::ClearBlocks() {
    Entries.clear();
    Depth = 0;
}

void TBlockList::AddBlock(int32_t offset, int32_t length, TStream& stream, uint8_t id) {
    const int64_t start = stream.Position();
    // An id missing from the table keeps icon 8 and UnknownBlockText; the text key is "T" and the
    // id in two hex digits, so 0x10 gives "T10".
    TBloque entry{offset, length, id, 8, Depth, UnknownBlockText};
    int opens = 0;
    char key[8];
    std::snprintf(key, sizeof key, "T%.2X", id);
    if (const TTzxBlock* block = FindTzxBlock(id)) {
        entry.Line = Text(key), entry.Icon = block->Icon, opens = block->Nesting;
        if (id == 0x10) entry.Line += ", " + RomBlockText(length, stream);
        if (id == 0x21) entry.Line += " \"" + GroupName(length, stream) + "\"";
    }
    entry.Line += Hex4(" {%.4x}", static_cast<unsigned>(length));
    Entries.push_back(std::move(entry));
    // A closing entry sits at the inner level; what follows goes back out one level.
    if (opens > 0) ++Depth;
    // Depth never drops below 0, even on a close without an open.
    if (opens < 0 && Depth > 0) --Depth;
    // Seeking from start, rather than by what the description read, leaves the stream exactly
    // length bytes on.
    stream.Seek(start + length);
}

void TBlockList::AddLine(int32_t offset, int32_t length, const std::string& line, uint8_t icon) {
    Entries.push_back(
        {offset, length, 0, icon, Depth, line + Hex4(" {%.4x}", static_cast<unsigned>(length))});
}
