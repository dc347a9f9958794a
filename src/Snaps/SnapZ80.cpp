#include "Snaps/SnapZ80.h"

#include <algorithm>
#include <string>
#include <vector>

#include "AY/AY.h"
#include "Snaps/SnapMachine.h"
#include "Snaps/Z80Packing.h"
#include "ULA/Machine.h"
#include "ULA/Memory.h"
#include "ULA/Models.h"
#include "Z80/Z80State.h"

namespace {

// Offsets of the headers.
constexpr int MainHeaderSize = 30;
constexpr int FlagsOffset = 12;
constexpr int Version1PCOffset = 6;
constexpr int HeaderLengthOffset = 30;
constexpr int HardwareModeOffset = 34;
constexpr int TStatesOffset = 55;
constexpr uint32_t Version2HeaderLength = 23;
constexpr uint32_t Version3HeaderLengths[] = {54, 55}; // 55 with the port 0x1FFD byte
constexpr int Version2HeaderEnd = 32 + Version2HeaderLength;

constexpr uint8_t FlagsPacked = 0x20;
constexpr int Memory48K = 3 * PageSize;
constexpr int ScreenPageNumber = 8;   // the page that holds 0x4000 on both models
constexpr int HighestPageNumber = 18; // RAM page 15

struct TZ80Kind {
    int Version;           // 1, 2 or 3
    bool Is128K;           // the 128K model; the 48K otherwise
    uint32_t HeaderLength; // of the additional header (versions 2 and 3)
};

// The version and the model the headers describe; refuses a file too short for its headers.
TZ80Kind KindOf(TStream& stream) {
    if (stream.Size() < MainHeaderSize) throw TFormatError("Z80: shorter than its header");
    stream.Seek(Version1PCOffset);
    if (stream.Word() != 0) return {1, false, 0};
    if (stream.Size() < Version2HeaderEnd) throw TFormatError("Z80: shorter than its header");
    stream.Seek(HeaderLengthOffset);
    const uint32_t length = stream.Word();
    const bool version3 = std::find(std::begin(Version3HeaderLengths), std::end(Version3HeaderLengths),
                                    length) != std::end(Version3HeaderLengths);
    if (length != Version2HeaderLength && !version3)
        throw TFormatError("Z80: an additional header of " + std::to_string(length) + " bytes");
    if (stream.Size() < 32 + int64_t(length)) throw TFormatError("Z80: shorter than its header");
    stream.Seek(HardwareModeOffset);
    const uint8_t mode = stream.Byte();
    const int version = version3 ? 3 : 2;
    // Version 3 numbers 48K modes 0 to 3; version 2 only 0 to 2.
    return {version, mode >= (version == 2 ? 3 : 4), length};
}

// Refuses a file whose memory blocks run past its end; one or two bytes after the last block
// (too few for a block header) are passed over, as the loader does.
void CheckBlocks(TStream& stream, const TZ80Kind& kind) {
    stream.Seek(32 + static_cast<int64_t>(kind.HeaderLength));
    while (stream.Remaining() >= 3) {
        const uint32_t length = stream.Word();
        stream.Byte();
        const int64_t bytes = length == UnpackedBlock ? PageSize : length;
        if (bytes > stream.Remaining()) throw TFormatError("Z80: a memory block runs past the end");
        stream.Skip(bytes);
    }
}

// The flags byte; 255 stands for 1 in files of old writers.
uint8_t FlagsOf(TStream& stream) {
    stream.Seek(FlagsOffset);
    const uint8_t flags = stream.Byte();
    return flags == 255 ? 1 : flags;
}

// Where a memory block of page number `page` goes; nullptr for the pages that address nothing.
uint8_t* PageTarget(uint32_t page, bool is128K) {
    switch (page) {
    case 0: return RomBanks[0];
    case 1: return nullptr;
    case 2: return RomBanks[is128K ? 1 : 0];
    }
    if (page > HighestPageNumber) return nullptr;
    if (!is128K && page == 4) return RamPages[2];
    if (!is128K && page == 5) return RamPages[0];
    return RamPages[page - 3];
}

// The memory block at the stream's position: its page number and its 16384 bytes; false when
// the file ends before a block header. Only the length 0xFFFF stands for the page as it is; any
// other length is packed data that must make exactly one page, since a page whose packing came
// out longer than the page (runs of lone 0xED bytes) is kept packed all the same. A length of
// exactly 16384 that does not unpack to a page is the page as it is, as old writers stored it.
bool ReadBlock(TStream& stream, uint32_t& pageNumber, std::vector<uint8_t>& page) {
    if (stream.Remaining() < 3) return false;
    const uint32_t length = stream.Word();
    pageNumber = stream.Byte();
    if (length == UnpackedBlock) {
        page.resize(static_cast<size_t>(std::min<int64_t>(PageSize, stream.Remaining())));
        stream.Read(page.data(), static_cast<int64_t>(page.size()));
        return true;
    }
    std::vector<uint8_t> data(static_cast<size_t>(std::min<int64_t>(length, stream.Remaining())));
    stream.Read(data.data(), static_cast<int64_t>(data.size()));
    page.resize(PageSize);
    if (UnpackZ80Page(page.data(), data.data(), data.size())) return true;
    if (length == PageSize && data.size() == PageSize) {
        page = std::move(data);
        return true;
    }
    throw TFormatError("Z80: the block of page " + std::to_string(pageNumber) +
                       " does not unpack to one page");
}

// The memory image of version 1 from offset 30, unpacked when the flags say so, as far as it goes.
std::vector<uint8_t> Version1Image(TStream& stream, bool packed, size_t count) {
    stream.Seek(MainHeaderSize);
    std::vector<uint8_t> source(static_cast<size_t>(stream.Remaining()));
    stream.Read(source.data(), static_cast<int64_t>(source.size()));
    if (!packed) {
        source.resize(std::min(source.size(), count));
        return source;
    }
    std::vector<uint8_t> image(count);
    image.resize(UnpackZ80(image.data(), source.data(), source.size(), count));
    return image;
}

void ReadRegisters(TStream& stream, uint8_t flags) {
    stream.Seek(0);
    Z80.AF = stream.Word(); // A then F: the register file's own order
    Z80.BC = stream.Word();
    Z80.HL = stream.Word();
    Z80.PC = stream.Word();
    Z80.SP = stream.Word();
    Z80.I = stream.Byte();
    Z80.R = static_cast<uint8_t>((stream.Byte() & 0x7F) | (flags & 1) << 7);
    Z80.R7 = Z80.R;
    stream.Byte(); // flags, read already
    RestoreUlaPort((flags >> 1) & 7);
    Z80.DE = stream.Word();
    Z80.AltBC = stream.Word();
    Z80.AltDE = stream.Word();
    Z80.AltHL = stream.Word();
    Z80.AltAF = stream.Word();
    Z80.IY = stream.Word();
    Z80.IX = stream.Word();
    Z80.IFF1 = stream.Byte() != 0;
    Z80.IFF2 = stream.Byte() != 0;
    Z80.IM = stream.Byte() & 3;
}

void WriteRegisters(TOutStream& out) {
    out.Word(Z80.AF);
    out.Word(Z80.BC);
    out.Word(Z80.HL);
    out.Word(0); // PC 0: the additional header follows
    out.Word(Z80.SP);
    out.Byte(Z80.I);
    out.Byte(Z80.R);
    out.Byte(static_cast<uint8_t>((PortFE & 7) << 1 | Z80.R7 >> 7));
    out.Word(Z80.DE);
    out.Word(Z80.AltBC);
    out.Word(Z80.AltDE);
    out.Word(Z80.AltHL);
    out.Word(Z80.AltAF);
    out.Word(Z80.IY);
    out.Word(Z80.IX);
    out.Byte(Z80.IFF1);
    out.Byte(Z80.IFF2);
    out.Byte(Z80.IM);
}

// The 48 KB of a version-1 file, refused when the file holds less (what follows a complete
// image, such as the end marker, is passed over).
std::vector<uint8_t> Version1Memory(TStream& stream, uint8_t flags) {
    std::vector<uint8_t> image = Version1Image(stream, flags & FlagsPacked, Memory48K);
    if (image.size() < Memory48K) throw TFormatError("Z80: the memory image holds less than 48 KB");
    return image;
}

void LoadVersion1(const std::vector<uint8_t>& image) {
    constexpr int thirds[3] = {5, 2, 0};
    for (size_t i = 0; i < image.size(); ++i) RamPages[thirds[i / PageSize]][i % PageSize] = image[i];
}

struct TMemoryBlock {
    uint32_t PageNumber;
    std::vector<uint8_t> Data;
};

// Every memory block of a version 2 or 3 file, read before the machine changes so that a bad
// block refuses the file with the machine untouched. Each block uses at least its 3-byte
// header, so the walk ends with the file.
std::vector<TMemoryBlock> ReadBlocks(TStream& stream, const TZ80Kind& kind) {
    stream.Seek(32 + static_cast<int64_t>(kind.HeaderLength));
    std::vector<TMemoryBlock> blocks;
    TMemoryBlock block;
    while (ReadBlock(stream, block.PageNumber, block.Data)) blocks.push_back(std::move(block));
    return blocks;
}

void LoadVersion2Or3(TStream& stream, const TZ80Kind& kind, const std::vector<TMemoryBlock>& blocks) {
    stream.Seek(32);
    Z80.PC = stream.Word();
    stream.Byte(); // the hardware mode, decided already
    const uint8_t port7FFD = stream.Byte();
    stream.Skip(2);
    ReadAYState(stream);
    if (kind.Version == 3) {
        stream.Seek(TStatesOffset);
        RestoreTStates(stream.Word3());
    }
    RestorePagingLatches(port7FFD, std::nullopt);
    for (const TMemoryBlock& block : blocks) {
        uint8_t* target = PageTarget(block.PageNumber, kind.Is128K);
        if (!target) continue;
        std::copy(block.Data.begin(), block.Data.end(), target);
        // A ROM page replaces the model's own ROM: selecting the model again reads its file.
        if (block.PageNumber < 3) ModelLoaded = 0;
    }
}

void WriteBlock(TOutStream& out, int pageNumber, const uint8_t* page) {
    std::vector<uint8_t> packed(PackedPageCapacity);
    const uint32_t length = PackZ80(page, packed.data());
    out.Word(length);
    out.Byte(static_cast<uint8_t>(pageNumber));
    out.Write(packed.data(), length == UnpackedBlock ? PageSize : length);
}

} // namespace

