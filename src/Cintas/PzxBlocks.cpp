/*
 * Reads the PZX block structure from a stream. ReadPzxBlock finds a block's tag, body and end.
 * ReadPzxData reads and bounds-checks a DATA block's fixed fields. PzxLine and PzxIcon turn a
 * block into the browser's text and picture. Each function seeks the stream itself, so a caller
 * cannot count on its position after a call.
 */
#include "Cintas/PzxBlocks.h"

#include <algorithm>

#include "Cintas/Bloques.h"

namespace {

constexpr int64_t BlockHeader = 8;
constexpr int64_t DataFields = 8; // bit count and level, tail, p0, p1

// The text from the stream's position up to a 0 byte or the end of the block.
std::string Text(TStream& stream, int64_t end) {
    std::string text;
    while (stream.Position() < end) {
        const char c = static_cast<char>(stream.Byte());
        if (c == 0) break;
        text += c;
    }
    return text;
}

} // namespace

TPzxBlock ReadPzxBlock(TStream& stream, int64_t at) {
    TPzxBlock block;
    stream.Seek(at);
    stream.Read(reinterpret_cast<uint8_t*>(block.Tag), 4);
    const int64_t size = stream.Long();
    block.Body = stream.Position();
    // Cutting the size to what remains keeps End inside the image. At 0, a size field of 1000 on a
    // 50-byte image gives Body 8, Size 42 and End 50.
    block.Size = std::min(size, stream.Remaining());
    block.End = block.Body + block.Size;
    return block;
}

bool ReadPzxData(TStream& stream, const TPzxBlock& block, TPzxData& data) {
    if (block.Size < DataFields) return false;
    stream.Seek(block.Body);
    const uint32_t bits = stream.Long();
    data.Bits = bits & 0x7FFFFFFF;
    // The top bit of the count is the initial level: 0x80000010 is 16 bits starting high.
    data.High = bits >> 31;
    data.Tail = static_cast<uint16_t>(stream.Word());
    data.PulseCount[0] = stream.Byte();
    data.PulseCount[1] = stream.Byte();
    data.Pulses[0] = stream.Position();
    // Each pulse length is a word. With counts 2 and 3, the lists start at Body+8 and Body+12, and
    // the data bytes start at Body+18.
    data.Pulses[1] = data.Pulses[0] + 2 * int64_t(data.PulseCount[0]);
    data.Bytes = data.Pulses[1] + 2 * int64_t(data.PulseCount[1]);
    // Bits round up to whole bytes: 9 bits need 2 bytes, which must end at or before the block's
    // End.
    return data.Bytes + (int64_t(data.Bits) + 7) / 8 <= block.End;
}

std::string PzxLine(TStream& stream, const TPzxBlock& block) {
    const std::string tag(block.Tag, 4);
    stream.Seek(block.Body);
    if (block.Is("PZXT")) {
        stream.Skip(2); // the version
        const std::string title = Text(stream, block.End);
        return TapeLineText("PZXT") + (title.empty() ? "" : " \"" + title + "\"");
    }
    if (block.Is("BRWS")) return TapeLineText("BRWS") + " \"" + Text(stream, block.End) + "\"";
    if (block.Is("PULS") || block.Is("PAUS")) return TapeLineText(tag);
    // A flag word of 1 gets its own line. A block too short for the word reads as a plain STOP.
    if (block.Is("STOP")) return TapeLineText(block.Size >= 2 && stream.Word() == 1 ? "T2A" : "STOP");
    if (block.Is("DATA")) {
        TPzxData data;
        if (!ReadPzxData(stream, block, data)) return UnknownBlockText;
        std::string line = TapeLineText("DATA");
        // Only non-empty, whole-byte data is described as a ROM block, read from its first data
        // byte.
        if (data.Bits % 8 == 0 && data.Bits > 0) {
            stream.Seek(data.Bytes);
            line += ", " + RomBlockText(static_cast<int32_t>(data.Bits / 8), stream);
        }
        return line;
    }
    return std::string(UnknownBlockText) + " " + tag;
}

uint8_t PzxIcon(const TPzxBlock& block) {
    // The pictures of the TZX blocks alike: standard data, pulse sequence, text, group.
    if (block.Is("DATA")) return 0;
    if (block.Is("PULS")) return 3;
    if (block.Is("BRWS") || block.Is("PZXT")) return 6;
    return 8;
}
