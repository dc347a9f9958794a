/*
 * Reads an SCL archive onto a blank TR-DOS disk. Each 14-byte header is catalogued through
 * AddFile, then the file data is copied into logical sectors from track 1 on. Save walks the
 * drive's catalogue twice, headers first and then data, and ends with the byte sum of everything
 * it wrote.
 */
#include "Discos/ArchivoSCL.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "Comun_S_C/Previo.h"

namespace {

constexpr char Signature[] = "SINCLAIR";
constexpr int SignatureBytes = 8;
constexpr int HeaderBytes = 14;
constexpr int ChecksumBytes = 4;
// Logical sectors of a two-sided 80-track disk; the first track is the catalogue's.
constexpr int32_t DiskSectors = 160 * TRDOSTrackSectors;

} // namespace

void TArchivoSCL::Read(TStream& stream) {
    MakeBlankDisk();
    uint8_t signature[SignatureBytes] = {};
    stream.Read(signature, SignatureBytes);
    if (std::memcmp(signature, Signature, SignatureBytes) != 0) throw TFormatError("not an SCL archive");
    // One byte, so an archive lists at most 255 files.
    const int count = stream.Byte();
    ResetCatalogue();
    int64_t sectors = 0;
    for (int i = 0; i < count; ++i) {
        TCatalogueEntry entry{};
        if (stream.Read(entry.data(), HeaderBytes) < HeaderBytes)
            throw TFormatError("an SCL catalogue cut short");
        // Summed over every header, including any that AddFile does not catalogue, since the data
        // follows for all of them.
        sectors += entry[EntrySectorCount];
        AddFile(entry);
    }
    // The files' sectors, then a 4-byte checksum that some writers leave out.
    const int64_t data = sectors * TRDOSSectorBytes;
    // The remaining bytes must match the data exactly, with or without the checksum. Three files
    // of 2 sectors each need 1536 or 1540 bytes.
    if (stream.Remaining() != data && stream.Remaining() != data + ChecksumBytes)
        throw TFormatError("an SCL archive of " + std::to_string(stream.Size()) + " bytes");
    // Starts after the catalogue track's 16 sectors, the same order in which AddFile allocated
    // them.
    for (int32_t i = TRDOSTrackSectors; i < DiskSectors && !stream.AtEnd(); ++i)
        stream.Read(LogicalSector(Drive, i)->Data.data(), TRDOSSectorBytes);
}

void TArchivoSCL::Save(TOutStream& out) {
    const std::vector<TCatalogueEntry> files = TRDOSFiles(Drive);
    out.Text(Signature);
    out.Byte(static_cast<uint8_t>(files.size()));
    for (const TCatalogueEntry& entry : files) out.Write(entry.data(), HeaderBytes);
    std::array<uint8_t, TRDOSSectorBytes> bytes;
    for (const TCatalogueEntry& entry : files) {
        const int32_t first = entry[EntryFirstTrack] * TRDOSTrackSectors + entry[EntryFirstSector];
        for (int k = 0; k < entry[EntrySectorCount]; ++k) {
            SectorBytes(LogicalSector(Drive, first + k), bytes.data());
            out.Write(bytes.data(), bytes.size());
        }
    }
    uint32_t sum = 0;
    // The sum covers the signature, count, headers and data, and wraps modulo 2^32.
    for (uint8_t b : out.Bytes()) sum += b;
    out.Long(sum);
}
