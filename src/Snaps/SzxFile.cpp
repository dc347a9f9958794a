/*
 * Converts a zx-state file to a TSzxImage and back. ReadSzx checks the 8-byte header and splits
 * the rest into blocks by their 4-character ID and 32-bit length. It copies each block into its
 * own TStream and passes it to ReadBlock, which hands it by ID to a reader that fills one part of
 * the image; a reader that reads too far stays inside its own block. WriteSzx writes the header,
 * then each block through WriteBlock, which fills in the length once the data is written. RAM
 * pages and the ROM are inflated on reading when flagged, and are always deflated on writing.
 */
#include "Snaps/SzxFile.h"

#include <cstring>

#include "Zipi/Deflate.h"
#include "Comun_S_C/OutStream.h"

namespace {

constexpr char Signature[] = "ZXST";
constexpr uint8_t MajorVersion = 1;
// The signature (4), major version, minor version, machine and flags bytes: 4 + 4 = 8.
constexpr int HeaderBytes = 8;
// The 4-character ID plus the 32-bit length.
constexpr int BlockHeaderBytes = 8;
constexpr size_t CreatorNameBytes = 32;
constexpr uint32_t RampHeaderBytes = 3; // flags, page number
constexpr uint32_t RomHeaderBytes = 6;  // flags, size
// Bit 0 of the 16-bit flags word that opens RAMP and ROM blocks; writing always sets it.
constexpr uint32_t Compressed = 1;      // the RAMP and ROM flag
constexpr uint16_t CreatorMajor = 1, CreatorMinor = 0;

using TBlockId = std::array<char, 4>;

// Takes the first four characters of a 5-character literal, so "AY\0\0" gives A, Y and two zero
// padding bytes.
constexpr TBlockId Id(const char (&text)[5]) { return {text[0], text[1], text[2], text[3]}; }

constexpr TBlockId Creator = Id("CRTR"), Registers = Id("Z80R"), Ports = Id("SPCR"), RamPage = Id("RAMP"),
                   AYChip = Id("AY\0\0"), Plus3 = Id("+3\0\0"), Beta = Id("B128"), Rom = Id("ROM\0");

// Exactly `size` bytes from data: inflated when compressed, else as they are.
std::vector<uint8_t> Unpacked(const std::vector<uint8_t>& data, bool compressed, size_t size,
                              const char* what) {
    if (!compressed) {
        if (data.size() != size) throw TFormatError(std::string("SZX: ") + what + " has the wrong length");
        return data;
    }
    std::vector<uint8_t> out;
    // Both checks must pass: the zlib stream must end, and it must give exactly size bytes, no
    // more and no fewer.
    const TInflated result = InflateAppend(data.data(), data.size(), out, size + 1, TDeflateWrap::Zlib);
    if (result != TInflated::Ended || out.size() != size)
        throw TFormatError(std::string("SZX: ") + what + " does not inflate to its size");
    return out;
}

// The block's bytes after count fixed bytes.
std::vector<uint8_t> Tail(TStream& block, uint32_t count) {
    block.Seek(count);
    std::vector<uint8_t> data(static_cast<size_t>(block.Remaining()));
    block.Read(data.data(), block.Remaining());
    return data;
}

void ReadCreator(TStream& block, TSzxImage& image) {
    // One byte more than the field and zeroed, so a name that fills all 32 bytes still ends with a
    // zero.
    char name[CreatorNameBytes + 1] = {};
    block.Read(reinterpret_cast<uint8_t*>(name), CreatorNameBytes);
    image.Creator = name;
    // Skips the name and the creator's two 16-bit version words (32 + 4 = 36). The version words
    // are not kept, and writing puts CreatorMajor and CreatorMinor in their place.
    image.CreatorData = Tail(block, CreatorNameBytes + 4);
}

TSzxRegisters ReadRegisters(TStream& block) {
    TSzxRegisters r;
    // The file's field order. WriteRegisters uses the same order, so the two must change together.
    for (uint32_t* pair :
         {&r.AF, &r.BC, &r.DE, &r.HL, &r.AltAF, &r.AltBC, &r.AltDE, &r.AltHL, &r.IX, &r.IY, &r.SP, &r.PC})
        *pair = block.Word();
    for (uint8_t* byte : {&r.I, &r.R, &r.IFF1, &r.IFF2, &r.IM}) *byte = block.Byte();
    r.CyclesStart = block.Long();
    r.HoldIntReqCycles = block.Byte();
    r.Flags = block.Byte();
    r.MemPtr = block.Word();
    return r;
}

TSzxPorts ReadPorts(TStream& block) {
    TSzxPorts p;
    for (uint8_t* byte : {&p.Border, &p.Port7FFD, &p.Port1FFD, &p.PortFE}) *byte = block.Byte();
    return p;
}

void ReadRamPage(TStream& block, TSzxImage& image) {
    const uint32_t flags = block.Word();
    const int page = block.Byte();
    if (block.Size() < RampHeaderBytes) throw TFormatError("SZX: a RAM page block is cut short");
    std::vector<uint8_t> data =
        Unpacked(Tail(block, RampHeaderBytes), flags & Compressed, PageSize, "a RAM page");
    // Pages above 15 are still inflated and checked before being dropped. A repeated page number
    // replaces the earlier copy.
    if (page <= SzxHighestPage) image.Ram[page] = std::move(data);
}

TSzxAY ReadAY(TStream& block) {
    TSzxAY ay;
    ay.Flags = block.Byte();
    ay.Selected = block.Byte();
    block.Read(ay.Registers.data(), static_cast<int64_t>(ay.Registers.size()));
    return ay;
}

TSzxBeta ReadBeta(TStream& block) {
    TSzxBeta b;
    b.Flags = block.Long();
    for (uint8_t* byte : {&b.Drives, &b.System, &b.Track, &b.Sector, &b.Data, &b.Status})
        *byte = block.Byte();
    return b;
}

void ReadRom(TStream& block, TSzxImage& image) {
    const uint32_t flags = block.Word();
    const uint32_t size = block.Long();
    // A size of 0 or more than four banks is refused before any inflating.
    if (block.Size() < RomHeaderBytes || size == 0 || size > SzxMaxRomBytes)
        throw TFormatError("SZX: the custom ROM has an impossible size");
    image.Rom = Unpacked(Tail(block, RomHeaderBytes), flags & Compressed, size, "the custom ROM");
}

// Each ID matches at most one branch. An unknown ID matches none, and its bytes are already
// consumed by ReadSzx, so it is skipped.
void ReadBlock(const TBlockId& id, TStream& block, TSzxImage& image) {
    if (id == Creator) ReadCreator(block, image);
    if (id == Registers) image.Registers = ReadRegisters(block);
    if (id == Ports) image.Ports = ReadPorts(block);
    if (id == RamPage) ReadRamPage(block, image);
    if (id == AYChip) image.AY = ReadAY(block);
    // Braced initialisation evaluates left to right, so Drives is read before MotorOn.
    if (id == Plus3) image.Plus3 = TSzxPlus3{block.Byte(), block.Byte()};
    if (id == Beta) image.Beta = ReadBeta(block);
    if (id == Rom) ReadRom(block, image);
}

// Writes a block whose length is filled in once its data is written.
template <typename Writer>
void WriteBlock(TOutStream& out, const TBlockId& id, Writer writeData) {
    // Example: a +3 block puts its ID at 0..3, so lengthAt is 4 and the placeholder ends at 8. Its
    // two data bytes leave the position at 10, and the patched length is 10 - 4 - 4 = 2.
    out.Write(reinterpret_cast<const uint8_t*>(id.data()), id.size());
    const size_t lengthAt = out.Position();
    out.Long(0);
    writeData();
    out.PatchLong(lengthAt, static_cast<uint32_t>(out.Position() - lengthAt - 4));
}

void WriteRegisters(TOutStream& out, const TSzxRegisters& r) {
    for (uint32_t pair : {r.AF, r.BC, r.DE, r.HL, r.AltAF, r.AltBC, r.AltDE, r.AltHL, r.IX, r.IY, r.SP, r.PC})
        out.Word(pair);
    for (uint8_t byte : {r.I, r.R, r.IFF1, r.IFF2, r.IM}) out.Byte(byte);
    out.Long(r.CyclesStart);
    out.Byte(r.HoldIntReqCycles);
    out.Byte(r.Flags);
    out.Word(r.MemPtr);
}

void WriteCompressed(TOutStream& out, const std::vector<uint8_t>& data) {
    const std::vector<uint8_t> packed = DeflateBest(data.data(), data.size());
    out.Write(packed.data(), packed.size());
}

} // namespace

