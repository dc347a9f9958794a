// TPzx: a PZX image, blocks of a 4-letter tag and a 32-bit size that store every pulse of the
// signal: PULS (runs of pulses from the low level), DATA (bits as lists of pulses, then a tail
// pulse), PAUS (one pulse at a level), STOP (stops the tape, or only on the 48K), and PZXT and
// BRWS (the header and browse points, which play nothing). Private and unknown tags are passed
// over by their size. Durations are T-states of the 48K, used unchanged on every model; the level
// flips after every pulse, zero-length ones included.
//
// Every size and count is checked against the block before it is used: a DATA block too short
// for its own fields is passed over, a pulse entry cut short by its block's end ends the block.
// As in the TZX player, one port read takes at most StepsPerRead steps, and a tape that plays no
// time for IdleLimit steps (blocks of nothing but zero-length pulses) ends.
//
// Pzx.cpp: construction, block list, loading screen. PzxPlayer.cpp: Advance.
#pragma once

#include "Cintas/Cinta.h"

class TPzx : public TCinta {
public:
    // Throws TFormatError unless the first block is a PZXT header of major version 1.
    explicit TPzx(TStream stream);
    void Advance() override;
    void GoToBlock(int32_t index) override;

    enum class TState : uint8_t { BlockStart, Pulses, Data, Tail };

    TState State = TState::BlockStart;
    int64_t BlockEnd = 0;   // stream position after the block being played
    int32_t PulseLen = 0;   // T-states of the pulse being played
    int32_t PulsesLeft = 0; // pulses of that length still to play, the current one included

    static constexpr uint8_t MajorVersion = 1;
    static constexpr int32_t StepsPerRead = 256;
    static constexpr int32_t IdleLimit = 1 << 20;
    static constexpr int32_t LongestPulse = 1 << 30; // longer pulses are cut to it

protected:
    void ListBlocks() override;
    bool ReadScreen() override;

private:
    // One step of the block being played: sets up the next pulses, or false when Advance returns.
    bool Step();
    bool StartBlock();
    void NextPulses();
    void NextBit();

    // DATA: the bits left, the next bit, the pulse lists of 0 and 1 and what is left of the list
    // being played (all inside the image, checked when the block starts).
    uint32_t BitsLeft = 0;
    const uint8_t* NextByte = nullptr;
    uint8_t BitMask = 0x80;
    const uint8_t* BitPulses[2] = {};
    uint8_t BitPulseCount[2] = {};
    const uint8_t* Sequence = nullptr;
    uint8_t SequenceLeft = 0;
    uint16_t TailLength = 0;
    int32_t IdleSteps = 0;
};
