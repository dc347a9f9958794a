// Where the programs find their files. A build tree or an unpacked folder keeps everything beside
// the program ("Roms", "Lenguas", Moxtel.ini); an installed program (<prefix>/bin/moxtel with
// <prefix>/share/moxtel beside it) reads its shipped files from the freedesktop data folders and
// keeps the user's files under the user's own folders. No Qt: the runner uses it too.
#pragma once

#include <string>
#include <vector>

// The folder of the running program file ("." when it cannot be found).
std::string RunningProgramFolder();

// Whether the program in programFolder runs installed: programFolder/../share/moxtel exists.
bool RunsInstalled(const std::string& programFolder);

// Moxtel's data folders, each once, in the order they are searched: $XDG_DATA_HOME/moxtel
// (~/.local/share/moxtel), <prefix>/share/moxtel of an installed program, then <folder>/moxtel for
// each folder of $XDG_DATA_DIRS (/usr/local/share:/usr/share). Relative paths in the variables
// are ignored, as the freedesktop rules ask.
std::vector<std::string> DataFolders(const std::string& programFolder);

// The user's folder of settings: $XDG_CONFIG_HOME/moxtel (~/.config/moxtel).
std::string UserConfigFolder();
// The user's home folder: $HOME ("." without it).
std::string HomeFolder();

// The language files' folder: "Lenguas" beside the program when it exists, else the first data
// folder's "Lenguas" that exists, else the one beside the program (which then lists nothing).
std::string FindLanguageFolder(const std::string& programFolder);

// The folder ROM files are read from first, and the one a missing file is reported in: "Roms"
// beside the program; for an installed program $XDG_DATA_HOME/moxtel/Roms
// (~/.local/share/moxtel/Roms), where the user's own images go.
std::string MainRomFolder(const std::string& programFolder);

// A ROM file that MainRomFolder lacks: "Roms" beside an installed program, then
// <data folder>/Roms/<name> in the data folders' order; for "48.rom", at last the free OpenSE
// BASIC ROM that Debian's opense-basic installs. Empty when none exists.
std::string InstalledRomFile(const std::string& programFolder, const std::string& name);

// Where Debian's opense-basic puts the OpenSE BASIC ROM, a stand-in for the 48K's own.
inline constexpr const char* OpenSERom = "/usr/share/spectrum-roms/opense.rom";
