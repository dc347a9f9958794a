// TTzx: a TZX image, played block by block with the timings the file stores; flow-control
// blocks (jumps, loops, calls) move among the entries of the block list, information blocks
// are passed over, and pauses and unknown blocks stop the tape.
//
// Pulses end at the first port read at or after their end. Nothing in the file can make
// Advance spin: runs of no pulses or of zero-length pulses take no time and no loop, jumps and
// calls of offset 0 are passed over, one port read takes at most StepsPerRead steps of the
// flow (the next read goes on from there), and a flow that reaches no signal within IdleLimit
// steps ends the tape.
//
// Tzx.cpp: construction, block list, loading screen. TzxPlayer.cpp: Advance and the blocks.
#pragma once

#include "Cintas/Cinta.h"

class TTzx : public TCinta {
public:
    // Throws TFormatError for an image without the "ZXTape!" signature or with a block that
    // runs past its end.
    explicit TTzx(TStream stream);
    void Advance() override;
    void GoToBlock(int32_t index) override;

    // States: 0 block start, 1 after the pilot, 2 pulse run, 3 next pulse of a sequence,
    // 4 next bit, 5 direct recording, 6 pause.
    uint8_t State = 0;
    uint8_t NextState = 0; // entered when the current pulse run ends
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

    static constexpr int32_t TStatesPerMs = 3500; // pauses, on every model
    static constexpr int32_t StepsPerRead = 256;  // player steps one port read may take
    static constexpr int32_t IdleLimit = 1 << 20; // steps in a row with no time played or awaited

protected:
    void ListBlocks() override;
    bool ReadScreen() override;

private:
    bool StartBlock();
    void StartData(int32_t length);
    bool TakeNextCall();
    void EndData();

    // Waiting for time to pass: the flow is not going round in circles.
    void Wait() { IdleSteps = 0; }

    uint8_t SyncStep = 0; // which step of state 1 comes next
    bool Trapped = false; // the fast-load trap took the block whose pause is running
    int32_t IdleSteps = 0;
    int64_t DataEnd = 0; // stream position after the block's data
};
