// File types under a temporary XDG_DATA_HOME and XDG_CONFIG_HOME: the desktop entry and the type
// description, and "Asociar ahora" making Moxtel the default and giving the earlier default back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "MiDX/Asociaciones.h"

namespace {

namespace fs = std::filesystem;

// A missing file reads as an empty string, since the stream fails and the iterator range is empty.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Each process gets its own root, cleared first of any leftovers. Both XDG variables are pointed
// inside it, so the functions under test write only there.
class FileTypes : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("moxtel-types-" + std::to_string(::getpid()));
        fs::remove_all(root);
        ::setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    }
    void TearDown() override { fs::remove_all(root); }
    // Makes the config folder first, so a test can seed mimeapps.list before any call.
    void WriteDefaults(const std::string& text) {
        fs::create_directories(root / "config");
        std::ofstream(root / "config" / "mimeapps.list") << text;
    }
    std::string Defaults() const { return Read(root / "config" / "mimeapps.list"); }
    fs::path root;
};

TEST(MimeTypes, TheOptionsPageListsTheSpectrumFormatsInItsOrder) {
    EXPECT_EQ(AssociableExtensions(),
              (std::vector<std::string>{"FSU", "SZX", "Z80", "SNA", "SP", "ROM", "TAP", "TZX", "CSW", "WAV",
                                        "VOC", "DSK", "TRD", "SCL", "PZX"}));
}

// Every associable extension must map to a distinct type. ZIP has none and gives the empty string.
TEST(MimeTypes, EveryExtensionHasItsOwnTypeAndTheSoundFilesKeepTheSystems) {
    std::set<std::string> types;
    for (const std::string& extension : AssociableExtensions()) types.insert(MimeTypeOf(extension));
    EXPECT_EQ(types.size(), AssociableExtensions().size());
    EXPECT_EQ(MimeTypeOf("tap"), "application/x-zx-spectrum-tap");
    EXPECT_EQ(MimeTypeOf("WAV"), "audio/x-wav");
    EXPECT_EQ(MimeTypeOf("VOC"), "audio/x-voc");
    EXPECT_EQ(MimeTypeOf("ZIP"), "");
}

TEST_F(FileTypes, RegisteringWritesTheDesktopEntryAndTheTypes) {
    // The space and the dollar sign test the Exec line's quoting: the path is quoted and '$' is
    // escaped with a backslash.
    RegisterFileTypes("/opt/my $games/moxtel");
    const std::string entry = Read(root / "data" / "applications" / "moxtel.desktop");
    EXPECT_NE(entry.find("Exec=\"/opt/my \\$games/moxtel\" %f\n"), std::string::npos) << entry;
    const std::string xml = Read(root / "data" / "mime" / "packages" / "moxtel.xml");
    for (const std::string& extension : AssociableExtensions()) {
        EXPECT_NE(entry.find(MimeTypeOf(extension) + ";"), std::string::npos) << extension;
        EXPECT_NE(xml.find("<mime-type type=\"" + MimeTypeOf(extension) + "\">"), std::string::npos)
            << extension;
    }
    EXPECT_NE(xml.find("<glob pattern=\"*.scl\"/>"), std::string::npos);
    // With update-mime-database present, the user's database now knows the types.
    if (fs::exists(root / "data" / "mime" / "globs2")) {
        EXPECT_NE(Read(root / "data" / "mime" / "globs2").find("application/x-zx-spectrum-tap:*.tap"),
                  std::string::npos);
    }
}

// Associating twice must not record Moxtel as the earlier default. So after unchecking, the file
// is byte-identical to the seed and otheremu is back. Extensions are accepted in either case.
TEST_F(FileTypes, AssociatingTakesTheDefaultAndUncheckingGivesTheEarlierOneBack) {
    WriteDefaults("[Added Associations]\nimage/png=viewer.desktop;\n\n[Default Applications]\n"
                  "application/x-zx-spectrum-tap=otheremu.desktop;\ntext/plain=editor.desktop;\n");
    EXPECT_FALSE(OpensWithMoxtel("TAP"));
    ASSERT_TRUE(AssociateExtension("TAP", true));
    EXPECT_TRUE(OpensWithMoxtel("tap"));
    EXPECT_FALSE(OpensWithMoxtel("TZX"));
    ASSERT_TRUE(AssociateExtension("TAP", true)) << "a second time keeps the earlier default";
    ASSERT_TRUE(AssociateExtension("TAP", false));
    EXPECT_FALSE(OpensWithMoxtel("TAP"));
    EXPECT_EQ(Defaults(), "[Added Associations]\nimage/png=viewer.desktop;\n\n[Default Applications]\n"
                          "application/x-zx-spectrum-tap=otheremu.desktop;\ntext/plain=editor.desktop;\n");
}

// With no earlier default, associating creates the section line, and unchecking removes the type's
// entry entirely.
TEST_F(FileTypes, ATypeWithoutDefaultLosesItsDefaultAgain) {
    ASSERT_TRUE(AssociateExtension("Z80", true));
    EXPECT_TRUE(OpensWithMoxtel("Z80"));
    EXPECT_NE(Defaults().find("[Default Applications]\napplication/x-zx-spectrum-z80=moxtel.desktop;\n"),
              std::string::npos)
        << Defaults();
    ASSERT_TRUE(AssociateExtension("Z80", false));
    EXPECT_FALSE(OpensWithMoxtel("Z80"));
    EXPECT_EQ(Defaults().find("x-zx-spectrum-z80"), std::string::npos);
}

TEST_F(FileTypes, UncheckingATypeMoxtelDoesNotOwnChangesNothing) {
    WriteDefaults("[Default Applications]\naudio/x-wav=player.desktop;\n");
    ASSERT_TRUE(AssociateExtension("WAV", false));
    EXPECT_EQ(Defaults(), "[Default Applications]\naudio/x-wav=player.desktop;\n");
    EXPECT_FALSE(AssociateExtension("ZIP", true)) << "no such type";
}

// Lines before any section are kept at the top, with a newline added after the unterminated "[",
// and the section is appended after them.
TEST_F(FileTypes, AFileOfNoSectionsKeepsItsLinesAndGetsTheSection) {
    WriteDefaults("garbage line\n=\n[");
    ASSERT_TRUE(AssociateExtension("DSK", true));
    EXPECT_TRUE(OpensWithMoxtel("DSK"));
    EXPECT_EQ(Defaults().rfind("garbage line\n=\n[\n", 0), 0u) << Defaults();
}

} // namespace
