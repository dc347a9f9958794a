// The runner's command line: one table of options, each with the setting it fills. Media
// options (tapes, snapshots, disks, sound) join the table and TRunOptions as they come.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Acciones/RZX.h"
#include "HD/HDF.h"
#include "Z80/Debugger.h"

// A listing asked for by --disassemble: Count rows from Address.
struct TListingRequest {
    uint16_t Address;
    int Count;
};

struct TRunOptions {
    int Model = 1;
    bool ModelGiven = false; // --model was given: a disk does not choose the model
    bool Beta = false;       // the "Betadisk" option: the Beta disk interface on the models that take it
    std::string Roms;        // empty: "Roms" beside the program, then the installed places
    int Frames = 50;
    std::string Keys;
    std::string Tape;        // tape image (or ZIP archive) inserted before the first frame; empty: none
    int TapeBlock = -1;      // block the tape is put at before the first frame; -1: where it starts
    bool ListBlocks = false; // print the tape's block lines and run no frame
    bool FastLoad = true, AutoPlay = true, AutoRewind = true;
    bool TypeLoad = false; // type the model's tape loader command before the keys
    std::optional<std::string> Until;
    bool Text = false;
    std::string Screenshot;
    bool Report = false;
    std::string Audio;                   // WAV file of the frames' sound; empty: no sound
    int SoundRate = 44100;               // 11025, 22050 or 44100
    std::string Snapshot;                // snapshot, ROM or SCR image loaded before the first frame
    std::string SaveSnapshot;            // snapshot (or .scr screen) written after the last frame
    std::optional<std::string> Language; // Lenguas/<name>.txt for the texts; none: "Castellano"
    std::string Disk;                    // disk image put into drive A before the first frame
    std::string SaveDisk;     // drive A written after the last frame, in the format of its extension
    bool BlankDisk = false;   // "Crear...": a blank disk in drive A before the first frame
    bool WriteProtect = true; // "Protegido"
    std::string Hdf;          // HDF image attached to the +3e's IDE disk
    std::string CreateHdf;    // a new HDF image written instead of a run
    THDGeometry Geometry;     // of CreateHdf
    bool FullSectors = false; // CreateHdf stores 512-byte sectors rather than 256
    std::optional<TListingRequest> Disassembly; // printed after the last frame
    TBreakpoints Breaks;                        // the run stops when PC reaches one
    bool Registers = false;                     // print the registers when the run ends
    std::string PlayRZX;                        // input recording played from the first frame
    std::string RecordRZX;                      // input recording made from the first frame to the last
    // The snapshot RecordRZX embeds (--record-rzx-snapshot); none given: Z80.
    std::optional<TRecordingSnapshot> RecordSnapshot;
};

// A command line the runner cannot act on (unknown option, missing or bad value, missing file).
class TRunError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Fills the options from the arguments (without the program name) and checks that they go
// together; throws TRunError.
TRunOptions ParseRunOptions(const std::vector<std::string>& args);
// The usage text listing every option.
std::string RunUsage();
