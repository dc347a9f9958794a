/*
 * Paces the emulation thread to real time once per frame and decides whether each frame is drawn.
 * SetSpeed sets the frame period, and RestartRealTime resets the due tick and restarts the looping
 * sound buffer with the writing half a buffer ahead. ChooseFrameOutput picks PaceBySoundBuffer
 * when a sample rate and a buffer exist, else PaceByClock. The buffer pacer waits for room and
 * writes one frame of samples, moving SoundWritePos round the loop; the clock pacer sleeps to
 * NextFrameTick and steps it one period. The tick helpers count milliseconds from program start on
 * a steady clock.
 */
#include "ULA/Pacing.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "AY/Sound.h"
#include "ULA/Screen.h"
#include "ULA/SoundDevice.h"
#include "ULA/SoundTiming.h"

namespace {

using Clock = std::chrono::steady_clock;
const Clock::time_point ClockStart = Clock::now();

} // namespace

uint32_t SystemTickCount() {
    return static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - ClockStart).count());
}

void SystemSleepMs(uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Sleeping to the exact due time keeps the final busy-wait of clock pacing down to the odd early
// wake-up, so a paced emulation costs almost no processor time.
void SystemSleepUntilTick(uint32_t tick) {
    const int32_t ahead = static_cast<int32_t>(tick - SystemTickCount());
    if (ahead > 0) std::this_thread::sleep_until(ClockStart + std::chrono::milliseconds(tick));
}

namespace {

bool SoundBufferExists() { return SampleRate != 0 && SoundDevice && SoundDevice->HasBuffer(); }

} // namespace

void SetSpeed(int32_t speed) {
    // Speed is clamped first, so the divisor is never zero: 100 gives 20 ms, 1000 gives 2 ms, 10
    // gives 200 ms.
    MsPerFrame = 2000 / std::clamp(speed, 10, 1000);
    RecomputeSoundTiming();
}

void ChooseFrameOutput() { FrameOutput = SoundBufferExists() ? PaceBySoundBuffer : PaceByClock; }

void RestartRealTime() {
    NextFrameTick = Host.TickCount() + static_cast<uint32_t>(MsPerFrame);
    if (!SoundBufferExists()) return;
    SoundDevice->Clear();
    SoundWritePos = SoundBufferBytes / 2;
    SoundDevice->SetPlayPosition(0);
    SoundDevice->Play();
}

void StopSoundBuffer(bool silence) {
    if (!SoundBufferExists()) return;
    SoundDevice->Stop();
    if (silence) SoundDevice->Clear();
}

void PaceBySoundBuffer() {
    int32_t ahead;
    for (;;) {
        if (!SoundDevice->IsPlaying()) SoundDevice->Play();
        ahead = SoundWritePos - SoundDevice->PlayPosition();
        // Queued bytes wrap round the loop: write at 100 and play at 900 in a 1000-byte buffer
        // give -800 + 1000 = 200 ahead.
        if (ahead < 0) ahead += SoundBufferBytes;
        if (ahead < SoundBufferBytes - SamplesPerFrame) break;
        Host.SleepMs(static_cast<uint32_t>(MsPerFrame)); // no room for another frame yet
    }
    ShowFrame = ahead > SkipThreshold;
    SoundDevice->Write(SoundWritePos, SampleBuffer, SamplesPerFrame);
    SoundWritePos += SamplesPerFrame;
    if (SoundWritePos >= SoundBufferBytes) SoundWritePos -= SoundBufferBytes;
}

void PaceByClock() {
    // The 4 ms margin means a frame due within 4 ms is neither drawn nor waited for.
    const int32_t d = static_cast<int32_t>(NextFrameTick - Host.TickCount()) - 4;
    ShowFrame = d > 0;
    if (d > 0) {
        Host.SleepUntilTick(NextFrameTick);
        while (static_cast<int32_t>(NextFrameTick - Host.TickCount()) > 0) {
        }
    } else if (d < -250) {
        NextFrameTick = Host.TickCount(); // a quarter second late: resynchronise rather than race
    }
    NextFrameTick += static_cast<uint32_t>(MsPerFrame);
}
