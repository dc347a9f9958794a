// A machine's sound side brought to a known state, with the frames' output captured.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "AY/AY.h"
#include "AY/Sound.h"
#include "ULA/Beeper.h"
#include "ULA/MachineState.h"
#include "ULA/Pacing.h"
#include "ULA/Screen.h"
#include "ULA/SoundDevice.h"
#include "ULA/SoundTiming.h"
#include "Z80/Z80State.h"

inline std::vector<uint8_t> CapturedSamples;

inline void CaptureFrame() {
    CapturedSamples.insert(CapturedSamples.end(), SampleBuffer, SampleBuffer + SamplesPerFrame);
}

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        SoundDevice = nullptr;
        CapturedSamples.clear();
        FrameTStates = 69888;
        MsPerFrame = 20;
        OptFilter = 0;
        SoundOn = 1;
        AYPresent = 0;
        TStates = 0;
        BeeperLevel = 0;
        BeeperPos = 0;
        VolumeIndex = 6;
        std::fill(std::begin(SampleBuffer), std::end(SampleBuffer), uint8_t{0});
        SetSoundQuality(3);
        FrameOutput = CaptureFrame; // in place of the device's pacing
        AYReset();
    }

    // The end of a frame as EndOfFrame does it: the sound work, the output, the spare samples
    // moved to the front, then the next frame's start.
    static void EndFrame() {
        FrameSoundWork();
        if (FrameOutput) FrameOutput();
        std::memmove(SampleBuffer, SampleBuffer + SamplesPerFrame, SpareSamples);
        BeeperPos = 0;
        TStates -= FrameTStates;
    }

    // The first T-state of the frame that maps to sample s.
    static int32_t FirstTStateOf(int32_t s) {
        int32_t t = 0;
        while (SampleOf(t) < s) ++t;
        return t;
    }

    static void WriteAY(uint8_t reg, uint8_t value) {
        AYSelect(reg);
        AYWrite(value);
    }
};
