// The layout of a TR-DOS disk, shared by its controller and its files (TRD, SCL).
//
// A TR-DOS track holds 16 sectors of 256 bytes, R = 1 to 16, size code 1. The disk's logical
// sectors run track by track and, on a two-sided disk, within a track the first side (side list
// 1) before the second (side list 0); one-sided disks use side list 1 only. Logical track 0 of
// the first side is the catalogue: eight sectors of 16 entries of 16 bytes, then the disk
// information sector (R = 9).
//
// TRDOS.cpp defines the functions.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ULA/Disco.h"

constexpr int TRDOSTrackSectors = 16;
constexpr int TRDOSSectorBytes = 256;
constexpr uint8_t TRDOSSizeCode = 1;
constexpr int TRDOSCatalogueEntries = 128;
constexpr int TRDOSEntryBytes = 16;
constexpr int EntriesPerSector = TRDOSSectorBytes / TRDOSEntryBytes;
constexpr int TRDOSInfoSector = 8; // index of the disk information sector in track 0

// Offsets in the disk information sector.
constexpr int InfoFirstFreeSector = 0xE1;
constexpr int InfoFirstFreeTrack = 0xE2;
constexpr int InfoDiskType = 0xE3;
constexpr int InfoFileCount = 0xE4;
constexpr int InfoFreeSectors = 0xE5; // 16-bit
constexpr int InfoTRDOSId = 0xE7;
constexpr int InfoPassword = 0xE9; // ten spaces
constexpr int InfoLabel = 0xF5;    // eight characters

constexpr uint8_t TRDOSId = 0x10;
// Catalogue entries: the first byte 0 ends the catalogue, 1 marks a deleted file.
constexpr uint8_t EntryEnd = 0x00;
constexpr uint8_t EntryDeleted = 0x01;
// Catalogue entry bytes beyond the 14 of an SCL header: sector count, first sector, first track.
constexpr int EntrySectorCount = 13;
constexpr int EntryFirstSector = 14;
constexpr int EntryFirstTrack = 15;

// The disk types byte InfoDiskType gives.
struct TTRDOSGeometry {
    uint8_t Type;
    int32_t Tracks;
    int32_t Sides;
};
inline constexpr TTRDOSGeometry TRDOSGeometries[] = {
    {0x16, 80, 2}, {0x17, 40, 2}, {0x18, 80, 1}, {0x19, 40, 1}};

// The geometry of a disk type byte; nullptr for any other byte.
const TTRDOSGeometry* FindTRDOSGeometry(uint8_t type);

// The last side list of a disk's logical order: on two sides 1 then 0, on one side 1 alone.
inline int32_t LastSideList(int32_t sides) { return sides >= 2 ? 0 : 1; }

// Gives the drive's disk (its side lists empty) the geometry and blank tracks of a TR-DOS
// disk: every track 16 sectors of 256 bytes, C the cylinder, H the side list, R 1 to 16.
void BuildTRDOSDisk(TUnidad& drive, int32_t tracks, int32_t sides);

// Logical sector `index` (16 per logical track) of the drive's disk; nullptr when the
// disk does not have it in TR-DOS geometry.
TSector* LogicalSector(TUnidad& drive, int32_t index);

using TCatalogueEntry = std::array<uint8_t, TRDOSEntryBytes>;

// The catalogue entries of the drive's disk that name files (not deleted), in catalogue order.
std::vector<TCatalogueEntry> TRDOSFiles(TUnidad& drive);

// The program a user starts the disk with: "boot" when the catalogue holds that BASIC program
// (RUN alone runs it), else the first BASIC program catalogued; empty when there is none. Names
// come without their padding spaces.
std::string TRDOSBootProgram(TUnidad& drive);

// Copies up to 256 bytes of a sector into `to` (256 bytes), zeros past its data; all zeros for
// no sector.
void SectorBytes(const TSector* sector, uint8_t* to);
