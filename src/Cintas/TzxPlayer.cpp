// The TZX player: one loop over the player's states, each pass with the elapsed time taken
// afresh, returning when the next edge is still to come.
#include "Cintas/Deck.h"
#include "Cintas/Tap.h"
#include "Cintas/Tzx.h"
#include "Cintas/TzxBlocks.h"
#include "ULA/MachineState.h"

#include <algorithm>
#include <utility>

void TTzx::Advance() {
    for (int32_t steps = 0; steps < StepsPerRead; ++steps) {
        if (++IdleSteps > IdleLimit) {
            IdleSteps = 0;
            return Stop(true);
        }
        int32_t n = Elapsed();
        switch (State) {
        case TTzxState::BlockStart:
            if (!StartBlock()) return;
            break;
        case TTzxState::Syncs:
            if (SyncStep < 2) {
                PulseLen = SyncStep == 0 ? Sync1Len : Sync2Len;
                PulsesLeft = 1;
                State = TTzxState::PulseRun;
                ++SyncStep;
            } else {
                State = NextState = TTzxState::NextBit;
            }
            break;
        case TTzxState::PulseRun:
            // A run of no pulses is over at once; pulses of no length are edges without time.
            if (PulsesLeft <= 0 || PulseLen <= 0) {
                if (PulsesLeft > 0 && (PulsesLeft & 1)) ToggleEar();
                PulsesLeft = 0;
                State = NextState;
                break;
            }
            if (n < PulseLen) return Wait();
            while (n >= PulseLen) {
                PassTime(PulseLen);
                n -= PulseLen;
                ToggleEar();
                if (--PulsesLeft == 0) break;
            }
            if (PulsesLeft != 0) return Wait();
            State = NextState;
            IdleSteps = 0;
            break;
        case TTzxState::SequencePulse:
            if (ZeroLen & 0xFF) {
                PulseLen = static_cast<int32_t>(Stream.Word());
                PulsesLeft = 1;
                State = TTzxState::PulseRun;
                --ZeroLen;
            } else {
                State = TTzxState::BlockStart;
            }
            break;
        case TTzxState::NextBit:
            if (DataBits <= 0) {
                EndData();
                break;
            }
            if (BitsLeft == 0) CurrentByte = Stream.Byte(), BitsLeft = 8;
            PulseLen = (CurrentByte & 0x80) ? OneLen : ZeroLen;
            PulsesLeft = 2;
            CurrentByte <<= 1;
            --BitsLeft;
            --DataBits;
            State = TTzxState::PulseRun;
            break;
        case TTzxState::DirectRecording:
            if (n < PulseLen) return Wait();
            while (n >= PulseLen && State == TTzxState::DirectRecording) {
                PassTime(PulseLen);
                n -= PulseLen;
                if (DataBits <= 0) {
                    EndData();
                    break;
                }
                if (BitsLeft == 0) CurrentByte = Stream.Byte(), BitsLeft = 8;
                EarMask = (CurrentByte & 0x80) ? 0xFF : 0xBF;
                CurrentByte <<= 1;
                --DataBits;
                --BitsLeft;
            }
            if (State == TTzxState::DirectRecording) return Wait();
            IdleSteps = 0;
            break;
        case TTzxState::PulseBlock: NextPulse(); break;
        case TTzxState::Pause:
            if (n < Pause) return Wait();
            State = TTzxState::BlockStart;
            PassTime(Pause);
            // After a block the trap took, the tape stops even without a pause, and its next
            // block waits for the next Play: the ROM loader polls (restarting the tape) before
            // it waits at its edge routine, where the trap takes that block too.
            if (std::exchange(Trapped, false) && Pause == 0 && OptAutoPlay) return Stop(false);
            if (Pause > 0) Stop(false), IdleSteps = 0;
            break;
        }
    }
}

void TTzx::EndData() {
    Stream.Seek(DataEnd);
    State = TTzxState::Pause;
}

// Data blocks: the bits of the last byte that count, and where the block ends.
void TTzx::StartData(int32_t length) {
    DataEnd = Stream.Position() + length;
    DataBits = length > 0 ? (length - 1) * 8 + std::min<int32_t>(UsedBits, 8) : 0;
}

