// The commands of the +3 controller, run once their last command byte has arrived.
#include "ULA/FDC3.h"

namespace {

// ST0 and ST1 bits OR-ed into the status of a failing command; EquipmentCheck carries the Abnormal
// bit 0x40 within it.
constexpr uint8_t NotReady = 0xC8, Abnormal = 0x40, EquipmentCheck = 0x50, SeekEnd = 0x20;
constexpr uint8_t MissingAddressMark = 0x01, NotWritable = 0x02;

} // namespace

void TFDC_3::RunCommand() {
    switch (Code) {
    case ReadData:
    case ReadDeletedData:
    case ScanEqual:
    case ScanLowOrEqual:
    case ScanHighOrEqual: StartRead(); return;
    case ReadTrack: StartReadTrack(); return;
    case WriteData:
    case WriteDeletedData: StartWrite(); return;
    case ReadID: StartReadID(); return;
    case FormatTrack: StartFormat(); return;
    case Seek: StartSeek(); return;
    case Recalibrate: StartRecalibrate(); return;
    case SenseInterruptStatus: SenseInterrupt(); return;
    case SenseDriveStatus: SenseDrive(); return;
    case Specify: EndWithoutResult(); return;
    default:
        // An unknown code answers with the single result byte 0x80; Phase is already Result.
        ST0 = 0x80;
        ST1 = ST2 = 0;
        ShortResult({0x80});
        return;
    }
}

// The working ID and EOT from command bytes 2 to 6.
void TFDC_3::TakeID() {
    C = CommandBytes[2];
    H = CommandBytes[3];
    R = CommandBytes[4];
    N = CommandBytes[5];
    EOT = CommandBytes[6];
}

void TFDC_3::StartRead() {
    // Scans share the read path. All three start with Equal true, so ST2 can report an exact match
    // even on a low-or-equal or high-or-equal hit. Low and High are seeded only for their own
    // scan.
    Deleted = Code == ReadDeletedData;
    Equal = Code == ScanEqual || Code == ScanLowOrEqual || Code == ScanHighOrEqual;
    Low = Code == ScanLowOrEqual;
    High = Code == ScanHighOrEqual;
    SelectDrive(CommandBytes[1]);
    // SK, bit 5 of the command byte, makes reads pass marked sectors.
    Skip = CommandBytes[0] & 0x20;
    TakeID();
    // DTL, kept only until FindForRead replaces it with the length of the sector found.
    TransferLength = CommandBytes[8];
    DriveBits();
    // A head on a side the disk lacks reports not ready rather than a missing sector.
    if (!Ready() || Drive->Head >= Drive->Sides) {
        ST0 |= NotReady;
        EnterResult();
    } else if (!HeadTrack() || HeadTrack()->Count() == 0) {
        ST0 |= Abnormal;
        ST1 |= MissingAddressMark;
        EnterResult();
    } else {
        StartExecution();
    }
}

// A track the disk has under the head, with sectors, on a cylinder the disk announces.
bool TFDC_3::TrackReadable() const {
    return HeadTrack() && Drive->Cylinder < Drive->Tracks && HeadTrack()->Count() > 0;
}

void TFDC_3::StartReadTrack() {
    Deleted = false;
    SelectDrive(CommandBytes[1]);
    Skip = CommandBytes[0] & 0x20;
    TakeID();
    Drive->SectorIndex = 0;
    TransferLength = CommandBytes[8];
    DriveBits();
    if (!Ready()) {
        ST0 |= NotReady;
        EnterResult();
    } else if (!TrackReadable()) {
        ST0 |= Abnormal;
        ST1 |= MissingAddressMark;
        EnterResult();
    } else {
        StartExecution();
    }
}

void TFDC_3::StartWrite() {
    Deleted = Code == WriteDeletedData;
    SelectDrive(CommandBytes[1]);
    TakeID();
    // N picks the length through SectorSize, and only N = 0 falls back to DTL in byte 8.
    // WriteDataByte grows the sector to this length.
    TransferLength = N != 0 ? SectorSize(N) : CommandBytes[8];
    DriveBits();
    if (!Ready()) {
        ST0 |= NotReady;
    } else if (!TrackReadable()) {
        ST0 |= Abnormal;
        ST1 |= MissingAddressMark;
    } else if (Drive->Protected) {
        ST0 |= Abnormal;
        ST1 |= NotWritable;
    } else {
        StartExecution();
        return;
    }
    // Every failing branch reaches this one seven-byte result; success has already returned in the
    // execution phase.
    EnterResult();
}

