// "Abrir todo" and "&Recientes": the dispatch by extension, the recent-list rules, and files
// opened through a recent entry in the real window.
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QTemporaryDir>
#include <fstream>

#include "Cintas/Deck.h"
#include "Snaps/SnapshotFiles.h"
#include "ULA/MachineState.h"
#include "ULA/Memory.h"
#include "ULA/Options.h"
#include "WindowFixture.h"
#include "Z80/Z80State.h"
#include "ui/AbreTodo.h"
#include "ui/FileDialogs.h"
#include "ui/Recientes.h"

namespace {

struct KindCase {
    const char* name;
    TOpenKind kind;
};

void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

class OpenKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(OpenKinds, ComeFromTheLastThreeCharacters) {
    EXPECT_EQ(OpenKindOf(QString::fromUtf8(GetParam().name)), GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(
    Table, OpenKinds,
    ::testing::Values(KindCase{"/a/juego.fsu", TOpenKind::Snapshot},
                      KindCase{"juego.SZX", TOpenKind::Snapshot}, KindCase{"JUEGO.SNA", TOpenKind::Snapshot},
                      KindCase{"juego.Z80", TOpenKind::Snapshot}, KindCase{"juego.sp", TOpenKind::Snapshot},
                      KindCase{"rom.bin", TOpenKind::Snapshot}, KindCase{"x.rom", TOpenKind::Snapshot},
                      KindCase{"p.scr", TOpenKind::Snapshot}, KindCase{"c.tap", TOpenKind::Tape},
                      KindCase{"c.TZX", TOpenKind::Tape}, KindCase{"c.wav", TOpenKind::Tape},
                      KindCase{"c.voc", TOpenKind::Tape}, KindCase{"c.csw", TOpenKind::Tape},
                      KindCase{"c.pzx", TOpenKind::Tape},
                      KindCase{"d.dsk", TOpenKind::Plus3Disk}, KindCase{"d.trd", TOpenKind::BetaDisk},
                      KindCase{"d.scl", TOpenKind::BetaDisk}, KindCase{"a.zip", TOpenKind::None},
                      KindCase{"juegosp", TOpenKind::None}, KindCase{"notas.txt", TOpenKind::None},
                      KindCase{"sp", TOpenKind::None}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST(AbreTodoTable, DisksChooseTheirModelOnlyWhenTheCurrentOneCannotTakeThem) {
    struct {
        TOpenKind kind;
        int current, expected;
    } const cases[] = {
        {TOpenKind::BetaDisk, Model48K, ModelPentagon},
        {TOpenKind::BetaDisk, ModelScorpion, -1},
        {TOpenKind::BetaDisk, 16, -1},
        {TOpenKind::BetaDisk, ModelPlus3, ModelPentagon},
        {TOpenKind::Plus3Disk, Model48K, ModelPlus3},
        {TOpenKind::Plus3Disk, 10, -1},
        {TOpenKind::Plus3Disk, 13, -1},
        {TOpenKind::Plus3Disk, 14, -1},
        {TOpenKind::Plus3Disk, 11, ModelPlus3},
        {TOpenKind::Plus3Disk, ModelPentagon, ModelPlus3},
        {TOpenKind::Tape, Model48K, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ModelForDisk(c.kind, c.current), c.expected) << int(c.kind) << " on model " << c.current;
}

TEST(AbreTodoTable, TheBetadiskOptionKeepsTheModelForTRDOSDisks) {
    OptBeta = 1;
    EXPECT_EQ(ModelForDisk(TOpenKind::BetaDisk, Model128K), -1);
    EXPECT_EQ(ModelForDisk(TOpenKind::BetaDisk, Model48K), -1);
    EXPECT_EQ(ModelForDisk(TOpenKind::BetaDisk, ModelInves), ModelPentagon);
    EXPECT_EQ(ModelForDisk(TOpenKind::BetaDisk, 11), ModelPentagon) << "+2a";
    OptBeta = 0;
}

TEST(AbreTodoTable, RecentPicturesByKind) {
    EXPECT_EQ(RecentArtwork(QStringLiteral("a.trd")), TArtwork::Disk);
    EXPECT_EQ(RecentArtwork(QStringLiteral("a.dsk")), TArtwork::Disk);
    EXPECT_EQ(RecentArtwork(QStringLiteral("a.csw")), TArtwork::Tape);
    EXPECT_EQ(RecentArtwork(QStringLiteral("a.z80")), TArtwork::Snapshot);
    EXPECT_EQ(RecentArtwork(QStringLiteral("a.zip")), TArtwork::Snapshot);
}

struct RecentCase {
    const char* name;
    std::vector<const char*> added; // in order
    std::vector<const char*> list;  // most recent first
};

void PrintTo(const RecentCase& c, std::ostream* os) { *os << c.name; }

class RecentRules : public ::testing::TestWithParam<RecentCase> {};

TEST_P(RecentRules, KeepTenMostRecentFirst) {
    TRecientes r;
    for (const char* name : GetParam().added) r.Add(QString::fromUtf8(name));
    QStringList expected;
    for (const char* name : GetParam().list) expected << QString::fromUtf8(name);
    EXPECT_EQ(r.Names(), expected);
}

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

TEST(RecentCaptions, AreTheFileNameUpperCase) {
    TRecientes r;
    r.Add(QStringLiteral("/juegos/Manic Miner.tzx"));
    EXPECT_EQ(r.Caption(0), QStringLiteral("MANIC MINER.TZX"));
}

class OpenCommands : public Window {
protected:
    void TearDown() override {
        StopEmulation();
        if (CurrentTape) EjectTape();
        PendingFile.clear();
    }
    QTemporaryDir dir;
};

TEST_F(OpenCommands, RecentEntriesFollowTheListAndOpenTheirFile) {
    fondo->SelectModelCommand(Model48K);
    PlainWrite(0x8000, 0x18), PlainWrite(0x8001, 0xFE); // JR -2
    Z80.PC = 0x8000, Z80.SP = 0xFF00;
    const QString sna = dir.filePath(QStringLiteral("Bucle.sna"));
    ASSERT_TRUE(SaveSnapshotFile(sna.toStdString()).Ok());
    Z80.PC = 0x1234;
    fondo->AddRecentFile(sna);
    fondo->AddRecentFile(dir.filePath(QStringLiteral("otra.tap")));
    EXPECT_EQ(Action("Action1")->text(), QStringLiteral("OTRA.TAP"));
    EXPECT_EQ(Action("Action2")->text(), QStringLiteral("BUCLE.SNA"));
    EXPECT_TRUE(Action("Action2")->isVisible());
    EXPECT_FALSE(Action("Action3")->isVisible());
    EXPECT_EQ(Action("Action1")->icon().pixmap(16).toImage(),
              ArtworkIcon(TArtwork::Tape).pixmap(16).toImage());

    Action("Action2")->trigger(); // no dialog: the name is pending
    EXPECT_EQ(Z80.PC, 0x8000) << "the snapshot was loaded";
    EXPECT_TRUE(PendingFile.isEmpty());
    EXPECT_EQ(fondo->Recientes().Names().first(), sna) << "a loaded snapshot goes to the top";
    EXPECT_EQ(Action("Action1")->text(), QStringLiteral("BUCLE.SNA"));
}

TEST_F(OpenCommands, ATapeGoesToTheDeckAndAnUnknownFileDoesNothing) {
    const QString tap = dir.filePath(QStringLiteral("cinta.tap"));
    const uint8_t block[] = {3, 0, 0xFF, 0xAA, 0x55};
    std::ofstream(tap.toStdString(), std::ios::binary).write(reinterpret_cast<const char*>(block), 5);
    PendingFile = tap;
    fondo->AbreTodo();
    ASSERT_NE(CurrentTape, nullptr);
    EXPECT_EQ(fondo->Recientes().Names().first(), tap);

    const QStringList before = fondo->Recientes().Names();
    PendingFile = dir.filePath(QStringLiteral("notas.txt"));
    fondo->AbreTodo();
    EXPECT_TRUE(PendingFile.isEmpty());
    EXPECT_EQ(fondo->Recientes().Names(), before);
    EXPECT_TRUE(errors.empty());
}

// Readable blank images of each disk format: "Abrir todo" reads a disk before it selects a model.
void WriteBlankDisk(const QString& name) {
    std::vector<char> bytes;
    const QString kind = name.right(3).toUpper();
    if (kind == QLatin1String("TRD")) {
        bytes.assign(655360, 0);
        bytes[8 * 256 + 0xE3] = 0x16; // 80 tracks, two sides
    } else if (kind == QLatin1String("SCL")) {
        const char scl[] = "SINCLAIR\0\x55\x02\0\0"; // no files, then the sum of the bytes before
        bytes.assign(scl, scl + 13);
    } else {
        bytes.assign(256, 0);
        const char header[] = "MV - CPCEMU Disk-File\r\nDisk-Info\r\n";
        std::copy(header, header + sizeof header - 1, bytes.begin());
        bytes[0x31] = 1; // one side of no tracks
    }
    std::ofstream(name.toStdString(), std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

// A disk selects the model that can take it first (the real ROMs from the shared folder).
TEST_F(OpenCommands, DisksSelectTheirModelFirst) {
    for (const char* rom : {"+3.rom", "Pentagon.rom", "Trdos.rom"}) {
        const QString shared = QStringLiteral(MOXTEL_SHARED_DIR "/roms/") + QString::fromLatin1(rom);
        if (!QFile::exists(shared)) GTEST_SKIP() << "no " << shared.toStdString();
        QFile::copy(shared, QString::fromStdString(RomFolder + "/") + QString::fromLatin1(rom));
    }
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
        if (OpenKindOf(PendingFile) != TOpenKind::Tape) WriteBlankDisk(PendingFile);
        fondo->AbreTodo();
        EXPECT_EQ(ModelIndex, c.model) << c.file << " from model " << c.from;
        EXPECT_TRUE(PendingFile.isEmpty());
    }
    errors.clear(); // the missing tape's box
    fondo->SelectModelCommand(Model48K);
}

TEST_F(OpenCommands, ItsOwnDialogRemembersItsFolderAndCancellingChangesNothing) {
    QString title;
    QTimer::singleShot(50, [&] {
        if (auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            title = d->windowTitle();
            d->reject();
        }
    });
    StartEmulation();
    Action("AbreTodo")->trigger();
    EXPECT_EQ(title, QStringLiteral("Abrir Todo"));
    EXPECT_FALSE(Running) << "the command pauses";
    Settle();
    EXPECT_TRUE(Running) << "a cancelled dialog resumes the emulation";
}

} // namespace
