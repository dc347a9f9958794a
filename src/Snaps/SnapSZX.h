// TSnapSZX: zx-state (SZX) snapshots, the format most other emulators write, for every model.
// SzxFile.h reads and writes the blocks; this class maps them to and from the machine.
//
// Models and machine IDs: the 16K, 48K-class (48K+, Inves+, TK95, TK90X as 48K), 128K-class (128K
// and 128K+ as 128K; the +2 models as +2), +2A, +3, +3e, Pentagon and Scorpion. A file names its
// machine by ID; our own files also carry the model's FSU tags in the creator block, so a Spanish
// +3 comes back as itself. IDs of machines not emulated (Timex, SE, Pentagon 512 and 1024, 48K
// NTSC) are refused; the 128Ke loads as the 128K.
//
// The processor's hidden MEMPTR travels in the registers block; an EI just run is its "last
// instruction was EI" flag (EI sets both flip-flops at once, so they are saved as they stand).
#pragma once

#include "Snaps/Snapshot.h"

class TSnapSZX : public TSnapshot {
public:
    using TSnapshot::TSnapshot;
    // The screen of RAM page 5, or 7 when the paging latch shows it; the description names the
    // machine of the header ("Pentagon 128", "+3"...).
    void Preview(TPreviewBitmap& bitmap, std::string& description) override;
    // Reads and checks the whole file, then selects the model, resets it and restores the
    // processor (HALT and a pending EI included), RAM (pages the file lacks are cleared), a custom
    // ROM, the AY, the ULA and paging latches and the Beta disk interface (TR-DOS paging and the
    // controller's registers). A refused file leaves the machine untouched.
    void Load() override;
    void Save() override;
};
