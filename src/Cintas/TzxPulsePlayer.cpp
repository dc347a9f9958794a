// The TZX blocks added in the later revisions of the format: those played pulse by pulse through
// TPulseBlock (0x18, 0x19), the signal level (0x2B), and the unknown ones, passed over by their
// length.
#include "Cintas/Deck.h"
#include "Cintas/Tzx.h"

#include <algorithm>

void TTzx::StartPulseBlock(uint8_t id) {
    const int64_t lengthAt = Stream.Position();
    const int64_t length = Stream.Long();
    DataEnd = Stream.Position() + length;
    const int64_t size = 4 + std::min(length, Stream.Remaining());
    const uint8_t* block = Stream.Data() + lengthAt;
    const bool plays =
        id == 0x18 ? PulseBlock.StartCsw(block, size) : PulseBlock.StartGeneralized(block, size);
    PulsesPlayed = false;
    if (!plays) {
        Stream.Seek(DataEnd);
        return;
    }
    Pause = PulseBlock.PauseMs * TStatesPerMs;
    State = 7;
}

// State 7: the block's next pulse goes to the pulse run of state 2, which comes back here.
void TTzx::NextPulse() {
    TPulse pulse;
    switch (PulseBlock.Next(pulse)) {
    case TPulseBlock::TStep::Nothing: return;
    case TPulseBlock::TStep::End:
        // The run flipped the level after the last pulse; a CSW recording ends at that pulse's.
        if (PulseBlock.KeepsLastLevel && PulsesPlayed) ToggleEar();
        EndData();
        return;
    case TPulseBlock::TStep::Pulse: break;
    }
    switch (pulse.Start) {
    case TPulseStart::Edge: break;
    case TPulseStart::Keep: ToggleEar(); break;
    case TPulseStart::Low: EarMask = 0xBF; break;
    case TPulseStart::High: EarMask = 0xFF; break;
    }
    PulsesPlayed = true;
    PulseLen = pulse.Length;
    PulsesLeft = 1;
    State = 2;
    NextState = 7;
}

// 0x2B: the length, then the level (0 low, anything else high).
void TTzx::SetLevel() {
    const int64_t length = Stream.Long();
    const int64_t end = Stream.Position() + length;
    if (length >= 1) EarMask = Stream.Byte() ? 0xFF : 0xBF;
    Stream.Seek(end);
}

void TTzx::SkipUnknown() {
    const int64_t length = Stream.Long();
    Stream.Skip(length);
}
