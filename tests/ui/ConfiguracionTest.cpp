// The settings file in the running window: start-up reads it and acts on it, exit writes it.
#include <gtest/gtest.h>

#include <QFile>

#include "MiDX/Perfil/Perfil.h"
#include "ULA/EmulationThread.h"
#include "ULA/Input.h"
#include "ULA/MachineState.h"
#include "ULA/Pacing.h"
#include "WindowFixture.h"
#include "ui/Ajustes.h"

namespace {

class Settings : public Window {
protected:
    // Rewriting the file with only the language and reloading it replaces whatever a test loaded;
    // the machine is stopped again because a loaded file can start it, as StartUpActsOnTheFile
    // shows.
    void TearDown() override {
        StopEmulation();
        // Back to the start: the fixture's own file, read again.
        WriteIni("[Emulacion]\nIdioma=Castellano\n");
        fondo->LoadSettings();
        Settle();
        StopEmulation();
    }
    static QString IniPath() { return QString::fromStdString(AjustesFile()); }
    static void WriteIni(const char* text) {
        QFile ini(IniPath());
        // Truncate drops old content; the ASSERT only returns from this helper.
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(text);
    }
    static TPerfil Written() {
        TPerfil ini;
        // EXPECT, not ASSERT, because a gtest ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(ini.Load(AjustesFile()));
        return ini;
    }
};

TEST_F(Settings, StartUpActsOnTheFile) {
    // Model 0 checks M1; Velocidad=200 gives 10 ms a frame and checks V50; Raton=3 gives the
    // Kempston mouse and a blank cursor; JoyStick=2 gives Sinclair2; recent entries become menu
    // actions, Action2 showing VIEJO.Z80.
    WriteIni("[Archivos]\nReciente 0=/j/nuevo.tap\nReciente 1=/j/viejo.z80\n"
             "[Hardware]\nModelo Spectrum=0\nRaton=3\nJoyStick=2\n"
             "[Audio]\nVolumen=3\n"
             "[Emulacion]\nArrancar encendido=1\nVelocidad=200\nIdioma=Castellano\n");
    fondo->LoadSettings();
    Settle();
    EXPECT_TRUE(Running) << "\"Arrancar encendido\" starts the machine";
    StopEmulation();
    EXPECT_EQ(ModelIndex, 0);
    EXPECT_TRUE(Action("M1")->isChecked());
    EXPECT_EQ(MsPerFrame, 10);
    EXPECT_TRUE(Action("V50")->isChecked());
    EXPECT_EQ(MouseType, TMouse::KempstonMouse);
    EXPECT_EQ(JoyType, TJoystick::Sinclair2);
    EXPECT_EQ(fondo->centralWidget()->cursor().shape(), Qt::BlankCursor);
    EXPECT_EQ(fondo->Recientes().Names(), (QStringList{"/j/nuevo.tap", "/j/viejo.z80"}));
    EXPECT_EQ(Action("Action2")->text(), QStringLiteral("VIEJO.Z80"));
}

TEST_F(Settings, ExitWritesEveryKeyTheModelAndTheRecentFiles) {
    QFile::remove(IniPath());
    fondo->SelectModelCommand(Model16K);
    fondo->AddRecentFile(QStringLiteral("/j/juego.z80"));
    fondo->SaveSettings(false);
    const TPerfil ini = Written();
    for (const TClaveAjuste& c : ClavesAjustes()) {
        // List fields are stored one key per entry, so only the first, the key name with "0"
        // added, is looked for.
        const std::string key = std::holds_alternative<std::vector<std::string> TAjustes::*>(c.Campo)
                                    ? std::string(c.Clave) + "0"
                                    : c.Clave;
        EXPECT_TRUE(ini.HasKey(c.Seccion, key)) << c.Seccion << " / " << key;
    }
    EXPECT_EQ(ini.ReadInteger("Hardware", "Modelo Spectrum", -1), 0);
    EXPECT_EQ(ini.ReadString("Archivos", "Reciente 0", ""), "/j/juego.z80");
}

TEST_F(Settings, WithSavingOffOnlyAForcedSaveWrites) {
    QFile::remove(IniPath());
    // With saving off, a normal save writes nothing; a forced save writes the file, with the flag
    // stored as false.
    Ajustes.GuardarConfiguracion = false;
    fondo->SaveSettings(false);
    EXPECT_FALSE(QFile::exists(IniPath()));
    fondo->SaveSettings(true);
    EXPECT_FALSE(Written().ReadBool("Archivos", "Guardar configuración", true));
}

} // namespace
