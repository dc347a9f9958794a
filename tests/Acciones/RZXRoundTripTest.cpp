// Recording and playing back the keyboard-driven program: the played run ends where the
// recorded one did, the file reads in an independent reader, and every way of stopping a
// recording completes its input block.
#include "Medios/Abrir.h"
#include "RZXFixture.h"

namespace rzxtest {
namespace {

constexpr int RecordedFrames = 100;

struct TRoundTrip {
    const char* name;
    int model;
    TRecordingSnapshot snapshot;
};

class RZXRoundTrip : public RZXFixture, public ::testing::WithParamInterface<TRoundTrip> {};

TEST_P(RZXRoundTrip, PlaybackEndsWhereTheRecordingDid) {
    StartProgram(GetParam().model);
    const fs::path file = TempFile(std::string(GetParam().name) + ".rzx");
    ASSERT_TRUE(StartRecording(file.string(), GetParam().snapshot).Ok());
    EXPECT_EQ(RZXMode, TRZXMode::Recording);
    RunTyped(RecordedFrames, true);
    const TMachineState recorded = TMachineState::Now();
    EXPECT_EQ(StopRZX(), "");
    EXPECT_EQ(RZXMode, TRZXMode::None);

    // Another model and other memory: the recording's snapshot brings back its own.
    BuildModel(StandInRoms(), Model16K);
    FillAllRam(7);
    ASSERT_TRUE(StartPlayback(file.string()).Ok());
    EXPECT_EQ(ModelIndex, GetParam().model);
    EXPECT_EQ(RZXMode, TRZXMode::Playback);
    RunTyped(RecordedFrames, false); // the keys come from the file
    EXPECT_EQ(RZXMode, TRZXMode::None) << "the last frame ends the playback";
    EXPECT_EQ(FrameRunner, &RunFrame);
    EXPECT_TRUE(Messages.empty()) << "no fetch count overrun";
    ExpectSameMachine(recorded, TMachineState::Now());

    // The run goes on with the model's runner, one interrupt a frame.
    const uint8_t ticks = PlainRead(TicksAddress);
    RunTyped(2, false);
    EXPECT_EQ(PlainRead(TicksAddress), uint8_t(ticks + 2));
}

TEST_P(RZXRoundTrip, AnIndependentReaderFindsTheSnapshotAndTheFrames) {
    StartProgram(GetParam().model);
    const fs::path file = TempFile(std::string(GetParam().name) + "-walk.rzx");
    ASSERT_TRUE(StartRecording(file.string(), GetParam().snapshot).Ok());
    RunTyped(RecordedFrames, true);
    StopRZX();
    const std::vector<uint8_t> bytes = ReadAll(file);
    const TWalkedFile w = Walk(bytes);
    EXPECT_EQ(w.Creator, std::string("Moxtel             \0", 20));
    ASSERT_EQ(w.Snapshot.size(), w.SnapshotLength);
    if (GetParam().snapshot == TRecordingSnapshot::Z80) {
        EXPECT_EQ(w.SnapshotExtension, std::string("Z80\0", 4));
        EXPECT_EQ(Le(w.Snapshot, 34, 1), GetParam().model == Model48K ? 0u : 3u) << "Z80 hardware mode";
    } else {
        EXPECT_EQ(w.SnapshotExtension, std::string("szx\0", 4));
        EXPECT_EQ(std::string(w.Snapshot.begin(), w.Snapshot.begin() + 4), "ZXST");
        EXPECT_EQ(w.Snapshot[6], GetParam().model == Model48K ? 1u : 2u) << "SZX machine ID";
    }
    EXPECT_EQ(w.InputBlockLength, w.InputBlockRest) << "the block runs to the end of the file";
    ASSERT_EQ(w.FrameCount, w.Frames.size());
    EXPECT_EQ(w.Frames.size(), size_t(RecordedFrames));
    size_t without = 0, many = 0, keyboard = 0;
    for (const TWalkedFrame& f : w.Frames) {
        EXPECT_GT(f.Fetches, 0u);
        EXPECT_LT(f.Fetches, 0x10000u);
        if (f.Ins.empty()) ++without;
        if (f.Ins.size() >= 4200) ++many;
        if (f.Ins.size() % 40 == 0 && !f.Ins.empty() && f.Ins.size() < 4200) ++keyboard;
    }
    EXPECT_GT(without, 0u) << "frames without INs";
    EXPECT_GT(many, 0u) << "frames with more than 4096 INs";
    EXPECT_GT(keyboard, 0u) << "frames of keyboard reads";
}

INSTANTIATE_TEST_SUITE_P(Models, RZXRoundTrip,
                         ::testing::Values(TRoundTrip{"Spectrum48K", Model48K, TRecordingSnapshot::Z80},
                                           TRoundTrip{"Spectrum128K", Model128K, TRecordingSnapshot::Z80},
                                           TRoundTrip{"Spectrum48KSzx", Model48K, TRecordingSnapshot::SZX},
                                           TRoundTrip{"Spectrum128KSzx", Model128K, TRecordingSnapshot::SZX}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TStopper {
    const char* name;
    void (*stop)();
};

void LoadASnapshot() {
    const fs::path snapshot = TempFile("stop.z80");
    const std::vector<uint8_t> bytes = SaveAs<TSnapZ80>();
    std::ofstream(snapshot, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    EXPECT_TRUE(LoadSnapshotFile(snapshot.string()).Ok());
}

class RZXStop : public RZXFixture, public ::testing::WithParamInterface<TStopper> {};

TEST_P(RZXStop, TheInputBlockGetsItsLengthAndFrameCount) {
    StartProgram(Model48K);
    const fs::path file = TempFile(std::string("stop-") + GetParam().name + ".rzx");
    fs::remove(file);
    ASSERT_TRUE(StartRecording(file.string()).Ok());
    RunTyped(10, true);
    GetParam().stop();
    EXPECT_EQ(RZXMode, TRZXMode::None);
    EXPECT_EQ(CurrentRZX, nullptr);
    const TWalkedFile w = Walk(ReadAll(file));
    EXPECT_EQ(w.InputBlockLength, w.InputBlockRest);
    EXPECT_EQ(w.FrameCount, 10u);
    EXPECT_EQ(w.Frames.size(), 10u);
}

INSTANTIATE_TEST_SUITE_P(Ways, RZXStop,
                         ::testing::Values(TStopper{"Detener", [] { StopRZX(); }},
                                           TStopper{"Reset", [] { Machine->MachineReset(); }},
                                           TStopper{"SnapshotLoad", LoadASnapshot},
                                           TStopper{"ModelChange", [] { SelectModel(Model128K); }}),
                         [](const auto& info) { return std::string(info.param.name); });

// A loader under DI for several frames: each frame is written at its end, so no fetch count
// overflows, and the playback (which takes no interrupt there) still matches.
TEST_F(RZXFixture, ADisabledStretchIsWrittenFrameByFrame) {
    StartProgram(Model48K);
    // DI, then read port 0xFE for ever.
    const uint8_t loop[] = {0xF3, 0xDB, 0xFE, 0x18, 0xFC};
    for (size_t i = 0; i < sizeof loop; ++i) PlainWrite(0x9000 + uint32_t(i), loop[i]);
    Z80.PC = 0x9000;
    const fs::path file = TempFile("di.rzx");
    ExpectSamePlayback(file, 6);
    const TWalkedFile w = Walk(ReadAll(file));
    ASSERT_GE(w.Frames.size(), 6u);
    for (const TWalkedFrame& f : w.Frames) EXPECT_LT(f.Fetches, 20000u);
}

// A recording that starts with the processor halted past the interrupt window: the snapshot
// holds no HALT state, so it is saved at the HALT, which the playback runs again in place of
// the first halted fetch.
TEST_F(RZXFixture, ARecordingStartedWhileHaltedPlaysBack) {
    StartProgram(Model48K);
    RunTyped(3, true);
    Z80.PC = ProgramStart + 1; // just past main's HALT
    Z80.Halted = 1;
    TStates = 1000;
    ExpectSamePlayback(TempFile("halted.rzx"), 20);
}

// The records' ends as the hooks see them: a frame run ending with interrupts off ends a record
// there, unless the next window takes an interrupt, which then ends it instead; the values read
// after the end carry into the next record.
TEST_F(RZXFixture, EachFrameRunEndsOneRecord) {
    StartProgram(Model48K);
    Z80.IFF1 = 0;
    const fs::path file = TempFile("ends.rzx");
    ASSERT_TRUE(StartRecording(file.string()).Ok());
    const auto run = [](int fetches, std::initializer_list<uint8_t> ins) {
        FetchCount += fetches;
        for (uint8_t v : ins) RZXHooks.RecordIn(v);
    };
    run(100, {1});
    RZXHooks.FrameRunEnded(); // off: a record may end here
    run(10, {2});
    RZXHooks.RecordFrame(); // the window took an interrupt: the record ends there
    run(50, {3});
    Z80.IFF1 = 0;
    RZXHooks.FrameRunEnded();
    run(80, {4, 5});
    Z80.IFF1 = 1;
    RZXHooks.FrameRunEnded(); // no interrupt came: the record ends where the last run did
    run(7, {6});
    StopRZX();
    const TWalkedFile w = Walk(ReadAll(file));
    ASSERT_EQ(w.Frames.size(), 3u);
    EXPECT_EQ(w.Frames[0].Fetches, 110u);
    EXPECT_EQ(w.Frames[0].Ins, (std::vector<uint8_t>{1, 2}));
    EXPECT_EQ(w.Frames[1].Fetches, 50u);
    EXPECT_EQ(w.Frames[1].Ins, (std::vector<uint8_t>{3}));
    EXPECT_EQ(w.Frames[2].Fetches, 87u);
    EXPECT_EQ(w.Frames[2].Ins, (std::vector<uint8_t>{4, 5, 6}));
}

TEST_F(RZXFixture, RecordingTakesOnlyThe48KAndThe128KAndAnRzxName) {
    StartProgram(ModelPentagon);
    EXPECT_EQ(StartRecording(TempFile("p.rzx").string()).Error, "Error Acciones");
    StartProgram(Model48K);
    EXPECT_EQ(StartRecording(TempFile("p.z80").string()).Error, "Error Extension");
    EXPECT_EQ(StartRecording("/no/such/folder/p.rzx").Error, "Error Acciones");
    EXPECT_EQ(RZXMode, TRZXMode::None);
}

} // namespace
} // namespace rzxtest