void TSnapZ80::Preview(TPreviewBitmap& bitmap, std::string& description) {
    const TZ80Kind kind = KindOf(Stream);
    static constexpr const char* versions[] = {"v<=1.45", "v==2.01", "v>=3.0x"};
    description = std::string(versions[kind.Version - 1]) + "," + (kind.Is128K ? "128Kb" : "48Kb");
    std::vector<uint8_t> screen;
    if (kind.Version == 1) {
        screen = Version1Image(Stream, FlagsOf(Stream) & FlagsPacked, ScreenBytes);
    } else {
        Stream.Seek(32 + static_cast<int64_t>(kind.HeaderLength));
        uint32_t pageNumber = 0;
        do {
            if (!ReadBlock(Stream, pageNumber, screen)) throw TFormatError("Z80: no screen page");
        } while (pageNumber != ScreenPageNumber);
        screen.resize(std::min<size_t>(screen.size(), ScreenBytes));
    }
    std::copy(screen.begin(), screen.end(), PreviewScreen.begin());
    PreviewScreenToBitmap(bitmap);
}

void TSnapZ80::Load() {
    // The whole file is checked before the machine is touched.
    const TZ80Kind kind = KindOf(Stream);
    const uint8_t flags = FlagsOf(Stream);
    std::vector<uint8_t> image;
    std::vector<TMemoryBlock> blocks;
    if (kind.Version == 1) {
        image = Version1Memory(Stream, flags);
    } else {
        CheckBlocks(Stream, kind);
        blocks = ReadBlocks(Stream, kind);
    }
    StartModel(kind.Is128K ? Model128K : Model48K);
    ReadRegisters(Stream, flags);
    if (kind.Version == 1)
        LoadVersion1(image);
    else
        LoadVersion2Or3(Stream, kind, blocks);
}

void TSnapZ80::Save() {
    if (!SavedOn48Or128(ModelIndex)) throw TFormatError("Z80: only the 48K and the 128K");
    WriteRegisters(Out);
    Out.Word(Version2HeaderLength);
    Out.Word(Z80.PC);
    const bool is48K = RamKB == 48;
    Out.Byte(is48K ? 0 : 3);
    Out.Byte(Port7FFD);
    Out.Word(0);
    WriteAYState(Out);
    if (is48K) {
        WriteBlock(Out, 8, RamPages[5]);
        WriteBlock(Out, 4, RamPages[2]);
        WriteBlock(Out, 5, RamPages[0]);
    } else {
        for (int page = 0; page < 8; ++page) WriteBlock(Out, page + 3, RamPages[page]);
    }
}
