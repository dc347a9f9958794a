/*
 * Decides which open command takes a file, from the medium that OpenedMedium reports for its name,
 * and which picture a recent file shows. RecentArtwork reuses that answer.
 */
#include "ui/AbreTodo.h"

#include "Medios/Abrir.h"

TOpenKind OpenKindOf(const QString& fileName) {
    // A null result means no known medium, so nothing opens the file.
    const TMedio* medio = OpenedMedium(fileName.toStdString());
    if (!medio) return TOpenKind::None;
    switch (medio->Kind) {
    case TMediaKind::Snapshot:
    case TMediaKind::Image: return TOpenKind::Snapshot;
    case TMediaKind::Tape: return TOpenKind::Tape;
    case TMediaKind::Disk: return TOpenKind::Disk;
    case TMediaKind::Recording: return TOpenKind::Recording;
    case TMediaKind::HardDisk:
    // Hard disks and archives have no command of their own here.
    case TMediaKind::Archive: return TOpenKind::None;
    }
    return TOpenKind::None;
}

TArtwork RecentArtwork(const QString& fileName) {
    switch (OpenKindOf(fileName)) {
    case TOpenKind::Tape: return TArtwork::Tape;
    case TOpenKind::Disk: return TArtwork::Disk;
    // Snapshots, recordings and files that open nothing all show the snapshot picture.
    default: return TArtwork::Snapshot;
    }
}
