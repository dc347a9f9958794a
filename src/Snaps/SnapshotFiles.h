// The snapshot commands over one snapshot object, for the desktop program and the runner alike:
// load it into the machine, save the machine through it, save the screen. Medios/Abrir.h picks
// the object by the file name.
//
// The caller halts the emulation first: these read and change the machine state directly.
// Outcomes carry the key of the language text to show ("ERRORES" section) and a detail line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TSnapshot;

struct TFileOutcome {
    std::string Error;         // empty on success, else "Error Extension", "Error FMT", "Error Snapshot"...
    std::string Detail;        // what went wrong, in a few words
    bool MachineReset = false; // the load failed after changing the machine, which was then reset

    bool Ok() const { return Error.empty(); }
};

// A failure with its key and detail.
TFileOutcome Failure(const char* key, const std::string& detail, bool machineReset = false);

// Loads the snapshot into the machine. A file refused before anything changed gives "Error
// Snapshot" with the machine as it was; a failure after the machine changed gives "Error
// Snapshot" and resets the machine here (MachineReset set).
TFileOutcome LoadSnapshot(TSnapshot& snapshot);
// Saves the machine through a snapshot made for writing, replacing its file whole; "Error
// Snapshot" when the file cannot be written.
TFileOutcome SaveSnapshot(TSnapshot& snapshot);

// The 6912 bytes of the screen on show (RAM page 7 while a 128K shows it).
std::vector<uint8_t> ScreenOnShow();
// "Grabar scr": ScreenOnShow, replacing the file whole.
TFileOutcome SaveScreenFile(const std::string& fileName);
