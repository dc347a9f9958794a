#include "Snaps/SnapZ80.h"

#include <algorithm>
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
    stream.Seek(HardwareModeOffset);
    const uint8_t mode = stream.Byte();
    const int version = length == Version2HeaderLength ? 2 : 3;
    // Version 3 numbers 48K modes 0 to 3; version 2 only 0 to 2.
    return {version, mode >= (version == 2 ? 3 : 4), length};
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

// The memory block at the stream's position: its page number and its data unpacked into page
// (PageSize bytes, or as far as the data goes); false when the file ends before a block header.
bool ReadBlock(TStream& stream, uint32_t& pageNumber, std::vector<uint8_t>& page) {
    if (stream.Remaining() < 3) return false;
    const uint32_t length = stream.Word();
    pageNumber = stream.Byte();
    // 0xFFFF, and any length above a page, stands for the page's bytes as they are.
    const bool stored = length > 0x3FFF;
    std::vector<uint8_t> data(
        static_cast<size_t>(std::min<int64_t>(stored ? PageSize : length, stream.Remaining())));
    stream.Read(data.data(), static_cast<int64_t>(data.size()));
    if (stored) {
        page = std::move(data);
        return true;
    }
    page.resize(PageSize);
    page.resize(UnpackZ80(page.data(), data.data(), data.size(), PageSize));
    return true;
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
    PortFE = BorderColour = (flags >> 1) & 7;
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

void LoadVersion1(TStream& stream, uint8_t flags) {
    const std::vector<uint8_t> image = Version1Image(stream, flags & FlagsPacked, Memory48K);
    constexpr int thirds[3] = {5, 2, 0};
    for (size_t i = 0; i < image.size(); ++i) RamPages[thirds[i / PageSize]][i % PageSize] = image[i];
}

void LoadVersion2Or3(TStream& stream, const TZ80Kind& kind) {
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
    stream.Seek(32 + static_cast<int64_t>(kind.HeaderLength));
    uint32_t pageNumber;
    std::vector<uint8_t> page;
    while (ReadBlock(stream, pageNumber, page)) {
        uint8_t* target = PageTarget(pageNumber, kind.Is128K);
        if (!target) continue;
        std::copy(page.begin(), page.end(), target);
        // A ROM page replaces the model's own ROM: selecting the model again reads its file.
        if (pageNumber < 3) ModelLoaded = 0;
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
    const TZ80Kind kind = KindOf(Stream);
    const uint8_t flags = FlagsOf(Stream);
    StartModel(kind.Is128K ? Model128K : Model48K);
    ReadRegisters(Stream, flags);
    if (kind.Version == 1)
        LoadVersion1(Stream, flags);
    else
        LoadVersion2Or3(Stream, kind);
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
