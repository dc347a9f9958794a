// The type II and III commands: a transfer goes through the 256-byte buffer, one byte per access
// to the data register, and ends with the last byte or at the first error.
#include <algorithm>

#include "ULA/FDCVG.h"
#include "ULA/TRDOS.h"

namespace {

constexpr uint8_t UnsupportedOptions = 0x0B;
constexpr uint8_t MultipleSectors = 0x10;
constexpr uint8_t SideCompare = 0x02;
constexpr uint8_t SideFlag = 0x08;
constexpr uint8_t IdAddressMark = 0xFE;
constexpr uint8_t DataAddressMark = 0xFB;
// From here up the bytes of a formatting stream are marks and CRC requests, never data.
constexpr uint8_t FirstControlByte = 0xF5;

} // namespace

TPista* TFDC_VG::CurrentTrack() const { return Drive->Track(Side, Track); }

// The sector the sector register names on the current track, or record not found. Side compare
// checks the command's side flag against the head byte of the sector's ID, as the chip does.
void TFDC_VG::PrepareSector() {
    Status = VGBusy | VGDataRequest;
    if (!Drive->Present) Status |= VGNotReady;
    const TPista* track = Drive->Present && Drive->Cylinder < Drive->Tracks && Track == Drive->Cylinder
                              ? CurrentTrack()
                              : nullptr;
    const TSector* sector =
        track && Sector >= 1 && Sector <= track->Count() ? &(*track)[Sector - 1] : nullptr;
    if (sector && (Command & SideCompare) && ((Command & SideFlag) != 0) != ((sector->H & 1) != 0))
        sector = nullptr;
    if (!sector) {
        Status |= VGRecordNotFound;
        return;
    }
    // A sector shorter than 256 bytes (from a foreign format) reads as its bytes, then zeros.
    SectorBytes(sector, Buffer.data());
    StartTransfer(TRDOSSectorBytes);
}

void TFDC_VG::StartTransfer(int count) {
    BufferIndex = 0;
    BufferCount = count;
    Request |= VGDrq;
    SetDiskMotor(true);
}

void TFDC_VG::ReadSector() {
    if (Command & 0x01) return EndCommand();
    PrepareSector();
    if (Status & (VGNotReady | VGRecordNotFound)) {
        SetDiskMotor(false);
        EndCommand();
    }
}

void TFDC_VG::WriteSector() {
    PrepareSector();
    if (Drive->Protected) Status |= VGProtected;
    if (Status & (VGNotReady | VGProtected | VGRecordNotFound)) {
        SetDiskMotor(false);
        Status |= VGWriteFault;
        EndCommand();
    }
}

// Read Address, Read Track and Write Track take none of the option bits (with one they end at
// once); otherwise they start busy, with a data request and the motor on.
bool TFDC_VG::StartTrackCommand() {
    if (Command & UnsupportedOptions) {
        EndCommand();
        return false;
    }
    Status = VGBusy | VGDataRequest;
    Request |= VGDrq;
    SetDiskMotor(true);
    return true;
}

// The ID of the first sector of the track, its ST1 and ST2 standing for the CRC. Bit 5 of the
// system register is the interface's ready line.
void TFDC_VG::ReadAddress() {
    if (!StartTrackCommand()) return;
    if (!Drive->Present || !(System & 0x20)) Status |= VGNotReady;
    const TPista* track = CurrentTrack();
    if (!track || track->Count() == 0) Status |= VGRecordNotFound;
    if (Status & (VGNotReady | VGRecordNotFound)) return EndCommand();
    const TSector& s = (*track)[0];
    Buffer[0] = s.C;
    Buffer[1] = s.H;
    Buffer[2] = s.R;
    Buffer[3] = s.N;
    Buffer[4] = s.ST1;
    Buffer[5] = s.ST2;
    BufferIndex = 0;
    BufferCount = 6;
}

// Delivers the 255 bytes the buffer holds from the last transfer, as the interface does.
void TFDC_VG::ReadTrack() {
    if (!StartTrackCommand()) return;
    Format = TFormatState::WaitingMark;
    if (!Drive->Present) {
        Status |= VGNotReady;
        return EndCommand();
    }
    BufferIndex = 0;
    BufferCount = TRDOSSectorBytes - 1;
}

