/*
 * Drives the window's file commands: inserting, playing, stopping and ejecting a tape, the preview
 * in the tape dialog, saving the screen as SCR and BMP, and loading and saving snapshots. Helpers
 * build a TAP that holds a SCREEN$ with a known top-left cell, write bytes into a temporary
 * directory and read them back whole. FileCommands reads the three tape actions as one comparable
 * value and checks whether the activity panel shows the cassette; it ejects any tape left in on
 * teardown. SnapshotCommands saves a small counting program as an SNA, then moves PC and A away,
 * so a later load shows up as PC and A coming back. Parameterized tables pair a model number and a
 * filter index with the extension the save dialog must take or the error it must show.
 */
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTimer>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>

#include "../Cintas/TapeFixtures.h"
#include "Cintas/Deck.h"
#include "Comun_S_C/Previo.h"
#include "FileDialogAnswer.h"
#include "Medios/Abrir.h"
#include "Snaps/ScreenBmp.h"
#include "ULA/EmulationThread.h"
#include "ULA/MachineState.h"
#include "ULA/Memory.h"
#include "ULA/Models.h"
#include "WindowFixture.h"
#include "ui/Artwork.h"
#include "ui/FileDialogs.h"
#include "ui/PreviewPanel.h"
#include "ui/StatusPanels.h"