// The block's set-up (state 0); false when Advance returns.
bool TTzx::StartBlock() {
    if (Stream.AtEnd()) {
        Stop(true);
        return false;
    }
    NextState = TTzxState::BlockStart;
    ++BlockIndex;
    CurrentByte = Stream.Byte();
    Pause = 0;
    DataBits = 0;
    BitsLeft = 0;
    SyncStep = 0;
    const auto ms = [this] { return static_cast<int32_t>(Stream.Word()) * TStatesPerMs; };
    const auto offset = [this] { return static_cast<int16_t>(Stream.Word()); };
    switch (CurrentByte) {
    case 0x10: {
        Pause = ms();
        const int32_t length = static_cast<int32_t>(Stream.Word());
        UsedBits = 8;
        StartData(length);
        if (FastLoadTrap(0x10, length)) {
            State = TTzxState::Pause, Trapped = true;
            return false;
        }
        PulseLen = TapTiming::Pilot;
        PulsesLeft = TapTiming::PilotPulses(length);
        ZeroLen = TapTiming::Bit0, OneLen = TapTiming::Bit1;
        Sync1Len = TapTiming::Sync1, Sync2Len = TapTiming::Sync2;
        NextState = TTzxState::Syncs, State = TTzxState::PulseRun;
        return true;
    }
    case 0x11: {
        PulseLen = static_cast<int32_t>(Stream.Word());
        Sync1Len = static_cast<int32_t>(Stream.Word());
        Sync2Len = static_cast<int32_t>(Stream.Word());
        ZeroLen = static_cast<int32_t>(Stream.Word());
        OneLen = static_cast<int32_t>(Stream.Word());
        PulsesLeft = static_cast<int32_t>(Stream.Word());
        UsedBits = Stream.Byte();
        Pause = ms();
        const int32_t length = static_cast<int32_t>(Stream.Word3());
        StartData(length);
        if (FastLoadTrap(0x11, length)) {
            State = TTzxState::Pause, Trapped = true;
            return false;
        }
        NextState = TTzxState::Syncs, State = TTzxState::PulseRun;
        return true;
    }
    case 0x12:
        PulseLen = static_cast<int32_t>(Stream.Word());
        PulsesLeft = static_cast<int32_t>(Stream.Word());
        State = TTzxState::PulseRun;
        return true;
    case 0x13:
        ZeroLen = Stream.Byte();
        State = NextState = TTzxState::SequencePulse;
        return true;
    case 0x14:
        ZeroLen = static_cast<int32_t>(Stream.Word());
        OneLen = static_cast<int32_t>(Stream.Word());
        UsedBits = Stream.Byte();
        Pause = ms();
        StartData(static_cast<int32_t>(Stream.Word3()));
        State = NextState = TTzxState::NextBit;
        return true;
    case 0x15:
        PulseLen = static_cast<int32_t>(Stream.Word());
        Pause = ms();
        UsedBits = Stream.Byte();
        StartData(static_cast<int32_t>(Stream.Word3()));
        // Samples of no length would never let time pass: the recording is skipped.
        if (PulseLen == 0)
            EndData();
        else
            State = TTzxState::DirectRecording;
        return true;
    case 0x20:
        Pause = ms();
        if (Pause == 0 && !OptAutoPlay) {
            Stop(false);
            return false;
        }
        State = TTzxState::Pause;
        EarMask = 0xBF;
        return true;
    case 0x23: {
        const int16_t jump = offset();
        if (jump != 0) GoToBlock(BlockIndex + jump);
        return true;
    }
    case 0x24:
        LoopCount = static_cast<int32_t>(Stream.Word());
        LoopStart = BlockIndex + 1;
        return true;
    case 0x25:
        if (--LoopCount > 0 && LoopStart > 0)
            GoToBlock(LoopStart);
        else
            LoopStart = -1;
        return true;
    case 0x26:
        ReturnBlock = BlockIndex + 1;
        CallBlock = BlockIndex;
        CallsTaken = 0;
        if (!TakeNextCall()) {
            GoToBlock(ReturnBlock);
            ReturnBlock = CallBlock = -1;
        }
        return true;
    case 0x27:
        if (CallBlock >= 0 && TakeNextCall()) return true;
        if (ReturnBlock > 0) GoToBlock(ReturnBlock);
        ReturnBlock = CallBlock = -1;
        return true;
    case 0x2A:
        Stream.Skip(4);
        if (RamKB == 48) {
            Stop(true);
            return false;
        }
        return true;
    case 0x18:
    case 0x19: StartPulseBlock(CurrentByte); return true;
    case 0x2B: SetLevel(); return true;
    default:
        // Marks, information blocks and the ids added to the format later pass by their length.
        Stream.Skip(TzxDataLength(CurrentByte, Stream));
        return true;
    }
}

// Goes to the next call of the current call sequence whose offset is not 0 (an offset of 0
// would call the sequence itself); false when all were taken.
bool TTzx::TakeNextCall() {
    if (CallBlock < 0 || CallBlock >= BlockList.Count()) return false;
    Stream.Seek(BlockList[CallBlock].Offset + 1);
    const int32_t calls = static_cast<int32_t>(Stream.Word());
    while (CallsTaken < calls) {
        Stream.Seek(BlockList[CallBlock].Offset + 3 + 2 * int64_t(CallsTaken));
        const int16_t call = static_cast<int16_t>(Stream.Word());
        ++CallsTaken;
        if (call != 0) {
            GoToBlock(CallBlock + call);
            return true;
        }
    }
    return false;
}
