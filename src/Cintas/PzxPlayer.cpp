// The PZX player: a pulse run (PulseLen, PulsesLeft) is played out, then the block being played
// gives the next one.
#include "Cintas/Deck.h"
#include "Cintas/Pzx.h"
#include "Cintas/PzxBlocks.h"
#include "ULA/MachineState.h"

#include <algorithm>

void TPzx::Advance() {
    for (int32_t steps = 0; steps < StepsPerRead; ++steps) {
        if (++IdleSteps > IdleLimit) {
            IdleSteps = 0;
            return Stop(true);
        }
        if (PulsesLeft <= 0) {
            if (!Step()) return;
            continue;
        }
        // Pulses of no length flip the level without time: an odd run of them once.
        if (PulseLen == 0) {
            if (PulsesLeft & 1) ToggleEar();
            PulsesLeft = 0;
            continue;
        }
        int32_t n = Elapsed();
        while (n >= PulseLen && PulsesLeft > 0) {
            PassTime(PulseLen);
            n -= PulseLen;
            ToggleEar();
            --PulsesLeft;
        }
        if (PulsesLeft > 0) {
            IdleSteps = 0;
            return;
        }
        IdleSteps = 0;
    }
}

bool TPzx::Step() {
    switch (State) {
    case TState::BlockStart: return StartBlock();
    case TState::Pulses: NextPulses(); return true;
    case TState::Data: NextBit(); return true;
    case TState::Tail:
        PulseLen = TailLength;
        PulsesLeft = TailLength ? 1 : 0;
        State = TState::BlockStart;
        Stream.Seek(BlockEnd);
        return true;
    }
    return true;
}

// Sets up the block at the stream's position; false when the tape stopped.
bool TPzx::StartBlock() {
    if (Stream.AtEnd()) {
        Stop(true);
        return false;
    }
    const TPzxBlock block = ReadPzxBlock(Stream, Stream.Position());
    ++BlockIndex;
    BlockEnd = block.End;
    Stream.Seek(block.Body);
    if (block.Is("PULS")) {
        EarMask = 0xBF;
        State = TState::Pulses;
        return true;
    }
    TPzxData data;
    if (block.Is("DATA") && ReadPzxData(Stream, block, data)) {
        EarMask = data.High ? 0xFF : 0xBF;
        BitsLeft = data.Bits;
        NextByte = Stream.Data() + data.Bytes;
        BitMask = 0x80;
        for (int bit = 0; bit < 2; ++bit)
            BitPulses[bit] = Stream.Data() + data.Pulses[bit], BitPulseCount[bit] = data.PulseCount[bit];
        SequenceLeft = 0;
        TailLength = data.Tail;
        State = TState::Data;
        return true;
    }
    Stream.Seek(BlockEnd);
    if (block.Is("PAUS") && block.Size >= 4) {
        Stream.Seek(block.Body);
        const uint32_t pause = Stream.Long();
        Stream.Seek(BlockEnd);
        EarMask = pause >> 31 ? 0xFF : 0xBF;
        PulseLen = std::min<int32_t>(int32_t(pause & 0x7FFFFFFF), LongestPulse);
        PulsesLeft = 1;
        return true;
    }
    if (block.Is("STOP") && block.Size >= 2) {
        Stream.Seek(block.Body);
        const uint32_t flags = Stream.Word();
        Stream.Seek(BlockEnd);
        if (flags == 1 && RamKB != 48) return true;
        Stop(false);
        return false;
    }
    // A header met later (tapes joined end to end) must be of a version read here too.
    if (block.Is("PZXT") && (block.Size < 2 || Stream.Data()[block.Body] != MajorVersion)) {
        Stop(true);
        return false;
    }
    return true;
}

// A pulse entry: a count when the first word is above 0x8000, then a duration of 15 or 31 bits.
// An entry cut short by the block's end ends the block.
void TPzx::NextPulses() {
    const auto words = [this](int64_t count) { return BlockEnd - Stream.Position() >= 2 * count; };
    const auto end = [this] {
        Stream.Seek(BlockEnd);
        State = TState::BlockStart;
    };
    if (!words(1)) return end();
    uint32_t count = 1, duration = Stream.Word();
    if (duration > 0x8000) {
        count = duration & 0x7FFF;
        if (!words(1)) return end();
        duration = Stream.Word();
    }
    if (duration >= 0x8000) {
        if (!words(1)) return end();
        duration = (duration & 0x7FFF) << 16 | Stream.Word();
    }
    PulseLen = std::min<int32_t>(int32_t(duration), LongestPulse);
    PulsesLeft = int32_t(count);
}

// The next pulse of the bit being played, or the next bit's pulse list; after the last bit, the
// tail.
void TPzx::NextBit() {
    if (SequenceLeft > 0) {
        PulseLen = Sequence[0] | Sequence[1] << 8;
        PulsesLeft = 1;
        Sequence += 2;
        --SequenceLeft;
        return;
    }
    if (BitsLeft == 0) {
        State = TState::Tail;
        return;
    }
    const int bit = (*NextByte & BitMask) != 0;
    --BitsLeft;
    BitMask >>= 1;
    if (BitMask == 0) BitMask = 0x80, ++NextByte;
    Sequence = BitPulses[bit];
    SequenceLeft = BitPulseCount[bit];
}
