#include "Snaps/SnapMachine.h"

#include "AY/AY.h"
#include "ULA/Machine.h"
#include "ULA/Memory.h"
#include "Z80/Z80State.h"

void ReadAYState(TStream& stream) {
    const uint8_t selected = stream.Byte();
    for (uint8_t r = 0; r < 16; ++r) {
        AYSelect(r);
        AYWrite(stream.Byte());
    }
    AYSelect(selected);
    AYRelog();
}

void WriteAYState(TOutStream& out) {
    out.Byte(AYRegister);
    out.Write(AYRegs, 16);
}

void RestorePagingLatches(std::optional<uint8_t> port7FFD, std::optional<uint8_t> port1FFD) {
    const int32_t now = TStates;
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
