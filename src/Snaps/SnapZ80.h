// TSnapZ80: Z80 snapshots. Reads versions 1 (one 48 KB memory image), 2 and 3 (a further header
// and 16 KB pages stored separately, packed or not) and writes version 2, for the 48K and the
// 128K. Memory blocks use the packing of Z80Packing.h; only the length 0xFFFF marks a page
// stored as it is.
#pragma once

#include "Snaps/Snapshot.h"

class TSnapZ80 : public TSnapshot {
public:
    using TSnapshot::TSnapshot;
    // The screen of page 8 (version 1: the start of the memory image); the description names the
    // version and the memory, e.g. "v==2.01,128Kb".
    void Preview(TPreviewBitmap& bitmap, std::string& description) override;
    // The 48K or the 128K as the header says, reset, then registers, latches, AY and memory.
    // A file too short for its headers, or a packed memory block that does not make exactly one
    // page, is refused with the machine untouched; a version 1 image or an unpacked block cut
    // short loads as far as it goes.
    void Load() override;
    // A version 2 file; only the 48K and the 128K can be written.
    void Save() override;
};