// Replaces the track with 16 blank sectors that the formatting stream then names and fills. A
// track the image does not have is left alone: the command ends with a write fault.
void TFDC_VG::WriteTrack() {
    if (!StartTrackCommand()) return;
    Format = TFormatState::WaitingMark;
    FormatSector.reset();
    if (!Drive->Present) Status |= VGNotReady;
    if (Drive->Protected) Status |= VGProtected;
    if (Status & (VGNotReady | VGProtected)) return EndCommand();
    if (!CurrentTrack()) {
        Status |= VGWriteFault;
        return EndCommand();
    }
    Drive->SideList[Side].Clear(Track);
    TPista& track = *CurrentTrack();
    for (int i = 0; i < TRDOSTrackSectors; ++i) track.Add(0, 0, 0, 0, TRDOSSectorBytes);
}

void TFDC_VG::DataWritten(uint8_t value) {
    switch (Kind()) {
    case TVGCommand::WriteSector:
        Buffer[BufferIndex++] = value;
        if (BufferIndex >= BufferCount) StoreSector();
        break;
    case TVGCommand::WriteTrack: FormatByte(value); break;
    default: break;
    }
}

void TFDC_VG::DataRead() {
    switch (Kind()) {
    case TVGCommand::ReadSector:
    case TVGCommand::ReadAddress:
    case TVGCommand::ReadTrack:
        Data = Buffer[BufferIndex++];
        if (BufferIndex >= BufferCount) TransferDone();
        break;
    default: break;
    }
}

// The sector is looked up again: a write to the system register may have chosen another drive
// or side during the transfer, and then the data have nowhere to go.
void TFDC_VG::StoreSector() {
    TPista* track = CurrentTrack();
    if (!track || Sector < 1 || Sector > track->Count()) {
        Status |= VGWriteFault;
        SetDiskMotor(false);
        return EndCommand();
    }
    TSector& sector = (*track)[Sector - 1];
    std::copy_n(Buffer.begin(), std::min<size_t>(sector.Data.size(), TRDOSSectorBytes), sector.Data.begin());
    TransferDone();
}

// The last byte: with the multiple flag the next sector follows as a new command.
void TFDC_VG::TransferDone() {
    EndCommand();
    Status = 0;
    if (Command & MultipleSectors) {
        ++Sector;
        Execute(Command);
    } else {
        SetDiskMotor(false);
    }
}

// One byte of a TR-DOS formatting stream: gaps and marks steer, IDs name a sector of the new
// track by R (an R outside 1..16 names none), data fill it, and the data of sector 16 end.
void TFDC_VG::FormatByte(uint8_t value) {
    if (value >= FirstControlByte) {
        if (value == IdAddressMark) {
            Format = TFormatState::Id;
            BufferIndex = 0;
            BufferCount = 4;
        } else if (value == DataAddressMark) {
            Format = TFormatState::Data;
            BufferIndex = 0;
            BufferCount = TRDOSSectorBytes;
        }
        return;
    }
    if (Format == TFormatState::WaitingMark) return;
    Buffer[BufferIndex++] = value;
    if (BufferIndex < BufferCount) return;
    const TFormatState done = Format;
    Format = TFormatState::WaitingMark;
    if (done == TFormatState::Id) {
        // A write to the system register during the stream may have left no track to name.
        const TPista* track = CurrentTrack();
        const int r = Buffer[2];
        FormatSector = track && r >= 1 && r <= track->Count() ? track->Ref(r - 1) : nullptr;
        if (!FormatSector) return;
        TSector& s = *FormatSector;
        s.C = Buffer[0];
        s.H = Buffer[1];
        s.R = Buffer[2];
        s.N = Buffer[3];
        s.ST1 = s.ST2 = 0;
        s.SetLength(TRDOSSectorBytes);
        return;
    }
    if (!FormatSector) return;
    TSector& s = *FormatSector;
    std::copy_n(Buffer.begin(), std::min<size_t>(s.Data.size(), TRDOSSectorBytes), s.Data.begin());
    if (s.R == TRDOSTrackSectors) {
        EndCommand();
        Status = 0;
    }
}
