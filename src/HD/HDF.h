// The HDF hard-disk image: a 128-byte header (signature, flags, data offset and the first 106
// bytes of the drive's ATA identity) followed by the sectors in logical order, each 512 bytes, or
// 256 when the image keeps only the low byte of every word the 8-bit interface moves
// ("seminominal" capacity). Numbers are little-endian; ATA stores text with the two bytes of
// every word exchanged.
//
// Offsets in the header: 0 "RS-IDE" (readers check "RS-I"), 6 0x1A, 7 the revision 0x10,
// 8 flags (bit 0: 256-byte sectors), 9-10 the data offset, 22-127 the identity, of which the
// geometry is read back: cylinders at 24, heads at 28, sectors per track at 34.
#pragma once

#include <array>
#include <cstdint>
#include <string>

constexpr int HDFHeaderBytes = 128;
constexpr int HDFIdentityOffset = 22;
constexpr int HDFIdentityBytes = HDFHeaderBytes - HDFIdentityOffset; // 106
constexpr int HDFFlagHalf = 0x01;

// The geometry of a disk: cylinders, heads and sectors per track.
struct THDGeometry {
    uint32_t Cylinders = 0, Heads = 0, Sectors = 0;

    uint64_t TotalSectors() const { return uint64_t{Cylinders} * Heads * Sectors; }
    bool operator==(const THDGeometry&) const = default;
};

// The geometries a new image may have (the options' controls allow the same).
constexpr THDGeometry HDFGeometryMin{1, 1, 1};
constexpr THDGeometry HDFGeometryMax{16384, 16, 63};
bool GeometryCreatable(const THDGeometry& g);

// What a header says: the layout of the sectors and the geometry of the identity.
struct THDFLayout {
    bool Half = false;       // 256 bytes per sector
    uint32_t DataOffset = 0; // file offset of the first sector
    THDGeometry Geometry;
    uint32_t SectorBytes() const { return Half ? 256 : 512; }
};

// Reads the layout from the first HDFHeaderBytes of a file; false when the signature is not
// "RS-I". The values are as stored: the caller checks them against the file.
bool ReadHDFHeader(const std::array<uint8_t, HDFHeaderBytes>& header, THDFLayout& layout);

// The header and identity of a new image of that geometry.
std::array<uint8_t, HDFHeaderBytes> NewHDFHeader(const THDGeometry& g, bool half);

// Writes a blank image (the header, then every sector zeroed) through a temporary file renamed
// over path. Returns an empty text on success, else why it failed; path is then untouched.
std::string CreateHardDiskImage(const std::string& path, const THDGeometry& g, bool half);

// The capacity the options show, in megabytes of 256-byte sectors: sectors / 4096.
double CapacityMb(const THDGeometry& g);
