// The first minutes at the window: "Arrancar/Parar" in its menu, the state in the status bar, a
// medium opened (by "Abrir todo" or dropped) starting the machine, bad files refused by the
// window and by the runner alike with nothing lost, and RZX playback's first picture.
#include <gtest/gtest.h>

#include <QDropEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>

#include "../RunnerProcess.h"
#include "Acciones/RZXCommands.h"
#include "Cintas/Deck.h"
#include "Medios/Abrir.h"
#include "Snaps/SnapshotFiles.h"
#include "ULA/EmulationThread.h"
#include "ULA/KeyScript.h"
#include "ULA/MachineState.h"
#include "ULA/Memory.h"
#include "ULA/Screen.h"
#include "WindowFixture.h"
#include "Z80/Z80State.h"
#include "ui/FileDialogs.h"
#include "ui/Idioma.h"
#include "ui/StatusPanels.h"

namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<uint8_t>;

const fs::path SharedRoms = fs::path(MOXTEL_SHARED_DIR) / "roms";
const fs::path SharedData = fs::path(MOXTEL_SHARED_DIR) / "testdata";

void WriteBytes(const QString& name, const Bytes& bytes) {
    std::ofstream(name.toStdString(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

Bytes RandomBytes(size_t count) {
    std::mt19937 random(21);
    Bytes bytes(count);
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
    return bytes;
}

Bytes FileBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

Bytes Cut(Bytes bytes, size_t size) {
    bytes.resize(std::min(bytes.size(), size));
    return bytes;
}

// A Z80 header of version 2 or 3 (PC 0 at offset 6) with the additional header's length and
// the blocks given after it.
Bytes Z80Header(unsigned additional, const Bytes& blocks) {
    Bytes bytes(30 + 2 + additional, 0);
    bytes[30] = uint8_t(additional);
    bytes[32] = 0x00, bytes[33] = 0x80; // PC
    bytes.insert(bytes.end(), blocks.begin(), blocks.end());
    return bytes;
}

// The 48K RAM, whose bytes a refused file must leave alone.
Bytes Ram48() {
    Bytes ram;
    for (int page : {5, 2, 0}) ram.insert(ram.end(), RamPages[page], RamPages[page] + PageSize);
    return ram;
}

// The window's drop handler, reached as Qt reaches it.
struct DropTarget : TFondo {
    using TFondo::dropEvent;
};

class FirstMinutes : public Window {
protected:
    void TearDown() override {
        StopEmulation();
        StopRZX();
        if (CurrentTape) EjectTape();
        PendingFile.clear();
        fondo->SelectModelCommand(Model48K);
    }
    QTemporaryDir dir;
};

TEST_F(FirstMinutes, StartStopIsInTheEmulationMenuAndTheStatusBarSaysStopped) {
    QMenu* emulation = nullptr;
    for (QAction* top : fondo->menuBar()->actions())
        if (top->menu() && top->menu()->actions().contains(Action("Em_Reset"))) emulation = top->menu();
    ASSERT_NE(emulation, nullptr);
    EXPECT_TRUE(emulation->actions().contains(Action("Arrancar")));
    EXPECT_EQ(Action("Arrancar")->shortcut(), QKeySequence(QStringLiteral("F6")));

    StopEmulation();
    QTest::qWait(2 * TStatusPanels::TapeLineMs);
    EXPECT_EQ(fondo->Status().StateText(), LanguageText("MOXTEL", "Parado"));
    EXPECT_FALSE(fondo->Status().StateText().isEmpty());
    fondo->Arrancar();
    QTest::qWait(2 * TStatusPanels::TapeLineMs);
    EXPECT_TRUE(fondo->Status().StateText().isEmpty()) << "running with no tape playing";
}

TEST_F(FirstMinutes, ASnapshotDroppedOntoTheStoppedWindowRunsAtOnceFromItsWholePicture) {
    fondo->SelectModelCommand(Model48K);
    PlainWrite(0x8000, 0x18), PlainWrite(0x8001, 0xFE); // JR -2
    Z80.PC = 0x8000, Z80.SP = 0xFF00;
    PortFE = BorderColour = 2;
    const QString z80 = dir.filePath(QStringLiteral("juego.z80"));
    ASSERT_TRUE(SaveSnapshotFile(z80.toStdString()).Ok());
    BorderColour = 7;
    std::fill(std::begin(FrameBuffer), std::end(FrameBuffer), uint8_t(7));
    StopEmulation();

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(z80)});
    // Qt delivers a drop only during a drag of its own: the window's handler takes the event.
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    (fondo->*(&DropTarget::dropEvent))(&drop);
    EXPECT_EQ(FrameBuffer[0], 2) << "the whole picture is redrawn, border included";
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(fondo->Recientes().Names().value(0), z80);
    Settle();
    EXPECT_TRUE(Running) << "an opened medium starts the machine";
}

// Bad files: each refused with its format's error by the window (the machine, its memory, its
// tape and the recent list as they were) and by the runner (exit 2, one line).
struct BadFile {
    const char* Name;
    Bytes (*Make)();
    const char* Error;     // the window's error key
    const char* RunOption; // the runner's option that takes it
};

void PrintTo(const BadFile& c, std::ostream* os) { *os << c.Name; }

const BadFile BadFileCases[] = {
    {"random.tzx", [] { return RandomBytes(5000); }, "Error Cinta", "--tape"},
    {"cut.tzx",
     [] {
         const uint8_t head[] = {'Z', 'X', 'T', 'a', 'p', 'e', '!', 0x1A, 1, 20, 0x10, 0xE8, 0x03, 100, 0};
         Bytes b(sizeof head + 10, 0xAA); // 100 bytes announced, 10 there
         std::copy(std::begin(head), std::end(head), b.begin());
         return b;
     },
     "Error Cinta", "--tape"},
    {"headercut.tzx", [] { return Bytes{'Z', 'X', 'T', 'a', 'p', 'e', '!', 0x1A, 1, 20, 0x11, 0x78}; },
     "Error Cinta", "--tape"},
    {"empty.tap", [] { return Bytes{}; }, "Error Cinta", "--tape"},
    {"random.tap",
     [] {
         Bytes b = RandomBytes(5000);
         b[0] = b[1] = 0xFF; // a first block of 65535 bytes
         return b;
     },
     "Error Cinta", "--tape"},
    {"random.z80", [] { return RandomBytes(5000); }, "Error Snapshot", "--snapshot"},
    {"short.z80", [] { return Bytes(30 + 1000, 0x11); }, "Error Snapshot", "--snapshot"},
    {"header40.z80", [] { return Z80Header(40, Bytes(3 + 16384, 0)); }, "Error Snapshot", "--snapshot"},
    {"blockcut.z80",
     [] {
         Bytes block{0xFF, 0xFF, 8};
         block.resize(3 + 1000, 0);
         return Z80Header(54, block);
     },
     "Error Snapshot", "--snapshot"},
    {"random.sna", [] { return RandomBytes(5000); }, "Error Snapshot", "--snapshot"},
    {"random.trd", [] { return RandomBytes(5000); }, "Error Disco", "--disk"},
    {"cut.trd",
     [] {
         Bytes b(4000, 0);
         b[8 * 256 + 0xE3] = 0x16;
         return b;
     },
     "Error Disco", "--disk"},
    {"random.scl",
     [] {
         Bytes b = RandomBytes(5000);
         std::copy_n("SINCLAIR", 8, b.begin());
         return b;
     },
     "Error Disco", "--disk"},
    {"random.dsk", [] { return RandomBytes(5000); }, "Error Disco", "--disk"},
    {"headeronly.dsk",
     [] { return Cut(FileBytes(SharedData / "dsk" / "solo_forth_disk_0_boot_180K.dsk"), 300); },
     "Error Disco", "--disk"},
};

class BadFiles : public FirstMinutes, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadFiles, AreRefusedByTheWindowWithNothingLost) {
    const BadFile& c = GetParam();
    const Bytes bytes = c.Make();
    if (std::string(c.Name) == "headeronly.dsk" && bytes.empty()) GTEST_SKIP() << "no shared DSK";
    const QString file = dir.filePath(QString::fromLatin1(c.Name));
    WriteBytes(file, bytes);

