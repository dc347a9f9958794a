// Raw images that load through the snapshot command but are never saved as snapshots:
// TSnapROM, a 16 KB ROM that replaces the 48K BASIC ROM ("ROM" and "BIN"), and TSnapSCR, a
// 6912-byte screen copied into the screen on show. Both refuse a file of any other size before
// anything of the machine changes, and neither has a preview description.
#pragma once

#include "Snaps/Snapshot.h"

class TSnapROM : public TSnapshot {
public:
    using TSnapshot::TSnapshot;

    static constexpr int64_t FileSize = 16384;

    // The image has no screen: converts PreviewScreen as it stands.
    void Preview(TPreviewBitmap& bitmap, std::string& description) override;
    // Selects the 48K model and replaces its ROM; selecting the 48K again reloads the ROM file.
    void Load() override;
    void Save() override {}
};

class TSnapSCR : public TSnapshot {
public:
    using TSnapshot::TSnapshot;

    void Preview(TPreviewBitmap& bitmap, std::string& description) override;
    // Copies the screen into ScreenPage; the model, registers and the rest of memory stay.
    void Load() override;
    void Save() override {}
};
