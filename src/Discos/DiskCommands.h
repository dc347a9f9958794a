// The commands of the "Disco" menu without their dialogs, for the desktop program and the runner
// alike: insert, eject, save, a blank disk, and the write-protect toggle. They act on drive A of
// FloppyController; with no controller they do nothing (insert and save then fail).
//
// The caller halts the emulation first. Failures come back as the key of the language text to
// show ("ERRORES" section): "Error Extension" for a file kind with no disk format (nothing is
// loaded or written), "Error Disco" for an image that cannot be read or written.
#pragma once

#include <string>

#include "Comun_S_C/Host.h"
#include "Comun_S_C/Stream.h"

// "Protegido": the protection every disk put in drive A starts with; on at start.
inline bool ProtectToggle = true;

// Drive A of the controller holds a disk.
bool DiskInserted();

// "Introducir": loads the named image into drive A by its extension. Afterwards drive A and the
// toggle are protected as `protect` says (the open dialog's read-only box). A refused image
// ("Error Disco") leaves drive A and the toggle as they were.
std::string InsertDisk(const std::string& fileName, bool protect);
// Reads the named image (or the disk a ZIP archive holds) as InsertDisk would, on a drive of
// its own: the error InsertDisk would give, or empty. No controller needed, nothing changed, so
// "Abrir todo" can refuse a damaged disk before it switches the model.
std::string CheckDiskFile(const std::string& fileName);
// The same from bytes already in memory (a ZIP member), with the member's name for the kind.
std::string InsertDiskImage(const std::string& name, TStream image, bool protect);
// "Extraer".
void EjectDisk();
// "Grabar": drive A in the format of the file name's extension, replacing the file whole (a
// failed save leaves the old file intact).
std::string SaveDisk(const std::string& fileName);
// "Crear...": an unformatted disk in drive A, shaped for the controller: 40 tracks on one side
// for the +3, 80 tracks on two sides for the Beta disk.
void BlankDisk();
// "Protegido" changed: the toggle and drive A's flag at once.
void SetDiskProtection(bool on);

// A disk image (or the one a ZIP archive holds) on model m: the model to select first (the
// format's home model when m is not one of its models), m itself when it suits, or -1 when the
// file is no disk.
int ModelForDisk(const std::string& fileName, int m);
