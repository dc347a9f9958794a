// ZIP archives: which member a command gets, the screen member on the way, and the members
// never offered.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Cintas/Deck.h"
#include "Medios/Abrir.h"
#include "ZipFixture.h"
#include "Zipi/Zipi.h"

namespace {

using namespace zipfixture;

// The pattern is seed + i % 7, so byte 100 of Fill(6912, 3) is 3 + 2 = 5, never zero, and fills of
// different seeds or lengths compare unequal.
Bytes Fill(size_t n, uint8_t seed) {
    Bytes b(n);
    for (size_t i = 0; i < n; ++i) b[i] = uint8_t(seed + i % 7);
    return b;
}

// 6912 bytes is the size a screen member must have to be taken; the other-size cases use 100 and
// 6000 bytes.
const Bytes TapeA = Fill(100, 1), TapeB = Fill(200, 2), Screen = Fill(6912, 3);
constexpr TMediaKind Tapes = TMediaKind::Tape, Snapshots = TMediaKind::Snapshot,
                     Everything = TMediaKind::Archive; // what "Abrir todo" opens

struct MemberCase {
    const char* Name;
    std::vector<TEntry> Entries;
    TMediaKind Dialog;  // the command whose extensions are allowed
    std::string Member; // empty: nothing offered
    Bytes Data = {};
    bool ScreenTaken = false;
};

class ZipMember : public ::testing::TestWithParam<MemberCase> {};

} // namespace

TEST_P(ZipMember, TakesTheMemberTheDialogOpens) {
    const MemberCase& c = GetParam();
    TArchive archive;
    for (const TEntry& e : c.Entries) archive.Add(e);
    // PreviewScreen outlives each case, so it is zeroed first, or an earlier case's screen would
    // make ScreenTaken pass.
    PreviewScreen.fill(0);
    TZipi zip;
    // Allowed and Screen come from the helpers the open commands use, so each case checks that
    // command's extension list.
    zip.Allowed = ArchiveMembers(c.Dialog);
    zip.Screen = ArchiveScreen();
    // End() appends the central directory signature, which ends the walk after every local member
    // has been seen.
    zip.Extract(TStream(archive.End()));
    EXPECT_EQ(zip.MemberName, c.Member);
    if (!c.Member.empty()) {
        ASSERT_TRUE(zip.MemberStream);
        EXPECT_EQ(Bytes(zip.MemberStream->Data(), zip.MemberStream->Data() + zip.MemberStream->Size()),
                  c.Data);
    }
    // The fixture screen holds 5 at index 100, so a nonzero byte there means the screen member was
    // copied in.
    EXPECT_EQ(PreviewScreen[100] != 0, c.ScreenTaken);
}

// When several members fit, the last one wins, and a screen is taken whether it comes before or
// after it; flags 1 or 8, method 12, a 3 MB member or a 304-character name leave nothing offered.
INSTANTIATE_TEST_SUITE_P(
    Archives, ZipMember,
    ::testing::Values(
        MemberCase{
            "TapeAndScreen", {{"game.tap", TapeA}, {"game.scr", Screen}}, Tapes, "game.tap", TapeA, true},
        MemberCase{
            "ScreenFirstStored", {{"s.scr", Screen, false}, {"g.tzx", TapeA}}, Tapes, "g.tzx", TapeA, true},
        MemberCase{
            "TwoTapesGiveTheSecond", {{"a.tap", TapeA}, {"DIR/B.TAP", TapeB}}, Tapes, "DIR/B.TAP", TapeB},
        MemberCase{"StoredMember", {{"a.wav", TapeA, false}}, Tapes, "a.wav", TapeA},
        MemberCase{"ThreeMegabyteMember", {{"big.tap", Bytes(3 << 20, 0)}}, Tapes, ""},
        MemberCase{"EncryptedMember", {{"a.tap", TapeA, true, 1}}, Tapes, ""},
        MemberCase{"DataDescriptorMember", {{"a.tap", TapeA, false, 8}}, Tapes, ""},
        MemberCase{"OtherMethod", {{"a.tap", TapeA, false, 0, 12}}, Tapes, ""},
        MemberCase{"NameBeyondTheBuffer", {{std::string(300, 'n') + ".tap", TapeA}}, Tapes, ""},
        MemberCase{
            "SnapshotDialogSkipsTapes", {{"a.tap", TapeA}, {"b.z80", TapeB}}, Snapshots, "b.z80", TapeB},
        MemberCase{
            "SnapshotDialogTakesRomImages", {{"a.tap", TapeA}, {"b.bin", TapeB}}, Snapshots, "b.bin", TapeB},
        MemberCase{
            "AScreenAloneIsTheSnapshotDialogsMember", {{"s.scr", Screen}}, Snapshots, "s.scr", Screen, true},
        MemberCase{"AScreenAloneIsNoTape", {{"s.scr", Screen}}, Tapes, "", {}, true},
        MemberCase{
            "AScreenOfAnotherSizeIsNoScreen", {{"b.scr", Bytes(100, 1)}}, Snapshots, "b.scr", Bytes(100, 1)},
        MemberCase{"DocumentsAreNeverTaken", {{"leeme.txt", TapeA}, {"b.pdf", TapeB}}, Everything, ""},
        MemberCase{
            "AbrirTodoTakesEveryKind", {{"a.dsk", TapeA}, {"b.rzx", TapeB}}, Everything, "b.rzx", TapeB},
        MemberCase{
            "ScreenOfAnotherSize", {{"a.tap", TapeA}, {"b.scr", Bytes(6000, 1)}}, Tapes, "a.tap", TapeA}),
    [](const auto& info) { return std::string(info.param.Name); });

