#include "ULA/Machine.h"

#include <utility>

#include "AY/AY.h"
#include "AY/Beeper.h"
#include "Cintas/Deck.h"
#include "Discos/FDC.h"
#include "HD/HD.h"
#include "ULA/Memory.h"
#include "ULA/Mouse.h"
#include "ULA/Options.h"
#include "ULA/Screen.h"
#include "Z80/Z80.h"

TSp::TSp() {
    IntEnd = InterruptWindow;
    FrameRunner = RunFrame;
    LightGunInput = [] { return ReadLightGun(AYRegs[16]); };
    ChipType = 0;
    AYPresent = OptAY48;
    IssueMode = OptIssue2 + 1;
    PortFE = 0;
    BorderColour = 0;
    ContentionGapRule = 0;
    IsInves = 0;
    BeeperPos = 0;
    TStates = 0;
}

// The reset ends a frame, which counts the flash down; the phase starts after it so that the first
// 16 frames of a new machine show flashing cells unswapped.
void TSp::FinishConstruction() {
    MachineReset();
    FlashMask = 0x7F;
    FlashCounter = 16;
}

void TSp::BuildClone(const TUlaTiming& timing) {
    BuildUlaTables(timing);
    ClearContention();
    ContentionGapRule = 1;
    IssueMode = 0;
    AYPresent = 1;
    ChipType = 1;
    BetaEnabled = 1;
    FinishConstruction();
}

TSp::~TSp() {
    if (RZXMode && RZXStop) RZXStop();
    delete FloppyController;
    FloppyController = nullptr;
    delete HardDisk;
    HardDisk = nullptr;
}

void TSp::MachineReset() {
    // A recording or playback ends first: ending a playback sets TStates, which the reset then
    // sets anew.
    if (RZXMode && RZXStop) RZXStop();
    TStates = FrameTStates;
    // The reset ends the frame with the emulation stopped, on the main thread: handing its sound
    // to pacing there would start the stopped sound buffer looping what it last held.
    void (*const output)() = std::exchange(FrameOutput, nullptr);
    EndOfFrame();
    FrameOutput = output;
    // A reset while TR-DOS is paged must not leave its ROM at 0x0000 on machines whose reset
    // does not rewrite slot 0 through a paging port.
    if (TRDOSPaged) PageOutTRDOS();
    Port7FFD = 0;
    Port1FFD = 0;
    ScreenPage = RamPages[5];
    EarMask = 0xBF;
    if (AYPresent) AYReset();
    if (FloppyController) FloppyController->Reset();
    if (HardDisk) HardDisk->Reset();
    Z80Reset();
    UntouchedSinceReset = true;
}

void TSp::PageInTRDOS() {
    TRDOSPaged = 1;
    ReadPages[0] = RomBanks[3];
}

void TSp::PageOutTRDOS() {
    TRDOSPaged = 0;
    ReadPages[0] = Rom48Page;
}
