/*
 * Checks the language texts. It covers how a value splits into caption and hint, and how TLengua
 * loads a named file from a folder and answers empty for anything missing. It also covers how a
 * language folder is listed, that the LanguageKeys table matches the shipped Castellano and
 * English files, and how SystemLanguage picks a language from the locale variables. File tests
 * work in a temporary folder named after the test and removed afterwards. SystemLocale saves and
 * restores the three locale variables around each case, because they belong to the whole process.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <utility>
#include <vector>

#include "MiDX/Perfil/Lengua.h"
#include "MiDX/Perfil/Perfil.h"

namespace {

// The Lenguas folder of the source tree, so the shipped files themselves are checked.
const std::string Shipped = std::string(MOXTEL_SOURCE_DIR) + "/Lenguas";

struct TSplitCase {
    const char* name;
    std::string value;
    std::string caption;
    std::string hint;
};

class CaptionAndHint : public ::testing::TestWithParam<TSplitCase> {};

// Only the first '|' splits the value: everything after it, further bars included, is the hint.
// Without a bar the whole value is the caption.
TEST_P(CaptionAndHint, SplitAtTheFirstBar) {
    const TCaptionHint split = SplitCaptionHint(GetParam().value);
    EXPECT_EQ(split.Caption, GetParam().caption);
    EXPECT_EQ(split.Hint, GetParam().hint);
}

// Longer than the 999-byte limit the hint cases expect.
const std::string LongHint(1200, 'h');
// 998 ASCII bytes and then "ñ" (two bytes) would straddle the limit: the "ñ" goes.
const std::string StraddlingHint = std::string(998, 'h') + "\xC3\xB1" + "x";

// HintOver999 keeps the first 999 bytes. In the straddling case 998 + 2 bytes would pass 999, so
// the cut falls before the two-byte character and leaves 998.
INSTANTIATE_TEST_SUITE_P(
    Lengua, CaptionAndHint,
    ::testing::Values(
        TSplitCase{"NoBar", "Cargar", "Cargar", ""},
        TSplitCase{"OneBar", "Cargar|Carga un archivo de snapshot", "Cargar", "Carga un archivo de snapshot"},
        TSplitCase{"TwoBars", "Cargar|Carga|otra", "Cargar", "Carga|otra"},
        TSplitCase{"EmptyCaption", "|solo ayuda", "", "solo ayuda"}, TSplitCase{"Empty", "", "", ""},
        TSplitCase{"HintOver999", "C|" + LongHint, "C", std::string(999, 'h')},
        TSplitCase{"HintCutBeforeACharacter", "C|" + StraddlingHint, "C", std::string(998, 'h')}),
    [](const ::testing::TestParamInfo<TSplitCase>& info) { return std::string(info.param.name); });

class LanguageFolder : public ::testing::Test {
protected:
    // A folder per test, named after the test, so tests never see each other's files.
    void SetUp() override {
        folder =
            std::filesystem::temp_directory_path() /
            ("moxtel-lengua-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    void Write(const char* name, const char* text) { std::ofstream(folder / name) << text; }
    std::filesystem::path folder;
};

TEST_F(LanguageFolder, MissingFileSectionOrKeyGivesEmptyTexts) {
    // A partial file: a missing key or section reads as empty, and Caption drops the text after
    // the bar.
    Write("Parcial.txt", "[MENUS]\nArchivo=&Fichero\n[COMUNES]\nAceptar=Vale|no es ayuda\n");
    TLengua lengua;
    EXPECT_TRUE(lengua.Load(folder.string(), "Parcial"));
    EXPECT_EQ(lengua.Name(), "Parcial");
    EXPECT_EQ(lengua.Text("MENUS", "Archivo"), "&Fichero");
    EXPECT_EQ(lengua.Caption("COMUNES", "Aceptar"), "Vale");
    EXPECT_EQ(lengua.Text("MENUS", "Salir"), "");               // missing key
    EXPECT_EQ(lengua.Error("Error Cinta", " t.tap"), " t.tap"); // missing section
    EXPECT_EQ(lengua.Text("MENUS", "NoEnLaTabla"), "");

    // A failed load still takes the new name and drops the texts of the earlier load.
    EXPECT_FALSE(lengua.Load(folder.string(), "Ninguna")); // missing file
    EXPECT_EQ(lengua.Text("MENUS", "Archivo"), "");
    EXPECT_EQ(lengua.Name(), "Ninguna");
}

TEST_F(LanguageFolder, ListsEveryTextFileSorted) {
    Write("Zulu.txt", "");
    Write("Alfa.txt", "");
    Write("Alfa.bmp", "");
    Write("notas.md", "");
    // Folders named like language files and files with other extensions are left out. Names come
    // back without the .txt extension and sorted.
    std::filesystem::create_directories(folder / "Carpeta.txt");
    EXPECT_EQ(LanguageNames(folder.string()), (std::vector<std::string>{"Alfa", "Zulu"}));
    // A folder that does not exist gives an empty list.
    EXPECT_TRUE(LanguageNames((folder / "missing").string()).empty());
    // The flag is the .bmp file beside the language file of the same name.
    EXPECT_EQ(FlagFile(folder.string(), "Alfa"), (folder / "Alfa.bmp").string());
}

TEST(Lengua, KeyTableHasNoRepeatsAndNamesEveryErrorTheCoreReports) {
    std::set<std::pair<std::string, std::string>> seen;
    for (const TClave& k : LanguageKeys())
        EXPECT_TRUE(seen.emplace(k.Seccion, k.Nombre).second) << k.Seccion << " " << k.Nombre;
    for (const char* key :
         {"Error Video", "Error Extension", "Error ROM", "Error FMT", "Error Imagen", "Error ZIP",
          "Error Snapshot", "Error Cinta", "Error Disco", "Error HD", "Error Acciones"})
        EXPECT_TRUE(seen.count({"ERRORES", key})) << key;
}

// Both shipped languages hold every key of the table, none empty, and nothing else.
TEST(Lengua, ShippedFilesAreComplete) {
    // Collects each file's keys through the general TPerfil reader, so keys the table does not
    // know are counted too.
    std::set<std::pair<std::string, std::string>> keysOf[2];
    const char* const names[] = {"Castellano", "English"};
    for (int f = 0; f < 2; ++f) {
        TPerfil perfil;
        const std::string file = LanguageFile(Shipped, names[f]);
        ASSERT_TRUE(std::filesystem::exists(file)) << file;
        ASSERT_TRUE(perfil.Load(file));
        for (const std::string& section : perfil.Sections())
            for (const std::string& key : perfil.Keys(section)) keysOf[f].emplace(section, key);
        TLengua lengua;
        ASSERT_TRUE(lengua.Load(Shipped, names[f]));
        // TextAt(i) is reported against the i-th entry of LanguageKeys.
        for (std::size_t i = 0; i < LanguageKeys().size(); ++i)
            EXPECT_FALSE(lengua.TextAt(i).empty())
                << names[f] << ": " << LanguageKeys()[i].Seccion << " " << LanguageKeys()[i].Nombre;
        EXPECT_TRUE(std::filesystem::exists(FlagFile(Shipped, names[f])));
    }
    // The table has no repeats and every table key is non-empty in each file. So equal key sets of
    // the table's size mean each file holds exactly the table's keys.
    EXPECT_EQ(keysOf[0], keysOf[1]);
    EXPECT_EQ(keysOf[0].size(), LanguageKeys().size());
    std::cout << "[          ] " << LanguageKeys().size() << " keys, present and non-empty in both files\n";
}

// What the shipped files must keep: the error that names a file ends in a space. (The dialogs'
// filters are held against the media table by tests/Medios.)
TEST(Lengua, ShippedTextsKeepTheirForms) {
    for (const char* name : {"Castellano", "English"}) {
        TLengua lengua;
        ASSERT_TRUE(lengua.Load(Shipped, name));
        EXPECT_TRUE(lengua.Error("Error ROM").ends_with(' ')) << name;
    }
}

// The locale's variables, most specific first, and the language each gives.
struct LocaleCase {
    const char *all, *messages, *lang; // null: not set
    const char* language;
};

class SystemLocale : public ::testing::TestWithParam<LocaleCase> {
protected:
    // Keeps whichever of the three variables are set, before the case changes them.
    void SetUp() override {
        for (const char* name : Names)
            if (const char* v = std::getenv(name)) kept.emplace_back(name, v);
    }
    // Unsets all three and then restores the kept ones, so a variable that was unset before ends
    // unset.
    void TearDown() override {
        for (const char* name : Names) unsetenv(name);
        for (const auto& [name, value] : kept) setenv(name.c_str(), value.c_str(), 1);
    }
    static constexpr const char* Names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::pair<std::string, std::string>> kept;
};

TEST_P(SystemLocale, ChoosesTheLanguage) {
    const LocaleCase c = GetParam();
    const char* values[] = {c.all, c.messages, c.lang};
    for (int i = 0; i < 3; ++i) values[i] ? setenv(Names[i], values[i], 1) : unsetenv(Names[i]);
    EXPECT_EQ(SystemLanguage(), c.language);
}

// LC_ALL wins over LC_MESSAGES, which wins over LANG. The language code 'es', with or without
// region, encoding or modifier, gives Castellano. Anything else gives English, including C, unset
// or empty; 'est' shows the whole code is compared, not its first two letters.
INSTANTIATE_TEST_SUITE_P(Table, SystemLocale,
                         ::testing::Values(LocaleCase{nullptr, nullptr, "es_ES.UTF-8", "Castellano"},
                                           LocaleCase{nullptr, nullptr, "es", "Castellano"},
                                           LocaleCase{nullptr, nullptr, "es_AR@euro", "Castellano"},
                                           LocaleCase{nullptr, nullptr, "en_GB.UTF-8", "English"},
                                           LocaleCase{nullptr, nullptr, "fr_FR", "English"},
                                           LocaleCase{nullptr, nullptr, "C", "English"},
                                           LocaleCase{nullptr, nullptr, "est_EE", "English"},
                                           LocaleCase{nullptr, nullptr, nullptr, "English"},
                                           LocaleCase{nullptr, nullptr, "", "English"},
                                           LocaleCase{nullptr, "es_MX.UTF-8", "en_US.UTF-8", "Castellano"},
                                           LocaleCase{"en_US.UTF-8", "es_ES", "es_ES", "English"}));

} // namespace
