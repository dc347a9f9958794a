// TTap: a TAP image, a plain sequence of ROM-format blocks each behind a 2-byte length, played
// with the ROM's saving signal (pilot, two syncs, two pulses per bit, one-second gap).
//
// Pulses end at the first port read strictly more than their length after LastEdge.
#pragma once

#include "Cintas/Cinta.h"

// Where the player is: before a block, in its pilot, at either sync, before the next bit, in the
// pulses of a 0 or 1 bit, in the gap after the block.
enum class TTapState : uint8_t { BlockStart, Pilot, Sync1, Sync2, NextBit, Bit0, Bit1, Gap };

class TTap : public TCinta {
public:
    // Throws TFormatError for an empty image or one whose first block runs past the end (no
    // TAP at all); a later block cut short by a truncated file just plays short.
    explicit TTap(TStream stream);
    void Advance() override;
    void GoToBlock(int32_t index) override;

    TTapState State = TTapState::BlockStart;
    uint8_t BitsLeft = 0;
    uint8_t CurrentByte = 0;
    int32_t PulsesLeft = 0;
    int32_t BytesLeft = 0;

protected:
    void ListBlocks() override;
    bool ReadScreen() override;

private:
    bool PulseRun(int32_t& n, int32_t length);
    bool StartBit();
};

// Signal timings in T-states, the same on every model.
namespace TapTiming {
constexpr int32_t Pilot = 2168, Sync1 = 667, Sync2 = 735, Bit0 = 855, Bit1 = 1710, Gap = 3500000;
constexpr int32_t HeaderPilotPulses = 8064, DataPilotPulses = 3220;
constexpr int32_t HeaderLength = 19; // a ROM header, whatever its flag
constexpr int32_t PilotPulses(int32_t length) {
    return length == HeaderLength ? HeaderPilotPulses : DataPilotPulses;
}
} // namespace TapTiming
