/*
 * Builds a blank TR-DOS disk in the drive and catalogues files on it, keeping the information
 * sector's free count and first free position in step with each entry written. MakeBlankDisk must
 * run before AddFile, which reads the counters it set. catalogued_ counts the entries written
 * since ResetCatalogue and picks the slot for each new entry.
 */
#include "Discos/ADCachos.h"

#include <algorithm>
#include <cstring>

namespace {

// Every sector but the catalogue track's: 159 tracks of 16. (0x09FA, ten more, would catalogue
// files beyond the last track, whose data then have nowhere to go.)
constexpr uint16_t BlankFreeSectors = 159 * TRDOSTrackSectors;
constexpr char BlankLabel[] = "Tavirond";

// The information sector, on the same track that receives the catalogue entries; each call looks
// it up again.
TSector& InfoSector(TUnidad& drive) { return (*drive.Track(1, 0))[TRDOSInfoSector]; }

} // namespace

void TADCachos::MakeBlankDisk() {
    BuildTRDOSDisk(Drive, 80, 2);
    uint8_t* info = InfoSector(Drive).Data.data();
    // The sector is cleared whole first, so every byte not set below reads 0.
    std::fill_n(info, TRDOSSectorBytes, 0);
    info[InfoFirstFreeSector] = 0;
    // Free space starts at sector 0 of track 1, because track 0 holds the catalogue.
    info[InfoFirstFreeTrack] = 1;
    info[InfoDiskType] = 0x16;
    info[InfoFileCount] = 0;
    // The free count is stored low byte first: 2544 = 0x09F0 gives 0xF0, then 0x09.
    info[InfoFreeSectors] = BlankFreeSectors & 0xFF;
    info[InfoFreeSectors + 1] = BlankFreeSectors >> 8;
    info[InfoTRDOSId] = TRDOSId;
    std::fill_n(info + InfoPassword, 10, ' ');
    // Eight bytes are copied, so the label's terminating zero is not written.
    std::memcpy(info + InfoLabel, BlankLabel, 8);
}

void TADCachos::AddFile(TCatalogueEntry entry) {
    uint8_t* info = InfoSector(Drive).Data.data();
    // Reads back the little-endian free count that MakeBlankDisk or the previous AddFile stored.
    const int free = info[InfoFreeSectors] | (info[InfoFreeSectors + 1] << 8);
    const int sectors = entry[EntrySectorCount];
    // A file that does not fit, or that finds the catalogue full, is skipped whole: no counter
    // changes and catalogued_ stays the same.
    if (sectors > free || catalogued_ >= TRDOSCatalogueEntries) return;
    const int left = free - sectors;
    info[InfoFreeSectors] = static_cast<uint8_t>(left);
    info[InfoFreeSectors + 1] = static_cast<uint8_t>(left >> 8);
    entry[EntryFirstSector] = info[InfoFirstFreeSector];
    entry[EntryFirstTrack] = info[InfoFirstFreeTrack];
    // Entries are packed EntriesPerSector to a sector. Entry n goes to sector n /
    // EntriesPerSector, at byte (n % EntriesPerSector) * TRDOSEntryBytes.
    TSector& catalogue = (*Drive.Track(1, 0))[catalogued_ / EntriesPerSector];
    std::copy(entry.begin(), entry.end(),
              catalogue.Data.begin() + (catalogued_ % EntriesPerSector) * TRDOSEntryBytes);
    ++catalogued_;
    // Advances the free position as a linear sector number. For example, sector 10 of track 1 plus
    // a 9-sector file gives 10 + 16 + 9 = 35, which is sector 3 of track 2.
    const int next = info[InfoFirstFreeSector] + TRDOSTrackSectors * info[InfoFirstFreeTrack] + sectors;
    info[InfoFirstFreeSector] = static_cast<uint8_t>(next % TRDOSTrackSectors);
    info[InfoFirstFreeTrack] = static_cast<uint8_t>(next / TRDOSTrackSectors);
    // Stored as one byte; the entry cap checked above keeps the count in range.
    info[InfoFileCount] = static_cast<uint8_t>(catalogued_);
}
