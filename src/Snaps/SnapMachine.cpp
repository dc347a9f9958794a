/*
 * Restores and saves the machine state the snapshot formats share. Restores go through the
 * emulator's own entry points (AY selects and writes, the machine's OutPort, TR-DOS paging calls)
 * rather than by setting fields alone.
 */
#include "Snaps/SnapMachine.h"

#include <numeric>

#include "AY/AY.h"
#include "Cintas/Deck.h"
#include "ULA/FDCVG.h"
#include "ULA/Machine.h"
#include "ULA/Memory.h"
#include "Z80/Z80State.h"

void ReadAYState(TStream& stream) {
    const uint8_t selected = stream.Byte();
    uint8_t registers[16];
    for (uint8_t& r : registers) r = stream.Byte();
    RestoreAYState(selected, registers);
}

void RestoreAYState(uint8_t selected, const uint8_t* registers) {
    // Each register is selected and then written, in the order port writes would produce.
    for (uint8_t r = 0; r < 16; ++r) {
        AYSelect(r);
        AYWrite(registers[r]);
    }
    // The loop leaves register 15 selected, so the saved selection is put back afterwards.
    AYSelect(selected & 0x0F);
    AYRelog();
}

void WriteAYState(TOutStream& out) {
    out.Byte(AYRegister);
    out.Write(AYRegs, 16);
}

void RestoreUlaPort(uint8_t value) {
    PortFE = value;
    BorderColour = value & 7;
    // While a tape plays, the EAR input follows the tape, so the port value must not override it.
    if (!CurrentTape || !CurrentTape->Playing) EarMask = EarFromOutput(value);
}

std::vector<int> SavedRamPages(int32_t ramKB) {
    if (ramKB == 16) return {5};
    if (ramKB == 48) return {5, 2, 0};
    // Any other size keeps every 16 KB page in order: 128 gives pages 0 to 7.
    std::vector<int> pages(static_cast<size_t>(ramKB / 16));
    std::iota(pages.begin(), pages.end(), 0);
    return pages;
}

namespace {

// Null when the Beta interface is disabled or the floppy controller is not a TFDC_VG; both
// BetaState and RestoreBetaState then do nothing.
TFDC_VG* BetaController() { return BetaEnabled ? dynamic_cast<TFDC_VG*>(FloppyController) : nullptr; }

} // namespace

std::optional<TBetaState> BetaState() {
    const TFDC_VG* vg = BetaController();
    if (!vg) return std::nullopt;
    return TBetaState{TRDOSPaged != 0, vg->System, vg->Track, vg->Sector, vg->Data, vg->Status};
}

void RestoreBetaState(const TBetaState& state) {
    TFDC_VG* vg = BetaController();
    if (!vg) return;
    if (state.Paged && !TRDOSPaged) Machine->PageInTRDOS();
    vg->WriteRegister(7, state.System);
    vg->Track = state.Track;
    vg->Sector = state.Sector;
    vg->Data = state.Data;
    vg->Status = static_cast<uint8_t>(state.Status & ~(VGBusy | VGDataRequest));
}

void RestorePagingLatches(std::optional<uint8_t> port7FFD, std::optional<uint8_t> port1FFD) {
    const int32_t now = TStates;
    // Zeroing the latch clears any lock it held, so the OutPort writes below take effect.
    if (port7FFD) Port7FFD = 0;
    if (port1FFD) {
        Port1FFD = 0;
        Machine->OutPort(0x1FFD, *port1FFD);
    }
    if (port7FFD) {
        Port7FFD = 0;
        Machine->OutPort(0x7FFD, *port7FFD);
    }
    TStates = now;
}

void RestoreTStates(int64_t count) {
    // C++ % keeps the dividend's sign, so a negative remainder is shifted up into the frame: -10
    // gives FrameTStates - 10.
    const int64_t inFrame = count % FrameTStates;
    TStates = static_cast<int32_t>(inFrame < 0 ? inFrame + FrameTStates : inFrame);
    // Files do not hold the +3-style gap rule's last contended access. Snapshots are taken
    // between frames, and the last contended access of a frame lies in its display, long before
    // its end: "long ago" is what the saved machine had too.
    LastContended = -FrameTStates;
}

void ClearTransientProcessorState() {
    Z80.Halted = 0;
    Z80.EIPending = 0;
    Z80.FlagsAt = NoFlagsAt;
}
