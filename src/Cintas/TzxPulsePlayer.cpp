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
    State = TTzxState::PulseBlock;
}

// TTzxState::PulseBlock: pulses whose time has passed are played at once, as the runs of
// TTzxState::PulseRun are, so that
// a loader that did not read the port for a while (the ROM waits a second before it looks for
// the pilot) finds the signal in step at its next read; the first pulse still to end goes to
// TTzxState::PulseRun, which comes back here. A step plays at most CatchUpPulses pulses.
void TTzx::NextPulse() {
    for (int32_t pulses = 0; pulses < CatchUpPulses; ++pulses) {
        TPulse pulse;
        switch (PulseBlock.Next(pulse)) {
        case TPulseBlock::TStep::Nothing: continue;
        case TPulseBlock::TStep::End:
            // The last pulse flipped the level as it ended; a CSW recording ends at its level.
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
        if (Elapsed() < pulse.Length) {
            PulseLen = pulse.Length;
            PulsesLeft = 1;
            State = TTzxState::PulseRun;
            NextState = TTzxState::PulseBlock;
            return;
        }
        PassTime(pulse.Length);
        ToggleEar();
        Wait();
    }
}

// 0x2B: the length, then the level (0 low, anything else high).
void TTzx::SetLevel() {
    const int64_t length = Stream.Long();
    const int64_t end = Stream.Position() + length;
    if (length >= 1) EarMask = Stream.Byte() ? 0xFF : 0xBF;
    Stream.Seek(end);
}

