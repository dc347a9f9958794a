// The commands of the IDE disk and the data register that carries their sectors.
#include "HD/HD.h"

namespace {

// Error register bits.
constexpr uint8_t ErrorIdNotFound = 0x10, ErrorAborted = 0x04, ErrorDiagnosticPassed = 0x01;
// Bit 0 flags the error code held in Error; bit 3 asks the host to move bytes through the data
// register.
constexpr uint8_t StatusError = 0x01, StatusDataRequest = 0x08;

enum TCommand : uint8_t {
    Recalibrate = 0x1,
    ReadSectors = 0x2,
    WriteSectors = 0x3,
    ReadVerify = 0x4,
    FormatTrack = 0x5,
    Seek = 0x7,
    DiagnosticOrParameters = 0x9,
};
constexpr uint8_t IdentifyDevice = 0xEC;

// The host callback fires only on a real change, so repeated sets during a transfer do not call it
// again.
void SetActivity(uint8_t active) {
    if (HardDiskActive == active) return;
    HardDiskActive = active;
    if (Host.HardDiskActivityChanged) Host.HardDiskActivityChanged();
}

} // namespace

void THD::StartCommand(uint8_t value) {
    // While Device is 1 a written command is ignored and every register stays as it was.
    if (Device == 1) return;
    // A new command starts afresh, whatever transfer was under way.
    Status &= ~(StatusError | StatusDataRequest);
    Transfer = THDTransfer::None;
    Error = 0;
    SectorsLeft = SectorCount;
    WordsLeft = 512;
    Index = 0;
    Buffer.fill(0);
    SetActivity(1);
    // The command is the high nibble, so 0x20 and 0x21 both read sectors; the full byte is still
    // checked for command 9 and for the identify command.
    Command = value >> 4;
    const THDGeometry& g = layout.Geometry;
    // Zero-based logical sector from the registers: with 4 heads and 32 sectors, cylinder 1 head 2
    // sector 3 gives (1*4+2)*32+3-1 = 194.
    Position = (int64_t{Cylinder} * g.Heads + Head) * g.Sectors + SectorNumber - 1;
    // Only the first sector's address is checked against the geometry; later ones follow on.
    const bool addressed = Cylinder < g.Cylinders && Head < g.Heads && SectorNumber >= 1 &&
                           SectorNumber <= g.Sectors && SectorInImage(Position);
    // Either way a sector takes 256 host bytes. A 256-byte image fills Buffer densely, while a
    // 512-byte image uses only its even bytes, whose odd neighbours stay zero from the fill above.
    const int dataStep = layout.Half ? 1 : 2;
    switch (Command) {
    case Recalibrate: Cylinder = 0; break;
    case ReadSectors:
    case WriteSectors:
        if (!addressed) return Fail(ErrorIdNotFound);
        BeginTransfer(Command == ReadSectors ? THDTransfer::Read : THDTransfer::Write, dataStep);
        break;
    case ReadVerify:
        // Nothing is read, but the last sector of the run must also lie in the image.
        if (!addressed || !SectorInImage(Position + SectorCount - 1)) return Fail(ErrorIdNotFound);
        break;
    case FormatTrack: BeginTransfer(THDTransfer::Write, dataStep); break; // the data are dropped
    case Seek:
        if (!addressed) return Fail(ErrorIdNotFound);
        break;
    case DiagnosticOrParameters:
        // With bit 0 clear the command reports the diagnostic as passed; with it set it just ends.
        if ((value & 1) == 0) Error = ErrorDiagnosticPassed;
        break;
    default:
        // Any other high nibble fails as aborted unless the whole byte is the identify command.
        if (value != IdentifyDevice) return Fail(ErrorAborted);
        ServeIdentity();
        break;
    }
    // A command without data is over at once: the activity picture does not stay on.
    if (Transfer == THDTransfer::None) SetActivity(0);
}

void THD::BeginTransfer(THDTransfer direction, int bufferStep) {
    Transfer = direction;
    step = bufferStep;
    Status |= StatusDataRequest;
}

void THD::EndTransfer() {
    Transfer = THDTransfer::None;
    Status &= ~StatusDataRequest;
    SetActivity(0);
}

void THD::Fail(uint8_t error) {
    // The transfer ends first, so the data request and activity are off before the error bit is
    // raised.
    EndTransfer();
    Status |= StatusError;
    Error = error;
}

bool THD::SectorInImage(int64_t sector) const {
    return sector >= 0 && static_cast<uint64_t>(sector) < capacity;
}

// The identity stored in the image, as ATA words: the 8-bit interface delivers their low bytes.
void THD::ServeIdentity() {
    std::copy(identity.begin(), identity.end(), Buffer.begin());
    // One sector, read with step 2, hands the host the even bytes of the identity.
    SectorsLeft = 1;
    BeginTransfer(THDTransfer::Read, 2);
}

bool THD::LoadSector() {
    if (!SectorInImage(Position)) return false;
    const auto bytes = static_cast<std::streamsize>(layout.SectorBytes());
    file.seekg(static_cast<std::streamoff>(layout.DataOffset + static_cast<uint64_t>(Position) * bytes));
    if (!file.read(reinterpret_cast<char*>(Buffer.data()), bytes)) {
        // The stream's error state is cleared so later seeks still work. Position advances only
        // after a full sector.
        file.clear();
        return false;
    }
    ++Position;
    Index = 0;
    return true;
}

bool THD::StoreSector() {
    if (!SectorInImage(Position)) return false;
    const auto bytes = static_cast<std::streamsize>(layout.SectorBytes());
    file.seekp(static_cast<std::streamoff>(layout.DataOffset + static_cast<uint64_t>(Position) * bytes));
    if (!file.write(reinterpret_cast<const char*>(Buffer.data()), bytes) || !file.flush()) {
        file.clear();
        return false;
    }
    ++Position;
    return true;
}

uint8_t THD::ReadData() {
    if (Transfer != THDTransfer::Read) return 0xFF;
    // Sectors are fetched at the first byte of each sector and only for ReadSectors; an identify
    // transfer already has its data in Buffer.
    if (WordsLeft == 512 && Command == ReadSectors && !LoadSector()) {
        // A position past the image reports ID not found; a failed file read inside it reports
        // aborted.
        Fail(SectorInImage(Position) ? ErrorAborted : ErrorIdNotFound);
        return 0xFF;
    }
    const uint8_t value = Buffer[Index];
    Index += step;
    // Each host byte counts as one word, so 256 reads end a sector.
    WordsLeft -= 2;
    if (WordsLeft == 0) {
        WordsLeft = 512;
        Index = 0;
        if (--SectorsLeft == 0) EndTransfer();
    }
    return value;
}

void THD::WriteData(uint8_t value) {
    if (Transfer != THDTransfer::Write) return;
    Buffer[Index] = value;
    Index += step;
    WordsLeft -= 2;
    if (WordsLeft > 0) return;
    // FormatTrack collects its bytes but stores nothing. A failed store ends the transfer with the
    // error.
    if (Command == WriteSectors && !StoreSector())
        return Fail(SectorInImage(Position) ? ErrorAborted : ErrorIdNotFound);
    WordsLeft = 512;
    Index = 0;
    if (--SectorsLeft == 0) EndTransfer();
}
