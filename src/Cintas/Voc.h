// TVoc: a Creative voice file, a chain of blocks of 8-bit unsigned samples and of silences, each
// with its own rate. The samples are read with a threshold chosen from all the sound blocks at
// construction (Cintas/Threshold.h), as a WAV's are.
//
// Packed sound, stereo and codecs other than plain 8-bit PCM stop the tape as its end does;
// repeat blocks are passed over.
#pragma once

#include "Cintas/Cinta.h"
#include "Cintas/Threshold.h"

class TVoc : public TCinta {
public:
    enum class TState : uint8_t { BlockHeader, Sound, Silence };

    // Throws TFormatError unless the header size at offset 20 is 26.
    explicit TVoc(TStream stream);
    void Advance() override;
    void GoToBlock(int32_t index) override;

    TState State = TState::BlockHeader;
    bool ExtendedRate = false; // an extended block set the rate of the sound block that follows
    int64_t BlockLeft = 0;     // bytes or silent samples left in the block
    int32_t Period = 0;        // T-states per sample
    TThreshold Threshold;

    static constexpr int64_t HeaderSize = 26;

protected:
    void ListBlocks() override;
    bool ReadScreen() override { return true; }

private:
    // Reads a block header and sets up its block; false when the tape stopped.
    bool StartBlock();
    // Reads a block header and sets up its block; false at the terminator and at a block that
    // cannot be played. Touches nothing outside the tape.
    bool ReadHeader();
    void ChooseThreshold();
};
