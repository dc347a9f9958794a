// The media formats: one row per file extension the program reads or writes, and the questions
// every file command asks of it. Opening and saving, the previews, "Abrir todo", the recent
// list, the command line, the runner, the file-type associations, the ZIP member choice and the
// dialogs' default extensions all come from this one table, so a format is added by one row
// (plus its reader) and nowhere else.
//
// A file belongs to a row when its name ends in '.' and the row's extension, in any case
// ("game.sp", "GAME.TZX"). A row holds the reader and writer of its kind and leaves the others
// empty: snapshots and the ROM and screen images load through the snapshot command, tapes go into
// the deck, disks into drive A, recordings play or record, archives hold one of the others.
//
// Formatos.cpp: the rows. Abrir.h: the commands that open and save by file name over them.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "Comun_S_C/Stream.h"
#include "ULA/Models.h"

class TCinta;
class TSnapshot;
class TArchivoDisco;
class TUnidad;
class TRZX;

// What a file holds, and so which command opens it.
enum class TMediaKind : uint8_t {
    Snapshot,  // a frozen machine: the snapshot command
    Image,     // a ROM or a screen: read by the snapshot command, written by the screen commands
    Tape,      // the tape deck
    Disk,      // drive A of the floppy controller
    HardDisk,  // the IDE image the options attach
    Recording, // RZX: played or recorded
    Archive,   // ZIP: holds a file of another kind
};

// Which dialog's default extension a row is.
enum class TDialogDefault : uint8_t { None, Open, Save, OpenAndSave };

struct TMedio {
    const char* Extension; // lower case, without the dot
    TMediaKind Kind;
    TMediaKind Dialog;    // the dialog group that lists it (Archive: every open dialog)
    int64_t MaxBytes = 0; // larger files are refused unread (0: the stream's own bound)
    TDialogDefault Default = TDialogDefault::None;
    // Readers and writers; empty where the kind has none.
    std::unique_ptr<TCinta> (*ReadTape)(TStream stream) = nullptr;
    std::unique_ptr<TSnapshot> (*ReadSnapshot)(TStream stream) = nullptr;
    std::unique_ptr<TSnapshot> (*WriteSnapshot)(std::string fileName) = nullptr;
    bool (*SavedFrom)(int model) = nullptr; // snapshots: the models it saves
    bool Fallback = false;                  // snapshots: also writes names whose extension has no writer
    std::unique_ptr<TArchivoDisco> (*Disk)(TUnidad& drive) = nullptr; // disks: reads and writes
    std::unique_ptr<TRZX> (*ReadRecording)(TStream stream) = nullptr;
    bool Records = false;                            // recordings written here
    std::vector<uint8_t> (*WriteScreen)() = nullptr; // images: the screen on show
    // Disks: the controller they are for, and the model "Abrir todo" selects when the current
    // one lacks it.
    TFloppyFit Home = TFloppyFit::None;
    int HomeModel = -1;
    // File types: the MIME type the desktop entry claims (nullptr: not offered for association).
    const char* MimeType = nullptr;
};

// Every row; those with a MIME type in the order of the options page's association list.
std::span<const TMedio> Medios();

// The row of a file name (or of a bare extension such as "tzx" or "*.tzx"); nullptr for none.
const TMedio* FindMedium(const std::string& fileName);
// The row that is the default extension of a dialog group's open or save dialog; the first row
// of the table for a group without one ("Abrir todo", whose group is Archive).
const TMedio& DefaultMedium(TMediaKind dialog, bool saving);

// Whether a file name is a ZIP archive's.
bool IsArchive(const std::string& fileName);
// Whether the save dialog of the row's group writes it: snapshots, disks, recordings (the
// screen images have save commands of their own).
bool Writes(const TMedio& medio);
// The row whose screen writer is the one given (the first row of the table for another).
const TMedio& ScreenMedium(std::vector<uint8_t> (*writer)());
// The upper-case extensions an open dialog's command takes from an archive (the ZIP member
// choice); Dialog Archive stands for "Abrir todo", which takes every kind it opens.
std::vector<std::string> ArchiveMembers(TMediaKind dialog);
// The upper-case extension of the screen images an archive carries for the previews.
std::string ArchiveScreen();
// Whether "Abrir todo" opens files of the row (every kind but the hard disk and the written-only
// screen pictures).
bool OpensAnywhere(const TMedio& medio);

// The extensions of the rows `test` picks, for messages: ".a, .b or .c".
std::string ExtensionList(bool (*test)(const TMedio& row));

// Whether model m, as the options build it, carries the controller of a disk row.
bool ModelTakesDisk(const TMedio& disk, int m);
// Whether the snapshot or disk of a file name (or pattern) may be saved from model m.
bool SaveAllowed(const std::string& fileName, int m);
// The snapshot row a file name is written in: its own when it writes snapshots, else the
// fallback writer's.
const TMedio& SnapshotWriter(const std::string& fileName);
