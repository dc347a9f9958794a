/*
 * Checks the start and stop handshake between the test's thread and the emulation thread, which
 * runs Host.EmulationFrame once per frame. Each test begins with a parked thread made in SetUp,
 * with 20 ms frames and a frame that counts itself. StartEmulation lets frames run, and
 * StopEmulation returns only once the thread is parked between frames. EndEmulationThread stops
 * the thread for good and returns true when no forced path was needed. Running, StopRequest and
 * ResumePending are the shared flags the tests read back.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "ULA/EmulationThread.h"
#include "ULA/Pacing.h"

namespace {

// Atomic because the test polls it while frames run on the other thread.
std::atomic<int> Frames{0};
int FrameData = 0; // written by frames, read by the test only while parked: the handshake orders it

void CountingFrame() {
    ++FrameData;
    Frames.fetch_add(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// There is no timeout, so a thread that runs no frames leaves the test waiting forever.
void WaitForFrames(int n) {
    while (Frames.load() < n) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

class Handshake : public ::testing::Test {
protected:
    void SetUp() override {
        Host = {};
        MsPerFrame = 20;
        Frames = 0;
        FrameData = 0;
        Host.EmulationFrame = CountingFrame;
        CreateEmulationThread();
    }
    void TearDown() override {
        EndEmulationThread();
        Host = {};
    }
};

TEST_F(Handshake, CreatedParkedUntilStarted) {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(Frames.load(), 0);
    EXPECT_TRUE(EmulationThreadAlive());
}

TEST_F(Handshake, StopReturnsWithTheThreadParkedAtAFrameEnd) {
    StartEmulation();
    EXPECT_EQ(Running, 1);
    WaitForFrames(3);
    StopEmulation();
    EXPECT_EQ(Running, 0);
    EXPECT_EQ(StopRequest.load(), 0);
    const int parkedAt = FrameData;
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(FrameData, parkedAt) << "no frame runs while parked";
    FrameData = 0; // the main thread may change state now
    StartEmulation();
    // Frames was not reset along with FrameData, so it still counts from parkedAt and this waits
    // for two more frames.
    WaitForFrames(parkedAt + 2);
    StopEmulation();
    EXPECT_GE(FrameData, 1);
}

TEST_F(Handshake, StopWhileStoppedAndStartWhileRunningDoNothing) {
    ResumePending = 1;
    StopEmulation();
    EXPECT_EQ(ResumePending, 0);
    EXPECT_EQ(Running, 0);
    StartEmulation();
    // This second start, made while running, must change nothing; the count staying put after the
    // stops below checks that.
    StartEmulation();
    WaitForFrames(2);
    StopEmulation();
    StopEmulation();
    const int parkedAt = Frames.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(Frames.load(), parkedAt) << "a second start must not leave a stray wake-up";
}

TEST_F(Handshake, ManyStartStopCyclesStayInStep) {
    for (int i = 0; i < 50; ++i) {
        StartEmulation();
        StopEmulation();
        // StopRequest is back to 0 after every stop, so no request carries into the next cycle.
        EXPECT_EQ(StopRequest.load(), 0);
    }
    EXPECT_TRUE(EmulationThreadAlive());
}

TEST_F(Handshake, EndsWithinFourFramePeriodsWhileRunning) {
    StartEmulation();
    WaitForFrames(2);
    EXPECT_TRUE(EndEmulationThread()) << "ended without the forced path";
    EXPECT_FALSE(EmulationThreadAlive());
    EXPECT_EQ(Running, 0);
}

TEST_F(Handshake, EndsWhenNeverStarted) {
    EXPECT_TRUE(EndEmulationThread());
    EXPECT_EQ(Frames.load(), 0);
}

} // namespace
