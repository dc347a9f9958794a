// Reading RZX files: the repeated-frame rule, the files refused, the bounds on what a file can
// make the playback read, and previews that leave everything alone.
#include "Acciones/FilePreview.h"
#include "RZXFixture.h"
#include "Snaps/SnapSZX.h"
#include "Zipi/Deflate.h"

namespace rzxtest {
namespace {

// Fixture for hand-made RZX files: each test starts with the keyboard program running on the 48K,
// then builds a file with TRzxBuilder and plays it.
class RZXFiles : public RZXFixture {
protected:
    void SetUp() override {
        // The base SetUp runs first, so Messages is cleared and the host's message hook is set
        // before the program is loaded.
        RZXFixture::SetUp();
        StartProgram(Model48K);
    }
    // Plays a hand-made file whose snapshot the "user" supplies.
    TFileOutcome Play(const TRzxBuilder& b, const std::string& name = "hand.rzx") {
        const fs::path file = TempFile(name);
        b.Save(file);
        // The callback loads nothing and reports success, so playback goes on with the machine
        // SetUp built.
        return StartPlayback(file.string(), [] { return true; });
    }
    // Reads count values through RZXHooks.NextIn, in the order the playback would give them to IN
    // instructions.
    static std::vector<uint8_t> NextIns(size_t count) {
        std::vector<uint8_t> values;
        for (size_t i = 0; i < count; ++i) values.push_back(RZXHooks.NextIn());
        return values;
    }
};

TEST_F(RZXFiles, ARepeatedFrameReusesThePreviousValuesAndCount) {
    std::vector<uint8_t> frames = FrameRecord(300, {0x11, 0x22, 0x33});
    // RepeatRecord writes 0xFFFF as the IN count, which marks a frame that reuses the previous
    // frame's values.
    const std::vector<uint8_t> repeat = RepeatRecord(250);
    frames.insert(frames.end(), repeat.begin(), repeat.end());
    ASSERT_TRUE(Play(TRzxBuilder().External().Input(2, frames)).Ok());
    EXPECT_EQ(ExpectedFetches, 300);
    EXPECT_EQ(NextIns(3), (std::vector<uint8_t>{0x11, 0x22, 0x33}));
    RZXHooks.NextFrame();
    EXPECT_EQ(ExpectedFetches, 250);
    // The fourth read finds no stored value and gets 0xFF.
    EXPECT_EQ(NextIns(4), (std::vector<uint8_t>{0x11, 0x22, 0x33, 0xFF})) << "the same three, then none";
    RZXHooks.NextFrame();
    // Input(2, ...) declared two frames, so the second NextFrame ends the playback.
    EXPECT_EQ(RZXMode, TRZXMode::None) << "two frames played";
}

TEST_F(RZXFiles, AFrameOfManyValuesPlaysThemAllAndMoreReadsGetFF) {
    std::vector<uint8_t> values(5000);
    // The byte wraps: for example, i = 37 gives 259, which is stored as 3.
    for (size_t i = 0; i < values.size(); ++i) values[i] = static_cast<uint8_t>(i * 7);
    ASSERT_TRUE(Play(TRzxBuilder().External().Input(1, FrameRecord(9000, values))).Ok());
    EXPECT_EQ(NextIns(5000), values);
    EXPECT_EQ(RZXHooks.NextIn(), 0xFF);
    EXPECT_EQ(RZXHooks.NextIn(), 0xFF);
}

struct TCutFrames {
    const char* name;
    // The third record is cut in a different way in each case below.
    std::vector<uint8_t> (*frames)(); // three frames declared, fewer in the data
    // This goes into the input block's flags field. The ZlibEndsEarly case sets 2, which marks the
    // frame data as compressed.
    uint32_t flags;
};

std::vector<uint8_t> TwoFramesThenACutHeader() {
    std::vector<uint8_t> f = FrameRecord(10, {1, 2});
    const std::vector<uint8_t> g = FrameRecord(20, {3});
    f.insert(f.end(), g.begin(), g.end());
    // Only three bytes of the third record's four-byte header are present: fetch count 30, then
    // the low byte of an IN count of 5.
    f.insert(f.end(), {30, 0, 5});
    return f;
}
std::vector<uint8_t> TwoFramesThenCutValues() {
    std::vector<uint8_t> f = FrameRecord(10, {1, 2});
    const std::vector<uint8_t> g = FrameRecord(20, {3});
    f.insert(f.end(), g.begin(), g.end());
    // The header of the third record is complete and says 5 values, but only two of them follow.
    f.insert(f.end(), {30, 0, 5, 0, 9, 9});
    return f;
}
std::vector<uint8_t> AZlibStreamEndingEarly() {
    const std::vector<uint8_t> whole = TwoFramesThenCutValues();
    std::vector<uint8_t> packed = DeflateBest(whole.data(), whole.size());
    // Keeps the first half of the deflate stream, so inflating it never reaches the stream's end.
    packed.resize(packed.size() / 2);
    return packed;
}

class RZXCutFrames : public RZXFiles, public ::testing::WithParamInterface<TCutFrames> {};

TEST_P(RZXCutFrames, PlaybackEndsAtTheFrameTheDataCannotHold) {
    ASSERT_TRUE(Play(TRzxBuilder().External().Input(3, GetParam().frames(), GetParam().flags)).Ok());
    int played = 0;
    // The cap of 10 frames stops the loop if a playback never ends, so it cannot hang the test.
    while (RZXMode == TRZXMode::Playback && played < 10) {
        ++played;
        RZXHooks.NextFrame();
    }
    EXPECT_EQ(RZXMode, TRZXMode::None);
    EXPECT_LE(played, 2);
    // After the playback stops, the frame runner is the model's own RunFrame again.
    EXPECT_EQ(FrameRunner, &RunFrame);
}

INSTANTIATE_TEST_SUITE_P(Files, RZXCutFrames,
                         ::testing::Values(TCutFrames{"HeaderCut", TwoFramesThenACutHeader, 0},
                                           TCutFrames{"ValuesCut", TwoFramesThenCutValues, 0},
                                           TCutFrames{"ZlibEndsEarly", AZlibStreamEndingEarly, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TRefused {
    const char* name;
    std::vector<uint8_t> (*file)();
};

std::vector<uint8_t> OneFrame() { return FrameRecord(10, {1}); }
std::vector<uint8_t> Z80Bytes() { return SaveAs<TSnapZ80>(); }

const TRefused RefusedFiles[] = {
    {"BadSignature",
     [] {
         TRzxBuilder b = TRzxBuilder().External().Input(1, OneFrame());
         // Byte 3 is the '!' of "RZX!". Changing it breaks the signature.
         b.Bytes[3] = '?';
         return b.Bytes;
     }},
    {"SecurityBlock",
     [] {
         return TRzxBuilder().Block(0x20, {0, 0, 0, 0}).External().Input(1, OneFrame()).Bytes;
     }},
    {"EncryptedInput", [] { return TRzxBuilder().External().Input(1, OneFrame(), 1).Bytes; }},
    {"NoInputBlock", [] { return TRzxBuilder().Block(0x10, std::vector<uint8_t>(24)).External().Bytes; }},
    {"SnapshotOfAnotherType",
     [] {
         // The extension names neither of the snapshot types that the embedded tests accept.
         return TRzxBuilder().Snapshot(0, "FSU\0", 4, {1, 2, 3, 4}).Input(1, OneFrame()).Bytes;
     }},
    {"SnapshotShorterThanItsLength",
     [] {
         // Flags 0 stores the data as given, but only 40 of the 5000 bytes that the length field
         // claims are present.
         return TRzxBuilder().Snapshot(0, "Z80\0", 5000, std::vector<uint8_t>(40)).Input(1, OneFrame()).Bytes;
     }},
    {"SnapshotZlibEndsEarly",
     [] {
         const std::vector<uint8_t> z80 = Z80Bytes();
         std::vector<uint8_t> packed = DeflateBest(z80.data(), z80.size());
         packed.resize(packed.size() / 2);
         // Flags 2 marks the snapshot as compressed, and the stream is cut in half.
         return TRzxBuilder().Snapshot(2, "Z80\0", uint32_t(z80.size()), packed).Input(1, OneFrame()).Bytes;
     }},
    {"SnapshotTooLarge",
     [] {
         // The length field claims 0x7FFFFFFF bytes, but only two bytes follow.
         return TRzxBuilder().Snapshot(0, "Z80\0", 0x7FFFFFFF, {1, 2}).Input(1, OneFrame()).Bytes;
     }},
    {"BlockLengthPastTheEnd",
     [] { return TRzxBuilder().Block(0x10, std::vector<uint8_t>(24), 100000).Input(1, OneFrame()).Bytes; }},
    {"BlockLengthZero", [] { return TRzxBuilder().Block(0x10, std::vector<uint8_t>(24), 0).Bytes; }},
    {"InputBlockCut",
     [] {
         // The length field of 8 matches the bytes present: the 5-byte block header plus 3 bytes,
         // which is one byte short of the frame count.
         return TRzxBuilder().External().Block(0x80, {1, 0, 0}, 8).Bytes;
     }},
    {"Empty", [] { return std::vector<uint8_t>{}; }},
};

class RZXRefused : public RZXFiles, public ::testing::WithParamInterface<TRefused> {};

TEST_P(RZXRefused, ErrorAccionesWithTheMachineUntouched) {
    TRzxBuilder b;
    // The builder's bytes are replaced whole, so Play saves exactly the refused file under the
    // case's own name.
    b.Bytes = GetParam().file();
    const TMachineState before = TMachineState::Now();
    const TFileOutcome outcome = Play(b, std::string(GetParam().name) + ".rzx");
    EXPECT_EQ(outcome.Error, "Error Acciones");
    EXPECT_FALSE(outcome.MachineReset);
    EXPECT_EQ(RZXMode, TRZXMode::None);
    EXPECT_EQ(CurrentRZX, nullptr);
    EXPECT_EQ(FrameRunner, &RunFrame);
    // A refused file must leave registers and memory as they were before the attempt.
    ExpectSameMachine(before, TMachineState::Now());
}

INSTANTIATE_TEST_SUITE_P(Files, RZXRefused, ::testing::ValuesIn(RefusedFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RZXFiles, AnExternalSnapshotNobodyGivesResetsTheMachine) {
    const fs::path file = TempFile("external.rzx");
    TRzxBuilder().External().Input(1, OneFrame()).Save(file);
    // A nonzero PC makes the reset visible, because the reset puts it back to 0.
    Z80.PC = 0x1234;
    // The callback provides no snapshot. The playback fails and the machine is reset.
    const TFileOutcome outcome = StartPlayback(file.string(), [] { return false; });
    EXPECT_EQ(outcome.Error, "Error Acciones");
    EXPECT_TRUE(outcome.MachineReset);
    EXPECT_EQ(Z80.PC, 0u);
    EXPECT_EQ(RZXMode, TRZXMode::None);
}

struct TEmbedded {
    const char* name;
    const char* extension; // as the snapshot block names it
    std::vector<uint8_t> (*save)();
    // The model the snapshot is saved from, which the playback must select again.
    int model;
};

class RZXEmbedded : public RZXFiles, public ::testing::WithParamInterface<TEmbedded> {};

TEST_P(RZXEmbedded, TheSnapshotChoosesTheModel) {
    StartProgram(GetParam().model);
    const std::vector<uint8_t> snapshot = GetParam().save();
    const std::vector<uint8_t> packed = DeflateBest(snapshot.data(), snapshot.size());
    // Switching to the Pentagon means only the embedded snapshot can bring back the expected
    // model.
    BuildModel(StandInRoms(), ModelPentagon);
    bool asked = false;
    const fs::path file = TempFile(std::string(GetParam().name) + "-embedded.rzx");
    TRzxBuilder()
        .Snapshot(2, GetParam().extension, uint32_t(snapshot.size()), packed)
        .Input(1, OneFrame())
        .Save(file);
    // The lambda records any request for an external snapshot. The snapshot is embedded, so none
    // should come.
    ASSERT_TRUE(StartPlayback(file.string(), [&asked] { return asked = true; }).Ok());
    EXPECT_FALSE(asked);
    EXPECT_EQ(ModelIndex, GetParam().model);
    EXPECT_EQ(Z80.PC, ProgramStart);
}

// The extension is matched whatever its case: both "SZX" and "szx" load, and the Z80 case uses
// lowercase "z80".
INSTANTIATE_TEST_SUITE_P(Formats, RZXEmbedded,
                         ::testing::Values(TEmbedded{"Z80", "z80\0", Z80Bytes, Model48K},
                                           TEmbedded{"SzxUpperCase", "SZX\0", SaveAs<TSnapSZX>, Model128K},
                                           TEmbedded{"SzxLowerCase", "szx\0", SaveAs<TSnapSZX>, Model48K}),
                         [](const auto& info) { return std::string(info.param.name); });

// The recording names no snapshot of its own: the one the user gives, here an SZX file, is loaded.
TEST_F(RZXFiles, AnExternalSzxSnapshotStartsThePlayback) {
    // The SZX is saved on a 128K. The machine then switches to 48K, so only loading that SZX can
    // make the model 128K again.
    BuildModel(StandInRoms(), Model128K);
    Z80.PC = 0x4321;
    const fs::path snapshot = TempFile("external.szx");
    ASSERT_TRUE(SaveSnapshotFile(snapshot.string()).Ok());
    BuildModel(StandInRoms(), Model48K);
    const fs::path file = TempFile("external-szx.rzx");
    TRzxBuilder().External().Input(1, OneFrame()).Save(file);
    ASSERT_TRUE(
        StartPlayback(file.string(), [&snapshot] { return LoadSnapshotFile(snapshot.string()).Ok(); }).Ok());
    EXPECT_EQ(ModelIndex, Model128K);
    EXPECT_EQ(RZXMode, TRZXMode::Playback);
}

TEST_F(RZXFiles, APreviewLeavesTheMachineAndTheRecordingAlone) {
    const fs::path file = TempFile("preview.rzx");
    const std::vector<uint8_t> z80 = Z80Bytes();
    // Flags 0 embeds the Z80 snapshot uncompressed.
    TRzxBuilder().Snapshot(0, "Z80\0", uint32_t(z80.size()), z80).Input(1, OneFrame()).Save(file);
    BuildModel(StandInRoms(), Model128K);
    ASSERT_TRUE(StartRecording(TempFile("running.rzx").string()).Ok());
    const TRZX* recording = CurrentRZX.get();
    const TMachineState before = TMachineState::Now();
    TPreviewBitmap bitmap;
    // Filling the bitmap with 9 first means a 0 in its first entry shows the preview wrote a
    // picture.
    bitmap.fill(9);
    std::string description;
    PreviewFile(file.string(), bitmap, description);
    EXPECT_EQ(description, "RZX");
    EXPECT_EQ(bitmap[0], 0) << "a black picture";
    EXPECT_EQ(RZXMode, TRZXMode::Recording);
    // The running recording must still be the same object after the preview.
    EXPECT_EQ(CurrentRZX.get(), recording);
    EXPECT_EQ(ModelIndex, Model128K);
    ExpectSameMachine(before, TMachineState::Now());
}

} // namespace
} // namespace rzxtest