TSzxImage ReadSzx(TStream& stream) {
    stream.Seek(0);
    char signature[4] = {};
    stream.Read(reinterpret_cast<uint8_t*>(signature), 4);
    // Refuses a stream shorter than the header as well as a wrong signature.
    if (stream.Size() < HeaderBytes || std::memcmp(signature, Signature, 4) != 0)
        throw TFormatError("SZX: no zx-state signature");
    if (stream.Byte() != MajorVersion) throw TFormatError("SZX: a major version other than 1");
    TSzxImage image;
    image.MinorVersion = stream.Byte();
    const uint8_t machine = stream.Byte();
    // Checked against the 17 machine IDs before the cast, so Machine never holds a value outside
    // the enum.
    if (machine >= SzxMachineCount) throw TFormatError("SZX: unknown machine " + std::to_string(machine));
    image.Machine = static_cast<TSzxMachine>(machine);
    image.Flags = stream.Byte();
    // Every block moves on by at least its header, so the walk ends with the file.
    while (stream.Remaining() > 0) {
        if (stream.Remaining() < BlockHeaderBytes) throw TFormatError("SZX: a block header is cut short");
        TBlockId id;
        stream.Read(reinterpret_cast<uint8_t*>(id.data()), 4);
        const uint32_t length = stream.Long();
        // The allocation below is bounded by the bytes actually left in the file.
        if (length > stream.Remaining()) throw TFormatError("SZX: a block runs past the end of the file");
        std::vector<uint8_t> data(length);
        stream.Read(data.data(), length);
        TStream block(std::move(data));
        ReadBlock(id, block, image);
    }
    // Z80R is the only block a file must have.
    if (!image.Registers) throw TFormatError("SZX: no registers block");
    return image;
}

