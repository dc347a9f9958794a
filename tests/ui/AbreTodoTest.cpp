// "Abrir todo" and "&Recientes": the dispatch by extension, the recent-list rules, and files
// opened through a recent entry in the real window.
#include <gtest/gtest.h>

#include <QDropEvent>
#include <QFileDialog>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <fstream>
#include <iterator>

#include "../Zipi/ZipFixture.h"
#include "Acciones/RZXCommands.h"

#include "Cintas/Deck.h"
#include "Medios/Abrir.h"
#include "ULA/MachineState.h"
#include "ULA/Memory.h"
#include "ULA/Options.h"
#include "WindowFixture.h"
#include "Z80/Z80State.h"
#include "ui/AbreTodo.h"
#include "ui/FileDialogs.h"
#include "ui/Recientes.h"

namespace {

// One row of the extension table: a path and the kind OpenKindOf should give it.
struct KindCase {
    const char* name;
    TOpenKind kind;
};

// Lets gtest print a failing case as its path.
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

class OpenKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(OpenKinds, ComeFromTheLastThreeCharacters) {
    EXPECT_EQ(OpenKindOf(QString::fromUtf8(GetParam().name)), GetParam().kind);
}

// The table covers upper- and mixed-case extensions, the two-letter .sp, which needs its dot
// ("juegosp" and "sp" give None), kinds the command does not take (.hdf, .txt), and a .zip that
// does not exist, which also gives None.
INSTANTIATE_TEST_SUITE_P(
    Table, OpenKinds,
    ::testing::Values(KindCase{"/a/juego.fsu", TOpenKind::Snapshot},
                      KindCase{"juego.SZX", TOpenKind::Snapshot}, KindCase{"JUEGO.SNA", TOpenKind::Snapshot},
                      KindCase{"juego.Z80", TOpenKind::Snapshot}, KindCase{"juego.sp", TOpenKind::Snapshot},
                      KindCase{"rom.bin", TOpenKind::Snapshot}, KindCase{"x.rom", TOpenKind::Snapshot},
                      KindCase{"p.scr", TOpenKind::Snapshot}, KindCase{"c.tap", TOpenKind::Tape},
                      KindCase{"c.TZX", TOpenKind::Tape}, KindCase{"c.wav", TOpenKind::Tape},
                      KindCase{"c.voc", TOpenKind::Tape}, KindCase{"c.csw", TOpenKind::Tape},
                      KindCase{"c.pzx", TOpenKind::Tape}, KindCase{"d.dsk", TOpenKind::Disk},
                      KindCase{"d.trd", TOpenKind::Disk}, KindCase{"d.scl", TOpenKind::Disk},
                      KindCase{"r.RZX", TOpenKind::Recording}, KindCase{"d.hdf", TOpenKind::None},
                      KindCase{"/no/such/a.zip", TOpenKind::None}, KindCase{"juegosp", TOpenKind::None},
                      KindCase{"notas.txt", TOpenKind::None}, KindCase{"sp", TOpenKind::None}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so every other character
        // becomes '_': "/a/juego.fsu" is named "_a_juego_fsu".
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

// The model "Abrir todo" selects before a disk goes in: the disk's home model, or the current
// one when it takes the disk.
TEST(AbreTodoTable, DisksChooseTheirModelOnlyWhenTheCurrentOneCannotTakeThem) {
    // Each row holds a file, the model selected now, and the model ModelForDisk should pick, with
    // -1 for a file that is not a disk.
    struct {
        const char* file;
        int current, expected;
    } const cases[] = {
        {"x.trd", Model48K, ModelPentagon},
        {"x.scl", ModelScorpion, ModelScorpion},
        {"x.trd", 16, 16},
        {"x.trd", ModelPlus3, ModelPentagon},
        {"x.dsk", Model48K, ModelPlus3},
        {"x.dsk", 10, 10},
        {"x.dsk", 13, 13},
        {"x.dsk", 14, 14},
        {"x.dsk", 11, ModelPlus3},
        {"x.dsk", ModelPentagon, ModelPlus3},
        {"x.tap", Model48K, -1},
    };
    // The message names both the file and the starting model, since the same file shows up under
    // several models.
    for (const auto& c : cases)
        EXPECT_EQ(ModelForDisk(c.file, c.current), c.expected) << c.file << " on model " << c.current;
}

// OptBeta is global; EXPECT_EQ does not return on failure, so the reset at the end always runs and
// the next test starts with the option off.
TEST(AbreTodoTable, TheBetadiskOptionKeepsTheModelForTRDOSDisks) {
    // With the option on, 128K and 48K keep their model for a .trd, while ModelInves and model 11
    // still move to the Pentagon.
    OptBeta = 1;
    EXPECT_EQ(ModelForDisk("x.trd", Model128K), Model128K);
    EXPECT_EQ(ModelForDisk("x.trd", Model48K), Model48K);
    EXPECT_EQ(ModelForDisk("x.trd", ModelInves), ModelPentagon);
    EXPECT_EQ(ModelForDisk("x.trd", 11), ModelPentagon) << "+2a";
    OptBeta = 0;
}

TEST(AbreTodoTable, RecentPicturesByKind) {
    EXPECT_EQ(RecentArtwork(QStringLiteral("a.trd")), TArtwork::Disk);
    EXPECT_EQ(RecentArtwork(QStringLiteral("a.dsk")), TArtwork::Disk);
    EXPECT_EQ(RecentArtwork(QStringLiteral("a.csw")), TArtwork::Tape);
    EXPECT_EQ(RecentArtwork(QStringLiteral("a.z80")), TArtwork::Snapshot);
    // A name ending in .zip that cannot be opened falls back to the snapshot picture.
    EXPECT_EQ(RecentArtwork(QStringLiteral("a.zip")), TArtwork::Snapshot) << "an archive that is not there";
}

// One recent-list scenario: the names given to Add and the list Names should return.
struct RecentCase {
    const char* name;
    std::vector<const char*> added; // in order
    std::vector<const char*> list;  // most recent first
};

void PrintTo(const RecentCase& c, std::ostream* os) { *os << c.name; }

class RecentRules : public ::testing::TestWithParam<RecentCase> {};

// Each case starts from an empty TRecientes and compares the whole list, so order and length are
// both checked.
TEST_P(RecentRules, KeepTenMostRecentFirst) {
    TRecientes r;
    for (const char* name : GetParam().added) r.Add(QString::fromUtf8(name));
    QStringList expected;
    for (const char* name : GetParam().list) expected << QString::fromUtf8(name);
    EXPECT_EQ(r.Names(), expected);
}

// Worked cases: eleven distinct names keep only the last ten, so /0 drops out; adding /0 again
// when the list is full moves it to the top and keeps all ten; names differing only in case stay
// two entries; an empty name is skipped; "/a/b/../1.tap" is stored as "/a/1.tap".
INSTANTIATE_TEST_SUITE_P(
    Table, RecentRules,
    ::testing::Values(RecentCase{"NewNamesGoOnTop", {"/a/1.tap", "/a/2.z80"}, {"/a/2.z80", "/a/1.tap"}},
                      RecentCase{"TheSameFileTwiceIsOneEntryOnTop",
                                 {"/a/1.tap", "/a/2.z80", "/a/1.tap"},
                                 {"/a/1.tap", "/a/2.z80"}},
                      RecentCase{"TheEleventhPushesOutTheOldest",
                                 {"/0", "/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8", "/9", "/10"},
                                 {"/10", "/9", "/8", "/7", "/6", "/5", "/4", "/3", "/2", "/1"}},
                      RecentCase{"AKnownNameMovesUpWithoutDroppingAny",
                                 {"/0", "/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8", "/9", "/0"},
                                 {"/0", "/9", "/8", "/7", "/6", "/5", "/4", "/3", "/2", "/1"}},
                      RecentCase{"CaseIsKeptAndTellsFilesApart",
                                 {"/a/Juego.tap", "/a/JUEGO.TAP"},
                                 {"/a/JUEGO.TAP", "/a/Juego.tap"}},
                      RecentCase{"EmptyNamesAreIgnored", {"/a/1.tap", ""}, {"/a/1.tap"}},
                      RecentCase{"FoldersAreMadeWhole", {"/a/b/../1.tap"}, {"/a/1.tap"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The caption is only the file's name, without its folders, in upper case, spaces kept.
TEST(RecentCaptions, AreTheFileNameUpperCase) {
    TRecientes r;
    r.Add(QStringLiteral("/juegos/Manic Miner.tzx"));
    EXPECT_EQ(r.Caption(0), QStringLiteral("MANIC MINER.TZX"));
}

// Runs each opening command against the real window; TearDown clears the global state these
// commands leave behind (a running machine, a tape in the deck, a pending name) so the next test
// starts clean.
class OpenCommands : public Window {
protected:
    void TearDown() override {
        StopEmulation();
        if (CurrentTape) EjectTape();
        PendingFile.clear();
    }
    // Each test writes its files here; QTemporaryDir deletes the folder when the fixture is
    // destroyed.
    QTemporaryDir dir;
};

TEST_F(OpenCommands, RecentEntriesFollowTheListAndOpenTheirFile) {
    fondo->SelectModelCommand(Model48K);
    PlainWrite(0x8000, 0x18), PlainWrite(0x8001, 0xFE); // JR -2
    Z80.PC = 0x8000, Z80.SP = 0xFF00;
    const QString sna = dir.filePath(QStringLiteral("Bucle.sna"));
    ASSERT_TRUE(SaveSnapshotFile(sna.toStdString()).Ok());
    // PC is moved after the save, so finding it back at 0x8000 can only mean the file was loaded.
    Z80.PC = 0x1234;
    fondo->AddRecentFile(sna);
    // The tape need not exist: adding a name only changes the list, and the last name added
    // becomes Action1.
    fondo->AddRecentFile(dir.filePath(QStringLiteral("otra.tap")));
    EXPECT_EQ(Action("Action1")->text(), QStringLiteral("OTRA.TAP"));
    EXPECT_EQ(Action("Action2")->text(), QStringLiteral("BUCLE.SNA"));
    EXPECT_TRUE(Action("Action2")->isVisible());
    // Only two entries exist, so the third menu action is hidden.
    EXPECT_FALSE(Action("Action3")->isVisible());
    // QIcon has no equality, so both icons are rendered at 16 pixels and compared as images.
    EXPECT_EQ(Action("Action1")->icon().pixmap(16).toImage(),
              ArtworkIcon(TArtwork::Tape).pixmap(16).toImage());

    Action("Action2")->trigger(); // no dialog: the name is pending
    EXPECT_EQ(Z80.PC, 0x8000) << "the snapshot was loaded";
    // Opening consumes the pending name, so nothing is left for a later command.
    EXPECT_TRUE(PendingFile.isEmpty());
    EXPECT_EQ(fondo->Recientes().Names().first(), sna) << "a loaded snapshot goes to the top";
    EXPECT_EQ(Action("Action1")->text(), QStringLiteral("BUCLE.SNA"));
}

TEST_F(OpenCommands, ATapeGoesToTheDeckAndAnUnknownFileDoesNothing) {
    const QString tap = dir.filePath(QStringLiteral("cinta.tap"));
    // A TAP block: its two-byte little-endian length, 3, covers the flag byte and the two bytes
    // after it.
    const uint8_t block[] = {3, 0, 0xFF, 0xAA, 0x55};
    std::ofstream(tap.toStdString(), std::ios::binary).write(reinterpret_cast<const char*>(block), 5);
    PendingFile = tap;
    fondo->AbreTodo();
    ASSERT_NE(CurrentTape, nullptr);
    EXPECT_EQ(fondo->Recientes().Names().first(), tap);

    // The list as it stands before the unknown file, so the test can show that file adds nothing.
    const QStringList before = fondo->Recientes().Names();
    PendingFile = dir.filePath(QStringLiteral("notas.txt"));
    fondo->AbreTodo();
    // Even a file of no kind has its pending name cleared, and no error box appears.
    EXPECT_TRUE(PendingFile.isEmpty());
    EXPECT_EQ(fondo->Recientes().Names(), before);
    EXPECT_TRUE(errors.empty());
}

// Readable blank images of each disk format: "Abrir todo" reads a disk before it selects a model.
void WriteBlankDisk(const QString& name) {
    std::vector<char> bytes;
    // The last three characters, in upper case, choose the format; anything that is not TRD or SCL
    // gets a DSK header.
    const QString kind = name.right(3).toUpper();
    if (kind == QLatin1String("TRD")) {
        bytes.assign(655360, 0);
        bytes[8 * 256 + 0xE3] = 0x16; // 80 tracks, two sides
    } else if (kind == QLatin1String("SCL")) {
        // "SINCLAIR" sums to 597, which is 0x0255, stored little-endian as 55 02 00 00; only the
        // 13 written characters are copied, not the literal's closing zero.
        const char scl[] = "SINCLAIR\0\x55\x02\0\0"; // no files, then the sum of the bytes before
        bytes.assign(scl, scl + 13);
    } else {
        bytes.assign(256, 0);
        const char header[] = "MV - CPCEMU Disk-File\r\nDisk-Info\r\n";
        // sizeof header counts the closing zero, so one less copies only the text.
        std::copy(header, header + sizeof header - 1, bytes.begin());
        bytes[0x31] = 1; // one side of no tracks
    }
    std::ofstream(name.toStdString(), std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

// A disk selects the model that can take it first (the real ROMs from the shared folder).
TEST_F(OpenCommands, DisksSelectTheirModelFirst) {
    // The ROMs are copied into RomFolder; if any one is missing from the shared folder, the whole
    // test is skipped.
    for (const char* rom : {"+3.rom", "Pentagon.rom", "Trdos.rom"}) {
        const QString shared = QStringLiteral(MOXTEL_SHARED_DIR "/roms/") + QString::fromLatin1(rom);
        if (!QFile::exists(shared)) GTEST_SKIP() << "no " << shared.toStdString();
        QFile::copy(shared, QString::fromStdString(RomFolder + "/") + QString::fromLatin1(rom));
    }
    // Each row holds the model to start from, the file to open, and the model expected afterwards;
    // the .tap row shows that a tape leaves the model as it was.
    struct {
        int from;
        const char* file;
        int model;
    } const cases[] = {
        {Model48K, "juego.trd", ModelPentagon},   {ModelPentagon, "juego.scl", ModelPentagon},
        {ModelPentagon, "juego.dsk", ModelPlus3}, {ModelPlus3, "JUEGO.DSK", ModelPlus3},
        {ModelPlus3, "juego.tap", ModelPlus3},    {Model48K, "juego.dsk", ModelPlus3},
    };
    for (const auto& c : cases) {
        fondo->SelectModelCommand(c.from);
        ASSERT_EQ(ModelIndex, c.from);
        PendingFile = dir.filePath(QString::fromLatin1(c.file));
        // Only disks get a blank image; the .tap is never written, so opening it raises the
        // message box cleared below.
        if (OpenKindOf(PendingFile) != TOpenKind::Tape) WriteBlankDisk(PendingFile);
        fondo->AbreTodo();
        EXPECT_EQ(ModelIndex, c.model) << c.file << " from model " << c.from;
        EXPECT_TRUE(PendingFile.isEmpty());
    }
    errors.clear(); // the missing tape's box
    // Puts the 48K back for the tests that follow.
    fondo->SelectModelCommand(Model48K);
}

TEST_F(OpenCommands, ItsOwnDialogRemembersItsFolderAndCancellingChangesNothing) {
    QString title;
    // The dialog runs its own event loop, so this timer fires while it is open; it reads the title
    // and cancels.
    QTimer::singleShot(50, [&] {
        if (auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            title = d->windowTitle();
            d->reject();
        }
    });
    StartEmulation();
    Action("AbreTodo")->trigger();
    EXPECT_EQ(title, QStringLiteral("Abrir Todo"));
    // Right after the command returns the machine is still paused; it runs again only once Settle
    // has let the pending events through.
    EXPECT_FALSE(Running) << "the command pauses";
    Settle();
    EXPECT_TRUE(Running) << "a cancelled dialog resumes the emulation";
}

// An archive to open: its members stored as given.
QString WriteArchive(const QTemporaryDir& dir, const char* name,
                     const std::vector<zipfixture::TEntry>& members) {
    // The members are added in the order given; End returns the finished archive bytes, which are
    // then written into dir.
    zipfixture::TArchive archive;
    for (const zipfixture::TEntry& member : members) archive.Add(member);
    const zipfixture::Bytes bytes = archive.End();
    const QString path = dir.filePath(QString::fromLatin1(name));
    std::ofstream(path.toStdString(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
}

// The same five-byte TAP block as above, used as an archive member.
const zipfixture::Bytes TapeImage{3, 0, 0xFF, 0xAA, 0x55};

// "Abrir todo" opens what an archive holds, by the member's kind; the archive goes on the recent
// list, whose entry opens it again, with the member's picture.
TEST_F(OpenCommands, ArchivesOpenTheirMemberAndStayOpenableFromTheRecentList) {
    // The text member comes first and the tape sits inside a folder in the archive; the tape is
    // still the one taken.
    const QString zip =
        WriteArchive(dir, "juego.zip", {{"LEEME.TXT", {1, 2}}, {"juego/cinta.tap", TapeImage}});
    PendingFile = zip;
    fondo->AbreTodo();
    ASSERT_NE(CurrentTape, nullptr);
    // The deck's stream is five bytes long, so it holds the member, not the whole archive.
    EXPECT_EQ(CurrentTape->Stream.Size(), int64_t(TapeImage.size()));
    EXPECT_EQ(fondo->Recientes().Names().first(), zip);
    EXPECT_EQ(Action("Action1")->icon().pixmap(16).toImage(),
              ArtworkIcon(TArtwork::Tape).pixmap(16).toImage());
    // The tape is ejected first, so a tape in the deck after the trigger can only come from the
    // recent entry.
    EjectTape();
    Action("Action1")->trigger();
    EXPECT_NE(CurrentTape, nullptr) << "the recent entry opens the archive again";
    EXPECT_TRUE(errors.empty());
}

TEST_F(OpenCommands, ASnapshotInAnArchiveLoads) {
    fondo->SelectModelCommand(Model48K);
    PlainWrite(0x8000, 0x18), PlainWrite(0x8001, 0xFE);
    Z80.PC = 0x8000, Z80.SP = 0xFF00;
    const QString sna = dir.filePath(QStringLiteral("bucle.sna"));
    ASSERT_TRUE(SaveSnapshotFile(sna.toStdString()).Ok());
    std::ifstream in(sna.toStdString(), std::ios::binary);
    // Reads the saved snapshot whole, to store it as the archive's only member.
    const zipfixture::Bytes bytes{std::istreambuf_iterator<char>(in), {}};
    Z80.PC = 0x1234;
    PendingFile = WriteArchive(dir, "bucle.zip", {{"bucle.sna", bytes}});
    fondo->AbreTodo();
    EXPECT_EQ(Z80.PC, 0x8000);
    EXPECT_TRUE(errors.empty());
}

// An archive holding nothing the program reads says so, and leaves no entry on the recent list;
// so do the command line and a dropped archive.
TEST_F(OpenCommands, AnArchiveOfNothingGivesErrorZip) {
    // A list taken first, to show that neither failed opening adds the archive.
    const QStringList before = fondo->Recientes().Names();
    const QString zip = WriteArchive(dir, "docs.zip", {{"leeme.txt", {1, 2, 3}}});
    PendingFile = zip;
    fondo->AbreTodo();
    ASSERT_EQ(errors.size(), 1u);
    // rfind with position 0 can only match at the start, so this checks that the message begins
    // with "Error ZIP:".
    EXPECT_EQ(errors[0].rfind("Error ZIP:", 0), 0u) << errors[0];
    // The command line shows the same error again, so there are now two.
    fondo->OpenCommandLineFile(zip);
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_EQ(fondo->Recientes().Names(), before);
    // A name with no known kind makes OpenFile return false without showing an error.
    EXPECT_FALSE(fondo->OpenFile(dir.filePath(QStringLiteral("notas.txt"))));
    EXPECT_EQ(errors.size(), 2u) << "a file of no kind does nothing";
    errors.clear();
}

// The command line puts an archive or a recording on the recent list and opens it.
TEST_F(OpenCommands, TheCommandLineOpensArchivesAndRecordings) {
    // The empty .tzx comes before the .tap, and a tape still ends up in the deck.
    const QString zip = WriteArchive(dir, "juego.zip", {{"juego.tzx", {}}, {"juego.tap", TapeImage}});
    fondo->OpenCommandLineFile(zip);
    EXPECT_NE(CurrentTape, nullptr);
    EXPECT_EQ(fondo->Recientes().Names().first(), zip);

    fondo->SelectModelCommand(Model48K);
    const QString rzx = dir.filePath(QStringLiteral("partida.rzx"));
    // A short recording is made by running the machine briefly; StopRZX returns an empty string
    // when the file was closed without trouble.
    ASSERT_TRUE(StartRecording(rzx.toStdString()).Ok());
    fondo->Arrancar();
    RunEventLoop();
    StopEmulation();
    ASSERT_EQ(StopRZX(), "");
    fondo->OpenCommandLineFile(rzx);
    EXPECT_EQ(RZXMode, TRZXMode::Playback) << "playing";
    EXPECT_EQ(fondo->Recientes().Names().first(), rzx);
    StopRZX();

    std::ifstream in(rzx.toStdString(), std::ios::binary);
    const zipfixture::Bytes bytes{std::istreambuf_iterator<char>(in), {}};
    // The same recording, now stored inside an archive.
    PendingFile = WriteArchive(dir, "partida.zip", {{"partida.rzx", bytes}});
    fondo->AbreTodo();
    EXPECT_EQ(RZXMode, TRZXMode::Playback) << "a recording in an archive plays too";
    StopRZX();
    EXPECT_TRUE(errors.empty());
}

// A file dropped on the window opens as "Abrir todo" opens it; a file of no kind is refused.
TEST_F(OpenCommands, DroppedFilesOpen) {
    const QString zip = WriteArchive(dir, "soltado.zip", {{"cinta.tap", TapeImage}});
    // Sends a drag-enter and then a drop carrying the file's URL; if the window refuses the enter,
    // no drop is sent and the result is false.
    const auto drag = [this](const QString& file) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(file)});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(fondo, &enter);
        if (!enter.isAccepted()) return false;
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(fondo, &drop);
        return drop.isAccepted();
    };
    // A text file is refused at the enter stage, and the deck stays empty.
    EXPECT_FALSE(drag(dir.filePath(QStringLiteral("notas.txt"))));
    EXPECT_EQ(CurrentTape, nullptr);
    EXPECT_TRUE(drag(zip));
    EXPECT_NE(CurrentTape, nullptr);
    EXPECT_EQ(fondo->Recientes().Names().first(), zip);
    EXPECT_TRUE(errors.empty());
}

} // namespace
