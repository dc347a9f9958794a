// The runner records a typed run with --record-rzx and plays it with --play-rzx for the same
// frames: the two runs end on the same registers, memory and screen, with every frame's fetch
// count met (no overrun, exit code 0).
#include "../RunnerProcess.h"
#include "../Zipi/ZipFixture.h"
#include "RZXFixture.h"

namespace rzxtest {
namespace {

class RZXRunner : public RZXFixture {
protected:
    void SetUp() override {
        RZXFixture::SetUp();
        if (!fs::exists(Runner)) GTEST_SKIP() << "moxtel-run not built";
    }
    // Records then plays with the extra arguments; compares what the two runs saved.
    // With zipped, the recording is played from a ZIP archive that holds it.
    void ExpectSameRuns(const std::string& setup, const std::string& keys, int frames = 150,
                        bool zipped = false) {
        const std::string Frames = "--frames " + std::to_string(frames) + " ";
        const fs::path rzx = TempFile("runner.rzx");
        const fs::path recorded = TempFile("recorded.z80"), played = TempFile("played.z80");
        const fs::path recordedScreen = TempFile("recorded.scr"), playedScreen = TempFile("played.scr");
        const RunOutput record =
            RunRunner(setup + Frames + "--keys '" + keys + "' --record-rzx " + Quoted(rzx) +
                      "--save-snapshot " + Quoted(recorded) + "--screenshot " + Quoted(recordedScreen));
        ASSERT_EQ(record.exitCode, 0) << record.output;
        const fs::path playedFrom = zipped ? TempFile("runner.zip") : rzx;
        if (zipped) {
            zipfixture::TArchive archive;
            const std::vector<uint8_t> bytes =
                archive.Add({"notes.txt", {'h', 'i'}}).Add({"RUNNER.RZX", ReadAll(rzx)}).End();
            std::ofstream(playedFrom, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        }
        const RunOutput play =
            RunRunner(RomsArgument + Frames + "--play-rzx " + Quoted(playedFrom) + "--save-snapshot " +
                      Quoted(played) + "--screenshot " + Quoted(playedScreen));
        ASSERT_EQ(play.exitCode, 0) << play.output << " (3 would be a fetch count overrun)";
        EXPECT_TRUE(ReadAll(recorded) == ReadAll(played)) << "registers and memory";
        EXPECT_TRUE(ReadAll(recordedScreen) == ReadAll(playedScreen)) << "screen";
        EXPECT_EQ(Walk(ReadAll(rzx)).Frames.size(), size_t(frames));
    }
    std::string RomsArgument;
};

TEST_F(RZXRunner, TheKeyboardProgramPlaysBackToTheSameMachine) {
    StartProgram(Model48K);
    const fs::path program = TempFile("program.z80");
    const std::vector<uint8_t> bytes = SaveAs<TSnapZ80>();
    std::ofstream(program, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    RomsArgument = "--roms " + Quoted(StandInRoms());
    ExpectSameRuns(RomsArgument + "--snapshot " + Quoted(program), "Q W wait:7 E SPACE ENTER 1 2 3 CAPS+A");
}

TEST_F(RZXRunner, TypingIntoBasicFromPowerOnPlaysBackToTheSameMachine) {
    if (!SharedRomsHold(Model48K)) GTEST_SKIP() << "no shared 48K ROM";
    RomsArgument = "--roms " + Quoted(SharedRoms);
    ExpectSameRuns(RomsArgument, "wait:100 P 1 2 ENTER");
}

TEST_F(RZXRunner, ARecordingPlaysFromAZipArchive) {
    if (!SharedRomsHold(Model48K)) GTEST_SKIP() << "no shared 48K ROM";
    RomsArgument = "--roms " + Quoted(SharedRoms);
    ExpectSameRuns(RomsArgument, "wait:100 P 1 2 ENTER", 150, true);
}

// --record-rzx-snapshot szx embeds an SZX of the machine at the start; the recording plays back
// to the same machine, on each model that records.
class RZXRunnerEmbeddingSzx : public RZXRunner, public ::testing::WithParamInterface<int> {};

TEST_P(RZXRunnerEmbeddingSzx, PlaysBackToTheSameMachine) {
    const int model = GetParam();
    if (!SharedRomsHold(model)) GTEST_SKIP() << "no shared ROM for model " << model;
    RomsArgument = "--roms " + Quoted(SharedRoms);
    ExpectSameRuns(RomsArgument + "--model " + std::to_string(model) + " --record-rzx-snapshot szx ",
                   "wait:100 P 1 2 ENTER");
    EXPECT_EQ(Walk(ReadAll(TempFile("runner.rzx"))).SnapshotExtension, std::string("szx\0", 4));
}

INSTANTIATE_TEST_SUITE_P(Models, RZXRunnerEmbeddingSzx, ::testing::Values(Model48K, Model128K),
                         [](const auto& info) { return "Model" + std::to_string(info.param); });

// A frame the recording says ends after one fetch, where the processor's first instruction takes
// two (a DD prefix, then a NOP): the run stops there with the two counts and exit code 3.
TEST_F(RZXRunner, AFrameRunningPastItsFetchCountStopsTheRun) {
    StartProgram(Model48K);
    PlainWrite(0x9000, 0xDD);
    PlainWrite(0x9001, 0x00);
    Z80.PC = 0x9000;
    const fs::path snapshot = TempFile("overrun.z80"), rzx = TempFile("overrun.rzx");
    const std::vector<uint8_t> bytes = SaveAs<TSnapZ80>();
    std::ofstream(snapshot, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    TRzxBuilder().External().Input(3, FrameRecord(1, {})).Save(rzx);
    const RunOutput run = RunRunner("--roms " + Quoted(StandInRoms()) + "--snapshot " + Quoted(snapshot) +
                                    "--play-rzx " + Quoted(rzx));
    EXPECT_EQ(run.exitCode, 3) << run.output;
    EXPECT_EQ(run.output, "moxtel-run: RZX Error: 2 1 after 1 frames\n");
}

// The ROM loader reads the tape edge by edge under DI: the recording sees every edge (no fast
// loading while recording) and writes it frame by frame.
TEST_F(RZXRunner, ATapeLoadPlaysBackWithoutTheTape) {
    const fs::path tape = fs::path(MOXTEL_SHARED_DIR) / "testdata" / "tap" / "mojon-tenebra-tm.tap";
    if (!SharedRomsHold(Model48K) || !fs::exists(tape)) GTEST_SKIP() << "no shared 48K ROM or tape";
    RomsArgument = "--roms " + Quoted(SharedRoms);
    ExpectSameRuns(RomsArgument + "--type-load --tape " + Quoted(tape), "", 2000);
}

struct TRunnerRefusal {
    const char* name;
    const char* arguments;
};

class RZXRunnerRefusals : public RZXRunner, public ::testing::WithParamInterface<TRunnerRefusal> {};

TEST_P(RZXRunnerRefusals, OneLineAndExitCodeTwo) {
    const fs::path bad = TempFile("bad.rzx");
    std::ofstream(bad) << "not a recording";
    std::string arguments = "--roms " + Quoted(StandInRoms()) + GetParam().arguments;
    const size_t at = arguments.find("BAD");
    if (at != std::string::npos) arguments.replace(at, 3, Quoted(bad));
    const RunOutput run = RunRunner(arguments);
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, RZXRunnerRefusals,
    ::testing::Values(TRunnerRefusal{"NotARecording", "--play-rzx BAD"},
                      TRunnerRefusal{"NoSuchFile", "--play-rzx /no/such/file.rzx"},
                      TRunnerRefusal{"NotAnRzxName", "--record-rzx x.z80"},
                      TRunnerRefusal{"BothAtOnce", "--play-rzx BAD --record-rzx y.rzx"},
                      TRunnerRefusal{"SnapshotWithoutRecording", "--record-rzx-snapshot szx"},
                      TRunnerRefusal{"SnapshotOfNoKnownKind", "--record-rzx-snapshot sna --record-rzx y.rzx"},
                      TRunnerRefusal{"ModelNotRecordable", "--model 15 --record-rzx /tmp/moxtel-p.rzx"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace rzxtest
