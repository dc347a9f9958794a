#include "ui/AbreTodo.h"

#include "ULA/Models.h"

namespace {

struct TOpenRow {
    const char* extension; // the last three characters, upper case
    TOpenKind kind;
};

constexpr TOpenRow OpenTable[] = {
    {"FSU", TOpenKind::Snapshot},  {"SNA", TOpenKind::Snapshot}, {"Z80", TOpenKind::Snapshot},
    {".SP", TOpenKind::Snapshot},  {"ROM", TOpenKind::Snapshot}, {"BIN", TOpenKind::Snapshot},
    {"SCR", TOpenKind::Snapshot},  {"TAP", TOpenKind::Tape},     {"TZX", TOpenKind::Tape},
    {"WAV", TOpenKind::Tape},      {"VOC", TOpenKind::Tape},     {"CSW", TOpenKind::Tape},
    {"DSK", TOpenKind::Plus3Disk}, {"TRD", TOpenKind::BetaDisk}, {"SCL", TOpenKind::BetaDisk},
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

int ModelForDisk(TOpenKind kind, int current) {
    const TFloppyFit fit = Models[current].Floppy;
    if (kind == TOpenKind::Plus3Disk) return fit == TFloppyFit::Plus3 ? -1 : ModelPlus3;
    if (kind == TOpenKind::BetaDisk) return fit == TFloppyFit::BetaAlways ? -1 : ModelPentagon;
    return -1;
}