namespace {

// A screen whose top-left cell is half ink, half paper: bright, paper 1 (blue), ink 6 (yellow).
Bytes TestScreen() {
    // Byte 0 is the top pixel row of the top-left cell, and 0xF0 sets its left four pixels to ink;
    // index ScreenPixelBytes is that cell's attribute, 0x40 | 0x08 | 0x06 = 0x4E.
    Bytes screen(ScreenBytes, 0);
    screen[0] = 0xF0;
    screen[ScreenPixelBytes] = 0x40 | (1 << 3) | 6;
    return screen;
}

// A TAP as the ROM saves a SCREEN$: a code header for 6912 bytes at 0x4000, then the data.
Bytes ScreenTap() {
    // The deck shows this tape as two blocks, the header and the data.
    return Tap({RomHeader(3, "pantalla", ScreenBytes, 0x4000, 0x8000), RomBlock(0xFF, TestScreen())});
}

// The stream is a temporary, so it is closed and flushed at the end of the statement, before the
// path is returned.
QString WriteFile(const QTemporaryDir& dir, const char* name, const Bytes& bytes) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    std::ofstream(path.toStdString(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
}

Bytes ReadFile(const QString& path) {
    std::ifstream in(path.toStdString(), std::ios::binary);
    // A file that cannot be opened reads as no bytes.
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

class FileCommands : public Window {
protected:
    // Both branches of the conditional must be void, hence void(); eject only runs while a tape is
    // in, which is what the enabled Extraer action shows.
    void TearDown() override { Action("Ar_Ci_Extraer")->isEnabled() ? EjectTape() : void(); }
    QTemporaryDir dir;
    struct TTapeActions {
        bool extraer, reproducir, detener;
        // The defaulted comparison lets one EXPECT_EQ check all three flags.
        bool operator==(const TTapeActions&) const = default;
    };
    static TTapeActions TapeActions() {
        return {Action("Ar_Ci_Extraer")->isEnabled(), Action("Ar_Ci_Reproducir")->isEnabled(),
                Action("Ar_Ci_Detener")->isEnabled()};
    }
    // The activity panel shows the cassette at its left edge.
    static bool TapePictureShown() {
        // The first activity panel among the status bar's children decides; with no panel the
        // answer is false.
        for (QObject* child : fondo->statusBar()->children())
            if (auto* panel = dynamic_cast<TActivityPanel*>(child)) {
                const QImage shown = panel->grab().toImage();
                const QImage tape = DrawArtwork(TArtwork::Tape).toImage();
                // The artwork is centred vertically at the panel's left edge: a panel 24 pixels
                // high with 16-pixel art gives top = 4. Only fully opaque art pixels are compared,
                // since the others blend with the background.
                const int top = (shown.height() - tape.height()) / 2;
                for (int y = 0; y < tape.height(); ++y)
                    for (int x = 0; x < tape.width(); ++x)
                        if (qAlpha(tape.pixel(x, y)) == 255 && shown.pixel(x, top + y) != tape.pixel(x, y))
                            return false;
                return true;
            }
        return false;
    }
};

TEST_F(FileCommands, TapeCommandsFollowTheDeck) {
    const QString tap = WriteFile(dir, "juego.tap", ScreenTap());
    EXPECT_TRUE(Action("Ar_Ci_Introducir")->isEnabled());
    EXPECT_EQ(TapeActions(), (TTapeActions{false, false, false}));

    QString title;
    QStringList filters;
    AnswerDialog(tap, [&](QFileDialog* d) { title = d->windowTitle(), filters = d->nameFilters(); });
    Action("Ar_Ci_Introducir")->trigger();
    EXPECT_EQ(title, QStringLiteral("Abrir cinta"));
    // Eight filters, the first joining all tape kinds, the last for zip files.
    ASSERT_EQ(filters.size(), 8);
    EXPECT_EQ(filters[0], QStringLiteral("Todas las Cintas (*.tap *.tzx *.wav *.voc *.csw *.pzx *.zip)"));
    EXPECT_EQ(filters[7], QStringLiteral("Archivos comprimidos (*.zip)"));
    ASSERT_NE(CurrentTape, nullptr);
    EXPECT_EQ(CurrentTape->BlockList.Count(), 2);
    EXPECT_EQ(TapeActions(), (TTapeActions{true, true, false}));
    EXPECT_FALSE(TapePictureShown());

    Action("Ar_Ci_Reproducir")->trigger();
    EXPECT_TRUE(CurrentTape->Playing);
    EXPECT_EQ(TapeActions(), (TTapeActions{true, false, true}));
    EXPECT_TRUE(TapePictureShown());

    // The block is moved first so that the rewind done by a user stop can be seen.
    CurrentTape->GoToBlock(1);
    Action("Ar_Ci_Detener")->trigger();
    EXPECT_FALSE(CurrentTape->Playing);
    EXPECT_EQ(CurrentTape->BlockIndex, -1) << "a user stop rewinds";
    EXPECT_EQ(TapeActions(), (TTapeActions{true, true, false}));
    EXPECT_FALSE(TapePictureShown());

    Action("Ar_Ci_Extraer")->trigger();
    EXPECT_EQ(CurrentTape, nullptr);
    EXPECT_EQ(TapeActions(), (TTapeActions{false, false, false}));
    EXPECT_TRUE(errors.empty());
}

TEST_F(FileCommands, ThePlayersChangesOnTheEmulationThreadReachTheCommands) {
    UntouchedSinceReset = false; // a program runs: the tape only goes in, nothing loads it
    AnswerDialog(WriteFile(dir, "juego.tap", ScreenTap()));
    Action("Ar_Ci_Introducir")->trigger();
    ASSERT_NE(CurrentTape, nullptr);
    // Opening the tape started the machine; stopped, it cannot play the short tape to its end
    // (at full speed) before the commands are looked at.
    StopEmulation();
    // Play and Stop run on another thread that is joined; Settle is then called before the
    // commands are read, and they must show the change.
    std::thread([] { CurrentTape->Play(); }).join(); // as auto play does inside a port read
    Settle();
    EXPECT_EQ(TapeActions(), (TTapeActions{true, false, true}));
    std::thread([] { CurrentTape->Stop(false); }).join(); // as a block's pause does
    Settle();
    EXPECT_EQ(TapeActions(), (TTapeActions{true, true, false}));
}

// A file that is no tape costs nothing: the tape in the deck stays, with its commands.
TEST_F(FileCommands, AFailedInsertLeavesTheTapeThatWasIn) {
    AnswerDialog(WriteFile(dir, "juego.tap", ScreenTap()));
    Action("Ar_Ci_Introducir")->trigger();
    ASSERT_NE(CurrentTape, nullptr);
    const TCinta* tape = CurrentTape.get();
    // A non-tape file and an empty TAP are each tried; errors is cleared first, so each try must
    // give exactly one error.
    for (const char* name : {"notas.txt", "vacia.tap"}) {
        errors.clear();
        AnswerDialog(WriteFile(dir, name, std::string(name) == "notas.txt" ? Bytes{1, 2, 3} : Bytes{}));
        Action("Ar_Ci_Introducir")->trigger();
        EXPECT_EQ(errors.size(), 1u) << name;
        EXPECT_EQ(CurrentTape.get(), tape) << name;
        EXPECT_TRUE(Action("Ar_Ci_Extraer")->isEnabled()) << name;
    }
}

TEST_F(FileCommands, CancellingTheTapeDialogChangesNothing) {
    AnswerDialog({});
    Action("Ar_Ci_Introducir")->trigger();
    EXPECT_EQ(CurrentTape, nullptr);
    EXPECT_TRUE(errors.empty());
}

TEST_F(FileCommands, TheTapeDialogPreviewsTheSelectedFile) {
    const QString tap = WriteFile(dir, "juego.tap", ScreenTap());
    QImage shown;
    QString label;
    // An empty answer cancels the dialog, so nothing is inserted; the callback signals the current
    // file itself, as picking it would, then reads the panel.
    AnswerDialog({}, [&](QFileDialog* d) {
        for (QObject* child : d->children())
            if (auto* panel = dynamic_cast<TPreviewPanel*>(child)) {
                emit d->currentChanged(tap);
                shown = panel->Picture();
                label = panel->Label();
            }
    });
    Action("Ar_Ci_Introducir")->trigger();
    ASSERT_FALSE(shown.isNull()) << "the dialog carries the panel";
    // Pixel 0 lies in the ink half set by 0xF0, pixel 4 in the paper half; bright colours give
    // full 255 values.
    EXPECT_EQ(shown.pixel(0, 0), qRgb(255, 255, 0)) << "ink: bright yellow";
    EXPECT_EQ(shown.pixel(4, 0), qRgb(0, 0, 255)) << "paper: bright blue";
    EXPECT_EQ(label, QStringLiteral("(juego.tap, TAP (Z80))"));
}

TEST_F(FileCommands, APreviewLeavesTheInsertedTapeAlone) {
    AnswerDialog(WriteFile(dir, "juego.tap", ScreenTap()));
    Action("Ar_Ci_Introducir")->trigger();
    ASSERT_NE(CurrentTape, nullptr);
    const TCinta* inserted = CurrentTape.get();
    CurrentTape->GoToBlock(1);
    const QString other = WriteFile(dir, "otra.tap", Tap({RomBlock(0xFF, Bytes(10, 7))}));
    // The previewed tape has a single 10-byte block and no screen; the inserted tape's blocks,
    // position and actions must be as they were before the preview.
    const TPreview preview = PreviewOf(other);
    EXPECT_EQ(preview.picture.pixelIndex(0, 0), 0) << "no screen: the cleared preview screen";
    EXPECT_EQ(CurrentTape.get(), inserted);
    EXPECT_EQ(CurrentTape->BlockList.Count(), 2);
    EXPECT_EQ(CurrentTape->BlockIndex, 0);
    EXPECT_EQ(TapeActions(), (TTapeActions{true, true, false}));
}

TEST(PreviewPanel, DrawsTheErrorPictureForWhatItCannotPreview) {
    QTemporaryDir dir;
    const QString unknown = WriteFile(dir, "notas.xyz", Bytes(100, 0));
    // An unknown extension and a missing file must both give the same error picture and an empty
    // label.
    for (const QString& file : {unknown, dir.filePath(QStringLiteral("falta.tap"))}) {
        const TPreview preview = PreviewOf(file);
        EXPECT_TRUE(preview.label.isEmpty());
        const QImage& p = preview.picture;
        // Spot checks on the 256 by 192 indexed picture: black corner, red ring at rows 14 and 178
        // of the middle column, black at row 8 above the box, white fill, and more than 40 green
        // pixels in a 136 by 32 band at the centre.
        ASSERT_EQ(p.size(), QSize(256, 192));
        ASSERT_EQ(p.format(), QImage::Format_Indexed8);
        EXPECT_EQ(p.pixel(5, 5), qRgb(0, 0, 0)) << "outside the circle";
        EXPECT_EQ(p.pixel(128, 14), qRgb(255, 0, 0)) << "the ring at the top";
        EXPECT_EQ(p.pixel(128, 178), qRgb(255, 0, 0)) << "the ring at the bottom";
        EXPECT_EQ(p.pixel(128, 8), qRgb(0, 0, 0)) << "the box starts at row 10";
        EXPECT_EQ(p.pixel(128, 40), qRgb(255, 255, 255)) << "filled white";
        int green = 0;
        for (int y = 80; y < 112; ++y)
            for (int x = 60; x < 196; ++x) green += p.pixel(x, y) == qRgb(0, 208, 0);
        EXPECT_GT(green, 40) << "the text in the middle";
        EXPECT_EQ(p.pixel(128, 60), qRgb(255, 255, 255)) << "no text away from the middle";
    }
}

TEST_F(FileCommands, GrabarScrWritesTheShownScreen) {
    ASSERT_NE(ScreenPage, nullptr);
    // Each byte gets i * 7 cut to 8 bits, e.g. i = 37 gives 259, stored as 3, so the file can be
    // checked byte by byte against the page.
    for (int i = 0; i < ScreenBytes; ++i) ScreenPage[i] = uint8_t(i * 7);
    const QString file = dir.filePath(QStringLiteral("pantalla.scr"));
    QString title;
    AnswerDialog(file, [&](QFileDialog* d) { title = d->windowTitle(); });
    Action("Ar_Pa_Scr")->trigger();
    EXPECT_EQ(title, QStringLiteral("Grabar pantalla scr"));
    EXPECT_EQ(ReadFile(file), Bytes(ScreenPage, ScreenPage + ScreenBytes));
}

TEST_F(FileCommands, GrabarBmpWritesThePictureWithoutStopping) {
    const QString file = dir.filePath(QStringLiteral("pantalla.bmp"));
    QString title;
    bool ranDuringDialog = false;
    StartEmulation();
    AnswerDialog(file, [&](QFileDialog* d) {
        title = d->windowTitle();
        // Running is read while the modal dialog is open, before the picture is written.
        ranDuringDialog = Running;
    });
    Action("Ar_Pa_Bmp")->trigger();
    EXPECT_TRUE(ranDuringDialog) << "the capture does not stop the emulation";
    StopEmulation();
    EXPECT_EQ(title, QStringLiteral("Grabar pantalla bmp"));
    const Bytes written = ReadFile(file);
    ASSERT_EQ(written.size(), size_t(BmpFileBytes));
    // Offset 28 of a BMP file holds the bits-per-pixel field of the info header.
    EXPECT_EQ(written[28], 4) << "4 bits a pixel";
}

// A 48K machine counting in A at 0x8000 (INC A; JR -3), saved as an SNA.
class SnapshotCommands : public FileCommands {
protected:
    void SetUp() override {
        FileCommands::SetUp();
        fondo->SelectModelCommand(Model48K);
        // Interrupts are off so only the loop runs; after the save PC and AF are moved to other
        // values, so a load must bring back PC 0x8000 and A = 5.
        PlainWrite(0x8000, 0x3C), PlainWrite(0x8001, 0x18), PlainWrite(0x8002, 0xFD);
        Z80.PC = 0x8000, Z80.SP = 0xFF00, Z80.AF = 5, Z80.IFF1 = Z80.IFF2 = 0;
        sna = dir.filePath(QStringLiteral("cuenta.sna"));
        ASSERT_TRUE(SaveSnapshotFile(sna.toStdString()).Ok());
        Z80.PC = 0x1234, Z80.AF = 0;
    }
    void TearDown() override {
        StopEmulation();
        FileCommands::TearDown();
    }
    // A is read as the low byte of Z80.AF, where the setup stored 5.
    static uint8_t A() { return uint8_t(Z80.AF); }
    QString sna;
};

TEST_F(SnapshotCommands, ALoadWhileStoppedOnlyRedraws) {
    QString title;
    QStringList filters;
    AnswerDialog(sna, [&](QFileDialog* d) { title = d->windowTitle(), filters = d->nameFilters(); });
    Action("Ar_Sn_Cargar")->trigger();
    EXPECT_EQ(title, QStringLiteral("Abrir Snapshot"));
    ASSERT_EQ(filters.size(), 9);
    EXPECT_TRUE(filters.contains(QStringLiteral("Archivos ROM (*.rom *.bin)")))
        << filters.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(Z80.PC, 0x8000u);
    // A still 5 and Running 0: a load while stopped does not run the program.
    EXPECT_EQ(A(), 5);
    EXPECT_EQ(Running, 0);
}

TEST_F(SnapshotCommands, ALoadWhileRunningRunsTheRestOfTheFrame) {
    fondo->Arrancar();
    bool stoppedInTheDialog = false;
    // Event-loop passes inside the dialog stand for idle moments while it is open; by then the
    // machine must already be stopped.
    AnswerDialog(sna, [&](QFileDialog*) {
        RunEventLoop(); // idle moments come meanwhile
        stoppedInTheDialog = Running == 0;
    });
    Action("Ar_Sn_Cargar")->trigger();
    EXPECT_TRUE(stoppedInTheDialog);
    EXPECT_EQ(Running, 0);
    // After the dialog the machine has run, but not a whole frame, and stays stopped until the
    // next pass of the event loop.
    EXPECT_NE(A(), 5) << "the loaded program ran";
    EXPECT_LT(TStates, FrameTStates);
    RunEventLoop();
    EXPECT_EQ(Running, 1) << "resumed at the next idle moment";
}

TEST_F(SnapshotCommands, ARefusedFileOrAnUnknownExtensionKeepsTheMachine) {
    // One case is a 100-byte file of zeros with the SNA extension, which the snapshot reader
    // refuses; the other an unknown extension. Each is tried with the machine stopped and running.
    const std::pair<const char*, const char*> cases[] = {{"corta.sna", "Error Snapshot:"},
                                                         {"notas.xyz", "Error Extension:"}};
    for (const auto& [name, error] : cases) {
        for (bool running : {false, true}) {
            errors.clear();
            // A marker byte that any partial load would overwrite.
            PlainWrite(0x9000, 0x55);
            if (running) fondo->Arrancar();
            // Sentinels overwritten by the callback while the dialog is open; after the command
            // both must equal the values seen then.
            int32_t tstates = -1;
            uint32_t pc = 0;
            AnswerDialog(WriteFile(dir, name, Bytes(100, 0)),
                         [&](QFileDialog*) { tstates = TStates, pc = Z80.PC; });
            Action("Ar_Sn_Cargar")->trigger();
            EXPECT_EQ(errors, (std::vector<std::string>{error})) << name;
            EXPECT_EQ(Z80.PC, pc) << name << ": no reset";
            EXPECT_EQ(TStates, tstates) << name << ": not a T-state run";
            EXPECT_EQ(PlainRead(0x9000), 0x55) << name;
            // Stopped so the next pass starts from a stopped machine whatever this pass did.
            StopEmulation();
        }
    }
}

TEST_F(SnapshotCommands, AFileThatSelectsAModelShowsIt) {
    fondo->SelectModelCommand(Model16K);
    // Loading a ROM file switches the 16K machine to 48K; the model action M2 and the first status
    // label must follow.
    std::ifstream rom("/usr/share/spectrum-roms/opense.rom", std::ios::binary);
    AnswerDialog(WriteFile(dir, "basic.rom", Bytes(std::istreambuf_iterator<char>(rom), {})));
    Action("Ar_Sn_Cargar")->trigger();
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(ModelIndex, Model48K);
    EXPECT_TRUE(Action("M2")->isChecked());
    EXPECT_EQ(fondo->statusBar()->findChildren<QLabel*>()[0]->text(), QStringLiteral("48 Kb"));
}

TEST_F(SnapshotCommands, SaveStopsTheMachineAndWritesTheChosenFormat) {
    fondo->Arrancar();
    const QString file = dir.filePath(QStringLiteral("guardado.sna"));
    bool stoppedInTheDialog = false;
    AnswerDialog(file, [&](QFileDialog* d) {
        RunEventLoop();
        stoppedInTheDialog = Running == 0;
        // Index 1 is the SNA filter; a 48K SNA is a 27-byte header plus 49152 bytes of RAM, 49179
        // bytes in all.
        d->selectNameFilter(d->nameFilters()[1]);
    });
    // The save is reached by the F2 key rather than by the action.
    QTest::keyClick(fondo, Qt::Key_F2);
    EXPECT_TRUE(stoppedInTheDialog);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(ReadFile(file).size(), 49179u);
}

TEST_F(SnapshotCommands, SaveRefusesAFormatTheModelCannotTake) {
    fondo->SelectModelCommand(Model16K);
    const QString file = dir.filePath(QStringLiteral("guardado.sna"));
    // SNA on the 16K model is refused with Error FMT and no file is written; the model is set back
    // afterwards.
    AnswerDialog(file, [&](QFileDialog* d) { d->selectNameFilter(d->nameFilters()[1]); });
    Action("Ar_Sn_Grabar")->trigger();
    EXPECT_EQ(errors, (std::vector<std::string>{"Error FMT:"}));
    EXPECT_FALSE(QFile::exists(file));
    fondo->SelectModelCommand(Model48K);
}

struct SaveTypeCase {
    int model;
    // Indexes into the dialog's filter list.
    int filter;         // 1 SNA, 2 Z80, 3 SP
    const char* suffix; // the new default extension, or nullptr for "Error FMT"
};

class SaveDialogTypes : public Window, public ::testing::WithParamInterface<SaveTypeCase> {};

// The dialog reads nothing of the machine but the model number.
TEST_P(SaveDialogTypes, FollowTheModel) {
    const SaveTypeCase c = GetParam();
    // The model is set only while the dialog is built and the filter is chosen, then put back.
    const uint8_t model = ModelIndex;
    ModelIndex = uint8_t(c.model);
    TGrabaSnap dialog(fondo, {});
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Grabar Snapshot"));
    // The default suffix before any choice, and the one a refused filter leaves in place.
    EXPECT_EQ(dialog.defaultSuffix(), QStringLiteral("fsu"));
    dialog.FilterChosen(dialog.nameFilters()[c.filter]);
    ModelIndex = model;
    if (c.suffix) {
        EXPECT_TRUE(errors.empty());
        EXPECT_EQ(dialog.defaultSuffix(), QString::fromLatin1(c.suffix));
    } else {
        EXPECT_EQ(errors, (std::vector<std::string>{"Error FMT:"}));
        EXPECT_EQ(dialog.defaultSuffix(), QStringLiteral("fsu"));
    }
}

// Model 0 refuses SNA, Z80 and SP and takes SZX; models 1 and 4 take SNA and Z80, but only model 1
// takes SP; model 16 refuses SNA and takes SZX. Names are built from the case, e.g. {4, 3} gives
// Model4Sp, and any filter other than 1 to 3 is named Szx.
INSTANTIATE_TEST_SUITE_P(Table, SaveDialogTypes,
                         ::testing::Values(SaveTypeCase{0, 1, nullptr}, SaveTypeCase{0, 2, nullptr},
                                           SaveTypeCase{0, 3, nullptr}, SaveTypeCase{1, 2, "z80"},
                                           SaveTypeCase{4, 2, "z80"}, SaveTypeCase{1, 1, "sna"},
                                           SaveTypeCase{1, 3, "sp"}, SaveTypeCase{4, 1, "sna"},
                                           SaveTypeCase{4, 3, nullptr}, SaveTypeCase{16, 1, nullptr},
                                           SaveTypeCase{0, 4, "szx"}, SaveTypeCase{16, 4, "szx"}),
                         [](const auto& info) {
                             const int filter = info.param.filter;
                             return "Model" + std::to_string(info.param.model) +
                                    (filter == 1   ? "Sna"
                                     : filter == 2 ? "Z80"
                                     : filter == 3 ? "Sp"
                                                   : "Szx");
                         });

TEST(SaveDialog, FilterTypes) {
    // Only the first pattern inside the parentheses is returned, so "*.rom *.bin" gives "*.rom".
    EXPECT_EQ(FilterType(QStringLiteral("Archivos SP (*.sp)")), "*.sp");
    EXPECT_EQ(FilterType(QStringLiteral("Archivos FSU (*.fsu)")), "*.fsu");
    EXPECT_EQ(FilterType(QStringLiteral("Archivos ROM (*.rom *.bin)")), "*.rom");
    EXPECT_STREQ(FindMedium(FilterType(QStringLiteral("Archivos SP (*.sp)")))->Extension, "sp")
        << "the media table reads the pattern as a name";
}

} // namespace
