// The twenty machine models and model selection: a model is a row of data (menu caption, ROM
// file, machine class, RAM, disk hardware, FSU tags); selecting one loads its ROM files and
// builds its machine object. The model menu, the status bar, the FSU snapshots and the settings
// file all read this one table.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "HD/HD.h"
#include "ULA/FDC.h"

enum class TMachineClass : uint8_t { Sp48, Inves, Sp128, Ams, Penta, Scorp };

// Which floppy controller a model carries: none, Beta if the "Betadisk" option is on, Beta
// always (with TR-DOS), or the +3 controller.
enum class TFloppyFit : uint8_t { None, BetaOption, BetaAlways, Plus3 };

struct TModel {
    const char* Caption;
    const char* RomFile;
    TMachineClass Class;
    int32_t RamKB;
    uint8_t Rom48Bank; // the bank holding the 48K BASIC ROM
    TFloppyFit Floppy;
    bool IDE;
    const char* FsuFamily; // the FSU snapshot's family and model tags, compared exactly
    const char* FsuModel;
};

constexpr int ModelCount = 20;
constexpr int Model16K = 0, Model48K = 1, ModelInves = 3, Model128K = 4, ModelPlus3 = 9, ModelPentagon = 15,
              ModelScorpion = 17;

inline constexpr std::array<TModel, ModelCount> Models = {{
    {"16 Kb", "48.rom", TMachineClass::Sp48, 16, 0, TFloppyFit::BetaOption, false, "SINC", "16  "},
    {"48 Kb", "48.rom", TMachineClass::Sp48, 48, 0, TFloppyFit::BetaOption, false, "SINC", "48  "},
    {"48 Kb +", "48+.rom", TMachineClass::Sp48, 48, 0, TFloppyFit::BetaOption, false, "SINC", "48+ "},
    {"Inves +", "Inves.rom", TMachineClass::Inves, 48, 0, TFloppyFit::None, false, "INVE", "+   "},
    {"128 Kb", "128.rom", TMachineClass::Sp128, 128, 1, TFloppyFit::BetaOption, false, "SINC", "128 "},
    {"128 Kb +", "128+.rom", TMachineClass::Sp128, 128, 1, TFloppyFit::BetaOption, false, "SINC", "128+"},
    {"+2", "+2.rom", TMachineClass::Sp128, 128, 1, TFloppyFit::BetaOption, false, "AMST", "+2  "},
    {"+2 Español", "+2e.rom", TMachineClass::Sp128, 128, 1, TFloppyFit::BetaOption, false, "AMST", "+2e "},
    {"+2 Francés", "+2f.rom", TMachineClass::Sp128, 128, 1, TFloppyFit::BetaOption, false, "AMST", "+2f "},
    {"+3", "+3.rom", TMachineClass::Ams, 128, 3, TFloppyFit::Plus3, false, "AMST", "+3  "},
    {"+3 Español", "+3e.rom", TMachineClass::Ams, 128, 3, TFloppyFit::Plus3, false, "AMST", "+3e "},
    {"+2a", "+3.rom", TMachineClass::Ams, 128, 3, TFloppyFit::None, false, "AMST", "+2A "},
    {"+2a Español", "+3e.rom", TMachineClass::Ams, 128, 3, TFloppyFit::None, false, "AMST", "+2Ae"},
    {"+3e", "+3Ei.rom", TMachineClass::Ams, 128, 3, TFloppyFit::Plus3, true, "MODI", "+3E "},
    {"+3e Español", "+3Ee.rom", TMachineClass::Ams, 128, 3, TFloppyFit::Plus3, true, "MODI", "+3Ee"},
    {"Pentagon", "Pentagon.rom", TMachineClass::Penta, 128, 1, TFloppyFit::BetaAlways, false, "CLON", "PE  "},
    {"Pentagon Español", "Penta_sp.rom", TMachineClass::Penta, 128, 1, TFloppyFit::BetaAlways, false, "CLON",
     "PE_e"},
    {"Scorpion", "Scorpion.rom", TMachineClass::Scorp, 256, 1, TFloppyFit::BetaAlways, false, "CLON", "SCOR"},
    {"Tk95", "Tk95.rom", TMachineClass::Sp48, 48, 0, TFloppyFit::BetaOption, false, "CLON", "TK95"},
    {"Tk90x", "Tk90x.rom", TMachineClass::Sp48, 48, 0, TFloppyFit::BetaOption, false, "CLON", "TK90"},
}};

// The folder the ROM files are read from first: "Roms" beside the program (the host sets it).
inline std::string RomFolder = "Roms";
// Where a ROM file that RomFolder lacks is looked for next (an installed program's places): the
// file's path, or empty when none has it. Unset: RomFolder alone.
inline std::string (*FindOtherRom)(const std::string& name) = nullptr;

// Builds the machine of model m (0 to 19): reads its ROM file (and "Trdos.rom" where a Beta
// disk is fitted) into RomBanks, sets the default mapping, makes the floppy controller and hard
// disk and constructs Machine. Does nothing if m is already selected and its ROM is loaded.
// A missing ROM file is reported through Host.ShowError("Error ROM", file name) and model 1 ("48 Kb")
// is selected instead; returns false then. If "48.rom" itself is missing, the machine in place
// stays as it was (or, at start-up, Machine stays null and nothing can run) and it returns false.
bool SelectModel(int m);

// The mapping a model starts with: ROM bank 0, then RAM pages 5, 2 and 0, page 5 contended;
// Rom48Page is bank rom48Bank.
void DefaultMapping(int rom48Bank);

// For the options' "...": names path as the hard-disk image and, on a model with IDE, closes the
// current disk, attaches path (a failure leaves none) and resets the machine. Returns Opened or
// why it failed; NotFitted on other models, where only the name is kept.
THDOpenResult AttachHardDisk(const std::string& path);
