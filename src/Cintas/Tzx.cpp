#include "Cintas/Tzx.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int HeaderSize = 10;
constexpr char Signature[] = "ZXTape!\x1A";
constexpr int SignatureBytes = 8;
constexpr int64_t DataStart = 5; // id, pause and length come before a standard block's data

} // namespace

TTzx::TTzx(TStream stream) : TCinta(std::move(stream)) {
    if (Stream.Size() < HeaderSize || std::memcmp(Stream.Data(), Signature, SignatureBytes) != 0)
        throw TFormatError("a TZX image without its signature");
    ListBlocks();
    Description = "TZX!";
    Stream.Seek(HeaderSize);
    BlockIndex = 0; // the header, entry 0 of the list, counts as passed
}

void TTzx::GoToBlock(int32_t index) {
    TCinta::GoToBlock(index);
    State = 0;
    Trapped = false;
}

// The header's first byte is 0x5A, so the walker lists it as a glue block.
void TTzx::ListBlocks() {
    BlockList.ClearBlocks();
    Stream.Seek(0);
    while (!Stream.AtEnd() && !BlockList.Full()) {
        const int64_t offset = Stream.Position();
        const uint8_t id = Stream.Byte();
        int64_t length = 0;
        switch (id) {
        case 0x10: Stream.Skip(2), length = Stream.Word(); break;
        case 0x11: Stream.Skip(15), length = Stream.Word3(); break;
        case 0x12: length = 4; break;
        case 0x13: length = 2 * Stream.Byte(); break;
        case 0x14: Stream.Skip(7), length = Stream.Word3(); break;
        case 0x15: Stream.Skip(5), length = Stream.Word3(); break;
        case 0x20: Stream.Skip(2); break;
        case 0x21:
        case 0x30: length = Stream.Byte(); break;
        case 0x23:
        case 0x24: length = 2; break;
        case 0x26: length = 2 * int64_t(Stream.Word()); break;
        case 0x28:
        case 0x32: length = Stream.Word(); break;
        case 0x2A: Stream.Skip(4); break;
        case 0x31: Stream.Byte(), length = Stream.Byte(); break;
        case 0x33: length = 3 * Stream.Byte(); break;
        case 0x34: length = 8; break;
        case 0x35: Stream.Skip(10), length = Stream.Long(); break;
        case 0x40: Stream.Byte(), length = Stream.Word3(); break;
        case 0x5A: length = 9; break;
        default: break;
        }
        if (Stream.RanPastEnd() || length > Stream.Remaining())
            throw TFormatError("a TZX block at " + std::to_string(offset) + " runs past the end");
        BlockList.AddBlock(static_cast<int32_t>(offset), static_cast<int32_t>(length), Stream, id);
    }
    Stream.Seek(0);
}

// The screen follows the first standard header for a 6912-byte or 0x4000 code block: it is the
// data after the flag byte of the next entry.
bool TTzx::ReadScreen() {
    const int32_t count = BlockList.Count();
    for (int32_t i = 0; i < count; ++i) {
        const TBloque& entry = BlockList[i];
        if (entry.Id != 0x10 || entry.Length != 19) continue;
        uint8_t* header = PreviewScreen.data();
        Stream.Seek(entry.Offset + DataStart);
        Stream.Read(header, 19);
        if (!ScreenHeader(header)) continue;
        if (i + 1 == count) return false;
        Stream.Seek(BlockList[i + 1].Offset + DataStart + 1);
        Stream.Read(PreviewScreen.data(), ScreenBytes);
        return true;
    }
    return true;
}