    // A program in the middle of its work, with a tape in the deck.
    fondo->SelectModelCommand(Model48K);
    const QString tap = dir.filePath(QStringLiteral("cinta.tap"));
    WriteBytes(tap, {3, 0, 0xFF, 0xAA, 0x55});
    ASSERT_EQ(InsertTape(tap.toStdString()), "");
    const TCinta* tape = CurrentTape.get();
    PlainWrite(0x8000, 0x18), PlainWrite(0x8001, 0xFE);
    Z80.PC = 0x8000;
    UntouchedSinceReset = false;
    const Bytes ram = Ram48();

    PendingFile = file;
    fondo->AbreTodo();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].substr(0, errors[0].find(':')), c.Error);
    EXPECT_EQ(ModelIndex, Model48K);
    EXPECT_EQ(Z80.PC, 0x8000);
    EXPECT_TRUE(Ram48() == ram) << "memory untouched";
    EXPECT_EQ(CurrentTape.get(), tape) << "the tape in the deck stays";
    EXPECT_FALSE(fondo->Recientes().Names().contains(file));
}

TEST_P(BadFiles, AreRefusedByTheRunnerWithOneLine) {
    const BadFile& c = GetParam();
    if (!fs::exists(Runner)) GTEST_SKIP() << "moxtel-run not built";
    if (!fs::exists(SharedRoms / "+3.rom") || !fs::exists(SharedRoms / "Pentagon.rom"))
        GTEST_SKIP() << "no shared ROMs";
    const Bytes bytes = c.Make();
    if (bytes.empty() && std::string(c.Name) == "headeronly.dsk") GTEST_SKIP() << "no shared DSK";
    const QString file = dir.filePath(QString::fromLatin1(c.Name));
    WriteBytes(file, bytes);
    const RunOutput r = RunRunner("--roms " + Quoted(SharedRoms) + c.RunOption + " " +
                                  Quoted(file.toStdString()) + "--frames 1");
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
    EXPECT_NE(r.output.find(c.Name), std::string::npos) << "names the file: " << r.output;
}

