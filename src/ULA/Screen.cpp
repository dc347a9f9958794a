#include "ULA/Screen.h"

#include <algorithm>
#include <cstring>

#include "AY/Sound.h"
#include "AY/SoundBuffer.h"
#include "Comun_S_C/Host.h"
#include "ULA/Beeper.h"
#include "ULA/MachineState.h"
#include "ULA/Memory.h"
#include "Z80/Z80State.h"

void BorderChange(uint8_t v) {
    const int32_t p = AtTState(BorderPosition, TStates);
    if (p > BorderDrawn) {
        std::fill(FrameBuffer + BorderDrawn, FrameBuffer + p, BorderColour);
        BorderDrawn = p;
    }
    BorderColour = v & 7;
}

// The cells of one screen row lie side by side in screen memory, so the catch-up copies row
// pieces.
void ScreenCatchUp() {
    const int32_t p = AtTState(ScreenProgress, TStates);
    while (ScreenDrawn < p) {
        const int32_t row = ScreenDrawn / 32, column = ScreenDrawn % 32;
        const int32_t count = std::min(p, 32 * (row + 1)) - ScreenDrawn;
        std::memcpy(CapturedPixels + ScreenDrawn, ScreenPage + LinePixelOffset[row] + column, count);
        std::memcpy(CapturedAttrs + ScreenDrawn, ScreenPage + LineAttrOffset[row] + column, count);
        ScreenDrawn += count;
    }
}

uint8_t FloatingBus() {
    const int32_t q = AtTState(FloatingBusTable, TStates);
    return q < 0 ? 0xFF : ScreenPage[q];
}

void EndOfFrame() {
    static uint8_t unpacedFrames = 0;
    if (SoundOn) {
        FrameSoundWork();
        if (FrameOutput) FrameOutput();
        // The last instruction's overshoot wrote past the frame: it opens the next one.
        std::memmove(SampleBuffer, SampleBuffer + SamplesPerFrame, SpareSamples);
    } else {
        // Fast loading runs frames back to back and shows one in 256.
        ++unpacedFrames;
        ShowFrame = unpacedFrames == 0;
    }
    if (BorderDrawn < BorderEnd) std::fill(FrameBuffer + BorderDrawn, FrameBuffer + BorderEnd, BorderColour);
    if (--FlashCounter == 0) {
        FlashCounter = 16;
        FlashMask ^= 0x80;
    }
    BeeperPos = 0;
    BorderDrawn = 0;
    ScreenDrawn = 0;
    TStates -= FrameTStates;
    // The gap rule's last contended access moves into the next frame's count with TStates; left
    // behind, it would sit ahead of every later access and switch contention off for good. Any
    // point two T-states or more before the frame means "long ago".
    LastContended = std::max(LastContended - FrameTStates, -FrameTStates);
}

void RedrawFromMemory(bool full) {
    if (RedrawSuppressed) return;
    if (full) {
        std::fill(std::begin(FrameBuffer), std::end(FrameBuffer), BorderColour);
        for (int y = 0; y < 192; ++y) {
            std::memcpy(CapturedPixels + 32 * y, ScreenPage + LinePixelOffset[y], 32);
            std::memcpy(CapturedAttrs + 32 * y, ScreenPage + LineAttrOffset[y], 32);
        }
    }
    if (Host.ShowPicture) Host.ShowPicture();
}
