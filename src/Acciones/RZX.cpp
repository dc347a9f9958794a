#include "Acciones/RZX.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "Comun_S_C/SaveFile.h"
#include "Snaps/SnapSZX.h"
#include "Snaps/SnapZ80.h"
#include "Snaps/Snapshot.h"
#include "ULA/MachineState.h"
#include "Z80/Z80State.h"
#include "Zipi/Deflate.h"

namespace {

constexpr char Signature[] = "RZX!";
constexpr uint8_t CreatorBlock = 0x10, SecurityBlock = 0x20, SnapshotBlock = 0x30, InputBlock = 0x80;
constexpr uint32_t BlockHeader = 5;     // id and length
constexpr uint32_t SnapshotHeader = 17; // block header, flags, extension, uncompressed length
constexpr uint32_t InputHeader = 18;    // block header, frames, reserved, T-states, flags
constexpr uint32_t CreatorLength = 29;  // block header, 20 bytes of name, version
constexpr uint32_t ExternalSnapshot = 1, ZlibData = 2, Encrypted = 1;
constexpr uint32_t MaxSnapshotBytes = 16 << 20; // far above the largest SNA, Z80 or SZX file
constexpr uint32_t RepeatedFrame = 0xFFFF;

// Offsets in a version 2 Z80 file of what a recording's snapshot must adjust.
constexpr int Z80PC = 32;

std::string UpperExtension(const char (&raw)[4]) {
    std::string ext;
    for (char c : raw) {
        if (c == 0) break;
        ext += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return ext;
}

// The machine as the snapshot a playback starts from. A Z80 file holds no HALT or EI state: a
// halted processor is saved at its HALT, which the playback runs again and which counts the
// fetch the halted processor counted. EI sets the flip-flops at once, so they are saved as
// they stand. An SZX file holds both.
std::vector<uint8_t> RecordingSnapshot(TRecordingSnapshot kind) {
    if (kind == TRecordingSnapshot::SZX) {
        TSnapSZX writer{std::string("recording")};
        writer.Save();
        return writer.Written();
    }
    TSnapZ80 writer{std::string("recording")};
    writer.Save();
    std::vector<uint8_t> bytes = writer.Written();
    if (Z80.Halted) {
        const uint32_t pc = (Z80.PC - 1) & 0xFFFF;
        bytes[Z80PC] = static_cast<uint8_t>(pc);
        bytes[Z80PC + 1] = static_cast<uint8_t>(pc >> 8);
    }
    return bytes;
}

} // namespace

TRZX::TRZX(TStream stream) : Stream(std::move(stream)) {
    SnapshotPending = true;
    char signature[4] = {};
    Stream.Read(reinterpret_cast<uint8_t*>(signature), 4);
    if (std::memcmp(signature, Signature, 4) != 0) throw TFormatError("RZX: no RZX signature");
    Stream.Skip(6); // version and flags
    // Every block moves on by at least its header, so the walk ends with the file.
    for (;;) {
        if (Stream.Remaining() < BlockHeader) throw TFormatError("RZX: no input-recording block");
        const int64_t start = Stream.Position();
        const uint8_t id = Stream.Byte();
        const int64_t length = Stream.Long();
        if (id == SecurityBlock) throw TFormatError("RZX: signed recordings are not played");
        if (id == InputBlock) {
            ReadInputBlock();
            return;
        }
        if (length < BlockHeader || length > Stream.Size() - start)
            throw TFormatError("RZX: a block runs past the end of the file");
        if (id == SnapshotBlock) ReadSnapshotBlock(start + length);
        Stream.Seek(start + length);
    }
}

void TRZX::ReadSnapshotBlock(int64_t blockEnd) {
    if (blockEnd - Stream.Position() < SnapshotHeader - BlockHeader)
        throw TFormatError("RZX: snapshot block too short");
    const uint32_t flags = Stream.Long();
    char raw[4];
    Stream.Read(reinterpret_cast<uint8_t*>(raw), 4);
    const uint32_t length = Stream.Long();
    if (flags & ExternalSnapshot) return; // the user supplies it
    const std::string ext = UpperExtension(raw);
    if (ext.empty() || (ext[0] != 'S' && ext[0] != 'Z'))
        throw TFormatError("RZX: the snapshot is neither SNA, Z80 nor SZX");
    if (length > MaxSnapshotBytes) throw TFormatError("RZX: snapshot too large");
    std::vector<uint8_t> data(static_cast<size_t>(blockEnd - Stream.Position()));
    Stream.Read(data.data(), static_cast<int64_t>(data.size()));
    Snapshot.assign(length, 0);
    const size_t got = (flags & ZlibData) ? Inflate(data.data(), data.size(), Snapshot.data(), length)
                                          : std::min<size_t>(data.size(), length);
    if (!(flags & ZlibData)) std::copy_n(data.begin(), got, Snapshot.begin());
    if (got != length) throw TFormatError("RZX: the snapshot's data ends before its length");
    // Writers name the format loosely ("sna", "Z80", "z80\0"); SZX by its whole name.
    SnapshotExtension = ext == "SZX" ? "SZX" : ext[0] == 'S' ? "SNA" : "Z80";
    SnapshotPending = false;
}

void TRZX::ReadInputBlock() {
    if (Stream.Remaining() < InputHeader - BlockHeader) throw TFormatError("RZX: input block cut short");
    Frames = Stream.Long();
    Stream.Byte(); // reserved
    StartTStates = static_cast<int32_t>(Stream.Long());
    const uint32_t flags = Stream.Long();
    if (flags & Encrypted) throw TFormatError("RZX: encrypted recordings are not played");
    std::vector<uint8_t> frames(static_cast<size_t>(Stream.Remaining()));
    Stream.Read(frames.data(), static_cast<int64_t>(frames.size()));
    FrameReader = std::make_unique<TFrameReader>(std::move(frames), flags & ZlibData);
}

TRZX::TRZX(std::string fileName, TRecordingSnapshot kind)
    : Stream(std::vector<uint8_t>{}), FileName(std::move(fileName)) {
    const std::vector<uint8_t> snapshot = RecordingSnapshot(kind);
    const std::vector<uint8_t> packed = DeflateBest(snapshot.data(), snapshot.size());
    Out.Text(Signature);
    Out.Byte(0); // version 0.12
    Out.Byte(12);
    Out.Long(0);

    Out.Byte(CreatorBlock);
    Out.Long(CreatorLength);
    char name[20];
    std::memset(name, ' ', 19);
    std::memcpy(name, "Moxtel", 6);
    name[19] = 0;
    Out.Write(reinterpret_cast<const uint8_t*>(name), 20);
    Out.Long(0);

    Out.Byte(SnapshotBlock);
    Out.Long(static_cast<uint32_t>(packed.size() + SnapshotHeader));
    Out.Long(ZlibData);
    Out.Write(reinterpret_cast<const uint8_t*>(kind == TRecordingSnapshot::SZX ? "szx" : "Z80"), 4);
    Out.Long(static_cast<uint32_t>(snapshot.size()));
    Out.Write(packed.data(), packed.size());

    BlockStart = Out.Position();
    Out.Byte(InputBlock);
    Out.Long(0); // length and frame count: filled in by Finish
    Out.Long(0);
    Out.Byte(0);
    Out.Long(static_cast<uint32_t>(TStates));
    Out.Long(ZlibData);
    FrameWriter = std::make_unique<TFrameWriter>();
    StartTStates = TStates;
    FetchCount = 0;
    InIndex = 0;
}

void TRZX::Preview(TPreviewBitmap& bitmap, std::string& description) {
    PreviewScreen.fill(0);
    PreviewScreenToBitmap(bitmap);
    description = "RZX";
}

void TRZX::StartPlayback() {
    InBuffer.fill(0xFF);
    InIndex = InLeft = LastInCount = 0;
    FetchCount = 0;
    ExpectedFetches = 0;
    Done = false;
}

uint8_t TRZX::NextIn() {
    if (InLeft <= 0) return 0xFF; // more reads than the recording holds: an undriven bus
    --InLeft;
    return InBuffer[InIndex++];
}

void TRZX::RecordIn(uint8_t value) {
    // A record spans at most two frames (see FrameRunEnded), whose INs cannot fill the buffer;
    // the bound keeps it safe all the same.
    if (InIndex < InBufferSize) InBuffer[InIndex++] = value;
}

void TRZX::NextFrame() {
    if (--Frames < 0 || !FrameReader) {
        Done = true;
        return;
    }
    InLeft = 0;
    ExpectedFetches = 0;
    FetchCount = 0;
    uint8_t header[4];
    // A frame cut short cannot be played as recorded: the playback ends before it.
    if (!FrameReader->Read(header, 4)) {
        Done = true;
        return;
    }
    const uint32_t count = header[2] | uint32_t(header[3]) << 8;
    Repeated = count == RepeatedFrame;
    if (!Repeated && !FrameReader->Read(InBuffer.data(), count)) {
        Done = true;
        return;
    }
    ExpectedFetches = header[0] | int32_t(header[1]) << 8;
    InLeft = Repeated ? LastInCount : static_cast<int32_t>(count);
    LastInCount = InLeft;
    InIndex = 0;
}

void TRZX::WriteRecord(int32_t fetches, int32_t ins) {
    const uint8_t header[4] = {static_cast<uint8_t>(fetches), static_cast<uint8_t>(fetches >> 8),
                               static_cast<uint8_t>(ins), static_cast<uint8_t>(ins >> 8)};
    FrameWriter->Write(header, 4);
    FrameWriter->Write(InBuffer.data(), static_cast<size_t>(ins));
    ++Frames;
}

void TRZX::EndFrame() {
    WriteRecord(FetchCount, InIndex);
    FetchCount = 0;
    InIndex = 0;
    SplitPending = false; // the interrupt ends the record in its place
}

void TRZX::CommitSplit() {
    WriteRecord(SplitFetches, SplitIns);
    FetchCount -= SplitFetches;
    std::copy(InBuffer.begin() + SplitIns, InBuffer.begin() + InIndex, InBuffer.begin());
    InIndex -= SplitIns;
    SplitPending = false;
}

void TRZX::FrameRunEnded() {
    if (SplitPending) CommitSplit(); // the window after it took no interrupt
    if (Z80.IFF1) return;
    SplitPending = true;
    SplitFetches = FetchCount;
    SplitIns = InIndex;
}

void TRZX::Finish() {
    if (!FrameWriter) return;
    if (SplitPending) CommitSplit();
    // The frame since the last interrupt: playback runs it and stops where the recording did.
    if (FetchCount > 0 || InIndex > 0) EndFrame();
    const std::vector<uint8_t> frames = FrameWriter->Finish();
    FrameWriter.reset();
    Out.Write(frames.data(), frames.size());
    Out.PatchLong(BlockStart + 1, static_cast<uint32_t>(Out.Position() - BlockStart));
    Out.PatchLong(BlockStart + 5, static_cast<uint32_t>(Frames));
    SaveFile(FileName, Out.Bytes());
}
