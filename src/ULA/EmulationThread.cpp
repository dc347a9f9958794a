/*
 * The worker thread runs Host.EmulationFrame in a loop until StopRequest becomes -1. After each
 * frame, a nonzero StopRequest is cleared back to 0 and the thread parks until Wake. StopEmulation
 * sets the request and polls until that clearing happens. EndEmulationThread combines a park, the
 * -1 request and a wake-up.
 */
#include "ULA/EmulationThread.h"

#include <condition_variable>
#include <mutex>
#include <thread>

#include "ULA/Pacing.h"

namespace {

// Parking: a count of pending wake-ups under a mutex, so a StartEmulation that comes before the
// thread has actually parked is not lost.
std::mutex ParkMutex;
std::condition_variable ParkWake;
int Wakeups = 0;
std::thread Worker;
std::atomic<bool> Ended{false};

void Park() {
    std::unique_lock lock(ParkMutex);
    // A wake-up counted before the thread reached this wait is consumed at once, instead of being
    // lost.
    ParkWake.wait(lock, [] { return Wakeups > 0; });
    --Wakeups;
}

void Wake() {
    {
        std::lock_guard lock(ParkMutex);
        ++Wakeups;
    }
    ParkWake.notify_one();
}

void ThreadBody() {
    Park(); // created parked
    while (StopRequest.load(std::memory_order_acquire) != -1) {
        if (Host.EmulationFrame) Host.EmulationFrame();
        if (StopRequest.load(std::memory_order_acquire) != 0) {
            // Clearing the request just before parking is the signal StopEmulation is polling for.
            StopRequest.store(0, std::memory_order_release);
            Park();
        }
    }
    Ended.store(true, std::memory_order_release);
}

void ShowState() {
    if (Host.ShowRunningState) Host.ShowRunningState(Running != 0);
}

} // namespace

void CreateEmulationThread() {
    if (Worker.joinable()) return;
    Ended = false;
    Wakeups = 0;
    // The state is reset before the thread starts, and only while no worker exists.
    StopRequest = 0;
    Running = 0;
    Worker = std::thread(ThreadBody);
}

void StartEmulation() {
    if (Running) return;
    Running = 1;
    ShowState();
    ResumePending = 0;
    RestartRealTime();
    Wake();
}

void StopEmulation() {
    ResumePending = 0;
    if (!Running) return;
    Running = 0;
    StopRequest.store(1, std::memory_order_release);
    if (!AppTerminating) {
        do Host.SleepMs(1);
        while (StopRequest.load(std::memory_order_acquire) != 0);
    }
    StopSoundBuffer(false);
    ShowState();
}

bool EndEmulationThread() {
    if (!Worker.joinable()) return true;
    StopEmulation();
    StopRequest.store(-1, std::memory_order_release);
    // The wake returns the thread from Park to the loop test, where it sees -1 and leaves. Running
    // is cleared afterwards because StartEmulation set it.
    StartEmulation();
    Running = 0;
    for (int i = 0; i < 4 && !Ended.load(std::memory_order_acquire); ++i)
        Host.SleepMs(static_cast<uint32_t>(MsPerFrame));
    if (Ended.load(std::memory_order_acquire)) {
        Worker.join();
        return true;
    }
    Worker.detach(); // a frame that never ends: the process exit takes the thread with it
    return false;
}

bool EmulationThreadAlive() { return Worker.joinable() && !Ended.load(std::memory_order_acquire); }
