/*
 * Reads DSK images, standard or EXTENDED, into the drive's side lists, and writes the drive back
 * as an EXTENDED image. Read takes the 256-byte disk block, checks the form and the side count,
 * then passes each track-and-side in file order to ReadTrack. ReadTrack reads that track's block
 * and creates its sectors through AddSector, so the MaxDiskBytes limit applies. Save writes a
 * placeholder disk block, fills its size table while writing each track block and its data, then
 * overwrites the placeholder at its recorded position.
 */
#include "Discos/ArchivoDSK.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "Comun_S_C/Previo.h"

namespace {

using TBlock = std::array<uint8_t, 256>;

constexpr char DiskSignature[] = "EXTENDED CPC DSK File\r\nDisk-Info\r\n";
constexpr char Creator[] = "Moxtel        ";
constexpr char TrackSignature[] = "Track-Info\r\n";
constexpr int SizeTable = 0x34;
constexpr int SizeEntries = 256 - SizeTable;
// Standard files keep 6144 bytes for a sector of size code 6.
constexpr int32_t CodeSixBytes = 6144;

// The block starts zeroed, so any bytes a short read does not fill stay 0 and parse as zero
// counts.
TBlock ReadBlock(TStream& stream) {
    TBlock block{};
    stream.Read(block.data(), static_cast<int64_t>(block.size()));
    return block;
}

// The track-and-side entries the disk writes: every cylinder of every side announced.
int32_t TrackCount(const TUnidad& drive) { return std::clamp<int32_t>(drive.Tracks, 0, 255); }
// Clamped so the header byte and the write loop agree on one or two sides.
int32_t SideCount(const TUnidad& drive) { return std::clamp<int32_t>(drive.Sides, 1, 2); }

// Returns null when the side list holds fewer tracks than the header announces, so Save never
// indexes past the list.
const TPista* TrackOf(const TUnidad& drive, int32_t side, int32_t cylinder) {
    const TPistas& list = drive.SideList[static_cast<size_t>(side)];
    return cylinder < list.Count() ? &list[cylinder] : nullptr;
}

// A track block describes at most DskSectorsPerBlock (29) sectors; a missing track counts as none.
int32_t SectorsWritten(const TPista* track) {
    return track ? std::min(track->Count(), DskSectorsPerBlock) : 0;
}

// Data bytes of the sectors actually written, used for the size table.
int64_t WrittenBytes(const TPista* track) {
    int64_t bytes = 0;
    for (int32_t i = 0; i < SectorsWritten(track); ++i) bytes += (*track)[i].Length();
    return bytes;
}

} // namespace

void TArchivoDSK::Read(TStream& stream) {
    const TBlock disk = ReadBlock(stream);
    // Only the first byte decides the form; the rest of the signature is not compared.
    const bool extended = disk[0] == 'E';
    if (!extended && disk[0] != 'M') throw TFormatError("not a DSK image");
    if (disk[0x31] < 1 || disk[0x31] > 2) throw TFormatError("a DSK image of 1 or 2 sides was expected");
    Drive.Tracks = disk[0x30];
    Drive.Sides = disk[0x31];
    // A file cut inside a track is read as far as it goes; one cut before its first track's
    // block holds no disk at all.
    if (stream.Size() < int64_t(disk.size()) || (Drive.Tracks > 0 && stream.Size() < 2 * int64_t(disk.size())))
        throw TFormatError("a DSK image of " + std::to_string(stream.Size()) + " bytes");
    // Tracks are the outer loop and sides the inner one, so entry = t * Sides + s matches the size
    // table. On a two-sided disk, track 3 side 1 is entry 7.
    for (int32_t t = 0; t < Drive.Tracks; ++t)
        for (int32_t s = 0; s < Drive.Sides; ++s) {
            TPista& track = Drive.SideList[static_cast<size_t>(s)].Add();
            const int entry = t * Drive.Sides + s;
            // Entries beyond the table's 204 bytes have no size byte and are always read as
            // formatted.
            const bool unformatted = extended && entry < SizeEntries && disk[SizeTable + entry] == 0;
            // Once the stream is exhausted, the remaining tracks are still added but left empty,
            // so every announced track exists.
            if (!unformatted && !stream.AtEnd()) ReadTrack(stream, track, extended);
        }
}

