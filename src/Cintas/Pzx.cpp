/*
 * Builds a PZX tape. The constructor checks the PZXT header's major version, lists every block for
 * the browser and goes to block 0. GoToBlock resets the player's state, so the next Advance reads
 * a block from its start. ReadScreen walks the listed blocks for a loading screen.
 */
#include "Cintas/Pzx.h"

#include <algorithm>
#include <cstring>

#include "Cintas/PzxBlocks.h"

TPzx::TPzx(TStream stream) : TCinta(std::move(stream)) {
    const TPzxBlock header = ReadPzxBlock(Stream, 0);
    // Size is checked before the version byte is read, so that byte lies inside the image.
    if (!header.Is("PZXT") || header.Size < 2 || Stream.Data()[header.Body] != MajorVersion)
        throw TFormatError("not a PZX file of version 1");
    Description = "PZX";
    ListBlocks();
    GoToBlock(0);
}

void TPzx::GoToBlock(int32_t index) {
    TCinta::GoToBlock(index);
    State = TState::BlockStart;
    // A pulse run left from the old position would otherwise keep playing, because Advance calls
    // Step only when PulsesLeft is 0 or less.
    PulsesLeft = 0;
}

void TPzx::ListBlocks() {
    BlockList.ClearBlocks();
    int64_t at = 0;
    while (at < Stream.Size() && !BlockList.Full()) {
        const TPzxBlock block = ReadPzxBlock(Stream, at);
        BlockList.AddLine(static_cast<int32_t>(at), static_cast<int32_t>(block.Size), PzxLine(Stream, block),
                          PzxIcon(block));
        at = block.End;
    }
    Stream.Seek(0);
}

// The screen is the DATA block after the first ROM header (a DATA block of 19 bytes) announcing
// one.
bool TPzx::ReadScreen() {
    bool afterHeader = false;
    for (const TBloque& entry : BlockList.All()) {
        const TPzxBlock block = ReadPzxBlock(Stream, entry.Offset);
        TPzxData data;
        // Only DATA blocks of whole bytes can hold a header or a screen. A block that fails
        // ReadPzxData is passed over.
        if (!block.Is("DATA") || !ReadPzxData(Stream, block, data) || data.Bits % 8) continue;
        Stream.Seek(data.Bytes);
        if (afterHeader) {
            Stream.Skip(1); // the flag
            Stream.Read(PreviewScreen.data(), ScreenBytes);
            return true;
        }
        if (data.Bits != 19 * 8) continue;
        Stream.Read(PreviewScreen.data(), 19);
        afterHeader = ScreenHeader(PreviewScreen.data());
    }
    // This is false only when the last header seen announced a screen and no whole-byte DATA block
    // followed it.
    return !afterHeader;
}
