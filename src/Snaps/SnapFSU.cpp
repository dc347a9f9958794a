#include "Snaps/SnapFSU.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "Snaps/SnapMachine.h"
#include "ULA/Machine.h"
#include "ULA/Memory.h"
#include "Z80/Z80State.h"
#include "Zipi/Deflate.h"

namespace {

constexpr int TagSize = 4;
constexpr int ChunkHeaderSize = 8;
constexpr uint32_t ProcessorBytes = 34;
constexpr uint32_t PortEntryBytes = 3;
constexpr uint32_t BetaBytes = 6;
constexpr int ScreenRamPage = 5;

struct TChunk {
    std::string Tag;
    int64_t Data = 0; // where the data starts
    uint32_t Length = 0;
};

std::string ReadTag(TStream& stream) {
    std::string tag(TagSize, '\0');
    for (char& c : tag) c = static_cast<char>(stream.Byte());
    return tag;
}

void ReadSignatures(TStream& stream) {
    stream.Seek(0);
    if (ReadTag(stream) != "FSU " || ReadTag(stream) != "ZXSP") throw TFormatError("FSU: bad signature");
}

// The chunk at the stream's position, which then moves to the chunk's end; its data must lie
// within the file.
TChunk ReadChunk(TStream& stream) {
    if (stream.Remaining() < ChunkHeaderSize) throw TFormatError("FSU: a chunk is missing");
    TChunk chunk;
    chunk.Tag = ReadTag(stream);
    chunk.Length = stream.Long();
    chunk.Data = stream.Position();
    if (chunk.Length > stream.Remaining())
        throw TFormatError("FSU: chunk \"" + chunk.Tag + "\" is cut short");
    stream.Skip(chunk.Length);
    return chunk;
}

TChunk Checked(const TChunk& chunk, const char* tag, uint32_t minimum) {
    if (chunk.Tag != tag) throw TFormatError(std::string("FSU: no \"") + tag + "\" chunk");
    if (chunk.Length < minimum) throw TFormatError(std::string("FSU: chunk \"") + tag + "\" is too short");
    return chunk;
}

// The chunks Load uses, in their order, with the lengths their data needs.
struct TFsuChunks {
    TChunk Processor;
    std::optional<TChunk> Rom;
    TChunk Ram;
    std::optional<TChunk> AY;
    TChunk Ports;
    std::optional<TChunk> Beta;
};

TFsuChunks ReadChunks(TStream& stream) {
    TFsuChunks chunks;
    chunks.Processor = Checked(ReadChunk(stream), "Z80 ", ProcessorBytes);
    TChunk next = ReadChunk(stream);
    if (next.Tag == "ROM ") {
        chunks.Rom = Checked(next, "ROM ", PageSize);
        next = ReadChunk(stream);
    }
    chunks.Ram = Checked(next, "RAM ", 0);
    next = ReadChunk(stream);
    if (next.Tag == "AY  ") {
        chunks.AY = Checked(next, "AY  ", AYStateBytes);
        next = ReadChunk(stream);
    }
    chunks.Ports = Checked(next, "PORT", PortEntryBytes);
    // Files of earlier writers end with the ports.
    if (stream.Remaining() > 0) {
        next = ReadChunk(stream);
        if (next.Tag == "BETA") chunks.Beta = Checked(next, "BETA", BetaBytes);
    }
    return chunks;
}

std::vector<uint8_t> ChunkData(TStream& stream, const TChunk& chunk) {
    std::vector<uint8_t> data(chunk.Length);
    stream.Seek(chunk.Data);
    stream.Read(data.data(), chunk.Length);
    return data;
}

void ReadProcessor(TStream& stream, const TChunk& chunk) {
    stream.Seek(chunk.Data);
    Z80.AF = stream.Word();
    Z80.AltAF = stream.Word();
    Z80.BC = stream.Word();
    Z80.AltBC = stream.Word();
    Z80.DE = stream.Word();
    Z80.AltDE = stream.Word();
    Z80.HL = stream.Word();
    Z80.AltHL = stream.Word();
    Z80.IX = stream.Word();
    Z80.IY = stream.Word();
    Z80.PC = stream.Word();
    Z80.SP = stream.Word();
    Z80.R = stream.Byte();
    Z80.R7 = stream.Byte();
    Z80.I = stream.Byte();
    Z80.IM = stream.Byte() & 3;
    Z80.IFF1 = stream.Byte() != 0;
    Z80.IFF2 = stream.Byte() != 0;
    RestoreTStates(static_cast<int32_t>(stream.Long()));
    ClearTransientProcessorState();
}

void WriteProcessor(TOutStream& out) {
    for (uint32_t pair : {Z80.AF, Z80.AltAF, Z80.BC, Z80.AltBC, Z80.DE, Z80.AltDE, Z80.HL, Z80.AltHL, Z80.IX,
                          Z80.IY, Z80.PC, Z80.SP})
        out.Word(pair);
    for (uint8_t byte : {Z80.R, Z80.R7, Z80.I, Z80.IM, Z80.IFF1, Z80.IFF2}) out.Byte(byte);
    out.Long(static_cast<uint32_t>(TStates));
}

// Decompresses into the RAM pages of the layout, as far as the stream goes.
void ReadRam(TStream& stream, const TChunk& chunk) {
    const std::vector<uint8_t> data = ChunkData(stream, chunk);
    const std::vector<int> pages = SavedRamPages(RamKB);
    std::vector<uint8_t> ram(pages.size() * PageSize);
    const size_t produced = Inflate(data.data(), data.size(), ram.data(), ram.size());
    for (size_t i = 0; i * PageSize < produced; ++i)
        std::memcpy(RamPages[pages[i]], &ram[i * PageSize],
                    std::min<size_t>(PageSize, produced - i * PageSize));
}

std::vector<uint8_t> RamImage() {
    std::vector<uint8_t> ram;
    for (int page : SavedRamPages(RamKB)) ram.insert(ram.end(), RamPages[page], RamPages[page] + PageSize);
    return ram;
}

// 0xFE first, then 0x7FFD on the 128 KB models and 0x1FFD where the +2A/+3 contention rule
// marks the later boards; each entry is a port number and a value.
void ReadPorts(TStream& stream, const TChunk& chunk) {
    const uint32_t entries = 1 + (RamKB == 128) + ContentionGapRule;
    if (chunk.Length < PortEntryBytes * entries) throw TFormatError("FSU: chunk \"PORT\" is too short");
    stream.Seek(chunk.Data);
    stream.Word();
    RestoreUlaPort(stream.Byte());
    std::optional<uint8_t> port7FFD, port1FFD;
    if (RamKB == 128) {
        stream.Word();
        port7FFD = stream.Byte();
    }
    if (ContentionGapRule) {
        stream.Word();
        port1FFD = stream.Byte();
    }
    RestorePagingLatches(port7FFD, port1FFD);
}

void WritePorts(TOutStream& out) {
    auto entry = [&out](uint32_t port, uint8_t value) {
        out.Word(port);
        out.Byte(value);
    };
    entry(0xFE, PortFE);
    if (RamKB == 128) entry(0x7FFD, Port7FFD);
    if (ContentionGapRule) entry(0x1FFD, Port1FFD);
}

// TR-DOS paging, then the system, track, sector, data and status registers.
void ReadBeta(TStream& stream, const TChunk& chunk) {
    TBetaState state;
    stream.Seek(chunk.Data);
    state.Paged = stream.Byte() != 0;
    for (uint8_t* r : {&state.System, &state.Track, &state.Sector, &state.Data, &state.Status})
        *r = stream.Byte();
    RestoreBetaState(state);
}

void WriteBeta(TOutStream& out, const TBetaState& state) {
    out.Byte(state.Paged);
    for (uint8_t r : {state.System, state.Track, state.Sector, state.Data, state.Status}) out.Byte(r);
}

// A chunk whose length is filled in once its data is written.
template <typename Writer>
void WriteChunk(TOutStream& out, const char* tag, Writer writeData) {
    out.Text(tag);
    const size_t lengthAt = out.Position();
    out.Long(0);
    writeData();
    out.PatchLong(lengthAt, static_cast<uint32_t>(out.Position() - lengthAt - 4));
}

} // namespace

