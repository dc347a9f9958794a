/*
 * Steers every data-register access by Phase. Writes in the idle and command phases collect
 * command bytes until CommandLength is reached, and RunCommand then picks the next phase. In
 * execution, bytes go to the transfer routine for Code. In the result phase, reads drain
 * ResultBytes until Position of them have gone, which returns the controller to idle. Position
 * means something different in each phase.
 */
#include "ULA/FDC3.h"

#include <algorithm>

namespace {

// Bytes of each command, command byte included, by code; every other code has one.
uint8_t CommandLength(uint8_t code) {
    switch (code) {
    case ReadTrack:
    case WriteData:
    case ReadData:
    case WriteDeletedData:
    case ReadDeletedData:
    case ScanEqual:
    case ScanLowOrEqual:
    case ScanHighOrEqual: return 9;
    case FormatTrack: return 6;
    case Specify:
    case Seek: return 3;
    case SenseDriveStatus:
    case Recalibrate:
    case ReadID: return 2;
    default: return 1;
    }
}

constexpr uint8_t Idle = 0x80, Busy = 0x10, Executing = 0x20, ToProcessor = 0x40;

} // namespace

TFDC_3::TFDC_3() { Reset(); }

void TFDC_3::Reset() {
    Status = Idle;
    InterruptPending = false;
    Phase = TFase::Idle;
    Current.reset();
    SetDiskMotor(false);
}

void TFDC_3::WriteRegister(int, uint8_t value) {
    switch (Phase) {
    case TFase::Idle:
        // SK, MF and MT in bits 5 to 7 are dropped: 0x46 gives code 6, Read Data, a 9-byte
        // command.
        Code = value & 0x1F;
        Position = CommandLength(Code);
        Received = 0;
        Status |= Busy;
        Phase = TFase::Command;
        // The first byte falls through to be stored, so a one-byte command such as Sense Interrupt
        // Status runs on this same write.
        [[fallthrough]];
    case TFase::Command:
        CommandBytes[Received++] = value;
        if (Received < Position) return;
        // Phase is set to Result before RunCommand because ShortResult leaves Phase alone;
        // commands that end otherwise overwrite it.
        ResultIndex = 0;
        Phase = TFase::Result;
        RunCommand();
        return;
    case TFase::Execution:
        switch (Code) {
        case WriteData:
        case WriteDeletedData: WriteDataByte(value); return;
        case FormatTrack: FormatByte(value); return;
        case ScanEqual:
        case ScanLowOrEqual:
        case ScanHighOrEqual: ScanByte(value); return;
        default: return;
        }
    case TFase::Result: return;
    }
}

uint8_t TFDC_3::ReadRegister(int) {
    switch (Phase) {
    case TFase::Result: return NextResultByte();
    case TFase::Execution:
        switch (Code) {
        case ReadData:
        case ReadDeletedData: return ReadDataByte();
        case ReadTrack: return ReadTrackByte();
        default: return 0;
        }
    // Reads in the idle and command phases give 0xFF; reads during a write, format or scan
    // execution give 0.
    default: return 0xFF;
    }
}

uint8_t TFDC_3::NextResultByte() {
    // The index wraps modulo the 7-byte array. After Position bytes the status drops back to 0x80,
    // clearing the busy and to-processor bits.
    const uint8_t byte = ResultBytes[ResultIndex++ % ResultBytes.size()];
    if (ResultIndex >= Position) {
        Phase = TFase::Idle;
        Status = Idle;
    }
    return byte;
}

void TFDC_3::SelectDrive(uint8_t byte) {
    // Bits 0 and 1 pick the drive and bit 2 the head: 0x05 selects drive 1, head 1.
    Drive = &Drives[byte & 3];
    Drive->Head = (byte >> 2) & 1;
}

void TFDC_3::DriveBits() {
    ST0 = CommandBytes[1] & 7;
    ST1 = ST2 = 0;
}

void TFDC_3::EnterResult() {
    Position = 7;
    InterruptPending = true;
    Phase = TFase::Result;
    Status |= ToProcessor;
    ResultBytes = {ST0, ST1, ST2, C, H, R, N};
}

void TFDC_3::ShortResult(std::initializer_list<uint8_t> bytes) {
    Status |= ToProcessor;
    Position = static_cast<int32_t>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), ResultBytes.begin());
}

void TFDC_3::EndWithoutResult() {
    Phase = TFase::Idle;
    Status = Idle;
}

void TFDC_3::StartExecution() {
    Phase = TFase::Execution;
    Status |= Executing;
    Position = 0;
}

bool TFDC_3::Ready() const { return DiskMotor && Drive->Present; }

TPista* TFDC_3::HeadTrack() const {
    return Drive->Head < Drive->Sides ? Drive->Track(Drive->Head, Drive->Cylinder) : nullptr;
}

bool TFDC_3::FindSector() {
    TPista* track = HeadTrack();
    if (!track) return false;
    // Takes the first match from SearchIndex on, so a later sector with the same R is reached only
    // by moving SearchIndex past the earlier one.
    for (int32_t i = std::max(SearchIndex, 0); i < track->Count(); ++i)
        if ((*track)[i].R == R) {
            Current = track->Ref(i);
            Drive->SectorIndex = i;
            return true;
        }
    return false;
}

uint8_t TFDC_3::RandomByte() { return static_cast<uint8_t>(random_() >> 8); }
