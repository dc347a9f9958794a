// TSnapSP: the SP snapshot of a 48K machine, a 38-byte header ("SP", the RAM's length and start,
// the registers, border and interrupt state) and the 48 KB of RAM from 0x4000.
//
// The header is checked whole before anything of the machine changes; a file cut short in its
// RAM loads what it holds.
#pragma once

#include "Snaps/Snapshot.h"

class TSnapSP : public TSnapshot {
public:
    using TSnapshot::TSnapshot;

    static constexpr int64_t HeaderSize = 38;
    static constexpr int64_t FileSize = HeaderSize + 3 * 16384;

    // Description "48Kb"; the screen is the first 6912 bytes of RAM.
    void Preview(TPreviewBitmap& bitmap, std::string& description) override;
    // Interrupt mode 2 when the status word says so, otherwise mode 1 (mode 0 has no place).
    void Load() override;
    // Allowed on the 48K only.
    void Save() override;

private:
    // Throws TFormatError unless the header is there with its signature, length and start.
    void CheckHeader();
};
