// "Abrir todo": which command opens a file, by the last three characters of its name in upper
// case (".SP" for SP snapshots). The same table gives the picture of a recent file.
#pragma once

#include <QString>

#include "ui/Artwork.h"

enum class TOpenKind {
    None,      // not a file the program opens from here
    Snapshot,  // the snapshot load command (snapshots, ROM and SCR images)
    Tape,      // the tape insert command
    Plus3Disk, // on a +3 or +3e (else the "+3" is selected first), the disk insert command
    BetaDisk,  // on a Pentagon or Scorpion (else the "Pentagon" is selected first), the same
};

TOpenKind OpenKindOf(const QString& fileName);
// The picture of a recent file: the disk, the tape or the snapshot picture.
TArtwork RecentArtwork(const QString& fileName);
// The model to select before a disk of this kind goes in on model `current`, or -1 to stay.
int ModelForDisk(TOpenKind kind, int current);