void TArchivoDSK::ReadTrack(TStream& stream, TPista& track, bool extended) {
    const TBlock info = ReadBlock(stream);
    const int32_t count = std::min<int32_t>(info[0x15], DskSectorsPerBlock);
    const int32_t slot = SectorSize(info[0x14]);
    for (int32_t i = 0; i < count; ++i) {
        const uint8_t* id = &info[static_cast<size_t>(0x18 + 8 * i)];
        // The EXTENDED form's stated length, little-endian; a value of 0 falls back to the size
        // code's length.
        const int32_t stated = id[6] | (id[7] << 8);
        int32_t length = SectorSize(id[3]);
        if (extended && stated != 0) length = stated;
        // Code 6 gives 8192 here, which standard files keep as 6144.
        if (!extended && length == 8192) length = CodeSixBytes;
        TSector& sector = AddSector(track, id[0], id[1], id[2], id[3], length);
        sector.ST1 = id[4];
        sector.ST2 = id[5];
        stream.Read(sector.Data.data(), length);
        // Standard sectors sit in fixed slots, so the rest of the slot is skipped. A 256-byte
        // sector in a code-2 slot of 512 bytes skips 256.
        if (!extended) stream.Skip(slot - length);
    }
}

void TArchivoDSK::Save(TOutStream& out) {
    const int32_t tracks = TrackCount(Drive), sides = SideCount(Drive);
    TBlock disk{};
    std::memcpy(disk.data(), DiskSignature, sizeof DiskSignature - 1);
    std::memcpy(&disk[0x22], Creator, sizeof Creator - 1);
    disk[0x30] = static_cast<uint8_t>(tracks);
    disk[0x31] = static_cast<uint8_t>(sides);
    // The position is kept so the disk block can be rewritten once the size table is complete.
    const size_t diskAt = out.Position();
    out.Write(disk.data(), disk.size()); // filled in once the size table is known
    for (int32_t t = 0; t < tracks; ++t)
        for (int32_t s = 0; s < sides; ++s) {
            const TPista* track = TrackOf(Drive, s, t);
            const int entry = t * sides + s;
            if (entry < SizeEntries)
                disk[static_cast<size_t>(SizeTable + entry)] =
                    static_cast<uint8_t>((((WrittenBytes(track) + 255) & 0xFF00) >> 8) + 1);
            TBlock info{};
            std::memcpy(info.data(), TrackSignature, sizeof TrackSignature - 1);
            info[0x10] = static_cast<uint8_t>(t);
            info[0x11] = static_cast<uint8_t>(s);
            // Every track block states size code 2; each sector's own length field carries its
            // real size.
            info[0x14] = 2;
            info[0x15] = static_cast<uint8_t>(SectorsWritten(track));
            for (int32_t i = 0; i < SectorsWritten(track); ++i) {
                const TSector& sector = (*track)[i];
                uint8_t* id = &info[static_cast<size_t>(0x18 + 8 * i)];
                const uint8_t fields[8] = {sector.C,
                                           sector.H,
                                           sector.R,
                                           sector.N,
                                           sector.ST1,
                                           sector.ST2,
                                           uint8_t(sector.Length()),
                                           uint8_t(sector.Length() >> 8)};
                std::copy(std::begin(fields), std::end(fields), id);
            }
            out.Write(info.data(), info.size());
            for (int32_t i = 0; i < SectorsWritten(track); ++i)
                out.Write((*track)[i].Data.data(), static_cast<size_t>((*track)[i].Length()));
        }
    // Rewrites the disk block now that its size table holds every entry.
    out.Overwrite(diskAt, disk.data(), disk.size());
}
