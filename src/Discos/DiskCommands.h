// The commands of the "Disco" menu without their dialogs, for the desktop program and the runner
// alike: insert, eject, save, a blank disk, and the write-protect toggle. They act on drive A of
// FloppyController; with no controller they do nothing (insert and save then fail).
//
// The caller halts the emulation first. Failures come back as the key of the language text to
// show ("ERRORES" section): "Error Disco" for an image that cannot be read or written.
// Medios/Abrir.h picks the format by the file name.
#pragma once

#include <string>

#include "Comun_S_C/Host.h"
#include "Comun_S_C/Stream.h"
#include "Discos/ArchivoDisco.h"

// "Protegido": the protection every disk put in drive A starts with; on at start.
inline bool ProtectToggle = true;

// Drive A of the controller holds a disk.
bool DiskInserted();

// "Introducir": loads an image in the format `make` builds into drive A. Afterwards drive A and
// the toggle are protected as `protect` says (the open dialog's read-only box). A refused image
// ("Error Disco") leaves drive A and the toggle as they were.
std::string InsertDiskImage(TDiskMaker make, TStream image, bool protect);
// Reads an image as InsertDiskImage would, on a drive of its own: "Error Disco" or empty. No
// controller needed, nothing changed, so "Abrir todo" can refuse a damaged disk before it
// switches the model.
std::string CheckDiskImage(TDiskMaker make, const TStream& image);
// "Extraer".
void EjectDisk();
// "Grabar": drive A in the format `make` builds, replacing the file whole (a failed save leaves
// the old file intact).
std::string SaveDiskImage(const std::string& fileName, TDiskMaker make);
// "Crear...": an unformatted disk in drive A, shaped for the controller: 40 tracks on one side
// for the +3, 80 tracks on two sides for the Beta disk.
void BlankDisk();
// "Protegido" changed: the toggle and drive A's flag at once.
void SetDiskProtection(bool on);
