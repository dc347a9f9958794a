#include "Cintas/Tzx.h"

#include <algorithm>
#include <cstring>

#include "Cintas/TzxBlocks.h"

namespace {

constexpr int HeaderSize = 10;
constexpr char Signature[] = "ZXTape!\x1A";
constexpr int SignatureBytes = 8;
// The id, pause and length come before a standard block's data.
constexpr int64_t DataStart = 1 + FindTzxBlock(0x10)->Skip + FindTzxBlock(0x10)->CountBytes;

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
    State = TTzxState::BlockStart;
    Trapped = false;
}

// The header's first byte is 0x5A, so the walker lists it as a glue block.
void TTzx::ListBlocks() {
    BlockList.ClearBlocks();
    Stream.Seek(0);
    while (!Stream.AtEnd() && !BlockList.Full()) {
        const int64_t offset = Stream.Position();
        const uint8_t id = Stream.Byte();
        const int64_t length = TzxDataLength(id, Stream); // leaves the stream at the data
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
