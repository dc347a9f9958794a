#include "ui/AbreTodo.h"

#include "Discos/ArchivoDisco.h"
#include "ULA/Models.h"

namespace {

struct TOpenRow {
    const char* extension; // the last three characters, upper case
    TOpenKind kind;
};

constexpr TOpenRow OpenTable[] = {
    {"FSU", TOpenKind::Snapshot}, {"SZX", TOpenKind::Snapshot},  {"SNA", TOpenKind::Snapshot},
    {"Z80", TOpenKind::Snapshot}, {".SP", TOpenKind::Snapshot},  {"ROM", TOpenKind::Snapshot},
    {"BIN", TOpenKind::Snapshot}, {"SCR", TOpenKind::Snapshot},  {"TAP", TOpenKind::Tape},
    {"TZX", TOpenKind::Tape},     {"WAV", TOpenKind::Tape},      {"VOC", TOpenKind::Tape},
    {"CSW", TOpenKind::Tape},     {"PZX", TOpenKind::Tape},      {"DSK", TOpenKind::Plus3Disk},
    {"TRD", TOpenKind::BetaDisk},
    {"SCL", TOpenKind::BetaDisk},
};

} // namespace

TOpenKind OpenKindOf(const QString& fileName) {
    const QString extension = fileName.right(3).toUpper();
    for (const TOpenRow& row : OpenTable)
        if (extension == QLatin1String(row.extension)) return row.kind;
    return TOpenKind::None;
}

TArtwork RecentArtwork(const QString& fileName) {
    switch (OpenKindOf(fileName)) {
    case TOpenKind::Tape: return TArtwork::Tape;
    case TOpenKind::Plus3Disk:
    case TOpenKind::BetaDisk: return TArtwork::Disk;
    default: return TArtwork::Snapshot;
    }
}

// The disk formats' own rule: a model takes TR-DOS disks also where the "Betadisk" option fits
// the interface.
int ModelForDisk(TOpenKind kind, int current) {
    const TDiskFormat* format = kind == TOpenKind::Plus3Disk  ? FindDiskFormat("DSK")
                                : kind == TOpenKind::BetaDisk ? FindDiskFormat("TRD")
                                                              : nullptr;
    return !format || ModelTakesFormat(*format, current) ? -1 : format->HomeModel;
}
