// The host's sound output as the core sees it: one looping buffer of 8-bit unsigned mono
// samples with a play position, in the spirit of a hardware mixing buffer.
//
// The platform layer fills SoundDevice when its device opens; nullptr means no sound device,
// and the emulation then runs silent, paced by the clock. Position reads and writes happen on
// the emulation thread; everything else on the main thread while the emulation is stopped,
// except SetVolume.
#pragma once

#include <cstdint>

class TSoundDevice {
public:
    virtual ~TSoundDevice() = default;
    // Replaces the looping buffer by a silent one of `bytes` bytes at `sampleRate`; false on failure.
    virtual bool CreateBuffer(int32_t sampleRate, int32_t bytes) = 0;
    // Drops the looping buffer (stopping it).
    virtual void ReleaseBuffer() = 0;
    virtual bool HasBuffer() const = 0;
    // Byte offset the device plays next.
    virtual int32_t PlayPosition() const = 0;
    virtual void SetPlayPosition(int32_t offset) = 0;
    // Copies `count` bytes into the buffer at `offset`, wrapping at its end; false if the buffer
    // could not be locked (the samples are then dropped).
    virtual bool Write(int32_t offset, const uint8_t* samples, int32_t count) = 0;
    // Sets every byte of the buffer to 0 (silence).
    virtual void Clear() = 0;
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() const = 0;
    // Attenuation in hundredths of a decibel, 0 (full) or negative.
    virtual void SetVolume(int32_t hundredthsOfDb) = 0;
};

inline TSoundDevice* SoundDevice = nullptr;
