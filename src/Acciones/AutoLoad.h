// Automatic loading: the keys that start a model's loader from its start-up, for a tape or for
// the disk in drive A, and the step the window takes when a medium goes in. The runner's
// --type-load types the same keys.
//
// The 48K-type ROMs get LOAD ""; the 128K family's menus their first entry ("Tape Loader", or
// "Loader" on the +2A/+3, which boots the disk in drive A before it tries the tape). A disk on a
// model with the Beta interface starts from TR-DOS: RANDOMIZE USR 15616, then RUN for a disk with
// a "boot" program, else RUN "name" of its first BASIC program.
#pragma once

#include <string>

enum class TLoadMedium { Tape, Disk };

// "Carga automática" of the tape options: on by default.
inline bool OptAutoLoad = true;

// The key script (ULA/KeyScript.h) that starts the loader for the medium on the model built,
// counted from power-on or a reset.
std::string LoaderKeys(TLoadMedium medium);
// With a disk in drive A of a Beta disk model: the TR-DOS keys that start it; empty otherwise.
std::string TRDOSRunKeys();
// The medium the loader of a machine with this drive A would start: the disk on a Beta disk
// model holding one, else the tape.
TLoadMedium MediumToLoad();

// A medium just went in: with OptAutoLoad, a machine untouched since its reset is reset and the
// loader typed into it; true when that happened. A machine in the middle of a program only gets
// the medium (a multi-load game asks for its next part itself). The emulation is stopped.
bool AutoLoad(TLoadMedium medium);