void TFDC_3::StartReadID() {
    SelectDrive(CommandBytes[1]);
    DriveBits();
    if (!Ready() || Drive->Head >= Drive->Sides) {
        ST0 |= NotReady;
    } else if (!HeadTrack() || HeadTrack()->Count() == 0) {
        ST0 |= Abnormal;
        ST1 |= MissingAddressMark;
    } else {
        // SectorIndex advances before the ID is read, so repeated Read IDs walk round the track.
        // With 9 sectors and SectorIndex 8, the next one gives index 0 and ST1 bit 0x80.
        const TPista& track = *HeadTrack();
        // An index left beyond this track by a longer one starts the round again too.
        if (++Drive->SectorIndex >= track.Count()) {
            Drive->SectorIndex = 0;
            ST1 |= 0x80;
        }
        const TSector& sector = track[Drive->SectorIndex];
        // C is the head's cylinder, not the sector's stored C; H, R and N come from the sector ID.
        C = static_cast<uint8_t>(Drive->Cylinder);
        H = sector.H;
        R = sector.R;
        N = sector.N;
    }
    EnterResult();
}

void TFDC_3::StartFormat() {
    SelectDrive(CommandBytes[1]);
    DriveBits();
    if (!Ready()) {
        ST0 |= NotReady;
    } else if (Drive->Cylinder >= Drive->Tracks || Drive->Head >= Drive->Sides) {
        ST0 |= EquipmentCheck;
    } else if (Drive->Protected) {
        ST0 |= Abnormal;
        ST1 |= NotWritable;
    } else {
        Drive->SectorIndex = 0;
        // A cylinder the disk announces but its file did not hold is made as it is formatted.
        TPistas& list = Drive->SideList[static_cast<size_t>(Drive->Head)];
        while (list.Count() <= Drive->Cylinder) list.Add();
        list.Clear(Drive->Cylinder);
        StartExecution();
        InterruptPending = true;
        return;
    }
    EnterResult();
}

void TFDC_3::StartSeek() {
    SelectDrive(CommandBytes[1]);
    DriveBits();
    if (!Ready()) {
        ST0 |= NotReady;
    } else if (CommandBytes[2] < Drive->Tracks) {
        Drive->Cylinder = CommandBytes[2];
        Drive->SectorIndex = 0;
    } else {
        ST0 |= EquipmentCheck;
    }
    // Seek and Recalibrate always end with SeekEnd and a pending interrupt but no result bytes;
    // the processor reads ST0 and the cylinder with Sense Interrupt Status.
    ST0 |= SeekEnd;
    InterruptPending = true;
    EndWithoutResult();
}

void TFDC_3::StartRecalibrate() {
    SelectDrive(CommandBytes[1]);
    DriveBits();
    if (Ready())
        Drive->Cylinder = 0;
    else
        ST0 |= NotReady;
    ST0 |= SeekEnd;
    InterruptPending = true;
    EndWithoutResult();
}

void TFDC_3::SenseInterrupt() {
    // The pending flag is consumed, so a second Sense Interrupt after one seek gets the single
    // byte 0x80.
    if (!InterruptPending) {
        ShortResult({0x80});
        return;
    }
    InterruptPending = false;
    ShortResult({ST0, static_cast<uint8_t>(Drive->Cylinder)});
}

void TFDC_3::SenseDrive() {
    SelectDrive(CommandBytes[1]);
    // ST3 starts with the head and drive bits of byte 1. It then gathers two-sided, track 0,
    // ready, write-protect and, for drives 2 and 3, bit 7.
    ST3 = CommandBytes[1] & 7;
    if (Drive->Sides == 2) ST3 |= 0x08;
    if (Drive->Cylinder == 0) ST3 |= 0x10;
    if (Ready()) ST3 |= 0x20;
    if (Drive->Protected) ST3 |= 0x40;
    if (Drive->Number > 1) ST3 |= 0x80;
    ShortResult({ST3});
}
