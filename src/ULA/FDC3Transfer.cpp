// The execution phase of the +3 controller: sector data to and from the processor.
#include "ULA/FDC3.h"

#include <algorithm>

namespace {

constexpr uint8_t Executing = 0x20, Abnormal = 0x40, EndOfCylinder = 0x80, Marked = 0x40;
constexpr uint8_t NoData = 0x04, DataError = 0x20, ScanHit = 0x08, ScanMissed = 0x04;
// Sectors at least this long hold no weak bytes: the copy-protection schemes store the whole
// of such a sector.
constexpr int32_t WeakLimit = 6144;

} // namespace

uint8_t TFDC_3::SectorByte() const {
    return Current && Position < Current->Length() ? Current->Data[static_cast<size_t>(Position)] : 0;
}

bool TFDC_3::FindForRead() {
    SearchIndex = 0;
    do {
        if (!FindSector()) {
            ST0 |= Abnormal;
            ST1 = NoData;
            EnterResult();
            return false;
        }
        ST1 = Current->ST1;
        ST2 = Current->ST2 ^ (Deleted ? Marked : 0);
        TransferLength = Current->Length();
        SearchIndex = Drive->SectorIndex + 1;
    } while (Skip && (ST2 & Marked));
    return true;
}

void TFDC_3::NextSector(uint8_t st0End, uint8_t step) {
    if (Current->R == EOT) {
        Status &= ~Executing;
        ST0 |= st0End;
        ST1 |= EndOfCylinder;
        EnterResult();
    } else {
        R = static_cast<uint8_t>(R + step);
        Position = 0;
    }
}

uint8_t TFDC_3::ReadDataByte() {
    if (Position == 0) {
        if (!FindForRead()) return NextResultByte();
        Weak = (ST1 & DataError) && TransferLength < WeakLimit;
    }
    const uint8_t byte = Weak ? RandomByte() : SectorByte();
    Weak = false;
    if (++Position >= TransferLength) NextSector(Abnormal, 1);
    return byte;
}

void TFDC_3::EndTrackRead() {
    Status &= ~Executing;
    ST0 |= Abnormal;
    ST1 = EndOfCylinder;
    EnterResult();
}

// Read Track takes the sectors as they pass the head, from the index hole, for EOT sectors;
// past the last one the track comes round again.
uint8_t TFDC_3::ReadTrackByte() {
    if (Position == 0) {
        TPista* track = HeadTrack();
        if (!track || track->Count() == 0) {
            ST0 |= Abnormal;
            ST1 |= 0x01;
            EnterResult();
            return NextResultByte();
        }
        for (;;) {
            if (Drive->SectorIndex >= track->Count()) Drive->SectorIndex = 0;
            Current = track->Ref(Drive->SectorIndex);
            ST1 = Current->ST1;
            ST2 = Current->ST2 ^ (Deleted ? Marked : 0);
            TransferLength = Current->Length();
            // SK passes a marked sector, which counts against EOT like one read.
            if (!Skip || !(ST2 & Marked)) break;
            ++Drive->SectorIndex;
            if (--EOT == 0) {
                EndTrackRead();
                return NextResultByte();
            }
        }
    }
    const uint8_t byte = SectorByte();
    if (++Position >= TransferLength) {
        if (--EOT == 0) {
            EndTrackRead();
        } else {
            ++Drive->SectorIndex;
            Position = 0;
        }
    }
    return byte;
}

void TFDC_3::WriteDataByte(uint8_t value) {
    if (Position == 0) {
        SearchIndex = 0;
        if (!FindSector()) {
            ST0 |= Abnormal;
            ST1 |= 0x85;
            EnterResult();
            return;
        }
        Current->ST1 = ST1;
        Current->ST2 = ST2 | (Deleted ? Marked : 0);
        Current->SetLength(TransferLength); // a longer transfer enlarges the sector
    }
    if (Position < Current->Length()) Current->Data[static_cast<size_t>(Position)] = value;
    if (++Position >= TransferLength) NextSector(0, 1);
}

void TFDC_3::FormatByte(uint8_t value) {
    ResultBytes[static_cast<size_t>(Position++)] = value;
    if (Position < 4) return;
    Position = 0;
    const int32_t size = SectorSize(CommandBytes[2]);
    TPista* track = HeadTrack();
    // A sector beyond what a track could ever hold is counted but not made.
    if (track && track->DataBytes() + size <= MaxFormattedTrackBytes) {
        TSector& sector = track->Insert(Drive->SectorIndex++, ResultBytes[0], ResultBytes[1], ResultBytes[2],
                                        ResultBytes[3], size);
        std::fill(sector.Data.begin(), sector.Data.end(), CommandBytes[5]);
    }
    if (--CommandBytes[3] == 0) {
        Status &= ~Executing;
        ST0 = 0;
        ST1 |= EndOfCylinder;
        EnterResult();
    }
}

void TFDC_3::ScanByte(uint8_t value) {
    if (Position == 0) {
        if (!FindForRead()) return;
        if ((ST1 & DataError) && TransferLength < WeakLimit) Equal = Low = High = false;
    }
    const uint8_t stored = SectorByte();
    Equal = Equal && value == stored;
    Low = Low && value <= stored;
    High = High && value >= stored;
    if (++Position < TransferLength) return;
    const bool hit = Code == ScanEqual ? Equal : Code == ScanLowOrEqual ? Low : High;
    if (hit) {
        Status &= ~Executing;
        if (Equal) ST2 |= ScanHit;
        EnterResult();
        return;
    }
    if (Current->R == EOT) ST2 |= ScanMissed;
    NextSector(Abnormal, CommandBytes[8]);
}
