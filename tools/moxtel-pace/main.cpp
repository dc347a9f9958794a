// moxtel-pace: runs the 48K on the emulation thread for a while, paced by the clock or by an
// SDL sound buffer exactly as the desktop program paces it, and reports the frame rate, the
// frames shown and the processor time used. The count starts after a second of warm-up, once
// the sound queue has filled from the half buffer it starts with.
//
//   moxtel-pace [--speed PERCENT] [--seconds S] [--sound] [--roms DIR]
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "AY/Sound.h"
#include "Comun_S_C/Host.h"
#include "MiDX/SdlSound.h"
#include "ULA/EmulationThread.h"
#include "ULA/Models.h"
#include "ULA/Pacing.h"
#include "ULA/SoundTiming.h"
#include "Z80/Z80.h"

namespace {

std::atomic<int> FramesShown{0};
std::atomic<int> Frames{0};

double ProcessorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "moxtel-pace: %s\n", message.c_str());
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    int speed = 100;
    double seconds = 10;
    bool sound = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--speed" && hasValue)
            speed = std::atoi(argv[++i]);
        else if (arg == "--seconds" && hasValue)
            seconds = std::atof(argv[++i]);
        else if (arg == "--roms" && hasValue)
            RomFolder = argv[++i];
        else if (arg == "--sound")
            sound = true;
        else
            return Fail("unknown option " + arg + " (use --speed N, --seconds S, --sound, --roms DIR)");
    }
    if (speed < 10 || speed > 1000 || seconds <= 0 || seconds > 3600)
        return Fail("speed 10..1000, seconds 0..3600");

    Host.ShowError = [](const char* key, const std::string& detail) {
        std::fprintf(stderr, "%s %s\n", key, detail.c_str());
    };
    Host.ShowPicture = [] { FramesShown.fetch_add(1, std::memory_order_relaxed); };
    InitProcessor();
    if (sound && !CreateSoundDevice()) return Fail("no sound device");
    SetSoundQuality(sound ? 2 : 0);
    SetSpeed(speed);
    if (!SelectModel(1)) return Fail("no 48K ROM in " + RomFolder);
    if (sound && !SoundDevice->HasBuffer()) return Fail("the sound device has no buffer");

    Host.EmulationFrame = [] {
        RunEmulationFrame();
        Frames.fetch_add(1, std::memory_order_relaxed);
    };
    CreateEmulationThread();
    StartEmulation();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const int framesBefore = Frames.load(), shownBefore = FramesShown.load();
    const double cpuBefore = ProcessorSeconds();
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const int frames = Frames.load() - framesBefore, shown = FramesShown.load() - shownBefore;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double cpu = ProcessorSeconds() - cpuBefore;
    StopEmulation();
    EndEmulationThread();
    ReleaseSoundDevice();

    std::printf(
        "pacing %s, speed %d%%: %d frames in %.2f s = %.2f frames/s (%d shown); processor %.2f s = %.1f %%\n",
        sound ? "by the sound buffer (22050 Hz)" : "by the clock", speed, frames, wall, frames / wall, shown,
        cpu, 100 * cpu / wall);
    return 0;
}
