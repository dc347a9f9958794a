// TCsw: a compressed square wave recording, pulses given as counts of samples between edges.
// The first pulse starts from the low level Play sets (the polarity flag is not used).
//
// Version 1 files (a 32-byte header, a 16-bit rate) and version 2 files (a longer header, a
// 32-bit rate) both play; version 2's Z-RLE data (the same counts compressed with zlib) is
// decompressed at construction, up to TStream::MaxImageBytes.
#pragma once

#include "Cintas/Cinta.h"

class TCsw : public TCinta {
public:
    // Throws TFormatError unless the file starts with "Comp" and holds RLE (or version 2 Z-RLE)
    // data.
    explicit TCsw(TStream stream);
    void Advance() override;
    void GoToBlock(int32_t index) override;

    int64_t BytesLeft = 0;
    int32_t Period = 0;    // T-states per sample
    int64_t PulseLeft = 0; // sample periods left in the current pulse

protected:
    void ListBlocks() override;
    bool ReadScreen() override { return true; }

private:
    int64_t DataOffset = 0;
};
