// The snapshot file commands without their dialogs, for the desktop program and the runner
// alike: load a snapshot or image, save a snapshot, save the screen. The previews are in
// Acciones/FilePreview.h.
//
// The caller halts the emulation first: these read and change the machine state directly.
// Outcomes carry the key of the language text to show ("ERRORES" section) and a detail line.
#pragma once

#include <string>

struct TFileOutcome {
    std::string Error;         // empty on success, else "Error Extension", "Error FMT" or "Error Snapshot"
    std::string Detail;        // what went wrong, in a few words
    bool MachineReset = false; // the load failed after changing the machine, which was then reset

    bool Ok() const { return Error.empty(); }
};

// Loads a snapshot, ROM or SCR image by the file name's extension, or the snapshot a ZIP archive
// holds ("Error ZIP" when it holds none), ending any RZX recording or playback first. An
// extension outside the table gives "Error Extension" with nothing done; a file refused before
// anything changed gives "Error Snapshot" with the machine as it was; a failure after the machine
// changed gives "Error Snapshot" and resets the machine here (MachineReset set).
TFileOutcome LoadSnapshotFile(const std::string& fileName);

// Saves the machine in the format of the file name's extension (SP for an extension that has
// no format of its own), replacing the file whole. "Error FMT" when the model cannot be saved
// in that format (nothing written); "Error Snapshot" when the file cannot be written.
TFileOutcome SaveSnapshotFile(const std::string& fileName);

// "Grabar scr": the 6912 bytes of the screen on show, replacing the file whole.
TFileOutcome SaveScreenFile(const std::string& fileName);
