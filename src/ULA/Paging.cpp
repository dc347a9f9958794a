#include "ULA/Machine.h"
#include "ULA/Memory.h"

namespace {

void MapSlot(int slot, int page, uint8_t contended) {
    ReadPages[slot] = WritePages[slot] = RamPages[page];
    ContendedPage[slot] = contended;
}

// +2A/+3 all-RAM modes: the pages of slots 0 to 3, and which are contended.
struct TAllRam {
    int Pages[4];
    uint8_t Contended[4];
};
constexpr TAllRam AllRamModes[4] = {
    {{0, 1, 2, 3}, {0, 0, 0, 0}},
    {{4, 5, 6, 7}, {1, 1, 1, 1}},
    {{4, 5, 6, 3}, {1, 1, 1, 0}},
    {{4, 7, 6, 3}, {1, 1, 1, 0}},
};

} // namespace

void MapSlot3(int page) { MapSlot(3, page, page >= 4); }

void SelectScreenPage() { ScreenPage = RamPages[(Port7FFD & 0x08) ? 7 : 5]; }

void MapAms() {
    if (InDisplay) ScreenCatchUp();
    SelectScreenPage();
    if (Port1FFD & 1) {
        const TAllRam& mode = AllRamModes[(Port1FFD >> 1) & 3];
        for (int slot = 0; slot < 4; ++slot) MapSlot(slot, mode.Pages[slot], mode.Contended[slot]);
        return;
    }
    ReadPages[0] = RomBanks[((Port7FFD >> 4) & 1) + 2 * ((Port1FFD >> 2) & 1)];
    WritePages[0] = RomSink;
    ContendedPage[0] = 0;
    MapSlot(1, 5, 1);
    MapSlot(2, 2, 0);
    MapSlot3(Port7FFD & 7);
}

// The Scorpion keeps ContendedPage as reset left it (its contention table is all zero anyway)
// and switches the screen without catching up first.
void MapScorpion() {
    const int page = (Port7FFD & 7) + 8 * ((Port1FFD >> 4) & 1);
    ReadPages[3] = WritePages[3] = RamPages[page];
    SelectScreenPage();
    WritePages[0] = RomSink;
    if (TRDOSPaged) {
        ReadPages[0] = RomBanks[3];
    } else if (Port1FFD & 1) {
        ReadPages[0] = WritePages[0] = RamPages[0];
    } else if (Port1FFD & 2) {
        ReadPages[0] = RomBanks[2];
    } else {
        ReadPages[0] = RomBanks[(Port7FFD >> 4) & 1];
    }
}
