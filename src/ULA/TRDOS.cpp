/*
 * Handles TR-DOS disks held in a drive's side lists: it builds blank ones, maps logical sector
 * numbers to sectors, and reads the catalogue from logical track 0. TRDOSFiles reads through
 * LogicalSector and SectorBytes, and TRDOSBootProgram chooses from what it returns. A missing
 * sector therefore reads as zeros, and its first byte, EntryEnd, ends the catalogue.
 */
#include "ULA/TRDOS.h"

#include <algorithm>

const TTRDOSGeometry* FindTRDOSGeometry(uint8_t type) {
    for (const TTRDOSGeometry& g : TRDOSGeometries)
        if (g.Type == type) return &g;
    return nullptr;
}

void BuildTRDOSDisk(TUnidad& drive, int32_t tracks, int32_t sides) {
    drive.Tracks = tracks;
    drive.Sides = sides;
    for (int32_t t = 0; t < tracks; ++t)
        for (int32_t side = 1; side >= LastSideList(sides); --side) {
            TPista& track = drive.SideList[side].Add();
            for (int r = 1; r <= TRDOSTrackSectors; ++r)
                track.Add(static_cast<uint8_t>(t), static_cast<uint8_t>(side), static_cast<uint8_t>(r),
                          TRDOSSizeCode, TRDOSSectorBytes);
        }
}

TSector* LogicalSector(TUnidad& drive, int32_t index) {
    if (index < 0) return nullptr;
    const int32_t track = index / TRDOSTrackSectors;
    const bool twoSides = drive.Sides >= 2;
    const int32_t cylinder = twoSides ? track / 2 : track;
    // Example: index 40 on a two-sided disk is logical track 2, so cylinder 1, side list 1,
    // position 8 (R = 9).
    const int32_t side = twoSides && (track & 1) ? 0 : 1;
    TPista* t = drive.Track(side, cylinder);
    const int32_t at = index % TRDOSTrackSectors;
    // A track with fewer sectors, or a cylinder the disk lacks, gives nullptr.
    return t && at < t->Count() ? &(*t)[at] : nullptr;
}

void SectorBytes(const TSector* sector, uint8_t* to) {
    std::fill_n(to, TRDOSSectorBytes, 0);
    if (!sector) return;
    // The copy is bounded by the data held, the sector's own length and 256, whichever is
    // smallest.
    const size_t n = std::min<size_t>(
        {sector->Data.size(), static_cast<size_t>(sector->Length()), static_cast<size_t>(TRDOSSectorBytes)});
    std::copy_n(sector->Data.begin(), n, to);
}

std::vector<TCatalogueEntry> TRDOSFiles(TUnidad& drive) {
    std::vector<TCatalogueEntry> files;
    std::array<uint8_t, TRDOSSectorBytes> bytes;
    for (int i = 0; i < TRDOSCatalogueEntries; ++i) {
        // A new sector is read every 16 entries, and bytes keeps it for the entries that follow.
        if (i % EntriesPerSector == 0) SectorBytes(LogicalSector(drive, i / EntriesPerSector), bytes.data());
        TCatalogueEntry entry;
        std::copy_n(bytes.begin() + (i % EntriesPerSector) * TRDOSEntryBytes, TRDOSEntryBytes, entry.begin());
        if (entry[0] == EntryEnd) break;
        if (entry[0] != EntryDeleted) files.push_back(entry);
    }
    return files;
}

std::string TRDOSBootProgram(TUnidad& drive) {
    constexpr int NameBytes = 8, TypeByte = 8;
    std::string first;
    for (const TCatalogueEntry& entry : TRDOSFiles(drive)) {
        if (entry[TypeByte] != 'B') continue;
        std::string name(entry.begin(), entry.begin() + NameBytes);
        // Trailing spaces are cut; an all-space name gives npos + 1 = 0 and empties.
        name.erase(name.find_last_not_of(' ') + 1);
        // "boot" wins at once, even after other BASIC programs; otherwise the first one seen is
        // kept.
        if (name == "boot") return name;
        if (first.empty()) first = name;
    }
    return first;
}
