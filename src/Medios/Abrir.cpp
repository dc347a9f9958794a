#include "Medios/Abrir.h"

#include <filesystem>
#include <optional>

#include "Acciones/RZXCommands.h"
#include "Cintas/Deck.h"
#include "Comun_S_C/SaveFile.h"
#include "Discos/DiskCommands.h"
#include "Snaps/Snapshot.h"
#include "ULA/Machine.h"
#include "ULA/RZXHooks.h"
#include "Zipi/Zipi.h"

namespace {

// A file name without its folder, for the detail lines.
std::string BaseName(const std::string& fileName) {
    return std::filesystem::path(fileName).filename().string();
}

// The file a command of `dialog` opens: the file itself, or the member of an archive. Throws
// TZipError for an archive that cannot be read or holds nothing the command opens.
struct TOpened {
    std::string Name;              // the member's name, or the file's own
    std::optional<TStream> Member; // the member's bytes; none for a plain file
    const TMedio* Medio = nullptr; // the row of Name; nullptr for none

    TOpened(const std::string& fileName, TMediaKind dialog) : Name(fileName) {
        if (IsArchive(fileName)) {
            TZipMember member = TakeFromZip(fileName, ArchiveMembers(dialog), ArchiveScreen());
            Name = member.Name;
            Member.emplace(std::move(member.Stream));
        }
        Medio = FindMedium(Name);
    }
    // The bytes: the member's, or the file read up to the row's bound.
    TStream Take(const std::string& fileName) {
        if (Member) return std::move(*Member);
        return Medio && Medio->MaxBytes ? TStream::FromFile(fileName, Medio->MaxBytes)
                                        : TStream::FromFile(fileName);
    }
};

} // namespace

const TMedio* OpenedMedium(const std::string& fileName) {
    // A bare "tzx" names a row, not a file.
    if (!std::filesystem::path(fileName).has_extension()) return nullptr;
    try {
        const TMedio* medio = TOpened(fileName, TMediaKind::Archive).Medio;
        return medio && OpensAnywhere(*medio) ? medio : nullptr;
    } catch (const TZipError&) {
        return nullptr;
    }
}

TFileOutcome LoadSnapshotFile(const std::string& fileName) {
    std::optional<TOpened> file;
    try {
        file.emplace(fileName, TMediaKind::Snapshot);
    } catch (const TZipError& e) {
        return Failure("Error ZIP", e.what());
    }
    if (!file->Medio || !file->Medio->ReadSnapshot)
        return Failure("Error Extension", "no snapshot format for " + BaseName(fileName));
    // A loaded snapshot ends any recording or playback, whether it loads or not.
    if (RZXMode != TRZXMode::None && RZXHooks.Stop) RZXHooks.Stop();
    std::unique_ptr<TSnapshot> snapshot;
    try {
        snapshot = file->Medio->ReadSnapshot(file->Take(fileName));
    } catch (const std::exception& e) {
        return Failure("Error Snapshot", e.what());
    }
    return LoadSnapshot(*snapshot);
}

TFileOutcome SaveSnapshotFile(const std::string& fileName) {
    const TMedio& format = SnapshotWriter(fileName);
    if (!format.SavedFrom(ModelIndex))
        return Failure("Error FMT", "this model cannot be saved as " + BaseName(fileName));
    return SaveSnapshot(*format.WriteSnapshot(fileName));
}

TFileOutcome SaveScreenImage(const std::string& fileName) {
    const TMedio* format = FindMedium(fileName);
    if (!format || !format->WriteScreen)
        return Failure("Error Extension", "no screen format for " + BaseName(fileName));
    if (!ScreenPage) return Failure("Error Snapshot", "no machine to take the screen from");
    try {
        SaveFile(fileName, format->WriteScreen());
        return {};
    } catch (const std::exception& e) {
        return Failure("Error Snapshot", e.what());
    }
}

namespace {

// Opens a file (or the member of a ZIP archive) for a dialog group and hands the row and its
// bytes to use, when the row has what usable asks; else the language key of the failure:
// "Error ZIP", "Error Extension", or error when reading it throws.
template <typename Use>
std::string WithMedium(const std::string& fileName, TMediaKind dialog, bool (*usable)(const TMedio&),
                       const char* error, Use use) {
    std::optional<TOpened> file;
    try {
        file.emplace(fileName, dialog);
    } catch (const TZipError&) {
        return "Error ZIP";
    }
    if (!file->Medio || !usable(*file->Medio)) return "Error Extension";
    try {
        return use(*file->Medio, file->Take(fileName));
    } catch (const std::exception&) {
        return error;
    }
}

bool ReadsTapes(const TMedio& row) { return row.ReadTape != nullptr; }
bool HoldsDisks(const TMedio& row) { return row.Disk != nullptr; }

} // namespace

