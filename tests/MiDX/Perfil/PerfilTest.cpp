/*
 * Checks TPerfil, the INI reader and writer. It covers parsing from text, lookup that ignores
 * case, typed reads with defaults, writes that edit the text in place, names refused on write, and
 * loading and saving files. Sample holds a byte-order mark, CRLF endings, a comment, a key before
 * any section, padding and quotes. It also has duplicate keys, a repeated section and bad numbers.
 * PerfilFile tests use a temporary folder named with the random seed and the test name, removed in
 * TearDown.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "MiDX/Perfil/Perfil.h"

namespace {

// Reads the bytes unchanged, in binary so line endings are compared as written.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class PerfilFile : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("moxtel-perfil-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::string Path(const char* name) const { return (folder / name).string(); }
    std::filesystem::path folder;
};

const char* const Sample = "\xEF\xBB\xBF; settings\r\n"
                           "orphan=before any section\r\n"
                           "[Archivos]\r\n"
                           "  Cargar Snap = /home/juego  \r\n"
                           "Guardar configuración=0\r\n"
                           "this line is not a key\r\n"
                           "Todos=\"  spaced  \"\r\n"
                           "Todos=second copy\r\n"
                           "\r\n"
                           "[ Emulacion ]\r\n"
                           "Velocidad=250\r\n"
                           "Idioma=English\r\n"
                           "Malo=12abc\r\n"
                           "Grande=99999999999\r\n"
                           "Negativo=-3\r\n"
                           "Signo=+7\r\n"
                           "[Archivos]\r\n"
                           "Grabar Snap=shadowed section\r\n";

TEST(Perfil, ReadsStringsTrimmedUnquotedAndFirstWins) {
    const TPerfil perfil(Sample);
    EXPECT_EQ(perfil.ReadString("Archivos", "Cargar Snap", "x"), "/home/juego");
    EXPECT_EQ(perfil.ReadString("ARCHIVOS", "cargar snap", "x"), "/home/juego");
    EXPECT_EQ(perfil.ReadString("Archivos", "Todos", "x"), "  spaced  ");
    EXPECT_EQ(perfil.ReadString("Emulacion", "Idioma", "x"), "English");
    EXPECT_EQ(perfil.ReadString("Archivos", "Grabar Snap", "default"), "default");
    EXPECT_EQ(perfil.ReadString("Archivos", "orphan", "default"), "default");
    EXPECT_EQ(perfil.ReadString("Nada", "Idioma", ""), "");
    EXPECT_TRUE(perfil.HasKey("emulacion", "IDIOMA"));
    EXPECT_FALSE(perfil.HasKey("Archivos", "this line is not a key"));
    EXPECT_EQ(perfil.Sections(), (std::vector<std::string>{"Archivos", "Emulacion"}));
    EXPECT_EQ(perfil.Keys("archivos"),
              (std::vector<std::string>{"Cargar Snap", "Guardar configuración", "Todos"}));
}

// ReadInteger gives the default, 77, for trailing junk, a value past int range, a word and a
// missing key. A leading '+' or '-' is accepted.
TEST(Perfil, ReadsIntegersAndBooleansWithDefaultsForBadValues) {
    const TPerfil perfil(Sample);
    const struct {
        const char* key;
        int expected;
    } cases[] = {{"Velocidad", 250}, {"Malo", 77},   {"Grande", 77}, {"Negativo", -3},
                 {"Signo", 7},       {"Idioma", 77}, {"Falta", 77}};
    for (const auto& c : cases) EXPECT_EQ(perfil.ReadInteger("Emulacion", c.key, 77), c.expected) << c.key;
    // 0 reads false and -3 true, while Malo, not a number, returns whatever default is given.
    EXPECT_FALSE(perfil.ReadBool("Archivos", "Guardar configuración", true));
    EXPECT_TRUE(perfil.ReadBool("Emulacion", "Negativo", false));
    EXPECT_TRUE(perfil.ReadBool("Emulacion", "Malo", true));
    EXPECT_FALSE(perfil.ReadBool("Emulacion", "Malo", false));
}

// An existing key is rewritten on its own line, keeping its spelling 'uno'. A new key goes after
// the last key of its section, before the blank line and B's comment. A new section is added last,
// after a blank line. The value keeps its '='.
TEST(Perfil, WritesInPlaceAtSectionEndAndNewSectionsLast) {
    TPerfil perfil("; head\n[A]\nuno=1\n\n; about B\n[B]\ndos=2\n");
    EXPECT_TRUE(perfil.WriteInteger("a", "UNO", 10));
    EXPECT_TRUE(perfil.WriteBool("A", "tres", true));
    EXPECT_TRUE(perfil.WriteString("C", "cuatro", "valor = con igual"));
    EXPECT_EQ(perfil.Text(),
              "; head\n[A]\nuno=10\ntres=1\n\n; about B\n[B]\ndos=2\n\n[C]\ncuatro=valor = con igual\n");
    EXPECT_EQ(perfil.ReadString("C", "cuatro", ""), "valor = con igual");
}

// Leading or trailing spaces, surrounding quotes and the empty string all read back as given. Each
// line-break character becomes a space, so "\r\n" gives two.
TEST(Perfil, ValuesThatNeedQuotesOrOneLineComeBackAsWritten) {
    TPerfil perfil;
    for (const char* value : {" lead", "trail ", "\"quoted\"", "", "plain"}) {
        ASSERT_TRUE(perfil.WriteString("S", "k", value));
        EXPECT_EQ(TPerfil(perfil.Text()).ReadString("S", "k", "x"), value) << value;
    }
    ASSERT_TRUE(perfil.WriteString("S", "k", "two\nlines\r\nhere"));
    EXPECT_EQ(TPerfil(perfil.Text()).ReadString("S", "k", ""), "two lines  here");
}

// Each name that would read back differently is refused: empty, with '=', a bracket, a line break,
// a leading space or a leading ';'. A section with ']' is refused too, and no write leaves any
// text behind.
TEST(Perfil, RefusesNamesThatCannotBeReadBack) {
    TPerfil perfil;
    for (const char* name : {"", "a=b", "[x", "y]", "line\nbreak", " padded", ";comment"})
        EXPECT_FALSE(perfil.WriteString("S", name, "v")) << name;
    EXPECT_FALSE(perfil.WriteString("bad]section", "k", "v"));
    EXPECT_EQ(perfil.Text(), "");
}

// A missing file loads as empty and succeeds. Save writes LF endings and leaves no .tmp file
// behind.
TEST_F(PerfilFile, MissingFileIsEmptyAndSaveReplacesTheFile) {
    TPerfil perfil;
    EXPECT_TRUE(perfil.Load(Path("Moxtel.ini")));
    EXPECT_EQ(perfil.ReadInteger("Audio", "Hz", 2), 2);
    ASSERT_TRUE(perfil.WriteString("Emulacion", "Idioma", "Castellano"));
    ASSERT_TRUE(perfil.Save(Path("Moxtel.ini")));
    EXPECT_EQ(ReadAll(folder / "Moxtel.ini"), "[Emulacion]\nIdioma=Castellano\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "Moxtel.ini.tmp"));

    TPerfil again;
    ASSERT_TRUE(again.Load(Path("Moxtel.ini")));
    EXPECT_EQ(again.ReadString("Emulacion", "Idioma", ""), "Castellano");
}

// Saving into a folder that does not exist returns false and sets Error; the file already in the
// folder is unchanged.
TEST_F(PerfilFile, UnwritableFolderFailsAndKeepsTheOldFile) {
    std::ofstream(folder / "Moxtel.ini") << "[A]\nk=old\n";
    TPerfil perfil;
    ASSERT_TRUE(perfil.WriteString("A", "k", "new"));
    EXPECT_FALSE(perfil.Save((folder / "missing" / "Moxtel.ini").string()));
    EXPECT_FALSE(perfil.Error().empty());
    EXPECT_EQ(ReadAll(folder / "Moxtel.ini"), "[A]\nk=old\n");
}

TEST_F(PerfilFile, OversizedFileIsRefusedAndUnreadableOneReported) {
    // The header plus MaxFileBytes more bytes is over the limit. A refused load keeps no keys, and
    // a folder path also fails to load.
    std::ofstream(folder / "big.ini") << "[A]\n" << std::string(TPerfil::MaxFileBytes, ';');
    TPerfil perfil;
    EXPECT_FALSE(perfil.Load(Path("big.ini")));
    EXPECT_FALSE(perfil.Error().empty());
    EXPECT_FALSE(perfil.HasKey("A", "k"));
    EXPECT_FALSE(perfil.Load(folder.string())); // a folder, not a file
}

} // namespace