std::vector<uint8_t> WriteSzx(const TSzxImage& image) {
    TOutStream out;
    out.Text(Signature);
    out.Byte(MajorVersion);
    out.Byte(image.MinorVersion);
    out.Byte(static_cast<uint8_t>(image.Machine));
    out.Byte(image.Flags);
    // CRTR is always written, even when Creator is empty.
    WriteBlock(out, Creator, [&] {
        char name[CreatorNameBytes] = {};
        // At most 31 characters are copied, so the stored name always ends with a zero.
        std::strncpy(name, image.Creator.c_str(), CreatorNameBytes - 1);
        out.Write(reinterpret_cast<const uint8_t*>(name), CreatorNameBytes);
        out.Word(CreatorMajor);
        out.Word(CreatorMinor);
        out.Write(image.CreatorData.data(), image.CreatorData.size());
    });
    if (image.Registers) WriteBlock(out, Registers, [&] { WriteRegisters(out, *image.Registers); });
    if (image.Ports)
        WriteBlock(out, Ports, [&] {
            for (uint8_t byte :
                 {image.Ports->Border, image.Ports->Port7FFD, image.Ports->Port1FFD, image.Ports->PortFE})
                out.Byte(byte);
            // The reader keeps only the four latches and ignores these four bytes.
            out.Long(0); // reserved
        });
    // The map yields pages in ascending number order.
    for (const auto& ram : image.Ram)
        WriteBlock(out, RamPage, [&] {
            out.Word(Compressed);
            out.Byte(static_cast<uint8_t>(ram.first));
            WriteCompressed(out, ram.second);
        });
    if (image.AY)
        WriteBlock(out, AYChip, [&] {
            out.Byte(image.AY->Flags);
            out.Byte(image.AY->Selected);
            out.Write(image.AY->Registers.data(), image.AY->Registers.size());
        });
    if (image.Plus3)
        WriteBlock(out, Plus3, [&] {
            out.Byte(image.Plus3->Drives);
            out.Byte(image.Plus3->MotorOn);
        });
    if (image.Beta)
        WriteBlock(out, Beta, [&] {
            out.Long(image.Beta->Flags);
            for (uint8_t byte : {image.Beta->Drives, image.Beta->System, image.Beta->Track,
                                 image.Beta->Sector, image.Beta->Data, image.Beta->Status})
                out.Byte(byte);
        });
    if (!image.Rom.empty())
        WriteBlock(out, Rom, [&] {
            out.Word(Compressed);
            // The uncompressed length, which ReadRom compares against the inflated result.
            out.Long(static_cast<uint32_t>(image.Rom.size()));
            WriteCompressed(out, image.Rom);
        });
    return out.Bytes();
}
