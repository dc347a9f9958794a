/*
 * Reads and writes TRD images as a flat run of 256-byte logical sectors. Read first peeks at the
 * disk-type byte to pick the geometry and checks the file size against it. It then builds the
 * disk, rewinds, and fills the sectors in order. Save walks the same order and writes each sector
 * out.
 */
#include "Discos/ArchivoTRD.h"

#include <array>

#include "Comun_S_C/Previo.h"
#include "ULA/TRDOS.h"

namespace {

// The type byte's file offset: the start of its sector plus its offset within that sector.
constexpr int64_t DiskTypeOffset = TRDOSInfoSector * TRDOSSectorBytes + InfoDiskType;

// Every logical sector of the disk the drive announces, in file order.
template <typename Visit>
void ForEachSector(TUnidad& drive, Visit visit) {
    // Any count above two is taken as two, and anything below as one.
    const int32_t sides = drive.Sides >= 2 ? 2 : 1;
    const int32_t sectors = drive.Tracks * sides * TRDOSTrackSectors;
    for (int32_t i = 0; i < sectors; ++i) visit(LogicalSector(drive, i));
}

} // namespace

void TArchivoTRD::Read(TStream& stream) {
    stream.Seek(DiskTypeOffset);
    const uint8_t type = stream.Byte();
    // If the position did not move past the offset, the file ended before the type byte.
    const TTRDOSGeometry* geometry = stream.Position() > DiskTypeOffset ? FindTRDOSGeometry(type) : nullptr;
    if (!geometry) throw TFormatError("not a TRD image: unknown disk type");
    // Writers may leave out the unused tracks at the end, never part of a sector.
    const int64_t fullSize =
        int64_t(geometry->Tracks) * geometry->Sides * TRDOSTrackSectors * TRDOSSectorBytes;
    // The size must be whole sectors and no larger than the geometry's full disk; a shorter file
    // is accepted.
    if (stream.Size() % TRDOSSectorBytes != 0 || stream.Size() > fullSize)
        throw TFormatError("a TRD image of " + std::to_string(stream.Size()) + " bytes");
    BuildTRDOSDisk(Drive, geometry->Tracks, geometry->Sides);
    stream.Seek(0);
    ForEachSector(Drive, [&](TSector* sector) { stream.Read(sector->Data.data(), TRDOSSectorBytes); });
}

void TArchivoTRD::Save(TOutStream& out) {
    std::array<uint8_t, TRDOSSectorBytes> bytes;
    ForEachSector(Drive, [&](const TSector* sector) {
        SectorBytes(sector, bytes.data());
        out.Write(bytes.data(), bytes.size());
    });
}