INSTANTIATE_TEST_SUITE_P(Table, BadFiles, ::testing::ValuesIn(BadFileCases), [](const auto& info) {
    std::string name = info.param.Name;
    std::replace(name.begin(), name.end(), '.', '_');
    return name;
});

// A running game survives "Abrir todo" on a damaged disk of either kind: no model switch, no reset.
TEST_F(FirstMinutes, ARunningGameSurvivesADamagedDisk) {
    for (const char* name : {"damaged.dsk", "damaged.trd"}) {
        fondo->SelectModelCommand(Model48K);
        PlainWrite(0x8000, 0x18), PlainWrite(0x8001, 0xFE);
        Z80.PC = 0x8000, Z80.SP = 0xFF00;
        fondo->Arrancar();
        Settle();
        ASSERT_TRUE(Running);
        const QString file = dir.filePath(QString::fromLatin1(name));
        // A DSK header announcing 40 tracks and cut before the first; TRD bytes of no TR-DOS disk.
        Bytes bytes = RandomBytes(std::string(name) == "damaged.dsk" ? 400 : 3000);
        if (std::string(name) == "damaged.dsk") {
            std::copy_n("MV - CPCEMU Disk-File\r\nDisk-Info\r\n", 34, bytes.begin());
            bytes[0x30] = 40, bytes[0x31] = 1, bytes[0x32] = 0, bytes[0x33] = 0x13;
        }
        WriteBytes(file, bytes);
        errors.clear();
        PendingFile = file;
        fondo->AbreTodo();
        Settle();
        EXPECT_EQ(errors.size(), 1u) << name;
        EXPECT_EQ(ModelIndex, Model48K) << name;
        EXPECT_TRUE(Running) << name;
        StopEmulation();
        EXPECT_EQ(Z80.PC, 0x8000) << name << ": the loop runs on (interrupts are off after the reset)";
        EXPECT_EQ(PlainRead(0x8000), 0x18) << name;
    }
}

// RZX playback shows the recording's own first picture at once: one made after BORDER 2 (its
// effect set here: the port, and BORDCR where the ROM keeps it) and a typed line.
TEST_F(FirstMinutes, RZXPlaybackStartsFromTheRecordingsOwnPicture) {
    fondo->SelectModelCommand(Model48K);
    StopEmulation();
    const auto typeAndRun = [](const char* keys, int frames) {
        StartTyping(TKeyScript(keys));
        for (int i = 0; i < frames; ++i) RunEmulationFrame();
    };
    typeAndRun("wait:150", 150);
    PortFE = BorderColour = 2;
    PlainWrite(23624, 2 << 3);
    typeAndRun("", 10);
    ASSERT_EQ(BorderColour, 2);
    const std::string rzx = dir.filePath(QStringLiteral("borde.rzx")).toStdString();
    ASSERT_TRUE(StartRecording(rzx).Ok());
    typeAndRun("P R I N T SPACE 1", 100);
    StopRZX();

    BorderColour = 7;
    std::fill(std::begin(FrameBuffer), std::end(FrameBuffer), uint8_t(7));
    PendingFile = QString::fromStdString(rzx);
    fondo->PlayActionsCommand();
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(FrameBuffer[0], 2) << "the recording's border at once";
    EXPECT_EQ(FrameBuffer[PictureWidth * PictureHeight - 1], 2);
}

} // namespace
