#include "Cintas/TzxBlocks.h"

int64_t TzxDataLength(uint8_t id, TStream& stream) {
    const TTzxBlock* block = FindTzxBlock(id);
    // Every block added to the format after these starts with its 32-bit length.
    if (!block) return stream.Long();
    stream.Skip(block->Skip);
    int64_t count = 0;
    for (int i = 0; i < block->CountBytes; ++i) count |= int64_t(stream.Byte()) << (8 * i);
    return block->Fixed + block->Unit * count;
}
