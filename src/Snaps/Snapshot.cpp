#include "Snaps/Snapshot.h"

#include "Comun_S_C/FileNames.h"
#include "Snaps/SnapFSU.h"
#include "Snaps/SnapImages.h"
#include "Snaps/SnapSNA.h"
#include "Snaps/SnapSP.h"
#include "Snaps/SnapSZX.h"
#include "Snaps/SnapZ80.h"
#include "ULA/Machine.h"
#include "ULA/Models.h"

namespace {

template <typename Format>
std::unique_ptr<TSnapshot> Reader(TStream stream) {
    return std::make_unique<Format>(std::move(stream));
}

template <typename Format>
std::unique_ptr<TSnapshot> Writer(std::string fileName) {
    return std::make_unique<Format>(std::move(fileName));
}

bool Any(int) { return true; }
bool Only48(int model) { return model == Model48K; }
bool Only48Or128(int model) { return model == Model48K || model == Model128K; }

struct TSnapshotFormat {
    const char* Extension;
    std::unique_ptr<TSnapshot> (*Read)(TStream stream);
    std::unique_ptr<TSnapshot> (*Write)(std::string fileName); // nullptr: never saved
    bool (*Allowed)(int model);                                // the models it can be saved from
    int64_t MaxBytes; // beyond anything the format can hold: larger files are refused unread
};

constexpr int64_t KB = 1024;

constexpr TSnapshotFormat Formats[] = {
    {"FSU", Reader<TSnapFSU>, Writer<TSnapFSU>, Any, 16 * KB* KB},
    {"SZX", Reader<TSnapSZX>, Writer<TSnapSZX>, Any, 16 * KB* KB},
    {"SNA", Reader<TSnapSNA>, Writer<TSnapSNA>, Only48Or128, TSnapSNA::Size128Dual},
    {"Z80", Reader<TSnapZ80>, Writer<TSnapZ80>, Only48Or128, KB* KB},
    {".SP", Reader<TSnapSP>, Writer<TSnapSP>, Only48, 64 * KB + 38},
    {"ROM", Reader<TSnapROM>, nullptr, Any, 64 * KB},
    {"BIN", Reader<TSnapROM>, nullptr, Any, 64 * KB},
    {"SCR", Reader<TSnapSCR>, nullptr, Any, 64 * KB},
};

// The format that writes files of any extension the table does not write.
constexpr const char* DefaultWriter = ".SP";

const TSnapshotFormat* FindFormat(const std::string& extension) {
    for (const TSnapshotFormat& format : Formats)
        if (extension == format.Extension) return &format;
    return nullptr;
}

} // namespace

bool SnapshotReadable(const std::string& extension) { return FindFormat(extension) != nullptr; }

bool SnapshotWritable(const std::string& extension) {
    const TSnapshotFormat* format = FindFormat(extension);
    return format && format->Write;
}

int64_t SnapshotMaxBytes(const std::string& extension) {
    const TSnapshotFormat* format = FindFormat(extension);
    return format ? format->MaxBytes : 0;
}

std::unique_ptr<TSnapshot> SnapshotForReading(const std::string& extension, TStream stream) {
    const TSnapshotFormat* format = FindFormat(extension);
    return format ? format->Read(std::move(stream)) : nullptr;
}

std::string WritingFormat(const std::string& fileName) {
    const std::string extension = FileExtension(fileName);
    return SnapshotWritable(extension) ? extension : DefaultWriter;
}

std::unique_ptr<TSnapshot> SnapshotForWriting(const std::string& fileName) {
    return FindFormat(WritingFormat(fileName))->Write(fileName);
}

bool SnapshotAllowed(const std::string& extension, int model) {
    const TSnapshotFormat* format = FindFormat(extension);
    return format && format->Write && format->Allowed(model);
}

void TSnapshot::StartModel(int m) {
    TouchMachine();
    if (!SelectModel(m) || ModelIndex != m || !Machine)
        throw TFormatError(std::string("the model \"") + Models[m].Caption + "\" cannot be built");
    Machine->MachineReset();
}

void TSnapshot::PreviewScreenAt(int64_t offset, TPreviewBitmap& bitmap) {
    Stream.Seek(offset);
    Stream.Read(PreviewScreen.data(), ScreenBytes);
    PreviewScreenToBitmap(bitmap);
}
