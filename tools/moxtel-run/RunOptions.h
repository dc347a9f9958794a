// The runner's command line: one table of options, each with the setting it fills. Media
// options (tapes, snapshots, disks, sound) join the table and TRunOptions as they come.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct TRunOptions {
    int Model = 1;
    std::string Roms; // empty: "Roms" beside the program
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
    std::string Audio;        // WAV file of the frames' sound; empty: no sound
    int SoundRate = 44100;    // 11025, 22050 or 44100
    std::string Snapshot;     // snapshot, ROM or SCR image loaded before the first frame
    std::string SaveSnapshot; // snapshot (or .scr screen) written after the last frame
};

// A command line the runner cannot act on (unknown option, missing or bad value, missing file).
class TRunError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Fills the options from the arguments (without the program name); throws TRunError.
TRunOptions ParseRunOptions(const std::vector<std::string>& args);
// The usage text listing every option.
std::string RunUsage();
