/*
 * Reads and writes SP snapshots of the 48K. CheckHeader runs before Preview or Load reads anything
 * else, so a refused file leaves the machine untouched. Load then starts the 48K model, reads the
 * registers from offset 6 in a fixed order and fills three RAM pages. Save writes the same fields
 * in the same order, so the two must change together.
 */
#include "Snaps/SnapSP.h"

#include "Snaps/SnapMachine.h"
#include "ULA/Models.h"
#include "Z80/Z80State.h"

namespace {

constexpr uint32_t Signature = 0x5053; // "SP"
constexpr uint32_t RamLength = 0xC000;
constexpr uint32_t RamStart = 0x4000;
// File order of the three RAM pages. Page 5 comes first because Preview takes the screen from the
// bytes right after the header.
constexpr uint8_t Pages[] = {5, 2, 0};
constexpr uint32_t StatusIFF = 0x01, StatusIM2 = 0x02;

} // namespace

void TSnapSP::CheckHeader() {
    if (Stream.Size() < HeaderSize) throw TFormatError("an SP snapshot without its header");
    Stream.Seek(0);
    if (Stream.Word() != Signature) throw TFormatError("an SP snapshot without its signature");
    if (Stream.Word() != RamLength) throw TFormatError("an SP snapshot of other than 48 KB");
    if (Stream.Word() != RamStart) throw TFormatError("an SP snapshot that does not start at 0x4000");
}

void TSnapSP::Preview(TPreviewBitmap& bitmap, std::string& description) {
    CheckHeader();
    description = "48Kb";
    PreviewScreenAt(HeaderSize, bitmap);
}

void TSnapSP::Load() {
    CheckHeader();
    StartModel(Model48K);
    Stream.Seek(6);
    Z80.BC = Stream.Word();
    Z80.DE = Stream.Word();
    Z80.HL = Stream.Word();
    // The file keeps AF with its bytes swapped against the register file, e.g. a word read as
    // 0x1234 becomes 0x3412.
    Z80.AF = ExchangeBytes(Stream.Word());
    Z80.IX = Stream.Word();
    Z80.IY = Stream.Word();
    Z80.AltBC = Stream.Word();
    Z80.AltDE = Stream.Word();
    Z80.AltHL = Stream.Word();
    Z80.AltAF = ExchangeBytes(Stream.Word());
    // R7 keeps bit 7 as loaded; Save writes R's low seven bits with R7's bit 7.
    Z80.R = Z80.R7 = Stream.Byte();
    Z80.I = Stream.Byte();
    Z80.SP = Stream.Word();
    Z80.PC = Stream.Word();
    // Save writes zeros in these two bytes, and in the byte skipped after the border.
    Stream.Skip(2);
    RestoreUlaPort(Stream.Byte());
    Stream.Skip(1);
    const uint32_t status = Stream.Word();
    // Both flip-flops come from bit 0, since Save writes only IFF1.
    Z80.IFF1 = Z80.IFF2 = (status & StatusIFF) ? 1 : 0;
    Z80.IM = (status & StatusIM2) ? 2 : 1;
    for (const uint8_t page : Pages) ReadPage(RamPages[page]);
}

void TSnapSP::Save() {
    Out.Word(Signature);
    Out.Word(RamLength);
    Out.Word(RamStart);
    Out.Word(Z80.BC);
    Out.Word(Z80.DE);
    Out.Word(Z80.HL);
    Out.Word(ExchangeBytes(Z80.AF));
    Out.Word(Z80.IX);
    Out.Word(Z80.IY);
    Out.Word(Z80.AltBC);
    Out.Word(Z80.AltDE);
    Out.Word(Z80.AltHL);
    Out.Word(ExchangeBytes(Z80.AltAF));
    // Example: R = 0x85 and R7 = 0x00 give 0x05.
    Out.Byte((Z80.R & 0x7F) | (Z80.R7 & 0x80));
    Out.Byte(Z80.I);
    Out.Word(Z80.SP);
    Out.Word(Z80.PC);
    Out.Word(0);
    Out.Byte(BorderColour);
    Out.Byte(0);
    Out.Word((Z80.IFF1 ? StatusIFF : 0) | (Z80.IM == 2 ? StatusIM2 : 0));
    for (const uint8_t page : Pages) WritePage(RamPages[page]);
}
