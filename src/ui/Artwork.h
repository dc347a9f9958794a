// The program's pictures, drawn in code: command pictures and the status bar's activity
// pictures, all 16 x 16.
#pragma once

#include <QCursor>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

enum class TArtwork {
    Start,     // the Start/Stop command while stopped
    Stop,      // the Start/Stop command while running
    OpenAll,   // a folder
    Display,   // a monitor: window or full screen
    Play,      // tape play
    Halt,      // tape stop
    Browse,    // tape browser: a list
    Tape,      // a cassette
    Disk,      // a floppy disk
    HardDisk,  // a hard-disk drive
    Snapshot,  // a camera
    RZXPlay,   // a recording being played
    RZXRecord, // a recording being made
};

QPixmap DrawArtwork(TArtwork which);
QIcon ArtworkIcon(TArtwork which);

// The light-gun cursor: a 32 x 32 gun sight, its hot spot in the middle.
QCursor LightGunCursor();

// The four slanted stripes, red, yellow, green and cyan, each `width` wide, rising `rise`
// pixels to the right from the baseline `bottom`, the first starting at x.
void DrawStripes(QPainter& p, int x, int bottom, int rise, int width);
