/*
 * Reads CSW tapes. It checks the "Comp" magic, takes the major version at 0x17, then reads rate
 * and compression from 0x19, with wider fields in version 2. Z-RLE counts are inflated into a
 * stream of their own. The data then forms one sampled block. Advance plays each count as a pulse
 * of that many sample periods.
 */
#include "Cintas/Csw.h"

#include <cstring>

#include "Cintas/Sampled.h"
#include "Zipi/Deflate.h"

namespace {

constexpr int64_t Version1Data = 0x20;
constexpr int64_t Version2Header = 0x34; // then the header extension
enum TCompression : uint8_t { Rle = 1, ZRle = 2 };

} // namespace

TCsw::TCsw(TStream stream) : TCinta(std::move(stream)) {
    uint8_t magic[4] = {};
    Stream.Read(magic, sizeof magic);
    if (std::memcmp(magic, "Comp", 4) != 0) throw TFormatError("not a CSW file");
    Stream.Seek(0x17);
    const uint8_t major = Stream.Byte();
    Stream.Seek(0x19);
    uint32_t rate = 0;
    uint8_t compression = 0;
    if (major >= 2) {
        rate = Stream.Long();
        Stream.Skip(4); // total pulses
        compression = Stream.Byte();
        Stream.Byte(); // flags
        // Version 2 data starts at 0x34 plus the extension length byte; an extension of 0 starts
        // it at 0x34.
        DataOffset = Version2Header + Stream.Byte();
    } else {
        rate = Stream.Word();
        compression = Stream.Byte();
        DataOffset = Version1Data;
    }
    if (compression == ZRle && major >= 2) {
        Stream.Seek(DataOffset);
        std::vector<uint8_t> counts;
        // A limit one above MaxImageBytes lets TInflated::Limit show that the data exceeds it.
        const TInflated end = InflateAppend(Stream.Data() + Stream.Position(), size_t(Stream.Remaining()),
                                            counts, TStream::MaxImageBytes + 1, TDeflateWrap::Zlib);
        if (end == TInflated::Limit)
            throw TFormatError("a CSW file of more than " + std::to_string(TStream::MaxImageBytes) +
                               " bytes of pulses");
        // The new stream holds only the counts, so the data starts at 0.
        Stream = TStream(std::move(counts));
        DataOffset = 0;
    } else if (compression != Rle) {
        throw TFormatError("a CSW file of compression " + std::to_string(compression));
    }
    Period = SamplePeriod(rate);
    Description = std::to_string(rate) + "Hz";
    ListBlocks();
    GoToBlock(0);
}

void TCsw::ListBlocks() {
    Stream.Seek(DataOffset);
    ListSamples(*this, DataOffset, Stream.Remaining());
}

void TCsw::GoToBlock(int32_t index) {
    TCinta::GoToBlock(index);
    // Only block 0 gets bytes to play; any other index leaves 0, so the next pulse end stops the
    // tape.
    BytesLeft = index == 0 && BlockList.Count() ? BlockList[0].Length : 0;
}

// A count of 0 is followed by a 32-bit count; a pulse of no samples still lasts one, so the
// player never stands still.
void TCsw::Advance() {
    while (Elapsed() >= Period) {
        PassTime(Period);
        // A count of 3 toggles here, leaves PulseLeft 2, and lasts three periods before the next
        // edge.
        if (PulseLeft <= 0) {
            ToggleEar();
            // The last edge is still toggled before the tape stops at its end.
            if (BytesLeft <= 0) return Stop(true);
            PulseLeft = Stream.Byte();
            --BytesLeft;
            if (PulseLeft == 0) PulseLeft = Stream.Long(), BytesLeft -= 4;
        }
        --PulseLeft;
    }
}
