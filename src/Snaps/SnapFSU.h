// TSnapFSU: the program's own snapshot format, for every model. After the signatures "FSU " and
// "ZXSP" and the model's family and model tags come chunks (tag, 32-bit length, data): "Z80 "
// (registers and T-states), "ROM " (bank 0, only when a ROM image replaced the model's own),
// "RAM " (one zlib stream), "AY  " (when the model has the AY), "PORT" (the latches) and "BETA"
// (where the Beta disk interface is fitted: TR-DOS paging and the controller's registers; files
// without it load outside TR-DOS).
#pragma once

#include "Snaps/Snapshot.h"
#include "ULA/Models.h"

// The model of the family and model tags at the stream's position; throws for an unknown pair.
int ModelFromTags(TStream& stream);

class TSnapFSU : public TSnapshot {
public:
    using TSnapshot::TSnapshot;
    // The screen from the RAM chunk; the description is the model's caption.
    void Preview(TPreviewBitmap& bitmap, std::string& description) override;
    // Checks the whole chunk structure first, so a malformed file is refused with the machine
    // untouched; then selects the model and restores it. RAM data that ends early leaves the
    // rest of RAM as it was.
    void Load() override;
    void Save() override;
};
