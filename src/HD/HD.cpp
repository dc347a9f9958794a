/*
 * Opens an HDF image for the IDE disk and serves the ATA task-file registers. The constructor
 * advances openResult through Missing, NotWritable, NotHDF, BadLayout and Opened, so an early
 * return leaves the reason for the first check that failed. Only a fully opened disk resets its
 * registers. Register writes store task-file values or pass data bytes and commands to the
 * transfer code.
 */
#include "HD/HD.h"

#include <algorithm>
#include <filesystem>

THD::THD(const std::string& path) {
    std::error_code error;
    // If the path is not a regular file, openResult stays Missing.
    if (!std::filesystem::is_regular_file(path, error)) return;
    const uintmax_t size = std::filesystem::file_size(path, error);
    file.open(path, std::ios::binary | std::ios::in | std::ios::out);
    if (error || !file) {
        openResult = THDOpenResult::NotWritable;
        return;
    }
    std::array<uint8_t, HDFHeaderBytes> header{};
    openResult = THDOpenResult::NotHDF;
    if (size < HDFHeaderBytes || !file.read(reinterpret_cast<char*>(header.data()), HDFHeaderBytes) ||
        !ReadHDFHeader(header, layout))
        return;
    const THDGeometry& g = layout.Geometry;
    openResult = THDOpenResult::BadLayout;
    if (g.TotalSectors() == 0 || layout.DataOffset > size) return;
    // A file shorter than its geometry serves the whole sectors it holds.
    capacity = std::min<uint64_t>(g.TotalSectors(), (size - layout.DataOffset) / layout.SectorBytes());
    // The identity is the header's tail, starting at HDFIdentityOffset.
    std::copy(header.begin() + HDFIdentityOffset, header.end(), identity.begin());
    openResult = THDOpenResult::Opened;
    Reset();
}

THD::~THD() {
    // Ends a transfer still under way before the file closes.
    if (Transfer != THDTransfer::None) EndTransfer();
}

void THD::Reset() {
    Head = 0;
    Device = 0;
    Cylinder = 0;
    SectorNumber = 1;
    SectorCount = 1;
    // 0x52 is ready (0x40), seek complete (0x10) and index (0x02).
    Status = 0x52;
    Error = 1;
    if (Transfer != THDTransfer::None) EndTransfer();
}

void THD::WriteRegister(int index, uint8_t value) {
    switch (index & 7) {
    case 0: WriteData(value); break;
    // A written 0 means 256 sectors.
    case 2: SectorCount = value ? value : 256; break;
    case 3: SectorNumber = value; break;
    // The 16-bit cylinder is set one byte at a time; each write keeps the other byte.
    case 4: Cylinder = static_cast<uint16_t>((Cylinder & 0xFF00) | value); break;
    case 5: Cylinder = static_cast<uint16_t>((Cylinder & 0x00FF) | (value << 8)); break;
    case 6:
        // The low four bits select the head and bit 4 the device; the top bits are dropped.
        Head = value & 15;
        Device = (value >> 4) & 1;
        break;
    case 7: StartCommand(value); break;
    default: break; // features
    }
}

uint8_t THD::ReadRegister(int index) {
    // With device 1 selected, every register, the data register included, reads 0xFF and no data
    // byte is consumed.
    if (Device == 1) return 0xFF;
    switch (index & 7) {
    case 0: return ReadData();
    case 1: return Error;
    case 2: return static_cast<uint8_t>(SectorCount);
    case 3: return SectorNumber;
    case 4: return static_cast<uint8_t>(Cylinder);
    case 5: return static_cast<uint8_t>(Cylinder >> 8);
    // Bits 7 and 5 always read as set.
    case 6: return static_cast<uint8_t>(0xA0 | (Device << 4) | Head);
    default: return Status;
    }
}
