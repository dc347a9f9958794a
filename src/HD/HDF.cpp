/*
 * Parses and builds the 128-byte header of HDF images and creates blank images. ReadHDFHeader
 * checks only the first four signature bytes and takes the half-size flag, the data offset and the
 * geometry words. NewHDFHeader writes those same fields plus the sector sizes, a configuration
 * word and a fixed model text, so its output reads back with the geometry it was given.
 * CreateHardDiskImage checks the geometry with GeometryCreatable, writes the header to a temporary
 * file, grows it to full size and only then renames it onto the path.
 */
#include "HD/HDF.h"

#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

constexpr char Signature[] = "RS-IDE";
constexpr int SignatureChecked = 4; // "RS-I"
constexpr char ModelText[] = "Tavirond Hard Disc";

// Identity bytes, counted from the start of the identity (ATA word n is at byte 2n).
constexpr int IdGeneralConfig = 0, IdCylinders = 2, IdHeads = 6, IdTrackBytes = 8, IdSectorBytes = 10,
              IdSectors = 12, IdModel = 78;

// Little-endian: bytes 0x00, 0x40 give 0x4000 = 16384.
uint32_t Word(const std::array<uint8_t, HDFHeaderBytes>& h, int offset) {
    return h[offset] | (uint32_t{h[offset + 1]} << 8);
}

void PutWord(std::array<uint8_t, HDFHeaderBytes>& h, int offset, uint32_t value) {
    h[offset] = static_cast<uint8_t>(value);
    h[offset + 1] = static_cast<uint8_t>(value >> 8);
}

} // namespace

bool GeometryCreatable(const THDGeometry& g) {
    auto within = [](uint32_t v, uint32_t low, uint32_t high) { return v >= low && v <= high; };
    return within(g.Cylinders, HDFGeometryMin.Cylinders, HDFGeometryMax.Cylinders) &&
           within(g.Heads, HDFGeometryMin.Heads, HDFGeometryMax.Heads) &&
           within(g.Sectors, HDFGeometryMin.Sectors, HDFGeometryMax.Sectors);
}

bool ReadHDFHeader(const std::array<uint8_t, HDFHeaderBytes>& header, THDFLayout& layout) {
    if (std::memcmp(header.data(), Signature, SignatureChecked) != 0) return false;
    layout.Half = (header[8] & HDFFlagHalf) != 0;
    // Stored as is; NewHDFHeader puts 128 here, so sectors start right after the header.
    layout.DataOffset = Word(header, 9);
    layout.Geometry.Cylinders = Word(header, HDFIdentityOffset + IdCylinders);
    layout.Geometry.Heads = Word(header, HDFIdentityOffset + IdHeads);
    layout.Geometry.Sectors = Word(header, HDFIdentityOffset + IdSectors);
    return true;
}

std::array<uint8_t, HDFHeaderBytes> NewHDFHeader(const THDGeometry& g, bool half) {
    std::array<uint8_t, HDFHeaderBytes> h{};
    std::memcpy(h.data(), Signature, 6);
    h[6] = 0x1A;
    h[7] = 0x10;
    h[8] = half ? HDFFlagHalf : 0;
    PutWord(h, 9, HDFHeaderBytes);
    const int id = HDFIdentityOffset;
    PutWord(h, id + IdGeneralConfig, 0x044A);
    PutWord(h, id + IdCylinders, g.Cylinders);
    // Heads and sectors per track are single low bytes, which the limits of 16 and 63 always fit.
    h[id + IdHeads] = static_cast<uint8_t>(g.Heads);
    // Writing the high byte makes this word Sectors × 256: 63 sectors give 16128.
    h[id + IdTrackBytes + 1] = static_cast<uint8_t>(g.Sectors);
    h[id + IdSectorBytes + 1] = 2; // 512 bytes per sector
    h[id + IdSectors] = static_cast<uint8_t>(g.Sectors);
    // ATA text: the first character of each pair in the high byte of its word.
    for (size_t i = 0; i + 1 < sizeof ModelText; i += 2) {
        h[id + IdModel + i] = static_cast<uint8_t>(ModelText[i + 1]);
        h[id + IdModel + i + 1] = static_cast<uint8_t>(ModelText[i]);
    }
    return h;
}

std::string CreateHardDiskImage(const std::string& path, const THDGeometry& g, bool half) {
    if (!GeometryCreatable(g))
        return "the geometry is outside 1..16384 cylinders, 1..16 heads, 1..63 sectors";
    const std::string temporary = path + ".tmp";
    const auto header = NewHDFHeader(g, half);
    // Example: 2 cylinders, 2 heads, 32 sectors give 128 sectors, so 128 + 128*512 = 65664 bytes,
    // or 32896 for a half image.
    const uint64_t size = HDFHeaderBytes + g.TotalSectors() * (half ? 256 : 512);
    std::error_code error;
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(header.data()), HDFHeaderBytes);
        file.close();
        // Growing the file fills the sectors with zeros (sparse where the file system allows).
        if (file) std::filesystem::resize_file(temporary, size, error);
        if (!file || error) {
            std::filesystem::remove(temporary, error);
            return "cannot write " + temporary;
        }
    }
    // The image appears under path only once it is complete, and a failed rename leaves no
    // temporary behind.
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return "cannot write " + path;
    }
    return {};
}

// 4096 sectors of 256 bytes make one megabyte: 1024 cylinders, 16 heads and 63 sectors give
// 1032192 sectors, or 252.
double CapacityMb(const THDGeometry& g) { return static_cast<double>(g.TotalSectors()) / 4096.0; }