int ModelFromTags(TStream& stream) {
    const std::string family = ReadTag(stream), model = ReadTag(stream);
    for (int m = 0; m < ModelCount; ++m)
        if (family == Models[m].FsuFamily && model == Models[m].FsuModel) return m;
    throw TFormatError("FSU: unknown model \"" + family + "\" \"" + model + "\"");
}

void TSnapFSU::Preview(TPreviewBitmap& bitmap, std::string& description) {
    ReadSignatures(Stream);
    const int model = ModelFromTags(Stream);
    description = Models[model].Caption;
    TChunk chunk;
    do chunk = ReadChunk(Stream);
    while (chunk.Tag != "RAM ");
    // Pages 0 to 4 come before the screen unless the layout starts with it.
    const size_t skip =
        SavedRamPages(Models[model].RamKB).front() == ScreenRamPage ? 0 : ScreenRamPage * PageSize;
    const std::vector<uint8_t> data = ChunkData(Stream, chunk);
    std::vector<uint8_t> ram(skip + ScreenBytes);
    const size_t produced = Inflate(data.data(), data.size(), ram.data(), ram.size());
    if (produced > skip) std::copy(ram.begin() + skip, ram.begin() + produced, PreviewScreen.begin());
    PreviewScreenToBitmap(bitmap);
}

