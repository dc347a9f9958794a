/*
 * Gives the T-states per sample of a sampled tape's rate, and gives such a tape its single
 * block-list entry.
 */
#include "Cintas/Sampled.h"

#include "ULA/MachineState.h"
#include "ULA/Memory.h"

int32_t SamplePeriod(uint32_t rate) {
    const uint32_t clock = RamKB == 48 && !IsInves ? 3500000 : 3546900;
    // The +1 keeps the period above zero: 44100 Hz on the 48K gives 79 + 1 = 80.
    return static_cast<int32_t>(clock / (rate ? rate : 1) + 1);
}

void ListSamples(TCinta& tape, int64_t offset, int64_t length) {
    tape.BlockList.ClearBlocks();
    tape.Stream.Seek(offset);
    tape.BlockList.AddBlock(static_cast<int32_t>(offset), static_cast<int32_t>(length), tape.Stream, 20);
    tape.Stream.Seek(offset);
}
