// TTzx: a TZX image, played block by block with the timings the file stores; flow-control
// blocks (jumps, loops, calls) move among the entries of the block list, information blocks
// are passed over, pauses stop the tape, and unknown blocks are passed over by the 32-bit length
// every block id added since the first revisions starts with.
//
// Pulses end at the first port read at or after their end. Nothing in the file can make
// Advance spin: runs of no pulses or of zero-length pulses take no time and no loop, jumps and
// calls of offset 0 are passed over, one port read takes at most StepsPerRead steps of the
// flow (the next read goes on from there), and a flow that reaches no signal within IdleLimit
// steps ends the tape.
//
// Tzx.cpp: construction, block list, loading screen. TzxPlayer.cpp: Advance and the blocks.
// TzxPulsePlayer.cpp: the blocks played through TPulseBlock (0x18, 0x19), 0x2B and unknown ones.
#pragma once

#include "Cintas/Cinta.h"
#include "Cintas/TzxPulses.h"

// Where the player is: setting up the next block, the two syncs after a pilot, a run of equal
// pulses, the next pulse of a pulse sequence, the next data bit, a direct recording, the pause
// after a block.
enum class TTzxState : uint8_t {
    BlockStart,
    Syncs,
    PulseRun,
    SequencePulse,
    NextBit,
    DirectRecording,
    Pause,
    PulseBlock // the next pulse of a CSW recording or generalized data block
};

class TTzx : public TCinta {
public:
    // Throws TFormatError for an image without the "ZXTape!" signature or with a block that
    // runs past its end.
    explicit TTzx(TStream stream);
    void Advance() override;
    void GoToBlock(int32_t index) override;

    TTzxState State = TTzxState::BlockStart;
    TTzxState NextState = TTzxState::BlockStart; // entered when the current pulse run ends
    uint8_t UsedBits = 0;
    uint8_t BitsLeft = 0;
    uint8_t CurrentByte = 0; // the block id, then the data byte being played
    int32_t Pause = 0;       // T-states of the pause after the block
    int32_t DataBits = 0;
    int32_t ZeroLen = 0, OneLen = 0; // bit pulse lengths; pulses left of a pulse sequence
    int32_t Sync1Len = 0, Sync2Len = 0;
    int32_t PulseLen = 0; // pulses of the current run; T-states per sample of a direct recording
    int32_t PulsesLeft = 0;
    int32_t LoopStart = -1;
    int32_t ReturnBlock = -1;
    int32_t LoopCount = 0;
    // A call sequence's calls are taken in turn: the calling block and how many were taken.
    int32_t CallBlock = -1;
    int32_t CallsTaken = 0;
    TPulseBlock PulseBlock; // the 0x18 or 0x19 block being played

    static constexpr int32_t TStatesPerMs = 3500;     // pauses, on every model
    static constexpr int32_t StepsPerRead = 256;      // player steps one port read may take
    static constexpr int32_t IdleLimit = 1 << 20;     // steps in a row with no time played or awaited
    static constexpr int32_t CatchUpPulses = 1 << 16; // pulses of PulseBlock one step may play

protected:
    void ListBlocks() override;
    bool ReadScreen() override;

private:
    bool StartBlock();
    void StartData(int32_t length);
    bool TakeNextCall();
    void EndData();
    // The blocks of TzxPulsePlayer.cpp, with the stream after the id.
    void StartPulseBlock(uint8_t id);
    void NextPulse();
    void SetLevel();

    // Waiting for time to pass: the flow is not going round in circles.
    void Wait() { IdleSteps = 0; }

    uint8_t SyncStep = 0;      // which step of TTzxState::Syncs comes next
    bool Trapped = false;      // the fast-load trap took the block whose pause is running
    bool PulsesPlayed = false; // PulseBlock gave a pulse
    int32_t IdleSteps = 0;
    int64_t DataEnd = 0; // stream position after the block's data
};