void TSnapFSU::Load() {
    ReadSignatures(Stream);
    const int model = ModelFromTags(Stream);
    const TFsuChunks chunks = ReadChunks(Stream);
    TouchMachine();
    if (!SelectModel(model)) throw TFormatError("FSU: the model's ROM is missing");
    ReadProcessor(Stream, chunks.Processor);
    if (chunks.Rom) {
        Stream.Seek(chunks.Rom->Data);
        Stream.Read(RomBanks[0], PageSize);
        // Bank 0 is no longer the model's own ROM: a later save must carry it, and selecting the
        // model again must read the ROM file.
        ModelLoaded = 0;
    }
    ReadRam(Stream, chunks.Ram);
    // Outside TR-DOS first, so that the paging latches choose the ROM; the "BETA" chunk (which
    // earlier files lack) may then page it in again.
    if (TRDOSPaged) Machine->PageOutTRDOS();
    if (chunks.AY) {
        Stream.Seek(chunks.AY->Data);
        ReadAYState(Stream);
    }
    ReadPorts(Stream, chunks.Ports);
    if (chunks.Beta) ReadBeta(Stream, *chunks.Beta);
}

void TSnapFSU::Save() {
    Out.Text("FSU ");
    Out.Text("ZXSP");
    Out.Text(Models[ModelIndex].FsuFamily);
    Out.Text(Models[ModelIndex].FsuModel);
    WriteChunk(Out, "Z80 ", [this] { WriteProcessor(Out); });
    if (!ModelLoaded) {
        WriteChunk(Out, "ROM ", [this] {
            Out.Write(RomBanks[0], PageSize);
            // What a compressor opened on the file and closed without input leaves behind.
            const std::vector<uint8_t> empty = DeflateBest(nullptr, 0);
            Out.Write(empty.data(), empty.size());
        });
    }
    WriteChunk(Out, "RAM ", [this] {
        const std::vector<uint8_t> ram = RamImage();
        const std::vector<uint8_t> packed = DeflateBest(ram.data(), ram.size());
        Out.Write(packed.data(), packed.size());
    });
    if (AYPresent) WriteChunk(Out, "AY  ", [this] { WriteAYState(Out); });
    WriteChunk(Out, "PORT", [this] { WritePorts(Out); });
    if (const std::optional<TBetaState> beta = BetaState())
        WriteChunk(Out, "BETA", [this, &beta] { WriteBeta(Out, *beta); });
}
