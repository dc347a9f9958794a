// moxtel-run: the headless runner. Builds a machine, runs frames unpaced with no window and no
// sound device, types keys, and reports the screen as text, as a picture or as figures.
//
//   moxtel-run [--model N] [--beta on|off] [--roms DIR] [--frames N] [--keys SCRIPT] [--until TEXT] [--text]
//              [--tape FILE] [--tape-block N] [--list-blocks] [--fast-load on|off]
//              [--auto-play on|off] [--auto-rewind on|off] [--type-load]
//              [--screenshot FILE] [--report] [--audio FILE] [--sound-rate HZ]
//              [--snapshot FILE] [--save-snapshot FILE] [--language NAME]
//              [--disk FILE] [--save-disk FILE] [--blank-disk] [--write-protect on|off] [--hdf FILE]
//              [--break ADDR]... [--registers] [--disassemble ADDR,COUNT]
//              [--play-rzx FILE] [--record-rzx FILE] [--record-rzx-snapshot szx|z80]
//   moxtel-run --create-hdf FILE --geometry C,H,S [--full-sectors]
//   moxtel-run --help | --version
//
// Exit code 0 when the run ends, 1 when --until never saw its text or no --break address was
// reached, 2 on a bad command line, a missing file, a missing ROM, a snapshot, disk or recording
// refused or not saved, a disk on a model without a floppy controller, or a hard-disk image that
// cannot be attached or written (one line on standard error), 3 when a played recording's frame
// ran past its fetch count.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <iterator>

#include "Audio.h"
#include "Comun_S_C/Host.h"
#include "Loading.h"
#include "Monitor.h"
#include "MoxtelVersion.h"
#include "Recording.h"
#include "RunOptions.h"
#include "ScreenText.h"
#include "Screenshot.h"
#include "Tape.h"
#include "ULA/Input.h"
#include "ULA/KeyScript.h"
#include "ULA/MachineState.h"
#include "ULA/Picture.h"
#include "ULA/RZXHooks.h"
#include "ULA/Screen.h"
#include "Z80/MonitorRegisters.h"
#include "Z80/Z80State.h"

namespace {

constexpr double SecondsPerFrame = 0.020; // the emulator's real-time pace: 50 frames a second

bool HaltedForGood = false;
bool RZXOverrun = false;
void NoteMessage(int code) {
    if (code == MsgHaltWithInterruptsOff) HaltedForGood = true;
    if (code == MsgRZXOverrun) RZXOverrun = true;
}

struct TRunResult {
    int Frames = 0;
    int64_t TStatesRun = 0;
    double Seconds = 0;    // wall clock
    double CpuSeconds = 0; // this process's processor time: steadier on a busy host
    bool UntilSeen = false;
    bool BreakReached = false;
};

// One frame as the emulation thread runs it: the frame, the picture (of the last frame only),
// the end of the frame.
TRunResult RunFrames(const TRunOptions& options, const TKeyScript& keys, TPicture& picture) {
    const TScreenReader reader(Rom48Page);
    TRunResult result;
    Host.PostEmulatorMessage = NoteMessage;
    ShowFrame = 1;
    const auto start = std::chrono::steady_clock::now();
    const std::clock_t cpuStart = std::clock();
    while (result.Frames < options.Frames && !HaltedForGood && !RZXOverrun) {
        const TKeyRows rows = keys.RowsAt(result.Frames);
        std::copy(rows.begin(), rows.end(), KeyMatrix);
        const int32_t begin = TStates;
        const bool ended = RunFrameOrBreak(options.Breaks);
        result.TStatesRun += TStates - begin;
        if (!ended) {
            result.BreakReached = true;
            ComposePicture(picture);
            break;
        }
        // Only the picture of the run's last frame is kept, so only that frame is composed (before
        // EndOfFrame paints the rest of the border and turns the flash over). The end of the
        // frame leaves screen memory as it is, so --until may look at it first.
        result.UntilSeen = options.Until && reader.Read(ScreenPage).find(*options.Until) != std::string::npos;
        const bool last =
            result.UntilSeen || result.Frames + 1 >= options.Frames || HaltedForGood || RZXOverrun;
        if (last) ComposePicture(picture);
        EndOfFrame();
        ++result.Frames;
        if (result.UntilSeen) break;
    }
    result.CpuSeconds = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    result.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    Host.PostEmulatorMessage = nullptr;
    return result;
}

double Speed(double emulated, double seconds) { return seconds > 0 ? emulated / seconds : 0.0; }

void PrintReport(const TRunResult& r) {
    const double emulated = r.Frames * SecondsPerFrame;
    std::printf("frames: %d\nT-states: %lld\nhost seconds: %.3f (processor %.3f)\n"
                "speed: %.1f x real time (processor time: %.1f x)\n",
                r.Frames, static_cast<long long>(r.TStatesRun), r.Seconds, r.CpuSeconds,
                Speed(emulated, r.Seconds), Speed(emulated, r.CpuSeconds));
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::fputs(RunUsage().c_str(), stdout);
        return 0;
    }
    if (args.size() == 1 && args[0] == "--version") {
        std::printf("moxtel-run %s\n", MoxtelVersion);
        return 0;
    }
    try {
        const TRunOptions options = ParseRunOptions(args);
        if (!options.CreateHdf.empty()) {
            CreateRunHardDisk(options);
            return 0;
        }
        PrepareMachine(options);
        if (options.ListBlocks) {
            std::fputs(TapeBlockLines().c_str(), stdout);
            return 0;
        }
        const TKeyScript keys(RunKeyScript(options));
        TPicture picture{};
        const TRunResult result = RunFrames(options, keys, picture);
        // The fetch counts as the frame left them, before the playback's end clears them.
        const int32_t fetches = FetchCount, expected = ExpectedFetches;
        FinishRunRecording(options);
        FinishAudio(options);
        SaveMachine(options);
        if (HaltedForGood)
            std::fprintf(stderr, "moxtel-run: HALT with interrupts disabled after %d frames\n",
                         result.Frames);
        if (RZXOverrun)
            std::fprintf(stderr, "moxtel-run: RZX Error: %d %d after %d frames\n", fetches, expected,
                         result.Frames);
        if (options.Text) std::fputs(TScreenReader(Rom48Page).Read(ScreenPage).c_str(), stdout);
        if (!options.Screenshot.empty()) SaveScreenshot(options.Screenshot, picture);
        if (options.Report) PrintReport(result);
        if (result.BreakReached)
            std::printf("break: PC=%04X in frame %d at T-state %d\n", Z80.PC, result.Frames + 1, TStates);
        if (options.Registers) std::fputs(RegisterReport().c_str(), stdout);
        if (options.Disassembly) std::fputs(ListingText(*options.Disassembly).c_str(), stdout);
        if (RZXOverrun) return 3;
        const bool missed =
            (options.Until && !result.UntilSeen) || (options.Breaks.Count && !result.BreakReached);
        return missed ? 1 : 0;
    } catch (const TRunError& e) {
        std::fprintf(stderr, "moxtel-run: %s\n", e.what());
        return 2;
    } catch (const TKeyScriptError& e) {
        std::fprintf(stderr, "moxtel-run: --keys: %s\n", e.what());
        return 2;
    }
}
