// "Abrir todo": which command opens a file, as the media table says (Medios/Formatos.h): by the
// file's own extension, or for a ZIP archive by the member it holds. The same answer gives the
// picture of a recent file and decides what the command line and a dropped file open.
#pragma once

#include <QString>

#include "ui/Artwork.h"

enum class TOpenKind {
    None,      // not a file the program opens from here
    Snapshot,  // the snapshot load command (snapshots, ROM and SCR images)
    Tape,      // the tape insert command
    Disk,      // the disk insert command, on a model that takes the disk (selected first)
    Recording, // the RZX playback command
};

TOpenKind OpenKindOf(const QString& fileName);
// The picture of a recent file: the disk, the tape or the snapshot picture.
TArtwork RecentArtwork(const QString& fileName);
