// The "Acciones" commands without their dialogs, for the desktop program and the runner alike:
// record ("Tutorial"), play ("Reproducir"), stop ("Detener"), and the current RZX object.
// Medios/Abrir.h opens the files by name over these.
//
// The caller halts the emulation first. At most one recording or playback is current; starting
// either ends the one before. While one is current, its hooks (RZXHooks.h) reach it from the
// processor and the machine; a machine reset or a new machine ends it, and a playback ends by
// itself on the emulation thread after its last frame.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Acciones/RZX.h"
#include "Comun_S_C/Host.h"
#include "Snaps/SnapshotFiles.h"

inline std::unique_ptr<TRZX> CurrentRZX;

// Whether model m can be recorded: the 48K and the 128K, whose state a Z80 snapshot holds.
bool RZXRecordable(int model);

// "Tutorial": records into fileName from now on, embedding a snapshot of that kind. "Error
// Acciones" on a model that cannot be recorded or a folder that cannot take the file.
TFileOutcome RecordInto(const std::string& fileName, TRecordingSnapshot kind = TRecordingSnapshot::Z80);

// "Reproducir": plays a recording read from its file from its first frame. loadSnapshot puts the
// machine into the recording's starting state (its embedded snapshot, or one the user gives)
// and returns false when there is none; it may throw. "Error Acciones" when it fails (the
// machine then reset, MachineReset set).
TFileOutcome PlayRecording(std::unique_ptr<TRZX> rzx, const std::function<bool()>& loadSnapshot);

// "Detener": ends the current recording (writing its file) or playback; nothing when none is
// current. Returns the error of a recording that could not be written (also reported through
// Host.ShowError as "Error Acciones"), else an empty string.
std::string StopRZX();
