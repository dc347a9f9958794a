// The file commands by file name, for the desktop program and the runner alike: each asks the
// media table (Formatos.h) which reader or writer a name takes, takes the member of a ZIP
// archive in place of the file, and hands a stream or an object to the subsystem that owns it
// (the snapshot loader, the tape deck, drive A, the RZX player).
//
// The caller halts the emulation first. Failures come back as the key of the language text to
// show ("ERRORES" section): "Error ZIP" for an archive that cannot be read or holds nothing the
// command opens, "Error Extension" for a name the command has no format for (nothing done),
// and the subsystem's own key for a file its format refuses.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Acciones/RZX.h"
#include "Comun_S_C/Previo.h"
#include "Medios/Formatos.h"
#include "Snaps/SnapshotFiles.h"

class TCinta;

// The row "Abrir todo" opens a file by: its own, or for an archive the row of the member it
// holds (the archive read here); nullptr when it opens nothing of the file.
const TMedio* OpenedMedium(const std::string& fileName);

// Loads a snapshot, ROM or SCR image by the file name's extension, or the one a ZIP archive
// holds, ending any RZX recording or playback first. An extension outside the table gives
// "Error Extension" with nothing done; a file refused before anything changed gives "Error
// Snapshot" with the machine as it was; a failure after the machine changed gives "Error
// Snapshot" and resets the machine here (MachineReset set).
TFileOutcome LoadSnapshotFile(const std::string& fileName);
// Saves the machine in the format of the file name's extension (the fallback writer's for an
// extension that has no writer), replacing the file whole. "Error FMT" when the model cannot be
// saved in that format (nothing written); "Error Snapshot" when the file cannot be written.
TFileOutcome SaveSnapshotFile(const std::string& fileName);
// The screen on show in the image format of the file name ("Error Extension" for a name of no
// screen format), replacing the file whole.
TFileOutcome SaveScreenImage(const std::string& fileName);

// "Introducir" of the tape deck: replaces CurrentTape with the named file, or with the tape a
// ZIP archive holds. Returns "Error ZIP", "Error Extension", "Error Cinta" or an empty string; a
// failed insert leaves the deck as it was.
std::string InsertTape(const std::string& fileName);
// The tape object of an image by the name's extension. Throws TFormatError for a name with no
// tape format, or std::runtime_error when the image cannot be read.
std::unique_ptr<TCinta> MakeTape(const std::string& fileName, TStream stream);

// "Introducir" of the disk menu: the named image, or the one a ZIP archive holds, into drive A,
// which `protect` then protects. "Error ZIP", "Error Extension" or "Error Disco"; a refused
// image leaves drive A as it was.
std::string InsertDisk(const std::string& fileName, bool protect);
// "Grabar": drive A in the format of the file name's extension, replacing the file whole.
// "Error Extension" or "Error Disco".
std::string SaveDisk(const std::string& fileName);
// A disk image (or the one a ZIP archive holds) on model m: the model to select first (the
// format's home model when m is not one of its models), m itself when it suits, or -1 when the
// file is no disk.
int ModelForDisk(const std::string& fileName, int m);
// Reads the named image (or the disk a ZIP archive holds) as InsertDisk would, on a drive of
// its own: the error InsertDisk would give, or empty. Nothing changes, so "Abrir todo" can
// refuse a damaged disk before it switches the model.
std::string CheckDiskFile(const std::string& fileName);

// "Tutorial": records into fileName, embedding a snapshot of that kind. "Error Extension"
// unless the name is a recording's.
TFileOutcome StartRecording(const std::string& fileName, TRecordingSnapshot kind = TRecordingSnapshot::Z80);
// "Reproducir": plays the named recording, or the one a ZIP archive holds, from its first
// frame; its embedded snapshot loads through the table, an external one (or none) is asked of
// loadExternal. "Error ZIP", "Error Extension" or "Error Acciones" (RZXCommands.h).
TFileOutcome StartPlayback(const std::string& fileName, const std::function<bool()>& loadExternal = {});
// Puts the machine into a recording's embedded snapshot; throws TFormatError when the table has no
// reader for it or the snapshot fails.
void LoadEmbeddedSnapshot(const TRZX& rzx);

// The open dialogs' preview: clears PreviewScreen, builds the snapshot, tape or recording object
// of the file's extension (for a ZIP archive, of the member the command of `dialog` would open,
// with the archive's screen member in PreviewScreen), draws its picture and gives its
// description. Throws on any failure (no such file, an extension with no reader, a file the
// format refuses). A tape built here owns its own block list and says nothing to the deck; a
// recording built here is not the current one and loads nothing.
void PreviewFile(const std::string& fileName, TPreviewBitmap& bitmap, std::string& description,
                 TMediaKind dialog = TMediaKind::Tape);
