#include "ULA/Machine.h"

#include <utility>

#include "AY/AY.h"
#include "HD/HD.h"
#include "ULA/Beeper.h"
#include "ULA/EarInput.h"
#include "ULA/FDC.h"
#include "ULA/Memory.h"
#include "ULA/Mouse.h"
#include "ULA/Options.h"
#include "ULA/Screen.h"
#include "Z80/Z80.h"

namespace {

// The light gun answers on the AY's port A; with any other mouse the port reads its latch
// unchanged.
uint8_t PortAInput() { return MouseType == TMouse::LightGun ? ReadLightGun(AYRegs[16]) : AYRegs[16]; }

} // namespace

TSp::TSp() {
    IntEnd = InterruptWindow;
    FrameRunner = RunFrame;
    LightGunInput = PortAInput;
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
    PortDevices.push_back(&BetaDiskPorts());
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
    if (RZXMode != TRZXMode::None && RZXHooks.Stop) RZXHooks.Stop();
    delete FloppyController;
    FloppyController = nullptr;
    delete HardDisk;
    HardDisk = nullptr;
}

void TSp::MachineReset() {
    // A recording or playback ends first: ending a playback sets TStates, which the reset then
    // sets anew.
    if (RZXMode != TRZXMode::None && RZXHooks.Stop) RZXHooks.Stop();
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
