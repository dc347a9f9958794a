// TSnapSNA: the SNA snapshot, a 27-byte register header and the RAM of a 48K (49179 bytes) or a
// 128K machine (131103 or 147487 bytes).
//
// A 48K file keeps PC on the stack: loading pops it and saving pushes it, with the timing and
// contention of the real stack accesses. A 128K file keeps PC and the paging latch after the
// first 48 KB, then the other RAM pages. A file of any other size is refused before anything of
// the machine changes.
#pragma once

#include "Snaps/Snapshot.h"

class TSnapSNA : public TSnapshot {
public:
    using TSnapshot::TSnapshot;

    static constexpr int64_t Size48 = 49179;
    static constexpr int64_t Size128 = 131103;     // the page at 0xC000 is one of 0, 1, 3, 4, 6, 7
    static constexpr int64_t Size128Dual = 147487; // page 2 or 5 at 0xC000, saved twice

    // Description "48Kb" or "128Kb"; the screen is the first 6912 bytes of RAM.
    void Preview(TPreviewBitmap& bitmap, std::string& description) override;
    void Load() override;
    // Allowed on the 48K and the 128K; a 48K save pushes PC below SP in RAM and keeps the push's
    // T-states, as the real push would.
    void Save() override;

private:
    // Throws TFormatError unless the file has one of the three sizes.
    void CheckSize() const;
    void PopPC();
    void PushPC();
};
