// The FSU and SZX round trips of a running machine, on every model whose ROM files are in the
// shared folder: a program of ours runs on the booted machine, the machine is saved, and the 100 frames
// that follow the load (into the machine itself, or into one of another model) must match the
// 100 frames that followed the save: picture, screen memory, registers and latches, frame by
// frame. Two save points: one where the program is halted waiting for the interrupt, one where it
// runs.
//
// The flash phase (FlashCounter, FlashMask) belongs to the ULA and is not in the file, so after
// a load FLASH cells may show in the other phase; the picture is compared as the ULA fetched it
// (FrameBuffer, CapturedPixels, CapturedAttrs), before the flash phase is applied.
#include <fstream>
#include <iterator>

#include "Medios/Formatos.h"
#include "SnapMachineFixture.h"
#include "Snaps/Snapshot.h"

namespace {

using namespace snapmachine;
using Bytes = std::vector<uint8_t>;

constexpr uint32_t ProgramAddress = 0x6000; // free RAM below 0x8000, so the 16K has it too
constexpr int BootFrames = 300;
constexpr int SavePoints[] = {50, 51}; // frames of the program before the save: running, halted
constexpr int ComparedFrames = 100;

// What one frame leaves behind.
struct TFrame {
    Bytes picture; // FrameBuffer, then the cells as the ULA fetched them
    Bytes screen;  // the shown screen page
    std::vector<uint32_t> processor;
    std::vector<uintptr_t> mapping;

    bool operator==(const TFrame&) const = default;
};

// The AY's selected register where there is an AY; a machine without one never shows it.
uint32_t SelectedAY() { return AYPresent ? AYRegister : 0; }

TFrame Capture() {
    TFrame f;
    f.picture.assign(std::begin(FrameBuffer), std::end(FrameBuffer));
    f.picture.insert(f.picture.end(), std::begin(CapturedPixels), std::end(CapturedPixels));
    f.picture.insert(f.picture.end(), std::begin(CapturedAttrs), std::end(CapturedAttrs));
    f.screen.assign(ScreenPage, ScreenPage + ScreenBytes);
    f.processor = {Z80.AF, Z80.BC,     Z80.DE,    Z80.HL,       Z80.IX,       Z80.IY,
                   Z80.PC, Z80.SP,     Z80.AltAF, Z80.AltBC,    Z80.AltDE,    Z80.AltHL,
                   Z80.I,  VisibleR(), Z80.IM,    Z80.IFF1,     Z80.IFF2,     Z80.Halted,
                   PortFE, Port7FFD,   Port1FFD,  BorderColour, SelectedAY(), static_cast<uint32_t>(TStates)};
    for (const uint8_t* page : ReadPages) f.mapping.push_back(reinterpret_cast<uintptr_t>(page));
    return f;
}

std::vector<TFrame> Record() {
    std::vector<TFrame> frames;
    for (int i = 0; i < ComparedFrames; ++i) {
        RunFrames(1);
        frames.push_back(Capture());
    }
    return frames;
}

Bytes BusyProgram() {
    std::ifstream file(MOXTEL_ASM_DIR "/snapbusy.bin", std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

struct ContinuationCase {
    int model;
    bool otherModelFirst; // load into a machine of another model instead of the running one
    const char* extension;
};

Bytes Save(const char* extension) {
    std::unique_ptr<TSnapshot> writer =
        SnapshotWriter(extension).WriteSnapshot(std::string("unused.") + extension);
    writer->Save();
    return writer->Written();
}

void Load(const char* extension, const Bytes& file) {
    FindMedium(extension)->ReadSnapshot(TStream(file))->Load();
}

class SnapshotContinuation : public ::testing::TestWithParam<ContinuationCase> {};

TEST_P(SnapshotContinuation, HundredFramesMatchTheOriginalRun) {
    const ContinuationCase& c = GetParam();
    if (!SharedRomsHold(c.model)) GTEST_SKIP() << "no " << Models[c.model].RomFile << " in " << SharedRoms;
    const Bytes program = BusyProgram();
    ASSERT_FALSE(program.empty());
    for (int runningFrames : SavePoints) {
        SCOPED_TRACE("saved after " + std::to_string(runningFrames) + " frames of the program");
        BuildModel(SharedRoms, c.model);
        RunFrames(BootFrames);
        for (size_t i = 0; i < program.size(); ++i)
            PlainWrite(ProgramAddress + static_cast<uint32_t>(i), program[i]);
        Z80.PC = ProgramAddress;
        RunFrames(runningFrames);
        const Bytes file = Save(c.extension);
        const std::vector<TFrame> original = Record();
        ASSERT_NE(original.front().screen, original.back().screen) << "the program is not running";
        const TMachineState originalEnd = TMachineState::Now();

        if (c.otherModelFirst) {
            BuildModel(SharedRoms, c.model == Model48K ? Model128K : Model48K);
            RunFrames(10);
        }
        Load(c.extension, file);
        const std::vector<TFrame> restored = Record();
        for (int i = 0; i < ComparedFrames; ++i) {
            ASSERT_EQ(restored[i].processor, original[i].processor) << "registers and latches, frame " << i;
            ASSERT_EQ(restored[i].mapping, original[i].mapping) << "memory mapping, frame " << i;
            ASSERT_TRUE(restored[i].screen == original[i].screen) << "screen memory, frame " << i;
            ASSERT_TRUE(restored[i].picture == original[i].picture) << "picture, frame " << i;
        }
        const TMachineState restoredEnd = TMachineState::Now();
        ASSERT_EQ(restoredEnd.Pages, originalEnd.Pages);
        EXPECT_TRUE(restoredEnd.Ram == originalEnd.Ram) << "the RAM after the last frame";
    }
}

std::vector<ContinuationCase> AllModels() {
    std::vector<ContinuationCase> cases;
    for (const char* extension : {"fsu", "szx"})
        for (int m = 0; m < ModelCount; ++m)
            for (bool other : {false, true}) cases.push_back({m, other, extension});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Models, SnapshotContinuation, ::testing::ValuesIn(AllModels()),
                         [](const auto& info) {
                             return std::string(info.param.extension) + "_Model" +
                                    std::to_string(info.param.model) +
                                    (info.param.otherModelFirst ? "IntoAnotherModel" : "");
                         });

} // namespace
