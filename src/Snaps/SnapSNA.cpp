#include "Snaps/SnapSNA.h"

#include <algorithm>

#include "Snaps/SnapMachine.h"
#include "ULA/Machine.h"
#include "ULA/Models.h"
#include "Z80/Z80State.h"

namespace {

constexpr int64_t HeaderSize = 27;
constexpr uint8_t LowerPages[] = {5, 2}; // 0x4000 and 0x8000; the third block is the page at 0xC000
constexpr uint8_t OtherPages[] = {0, 1, 3, 4, 6, 7};
constexpr uint8_t IFF1Bit = 0x04;

// Values above 2 are no interrupt mode; they run as mode 1.
uint8_t InterruptMode(uint8_t mode) { return mode <= 2 ? mode : 1; }

} // namespace

void TSnapSNA::CheckSize() const {
    const int64_t size = Stream.Size();
    if (size != Size48 && size != Size128 && size != Size128Dual)
        throw TFormatError("an SNA snapshot of " + std::to_string(size) + " bytes");
}

void TSnapSNA::Preview(TPreviewBitmap& bitmap, std::string& description) {
    CheckSize();
    description = Stream.Size() == Size48 ? "48Kb" : "128Kb";
    PreviewScreenAt(HeaderSize, bitmap);
}

// A RET without its fetch: two stack reads of 3 T-states each.
void TSnapSNA::PopPC() {
    uint32_t pc = 0;
    for (int shift = 0; shift < 16; shift += 8) {
        pc |= uint32_t(ContendedRead(Z80.SP)) << shift;
        Z80.SP = (Z80.SP + 1) & 0xFFFF;
        TStates += 3;
    }
    Z80.PC = pc;
}

// The push of RST 0: one T-state, then two stack writes of 3 T-states each, high byte first.
void TSnapSNA::PushPC() {
    TStates += 1;
    for (const uint8_t byte : {uint8_t(Z80.PC >> 8), uint8_t(Z80.PC)}) {
        Z80.SP = (Z80.SP - 1) & 0xFFFF;
        ContendedWrite(Z80.SP, byte);
        TStates += 3;
    }
}

void TSnapSNA::Load() {
    CheckSize();
    const bool is48 = Stream.Size() == Size48;
    StartModel(is48 ? Model48K : Model128K);
    Stream.Seek(0);
    Z80.I = Stream.Byte();
    Z80.AltHL = Stream.Word();
    Z80.AltDE = Stream.Word();
    Z80.AltBC = Stream.Word();
    Z80.AltAF = ExchangeBytes(Stream.Word());
    Z80.HL = Stream.Word();
    Z80.DE = Stream.Word();
    Z80.BC = Stream.Word();
    Z80.IY = Stream.Word();
    Z80.IX = Stream.Word();
    // The file has one interrupt flag; both flip-flops take it, as EI and DI leave them.
    Z80.IFF1 = Z80.IFF2 = (Stream.Byte() & IFF1Bit) ? 1 : 0;
    Z80.R = Z80.R7 = Stream.Byte();
    Z80.AF = ExchangeBytes(Stream.Word());
    Z80.SP = Stream.Word();
    Z80.IM = InterruptMode(Stream.Byte());
    RestoreUlaPort(Stream.Byte());
    for (const uint8_t page : LowerPages) ReadPage(RamPages[page]);
    ReadPage(RamPages[0]);
    if (is48) return PopPC();

    Z80.PC = Stream.Word();
    const uint8_t latch = Stream.Byte();
    Port7FFD = latch & 0x1F; // unlocked, so the latch below takes effect even with its lock bit set
    Machine->OutPort(0x7FFD, latch);
    Stream.Skip(1); // TR-DOS paged: not kept
    const uint8_t top = latch & 7;
    std::copy_n(RamPages[0], PageSize, RamPages[top]);
    for (const uint8_t page : OtherPages)
        if (page != top) ReadPage(RamPages[page]);
}

void TSnapSNA::Save() {
    Out.Byte(Z80.I);
    Out.Word(Z80.AltHL);
    Out.Word(Z80.AltDE);
    Out.Word(Z80.AltBC);
    Out.Word(ExchangeBytes(Z80.AltAF));
    Out.Word(Z80.HL);
    Out.Word(Z80.DE);
    Out.Word(Z80.BC);
    Out.Word(Z80.IY);
    Out.Word(Z80.IX);
    Out.Byte(Z80.IFF1 ? IFF1Bit : 0);
    Out.Byte((Z80.R & 0x7F) | (Z80.R7 & 0x80));
    Out.Word(ExchangeBytes(Z80.AF));
    const uint32_t pc = Z80.PC, sp = Z80.SP;
    if (RamKB == 48) PushPC();
    Out.Word(Z80.SP);
    Out.Byte(Z80.IM);
    Out.Byte(PortFE & 7);
    for (const uint8_t page : LowerPages) WritePage(RamPages[page]);
    WritePage(ReadPages[3]);
    if (RamKB == 128) {
        Out.Word(Z80.PC);
        Out.Byte(Port7FFD);
        Out.Byte(0);
        for (const uint8_t page : OtherPages)
            if (page != (Port7FFD & 7)) WritePage(RamPages[page]);
        return;
    }
    Z80.PC = pc;
    Z80.SP = sp;
}