std::string InsertTape(const std::string& fileName) {
    return WithMedium(fileName, TMediaKind::Tape, ReadsTapes, "Error Cinta",
                      [](const TMedio& row, TStream bytes) {
                          InsertTapeImage(row.ReadTape(std::move(bytes)));
                          return std::string();
                      });
}

std::unique_ptr<TCinta> MakeTape(const std::string& fileName, TStream stream) {
    const TMedio* format = FindMedium(fileName);
    if (!format || !format->ReadTape) throw TFormatError("no tape format for " + fileName);
    return format->ReadTape(std::move(stream));
}

std::string InsertDisk(const std::string& fileName, bool protect) {
    return WithMedium(fileName, TMediaKind::Disk, HoldsDisks, "Error Disco",
                      [protect](const TMedio& row, TStream bytes) {
                          return InsertDiskImage(row.Disk, std::move(bytes), protect);
                      });
}

std::string CheckDiskFile(const std::string& fileName) {
    return WithMedium(
        fileName, TMediaKind::Disk, HoldsDisks, "Error Disco",
        [](const TMedio& row, TStream bytes) { return CheckDiskImage(row.Disk, std::move(bytes)); });
}

std::string SaveDisk(const std::string& fileName) {
    const TMedio* format = FindMedium(fileName);
    if (!format || !format->Disk) return "Error Extension";
    return SaveDiskImage(fileName, format->Disk);
}

int ModelForDisk(const std::string& fileName, int m) {
    try {
        const TMedio* format = TOpened(fileName, TMediaKind::Disk).Medio;
        if (!format || !format->Disk) return -1;
        return ModelTakesDisk(*format, m) ? m : format->HomeModel;
    } catch (const TZipError&) {
        return -1;
    }
}

TFileOutcome StartRecording(const std::string& fileName, TRecordingSnapshot kind) {
    const TMedio* format = FindMedium(fileName);
    if (!format || !format->Records) {
        StopRZX();
        return Failure("Error Extension", "not a recording's name: " + fileName);
    }
    return RecordInto(fileName, kind);
}

TFileOutcome StartPlayback(const std::string& fileName, const std::function<bool()>& loadExternal) {
    StopRZX();
    std::optional<TOpened> file;
    try {
        file.emplace(fileName, TMediaKind::Recording);
    } catch (const TZipError& e) {
        return Failure("Error ZIP", e.what());
    }
    if (!file->Medio || !file->Medio->ReadRecording)
        return Failure("Error Extension", "not a recording: " + file->Name);
    std::unique_ptr<TRZX> rzx;
    try {
        rzx = file->Medio->ReadRecording(file->Take(fileName));
    } catch (const std::exception& e) {
        return Failure("Error Acciones", e.what());
    }
    const TRZX& recording = *rzx;
    return PlayRecording(std::move(rzx), [&recording, &loadExternal] {
        if (!recording.SnapshotPending) {
            LoadEmbeddedSnapshot(recording);
            return true;
        }
        return loadExternal && loadExternal();
    });
}

void LoadEmbeddedSnapshot(const TRZX& rzx) {
    const TMedio* format = FindMedium(rzx.SnapshotType());
    if (!format || !format->ReadSnapshot)
        throw TFormatError("RZX: no reader for the snapshot " + rzx.SnapshotType());
    format->ReadSnapshot(TStream(rzx.SnapshotBytes()))->Load();
}

void PreviewFile(const std::string& fileName, TPreviewBitmap& bitmap, std::string& description,
                 TMediaKind dialog) {
    PreviewScreen.fill(0);
    description.clear();
    // The archive's screen member, if it has one, lands in PreviewScreen on the way.
    TOpened file(fileName, dialog);
    if (!file.Medio) throw TFormatError("no format for " + BaseName(file.Name));
    const TMedio& format = *file.Medio;
    std::unique_ptr<TPrevio> previewed;
    if (format.ReadSnapshot)
        previewed = format.ReadSnapshot(file.Take(fileName));
    else if (format.ReadTape)
        previewed = format.ReadTape(file.Take(fileName));
    else if (format.ReadRecording)
        previewed = format.ReadRecording(file.Take(fileName));
    else
        throw TFormatError("no preview for " + BaseName(file.Name));
    previewed->Preview(bitmap, description);
}
