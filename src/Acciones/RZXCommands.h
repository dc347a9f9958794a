// The "Acciones" commands without their dialogs, for the desktop program and the runner alike:
// record ("Tutorial"), play ("Reproducir"), stop ("Detener"), and the current RZX object.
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
#include "Snaps/SnapshotFiles.h"
#include "Comun_S_C/Host.h"

inline std::unique_ptr<TRZX> CurrentRZX;

// Whether model m can be recorded: the 48K and the 128K, whose state a Z80 snapshot holds.
bool RZXRecordable(int model);

// "Tutorial": records into fileName from now on, embedding a snapshot of that kind. "Error
// Extension" unless it ends in .rzx; "Error Acciones" on a model that cannot be recorded or a
// folder that cannot take the file.
TFileOutcome StartRecording(const std::string& fileName, TRecordingSnapshot kind = TRecordingSnapshot::Z80);

// "Reproducir": plays fileName from its first frame. An external snapshot (or none) is asked of
// loadExternal, which returns false when the user gave none. "Error Extension" unless the name
// ends in .rzx; "Error Acciones" for a file refused (the machine untouched) or one that failed
// while loading its snapshot (the machine then reset, MachineReset set).
TFileOutcome StartPlayback(const std::string& fileName, const std::function<bool()>& loadExternal = {});

// "Detener": ends the current recording (writing its file) or playback; nothing when none is
// current. Returns the error of a recording that could not be written (also reported through
// Host.ShowError as "Error Acciones"), else an empty string.
std::string StopRZX();