// Screen is never set here, so game.scr is skipped although it has the screen's size.
TEST(Zipi, WithoutAScreenExtensionNoScreenIsTaken) {
    TArchive archive;
    archive.Add({"game.tap", TapeA}).Add({"game.scr", Screen});
    PreviewScreen.fill(0);
    TZipi zip;
    zip.Allowed = {"TAP"};
    zip.Extract(TStream(archive.End()));
    EXPECT_EQ(zip.MemberName, "game.tap");
    EXPECT_EQ(PreviewScreen[100], 0);
}

TEST(Zipi, CorruptOrCutMembersAreNotOffered) {
    TArchive archive;
    archive.Add({"a.tap", TapeA});
    Bytes bytes = archive.End();
    // A 30-byte local header, the 5-byte name and the 4-byte extra field put the deflate data at
    // offset 39, so this flips its third byte; the fixture's CRC is 0 and other cases still
    // extract, so only the broken stream can refuse the member.
    bytes[30 + 5 + 4 + 2] ^= 0xFF; // inside the deflate data
    TZipi zip;
    zip.Allowed = ArchiveMembers(TMediaKind::Tape);
    zip.Extract(TStream(bytes));
    EXPECT_TRUE(zip.MemberName.empty());

    TArchive cut;
    cut.Add({"a.tap", TapeA, false});
    // B without End() has no central directory signature, and the cut removes the last 10 bytes of
    // the stored data.
    Bytes shortened = cut.B;
    shortened.resize(shortened.size() - 10);
    zip.Extract(TStream(shortened));
    EXPECT_TRUE(zip.MemberName.empty());
}

TEST(Zipi, InsertedTapeComesFromTheArchive) {
    TArchive archive;
    const Bytes tap{3, 0, 0xFF, 7, 0xF8};
    archive.Add({"game.tap", tap}).Add({"game.scr", Screen});
    // Written to a file because InsertTape takes a path, not bytes.
    const std::string path = ::testing::TempDir() + "tape.zip";
    {
        const Bytes bytes = archive.End();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // An empty string means the tape went in; its size is the 5-byte member, not the archive.
    EXPECT_EQ(InsertTape(path), "");
    ASSERT_TRUE(CurrentTape);
    EXPECT_EQ(CurrentTape->Description, "TAP (Z80)");
    EXPECT_EQ(CurrentTape->Stream.Size(), int64_t(tap.size()));
    // Reset so the final check proves that the failed inserts leave no tape.
    CurrentTape.reset();

    const std::string notZip = ::testing::TempDir() + "not.zip";
    std::ofstream(notZip, std::ios::binary) << "not an archive at all";
    // Content that is no archive and a file that is not there give the same "Error ZIP" text.
    EXPECT_EQ(InsertTape(notZip), "Error ZIP");
    EXPECT_EQ(InsertTape(::testing::TempDir() + "missing.zip"), "Error ZIP");
    EXPECT_FALSE(CurrentTape);
    std::filesystem::remove(path), std::filesystem::remove(notZip);
}
