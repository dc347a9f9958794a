#include "ULA/FDCVG.h"

#include <algorithm>

namespace {

// The command of each high nibble of the command byte.
constexpr TVGCommand CommandTable[16] = {
    TVGCommand::Restore,     TVGCommand::Seek,           TVGCommand::Step,        TVGCommand::Step,
    TVGCommand::StepIn,      TVGCommand::StepIn,         TVGCommand::StepOut,     TVGCommand::StepOut,
    TVGCommand::ReadSector,  TVGCommand::ReadSector,     TVGCommand::WriteSector, TVGCommand::WriteSector,
    TVGCommand::ReadAddress, TVGCommand::ForceInterrupt, TVGCommand::ReadTrack,   TVGCommand::WriteTrack,
};

} // namespace

TFDC_VG::TFDC_VG() { Reset(); }

// The high nibble indexes CommandTable: 0x88 is Read Sector, 0xD0 Force Interrupt.
TVGCommand TFDC_VG::Kind() const { return CommandTable[Command >> 4]; }

void TFDC_VG::Reset() {
    SetDiskMotor(false);
    Status = 0;
    Command = 0;
    Side = 0;
    Track = 0;
    Sector = 1;
    Data = 0;
    System = 0x2C;
    Request = 0;
    StepDirection = -1;
    // Status is 0 here, so this Restore passes the busy gate, puts the head and the track register
    // at 0 and leaves INTRQ raised.
    WriteRegister(0, 0x00);
}

void TFDC_VG::WriteRegister(int index, uint8_t value) {
    switch (index) {
    case 0:
        // While busy only Force Interrupt gets through.
        if ((Status & VGBusy) && (value >> 4) != 0xD) return;
        Execute(value);
        break;
    case 1: Track = value; break;
    case 2: Sector = value; break;
    case 3:
        Data = value;
        if (Status & VGBusy) DataWritten(value);
        break;
    case 7:
        System = value;
        // Bits 0 and 1 pick the drive and bit 4 the side: 0x3D selects drive 1, side 1.
        Drive = &Drives[value & 3];
        Side = (value >> 4) & 1;
        break;
    default: break;
    }
}

uint8_t TFDC_VG::ReadRegister(int index) {
    // Every register read, whatever its index, runs the countdown. The read that brings it to 0
    // sets the index bit, which stays set until Status is rebuilt.
    if (IndexCountdown > 0) {
        --IndexCountdown;
        Status = static_cast<uint8_t>((Status & ~VGIndex) | (IndexCountdown == 0 ? VGIndex : 0));
    }
    switch (index) {
    case 0: Request &= ~VGIntrq; return Status;
    case 1: return Track;
    case 2: return Sector;
    case 3:
        // The next buffer byte is loaded before the register is returned, so each data read gives
        // a new byte.
        if (Status & VGBusy) DataRead();
        return Data;
    case 7: return Request;
    default: return 0xFF;
    }
}

void TFDC_VG::Execute(uint8_t command) {
    Command = command;
    IndexCountdown = 0;
    Request &= ~VGIntrq;
    switch (Kind()) {
    case TVGCommand::Restore:
        TypeIStatus();
        Drive->Cylinder = 0;
        Track = 0;
        EndTypeI();
        break;
    case TVGCommand::Seek:
        TypeIStatus();
        // Data holds the target and Track the assumed position, and the head moves by their
        // difference. With Track 10, Data 20 and cylinder 12, the cylinder becomes 22. The
        // direction is kept for later Steps.
        if (Data > Track) StepDirection = 1;
        if (Data < Track) StepDirection = -1;
        Drive->Cylinder += Data - Track;
        EndTypeI();
        break;
    case TVGCommand::Step:
        TypeIStatus();
        Drive->Cylinder += StepDirection;
        EndTypeI();
        break;
    case TVGCommand::StepIn:
        TypeIStatus();
        Drive->Cylinder += 1;
        EndTypeI();
        break;
    case TVGCommand::StepOut:
        TypeIStatus();
        Drive->Cylinder -= 1;
        EndTypeI();
        break;
    case TVGCommand::ReadSector: ReadSector(); break;
    case TVGCommand::WriteSector: WriteSector(); break;
    case TVGCommand::ReadAddress: ReadAddress(); break;
    case TVGCommand::ForceInterrupt: ForceInterrupt(); break;
    case TVGCommand::ReadTrack: ReadTrack(); break;
    case TVGCommand::WriteTrack: WriteTrack(); break;
    }
}

// Taken before the head moves: the verify bit compares the track register with the cylinder.
void TFDC_VG::TypeIStatus() {
    Status = VGBusy;
    if (!Drive->Present) Status |= VGNotReady;
    if (Drive->Protected) Status |= VGProtected;
    if (Command & 0x08) Status |= VGHeadLoaded;
    if ((Command & 0x04) && Track != Drive->Cylinder) Status |= VGRecordNotFound;
}

void TFDC_VG::EndTypeI() {
    // Stepping out from 0 gives -1, which is clamped back to 0.
    Drive->Cylinder = std::clamp(Drive->Cylinder, 0, VGLastCylinder);
    // Bit 4 is the update flag (Seek always has it).
    if (Command & 0x10) Track = static_cast<uint8_t>(Drive->Cylinder);
    if (Drive->Present) IndexCountdown = VGIndexReads;
    Status = static_cast<uint8_t>((Status & ~VGTrack0) | (Drive->Cylinder == 0 ? VGTrack0 : 0));
    EndCommand();
}

void TFDC_VG::EndCommand() {
    Request = static_cast<uint8_t>((Request | VGIntrq) & ~VGDrq);
    Status &= ~VGBusy;
}

void TFDC_VG::ForceInterrupt() {
    if (!(Status & VGBusy)) TypeIStatus();
    EndCommand();
    SetDiskMotor(false);
    // Force Interrupt with no condition raises no interrupt.
    if ((Command & 0x0F) == 0) Request &= ~VGIntrq;
}
