// TWav: a WAV recording of the tape signal, each sample compared with a threshold to give the
// EAR level, one sample every SamplePeriod T-states.
//
// PCM only. The samples are found by walking the RIFF chunks to "data" (files with a LIST or
// other chunk before it play no header bytes); of a 16-bit (or wider) sample only the most
// significant byte counts, and of a stereo file only the left channel.
//
// The threshold is chosen from the whole recording at construction (Cintas/Threshold.h), so
// quiet recordings, our own captures and recordings centred on the middle of the scale all play.
#pragma once

#include "Cintas/Cinta.h"
#include "Cintas/Threshold.h"

class TWav : public TCinta {
public:
    // Throws TFormatError unless the file is a PCM WAV with 1 or 2 channels of 8 to 32 bits and
    // a "data" chunk.
    explicit TWav(TStream stream);
    void Advance() override;
    void GoToBlock(int32_t index) override;

    int32_t SamplesLeft = 0;
    int32_t Period = 0; // T-states per sample
    TThreshold Threshold;

protected:
    void ListBlocks() override;
    bool ReadScreen() override { return true; }

private:
    // The next sample as an 8-bit unsigned level.
    uint8_t NextLevel();
    void ChooseThreshold();

    int64_t DataOffset = 0, DataLength = 0;
    int32_t FrameBytes = 1;  // bytes of one sample of every channel
    int32_t SampleBytes = 1; // bytes of one channel's sample
};
