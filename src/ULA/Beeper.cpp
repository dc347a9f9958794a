#include "ULA/Beeper.h"

#include <cstring>

#include "AY/AY.h"
#include "AY/Sound.h"
#include "ULA/MachineState.h"
#include "Z80/Z80State.h"

namespace {

void FillTo(int32_t end) {
    if (end > BeeperPos) std::memset(SampleBuffer + BeeperPos, BeeperLevel, end - BeeperPos);
}

void Filter() {
    for (int32_t i = 0; i < SamplesPerFrame; ++i) {
        SampleBuffer[i] = static_cast<uint8_t>((SampleBuffer[i] + SampleBuffer[i + 1]) / 2);
    }
}

} // namespace

void BeeperChange(uint8_t level) {
    if (SampleRate == 0 || level == BeeperLevel) return;
    const int32_t p = SampleOf(TStates);
    FillTo(p);
    BeeperLevel = level;
    BeeperPos = p;
}

void FrameSoundWork() {
    if (SampleRate == 0) return;
    // One sample further than the frame: the filter averages the last sample with it, and the
    // level held at the frame's end is what it will be.
    FillTo(SamplesPerFrame + 1);
    if (AYPresent) AYRenderFrame(FrameTStates);
    if (OptFilter) Filter();
}
