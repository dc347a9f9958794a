#include "MiDX/SdlSound.h"
#include "MiDX/SdlInit.h"

#include <SDL.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// About two frames of samples per callback, a power of two: SDL's drivers keep time best with
// those, and the play position then moves in steps well inside the four frames pacing keeps
// queued.
Uint16 CallbackSamples(int32_t sampleRate) {
    Uint16 samples = 64;
    while (samples < sampleRate / 25) samples = static_cast<Uint16>(samples * 2);
    return samples;
}

// SDL's dummy driver has no sound card clock behind it: it takes a callback's worth of samples
// per sleep, and those sleeps run long on a busy machine (a tenth slow under load, so pacing by
// it ran at 46 frames a second). With it, the play position follows the system clock instead.
bool DriverWithoutClock() {
    const char* driver = SDL_GetCurrentAudioDriver();
    return driver && std::strcmp(driver, "dummy") == 0;
}

class TSdlSound : public TSoundDevice {
public:
    ~TSdlSound() override { ReleaseBuffer(); }

    bool CreateBuffer(int32_t sampleRate, int32_t bytes) override {
        ReleaseBuffer();
        if (sampleRate <= 0 || bytes <= 0) return false;
        SDL_AudioSpec want{}, have{};
        want.freq = sampleRate;
        want.format = AUDIO_U8;
        want.channels = 1;
        want.samples = CallbackSamples(sampleRate);
        want.callback = Callback;
        want.userdata = this;
        buffer_.assign(static_cast<size_t>(bytes), 0);
        position_ = 0;
        sampleRate_ = sampleRate;
        byClock_ = DriverWithoutClock();
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (device_ == 0) buffer_.clear();
        return device_ != 0;
    }
    void ReleaseBuffer() override {
        if (device_ != 0) SDL_CloseAudioDevice(device_);
        device_ = 0;
        buffer_.clear();
    }
    bool HasBuffer() const override { return device_ != 0; }
    int32_t PlayPosition() const override {
        if (byClock_ && IsPlaying()) return ClockPosition();
        return position_.load(std::memory_order_acquire);
    }
    void SetPlayPosition(int32_t offset) override {
        if (buffer_.empty()) return;
        position_ = offset % static_cast<int32_t>(buffer_.size());
        clockStart_ = Clock::now();
    }
    bool Write(int32_t offset, const uint8_t* samples, int32_t count) override {
        if (device_ == 0) return false;
        SDL_LockAudioDevice(device_);
        const int32_t size = static_cast<int32_t>(buffer_.size());
        for (int32_t done = 0; done < count;) {
            const int32_t at = (offset + done) % size;
            const int32_t n = std::min(count - done, size - at);
            std::memcpy(&buffer_[static_cast<size_t>(at)], samples + done, static_cast<size_t>(n));
            done += n;
        }
        SDL_UnlockAudioDevice(device_);
        return true;
    }
    void Clear() override {
        if (device_ == 0) return;
        SDL_LockAudioDevice(device_);
        std::fill(buffer_.begin(), buffer_.end(), 0);
        SDL_UnlockAudioDevice(device_);
    }
    void Play() override {
        if (device_ == 0 || IsPlaying()) return;
        clockStart_ = Clock::now();
        SDL_PauseAudioDevice(device_, 0);
    }
    void Stop() override {
        if (device_ == 0 || !IsPlaying()) return;
        if (byClock_) position_ = ClockPosition();
        SDL_PauseAudioDevice(device_, 1);
    }
    bool IsPlaying() const override {
        return device_ != 0 && SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_PLAYING;
    }
    void SetVolume(int32_t hundredthsOfDb) override {
        gain_ = static_cast<int32_t>(std::lround(256.0 * std::pow(10.0, hundredthsOfDb / 2000.0)));
    }

private:
    // SDL's audio thread: copy from the play position onwards, wrapping, scaled by the volume
    // (0 is silence in these samples, so scaling keeps it).
    static void Callback(void* self, Uint8* out, int length) {
        auto* d = static_cast<TSdlSound*>(self);
        if (d->byClock_) { // nothing hears it, and the position is the clock's
            std::memset(out, 0, static_cast<size_t>(length));
            return;
        }
        const int32_t size = static_cast<int32_t>(d->buffer_.size());
        int32_t pos = d->position_.load(std::memory_order_relaxed);
        const int32_t gain = d->gain_.load(std::memory_order_relaxed);
        for (int i = 0; i < length; ++i) {
            out[i] = static_cast<Uint8>((d->buffer_[static_cast<size_t>(pos)] * gain) >> 8);
            if (++pos == size) pos = 0;
        }
        d->position_.store(pos, std::memory_order_release);
    }

    // The position a clocked buffer has reached: where it started playing plus the samples due
    // since.
    int32_t ClockPosition() const {
        const auto elapsed =
            std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - clockStart_);
        const int64_t played = elapsed.count() * sampleRate_ / 1000000;
        return static_cast<int32_t>((position_.load(std::memory_order_relaxed) + played) %
                                    static_cast<int64_t>(buffer_.size()));
    }

    SDL_AudioDeviceID device_ = 0;
    int32_t sampleRate_ = 0;
    bool byClock_ = false;
    Clock::time_point clockStart_; // when a clocked buffer started playing from position_
    std::vector<uint8_t> buffer_;
    std::atomic<int32_t> position_{0};
    std::atomic<int32_t> gain_{256};
};

TSdlSound* Device = nullptr;

} // namespace

bool CreateSoundDevice() {
    if (!InitSdl(SDL_INIT_AUDIO)) return false;
    Device = new TSdlSound;
    SoundDevice = Device;
    return true;
}

void ReleaseSoundDevice() {
    if (!Device) return;
    SoundDevice = nullptr;
    delete Device;
    Device = nullptr;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}
