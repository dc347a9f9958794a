// Moxtel.ini: defaults from nothing, the order of reading with its effects, every key round
// tripped, the recent files, malformed files, and where the file lives.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include "MiDX/Perfil/Perfil.h"
#include "ui/Ajustes.h"

namespace {

// Every value away from its default.
TAjustes Changed() {
    // Every field is set away from its default, so any key that is not written or not read shows
    // up when two TAjustes are compared.
    TAjustes a;
    a.CargarSnap = "/s", a.GrabarSnap = "/g s", a.CargarCinta = "/c", a.CargarDisco = "/d";
    a.GrabarDisco = "/gd", a.CargarAccion = "/a", a.Todos = "/t";
    a.GuardarConfiguracion = false;
    a.Recientes = {"/j/uno.tap", "/j/DOS.Z80", "/j/tres cuatro.trd", "/j/5.sna"};
    a.CargaRapida = a.AutoPlay = a.AutoRebobinado = false;
    a.Betadisk = true;
    a.IDE8 = "/hd/disco.hdf";
    a.Issue2 = true, a.AYen48 = false, a.CursorMays = false, a.JoyStickPC = true, a.TeclaDisparo = 13;
    a.Raton = 3, a.JoyStick = 4, a.ModeloSpectrum = 17;
    a.Filtro = true, a.Hz = 3, a.Volumen = 2, a.ChipYM = true;
    a.ArrancarPantalla = a.ArrancarEncendido = true;
    a.Velocidad = 250, a.Idioma = "English", a.EstarEncima = true;
    a.Estirar = a.PixelesExactos = true, a.Escala = 3;
    a.VentanaX = -20, a.VentanaY = 40, a.VentanaAncho = 1000, a.VentanaAlto = 500;
    return a;
}

// Parses the text as an ini file into a default TAjustes.
TAjustes Read(const std::string& text) {
    TAjustes a;
    ReadAjustes(TPerfil(text), a);
    return a;
}

// Defaults with every folder key set to folder, the starting place for the file dialogs.
TAjustes DefaultsIn(const std::string& folder) {
    TAjustes d;
    d.CargarSnap = d.GrabarSnap = d.CargarCinta = d.CargarDisco = d.GrabarDisco = d.CargarAccion = d.Todos =
        folder;
    return d;
}

// The program folder and the environment are the whole program's: each test leaves them as found.
class Ajustes : public ::testing::Test {
protected:
    // Keeps ProgramFolder and the two variables; a variable that was not set stays empty so
    // TearDown unsets it rather than setting it to an empty string.
    void SetUp() override {
        folder = ProgramFolder;
        for (auto& [name, value] : environment)
            if (const char* v = std::getenv(name)) value = v;
    }
    void TearDown() override {
        ProgramFolder = folder;
        for (const auto& [name, value] : environment)
            value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    }
    std::string folder;
    std::vector<std::pair<const char*, std::optional<std::string>>> environment = {{"HOME", {}},
                                                                                   {"XDG_CONFIG_HOME", {}}};
};

TEST_F(Ajustes, AMissingFileGivesEveryDefaultWithTheProgramFolder) {
    ProgramFolder = "/opt/moxtel";
    // Loading a missing file still succeeds and gives an empty profile, as on a first start.
    TPerfil missing;
    ASSERT_TRUE(missing.Load("/no/such/folder/Moxtel.ini"));
    TAjustes a = Changed();
    // Reading into a changed TAjustes shows that every key missing from the file is reset to its
    // default, not left as it was.
    ReadAjustes(missing, a);
    EXPECT_EQ(a, DefaultsIn("/opt/moxtel"));
    EXPECT_TRUE(a.GuardarConfiguracion);
    EXPECT_EQ(a.ModeloSpectrum, 1);
    EXPECT_EQ(a.Velocidad, 100);
    // A first start: the arrows move the BASIC cursor, the window does not stay on top, and the
    // window's size is still to choose.
    EXPECT_TRUE(a.CursorMays);
    EXPECT_FALSE(a.EstarEncima);
    EXPECT_EQ(a.Escala, -1);
    EXPECT_EQ(a.VentanaAncho, 0);
}

TEST(AjustesTable, EveryKeyRoundTrips) {
    TPerfil ini;
    // Write then read: every field of Changed must come back equal.
    WriteAjustes(ini, Changed());
    EXPECT_EQ(Read(ini.Text()), Changed());
}

TEST(AjustesTable, TheFileCarriesTheKnownNames) {
    TPerfil ini;
    WriteAjustes(ini, Changed());
    const std::string text = ini.Text();
    // Key names keep their accents, spaces and symbols; entries such as "[Disco duro]\nIDE8=" also
    // require the key to be the first one in its section.
    for (const char* line :
         {"[Archivos]\n", "Guardar configuración=0\n", "Reciente 0=/j/uno.tap\n", "[Cinta]\n",
          "Carga Rápida=0\n", "Auto Play & Stop=0\n", "[Disco duro]\nIDE8=/hd/disco.hdf\n",
          "Cursor + Mays=0\n", "Tecla disparo=13\n", "Modelo Spectrum=17\n", "Tipo chip sonido=1\n",
          "[Emulacion]\n", "Velocidad=250\n", "Estar encima=1\n", "[Video]\nEstirar=1\n", "Escala=3\n",
          "[Ventana]\nX=-20\n", "Ancho=1000\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
}

// Writing four recent files replaces keys 0 to 3 only; reading then walks the keys in order, skips
// the gap from 5 to 8, and returns six names.
TEST(AjustesTable, FourRecentFilesComeBackInOrderAndHigherKeysStay) {
    TPerfil ini("[Archivos]\nReciente 4=/viejo.tap\nReciente 9=/muy viejo.z80\n");
    TAjustes a;
    a.Recientes = {"/0.tap", "/1.z80", "/2.dsk", "/3.sna"};
    WriteAjustes(ini, a);
    EXPECT_EQ(ini.ReadString("Archivos", "Reciente 3", ""), "/3.sna");
    EXPECT_EQ(ini.ReadString("Archivos", "Reciente 4", ""), "/viejo.tap") << "left as it was";
    const std::vector<std::string> back = Read(ini.Text()).Recientes;
    EXPECT_EQ(back, (std::vector<std::string>{"/0.tap", "/1.z80", "/2.dsk", "/3.sna", "/viejo.tap",
                                              "/muy viejo.z80"}));
}

TEST(AjustesTable, EmptyRecentKeysAreSkipped) {
    // An empty value is skipped, not kept as an empty name.
    EXPECT_EQ(Read("[Archivos]\nReciente 0=/a.tap\nReciente 1=\nReciente 2=/b.tap\n").Recientes,
              (std::vector<std::string>{"/a.tap", "/b.tap"}));
}

// At each effect, which values have been read already: the file holds every key away from its
// default, so a value read shows as changed.
TEST(AjustesTable, KeysAreReadInTheTablesOrderWithTheEffectsBetween) {
    TPerfil ini;
    const TAjustes changed = Changed();
    WriteAjustes(ini, changed);
    TAjustes a;
    std::vector<TEfectoCarga> seen;
    // The callback runs at each effect with the values read so far; each case checks one key read
    // before and one still at its default.
    ReadAjustes(ini, a, [&](TEfectoCarga e) {
        seen.push_back(e);
        switch (e) {
        case TEfectoCarga::Recientes:
            EXPECT_EQ(a.Recientes, changed.Recientes);
            EXPECT_FALSE(a.GuardarConfiguracion) << "read before the recent files";
            EXPECT_TRUE(a.CargaRapida) << "read after";
            break;
        case TEfectoCarga::DiscoDuro:
            EXPECT_EQ(a.IDE8, changed.IDE8);
            EXPECT_FALSE(a.Issue2);
            break;
        case TEfectoCarga::Calidad:
            EXPECT_EQ(a.Hz, 3);
            // 6 is the default, since Changed sets 2, so Volumen has not been read yet.
            EXPECT_EQ(a.Volumen, 6) << "read after the quality";
            a.Hz = 0; // as with no sound output: the effect's change stays
            break;
        case TEfectoCarga::Velocidad:
            EXPECT_EQ(a.Velocidad, 250);
            EXPECT_TRUE(a.ArrancarEncendido);
            EXPECT_TRUE(a.Idioma.empty()) << "read after the speed";
            break;
        // Ninguno must never reach the callback.
        case TEfectoCarga::Ninguno: ADD_FAILURE(); break;
        }
    });
    EXPECT_EQ(seen, (std::vector<TEfectoCarga>{TEfectoCarga::Recientes, TEfectoCarga::DiscoDuro,
                                               TEfectoCarga::Calidad, TEfectoCarga::Velocidad}));
    // The Hz changed inside the callback survives, so nothing read later overwrites it.
    EXPECT_EQ(a.Hz, 0);
    EXPECT_EQ(a.Idioma, "English");
}

TEST_F(Ajustes, AMalformedFileKeepsWhatItCanAndDefaultsTheRest) {
    ProgramFolder = "/p";
    // Only three lines take effect: "Arrancar pantalla=7", "AY en 48=0" and "Volumen=3". The junk,
    // the unclosed section header, the empty key, and every value that is not a plain number in
    // range, such as "fast", "yes", "12abc" and the overflowing Hz, leave their defaults.
    const TAjustes a = Read("\x01\x02 binary junk\n"
                            "[Emulacion\n"
                            "Velocidad=fast\n"
                            "[Emulacion]\n"
                            "Velocidad=5000\n"
                            "Arrancar encendido=yes\n"
                            "Arrancar pantalla=7\n"
                            "=no key\n"
                            "[Hardware]\n"
                            "Raton=4\n"
                            "JoyStick=-1\n"
                            "Modelo Spectrum=12abc\n"
                            "AY en 48=0\n"
                            "[Audio]\n"
                            "Hz=99999999999999999999\n"
                            "Volumen=3\n");
    TAjustes expected = DefaultsIn("/p");
    expected.ArrancarPantalla = true; // any non-zero number
    expected.AYen48 = false;
    expected.Volumen = 3;
    EXPECT_EQ(a, expected);
}

TEST_F(Ajustes, TheFileSitsBesideTheProgramOrInTheUsersConfiguration) {
    // A real folder under the test temp directory, so the file is placed beside the program.
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "moxtel-ajustes";
    std::filesystem::create_directories(folder);
    ProgramFolder = folder.string();
    EXPECT_EQ(AjustesFile(), folder.string() + "/Moxtel.ini");

    // With no program folder, XDG_CONFIG_HOME decides, and saving creates the moxtel folder inside
    // it.
    ProgramFolder = (folder / "not there").string();
    setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
    EXPECT_EQ(AjustesFile(), (folder / "config" / "moxtel" / "Moxtel.ini").string());
    std::string error;
    ASSERT_TRUE(SaveAjustesFile(Changed(), error)) << error;
    TPerfil ini;
    ASSERT_TRUE(ini.Load(AjustesFile()));
    TAjustes back;
    ReadAjustes(ini, back);
    EXPECT_EQ(back, Changed());

    // Without XDG_CONFIG_HOME the file goes under HOME/.config; the variables are restored in
    // TearDown.
    unsetenv("XDG_CONFIG_HOME");
    setenv("HOME", "/home/alguien", 1);
    EXPECT_EQ(AjustesFile(), "/home/alguien/.config/moxtel/Moxtel.ini");
    std::filesystem::remove_all(folder);
}

} // namespace
