// The options dialog in the running window: its pages, the enabling rules per model, what
// "Aceptar" and "Cancelar" copy, the speed at once, and the settings file at "Aceptar".
#include <gtest/gtest.h>

#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include "AY/Sound.h"
#include "Cintas/Deck.h"
#include "FileDialogAnswer.h"
#include "HD/HD.h"
#include "MiDX/Asociaciones.h"
#include "MiDX/Display.h"
#include "MiDX/Perfil/Perfil.h"
#include "ULA/Input.h"
#include "ULA/Machine.h"
#include "ULA/MachineState.h"
#include "ULA/Options.h"
#include "ULA/Pacing.h"
#include "WindowFixture.h"
#include "ui/Ajustes.h"
#include "ui/FileDialogs.h"
#include "ui/Opciones.h"

namespace {

class Options : public Window {
protected:
    // Runs after the base fixture has made the window active again, and copies the global settings
    // so that TearDown can put back anything a test's dialog changed.
    void SetUp() override {
        Window::SetUp();
        saved = Ajustes;
    }
    // Puts back what a test may have changed, so that the order of the tests does not matter. It
    // restores the saved settings and passes them to ApplyAjustes. It sets the speed again from
    // the restored value, because the speed control writes Ajustes.Velocidad and the frame period
    // at once, even when the dialog is cancelled. It also clears the chosen video mode and stops
    // the emulation.
    void TearDown() override {
        Ajustes = saved;
        ApplyAjustes(Ajustes);
        SetSpeed(Ajustes.Velocidad);
        ChosenVideoMode = QSize();
        StopEmulation();
    }
    // Opens "Opciones", lets act change the dialog's controls, then presses the named button.
    static void RunDialog(const std::function<void(TOpciones&)>& act, const char* button) {
        // The dialog is modal, so trigger() below does not return until the dialog closes. The
        // timer is queued first so that the callback runs inside the dialog's own event loop, once
        // the dialog has become the active modal widget. If no TOpciones is modal by then, the
        // callback does nothing.
        QTimer::singleShot(50, [act, button] {
            auto* dialog = dynamic_cast<TOpciones*>(QApplication::activeModalWidget());
            if (!dialog) return;
            act(*dialog);
            dialog->findChild<QPushButton*>(QString::fromLatin1(button))->click();
            if (dialog->isVisible()) dialog->reject(); // fail the test rather than hang
        });
        // Opens the dialog through its menu action, the way the user does, so it goes through the
        // same preparation as in the program.
        Action("Em_Opciones")->trigger();
    }
    // Matches a check box by its visible label, read as UTF-8, so accented labels such as "Carga
    // de cintas rápida" are found. When no box matches, the test records a failure and the caller
    // gets an unused box parented to the dialog, so its setChecked calls still have an object to
    // act on.
    static QCheckBox* Box(TOpciones& d, const char* text) {
        for (QCheckBox* box : d.findChildren<QCheckBox*>())
            if (box->text() == QString::fromUtf8(text)) return box;
        ADD_FAILURE() << "no box " << text;
        return new QCheckBox(&d);
    }
    TAjustes saved;
};

TEST_F(Options, EightPagesChosenByTheTree) {
    // Opciones() gives the dialog without showing it, and Prepare fills it as it would be before
    // showing. The second test shows that Prepare(false, false) disables the sound quality and PC
    // joystick controls.
    TOpciones& d = fondo->Opciones();
    d.Prepare(true, true);
    QStringList nodes;
    // Collects the top-level captions in tree order. The page stack uses the same order, so
    // selecting item 5 ("Disco duro") shows page 5.
    for (int i = 0; i < d.Arbol()->topLevelItemCount(); ++i) nodes << d.Arbol()->topLevelItem(i)->text(0);
    EXPECT_EQ(nodes, (QStringList{"Audio", "Video", "Archivos", "Cinta", "Disco", "Disco duro", "Hardware",
                                  "Emulación"}));
    EXPECT_EQ(d.Paginas()->currentIndex(), 0) << "the first page is selected";
    d.Arbol()->setCurrentItem(d.Arbol()->topLevelItem(5));
    EXPECT_EQ(d.Paginas()->currentIndex(), 5);
    // Preparing the dialog again goes back to page 0, so each opening starts at "Audio".
    d.Prepare(true, true);
    EXPECT_EQ(d.Paginas()->currentIndex(), 0);
    // The extension list has one row per entry of AssociableExtensions(), in the same order, so
    // row 4 is the fifth entry.
    EXPECT_EQ(d.Controles().Extensiones->count(), int(AssociableExtensions().size()));
    EXPECT_EQ(d.Controles().Extensiones->item(4)->text(), QStringLiteral(".SP"));
}

// One model number, and whether the Issue 2, AY-in-48K and Betadisk boxes must be enabled for that
// model.
struct RuleCase {
    int model;
    bool issue2, ay48, betadisk;
};

TEST_F(Options, ControlsFollowTheModel) {
    const RuleCase cases[] = {
        {0, true, true, false},    {1, true, true, true},     {2, false, true, true},
        {3, false, true, false},   {4, false, false, true},   {8, false, false, true},
        {9, false, false, false},  {11, false, false, false}, {13, false, false, false},
        {15, false, false, false}, {16, false, false, false}, {17, false, false, false},
        {18, false, true, true},   {19, false, true, true},
    };
    TOpciones& d = fondo->Opciones();
    // The fixture's TearDown does not restore ModelIndex, so the test saves it here and puts it
    // back after the loop.
    const uint8_t model = ModelIndex;
    for (const RuleCase& c : cases) {
        ModelIndex = uint8_t(c.model); // the rules read the model number only
        d.Prepare(true, true);
        // Each failure message ends with the model's caption, so a failing row names its model.
        EXPECT_EQ(d.Controles().Issue2->isEnabled(), c.issue2) << Models[c.model].Caption;
        EXPECT_EQ(d.Controles().AYen48->isEnabled(), c.ay48) << Models[c.model].Caption;
        EXPECT_EQ(d.Controles().Betadisk->isEnabled(), c.betadisk) << Models[c.model].Caption;
    }
    ModelIndex = model;
    d.Prepare(false, false);
    EXPECT_FALSE(d.Controles().Calidad->isEnabled()) << "no sound output";
    EXPECT_FALSE(d.Controles().JoyStickPC->isEnabled()) << "no PC joystick";
    // The video mode list starts disabled and follows the "Elegir modo de video" box as soon as
    // the box changes, without waiting for "Aceptar".
    EXPECT_FALSE(d.Controles().Modos->isEnabled());
    Box(d, "Elegir modo de video")->setChecked(true);
    EXPECT_TRUE(d.Controles().Modos->isEnabled());
    // Unchecks the box again, so this test leaves it as it found it.
    Box(d, "Elegir modo de video")->setChecked(false);
}

TEST_F(Options, AceptarCopiesEveryControlIntoTheSettingsAndTheMachine) {
    // Starts from the 48K model, where the model-dependent boxes changed below are enabled and
    // take effect.
    fondo->SelectModelCommand(Model48K);
    RunDialog(
        [](TOpciones& d) {
            Box(d, "Carga de cintas rápida")->setChecked(false);
            Box(d, "Issue 2")->setChecked(true);
            Box(d, "AY en 48Kb (128+fuller)")->setChecked(false);
            Box(d, "Filtrado")->setChecked(true);
            Box(d, "Arrancar encendido")->setChecked(true);
            Box(d, "Elegir modo de video")->setChecked(true);
            // Combo index 3 is stored as Ajustes.JoyStick 3, which the machine reads as the Fuller
            // joystick (checked below).
            d.findChild<QComboBox*>(QStringLiteral("JoyStick"))->setCurrentIndex(3);
            // The radio buttons are matched by their label. The Kempston mouse choice is stored as
            // Ajustes.Raton 3.
            for (QRadioButton* r : d.findChildren<QRadioButton*>())
                if (r->text() == QStringLiteral("Kempston")) r->setChecked(true);
        },
        "Aceptar");
    EXPECT_FALSE(Ajustes.CargaRapida);
    EXPECT_FALSE(OptFastLoad);
    EXPECT_TRUE(Ajustes.Issue2);
    EXPECT_EQ(IssueMode, 2) << "at once";
    EXPECT_FALSE(Ajustes.AYen48);
    EXPECT_EQ(AYPresent, 0) << "at once";
    EXPECT_EQ(OptFilter, 1);
    EXPECT_TRUE(Ajustes.ArrancarEncendido);
    EXPECT_EQ(Ajustes.JoyStick, 3);
    EXPECT_EQ(JoyType, TJoystick::Fuller);
    EXPECT_EQ(Ajustes.Raton, 3);
    EXPECT_EQ(MouseType, TMouse::KempstonMouse);
    // Choosing the Kempston mouse hides the host cursor over the central widget.
    EXPECT_EQ(fondo->centralWidget()->cursor().shape(), Qt::BlankCursor) << "the cursor follows";
    EXPECT_EQ(ChosenVideoMode, QSize(640, 480)) << "the mode list starts at 640 x 480";
    fondo->SelectModelCommand(Model16K);
    fondo->SelectModelCommand(Model48K);
    // TearDown restores the settings but not the cursor, so the test clears the cursor here.
    fondo->centralWidget()->unsetCursor();
}

TEST_F(Options, CancelarCopiesNothingButTheSpeedStays) {
    const TAjustes before = Ajustes;
    RunDialog(
        [](TOpciones& d) {
            Box(d, "Carga de cintas rápida")->setChecked(false);
            // Sets the box to the opposite of the current setting, so that a change is sure to be
            // made and then discarded.
            Box(d, "Siempre encima")->setChecked(!Ajustes.EstarEncima);
            // The speed control acts as soon as its value changes. It writes Ajustes.Velocidad and
            // MsPerFrame before either button is pressed.
            d.Controles().Velocidad->setValue(200);
        },
        "Cancelar");
    // After "Cancelar" the settings must equal the earlier copy in every field except the speed.
    TAjustes expected = before;
    expected.Velocidad = 200;
    EXPECT_EQ(Ajustes, expected);
    // Expects fast loading to still be on, as it was before the dialog, so unchecking it in the
    // dialog was thrown away.
    EXPECT_TRUE(OptFastLoad);
    EXPECT_EQ(MsPerFrame, 10) << "2000 / 200";
}

TEST_F(Options, SpeedSetsTheFramePeriod) {
    // Each pair is a speed and its frame period, which is 2000 / speed in integer division. For
    // example, 30 gives 66 (2000 / 30 = 66.67, truncated), 10 gives 200 and 1000 gives 2.
    const std::pair<int, int> cases[] = {{100, 20}, {1000, 2}, {10, 200}, {30, 66}, {200, 10}};
    TOpciones& d = fondo->Opciones();
    d.Prepare(true, true);
    for (const auto& [speed, period] : cases) {
        d.Controles().Velocidad->setValue(speed);
        EXPECT_EQ(MsPerFrame, period) << speed;
        EXPECT_EQ(Ajustes.Velocidad, speed);
    }
}

TEST_F(Options, WithSavingOffAceptarWritesOnceAndExitNothing) {
    const QString ini = QString::fromStdString(AjustesFile());
    // Removes the file first, so that its existence afterwards shows that "Aceptar" wrote it.
    QFile::remove(ini);
    RunDialog([](TOpciones& d) { Box(d, "Guardar configuración al salir")->setChecked(false); }, "Aceptar");
    ASSERT_TRUE(QFile::exists(ini)) << "written at Aceptar";
    TPerfil written;
    ASSERT_TRUE(written.Load(ini.toStdString()));
    // The default passed to ReadBool is true, so reading false shows that the key was written with
    // the value false.
    EXPECT_FALSE(written.ReadBool("Archivos", "Guardar configuración", true));
    QFile::remove(ini);
    fondo->SaveSettings(false); // as at exit
    // With saving at exit off, SaveSettings(false) writes nothing, so the removed file does not
    // come back.
    EXPECT_FALSE(QFile::exists(ini));
}

TEST_F(Options, HardDiskCapacityFollowsTheGeometry) {
    // The expected strings match cylinders × heads × sectors × 256 bytes, divided by 2^20 and
    // shown with up to six significant digits. For 1024 × 16 × 63: 1,032,192 sectors × 256 =
    // 264,241,152 bytes, which is 252 MB. For 1 × 1 × 1: 256 bytes is 0.000244 MB.
    EXPECT_EQ(CapacityText(1024, 16, 63), QStringLiteral("252 MB"));
    EXPECT_EQ(CapacityText(1, 1, 1), QStringLiteral("0.000244 MB"));
    EXPECT_EQ(CapacityText(128, 16, 63), QStringLiteral("31.5 MB"));
    EXPECT_EQ(CapacityText(64, 1, 64), QStringLiteral("1 MB"));
    EXPECT_EQ(CapacityText(65535, 16, 255), QStringLiteral("65279 MB"));
    TOpciones& d = fondo->Opciones();
    // Changing the heads updates the capacity label at once, using the other two spin boxes as
    // they stand.
    d.Controles().Cabezas->setValue(8);
    EXPECT_EQ(d.Controles().Capacidad->text(),
              CapacityText(d.Controles().Cilindros->value(), 8, d.Controles().Sectores->value()));
    EXPECT_EQ(d.Controles().Cilindros->maximum(), 16384);
    EXPECT_EQ(d.Controles().Cabezas->maximum(), 16);
    EXPECT_EQ(d.Controles().Sectores->maximum(), 63);
    // The image path cannot be typed. It changes only through the dialog's buttons.
    EXPECT_TRUE(d.Controles().DiscoDuro->isReadOnly());
}

// "Asociar ahora" makes Moxtel the default of the checked extensions and gives an unchecked one
// back its earlier default; the list shows what is associated when the dialog opens.
TEST_F(Options, AsociarAhoraMakesMoxtelTheDefaultAndUncheckingRestores) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QByteArray config = (home.path() + QStringLiteral("/config")).toUtf8();
    const QByteArray data = (home.path() + QStringLiteral("/data")).toUtf8();
    // Points the XDG base directories into the temporary folder, so the associations are read from
    // and written to a mimeapps.list there.
    setenv("XDG_CONFIG_HOME", config.constData(), 1);
    setenv("XDG_DATA_HOME", data.constData(), 1);
    QDir().mkpath(QString::fromUtf8(config));
    QFile list(QString::fromUtf8(config) + QStringLiteral("/mimeapps.list"));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    // Gives the TAP type an earlier default application, so that unchecking it later has something
    // to restore.
    list.write(QByteArray("[Default Applications]\n") + MimeTypeOf("TAP").c_str() + "=other.desktop\n");
    list.close();
    // TAP's row in the extension list, checked against the table before it is used.
    const int tap = 6;
    ASSERT_EQ(AssociableExtensions()[tap], "TAP");

    // Sets TAP's row, presses "Asociar" and then cancels the dialog. The association must take
    // effect without "Aceptar".
    const auto check = [tap](bool checked) {
        RunDialog(
            [tap, checked](TOpciones& d) {
                d.Controles().Extensiones->item(tap)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
                d.Controles().Asociar->click();
            },
            "Cancelar");
    };
    check(true);
    EXPECT_TRUE(OpensWithMoxtel("TAP"));
    // Only the TAP row was changed, so TZX does not open with Moxtel.
    EXPECT_FALSE(OpensWithMoxtel("TZX"));
    // Preparing the dialog again reads the associations back from the system, so TAP's row now
    // shows as checked.
    fondo->Opciones().Prepare(false, false);
    EXPECT_EQ(fondo->Opciones().Controles().Extensiones->item(tap)->checkState(), Qt::Checked);
    check(false);
    EXPECT_FALSE(OpensWithMoxtel("TAP"));
    QFile restored(QString::fromUtf8(config) + QStringLiteral("/mimeapps.list"));
    ASSERT_TRUE(restored.open(QIODevice::ReadOnly));
    // Unchecking TAP writes the earlier default back into the file.
    EXPECT_TRUE(restored.readAll().contains("=other.desktop"));
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_DATA_HOME");
}

TEST_F(Options, SiempreEncimaShowsAndSetsTheWindowsStyle) {
    const bool onTop = fondo->windowFlags() & Qt::WindowStaysOnTopHint;
    // Starts at the opposite of the expected value, so the check fails if the callback never ran.
    bool shown = !onTop;
    RunDialog(
        [&](TOpciones& d) {
            shown = Box(d, "Siempre encima")->isChecked();
            Box(d, "Siempre encima")->setChecked(!onTop);
        },
        "Aceptar");
    EXPECT_EQ(shown, onTop) << "the box starts from the window";
    EXPECT_EQ(bool(fondo->windowFlags() & Qt::WindowStaysOnTopHint), !onTop);
    // QWidget::setWindowFlags hides a visible window, so the window must be shown again after the
    // style changes.
    EXPECT_TRUE(fondo->isVisible());
    RunDialog([&](TOpciones& d) { Box(d, "Siempre encima")->setChecked(onTop); }, "Aceptar");
    EXPECT_EQ(bool(fondo->windowFlags() & Qt::WindowStaysOnTopHint), onTop);
}

TEST_F(Options, BetadiskRebuildsTheMachine) {
    const std::string trdos = MOXTEL_SHARED_DIR "/roms/Trdos.rom";
    // Skips the test when the Betadisk ROM is not installed. Otherwise the ROM is copied into the
    // fixture's ROM folder, where the machine looks for it.
    if (!QFile::exists(QString::fromStdString(trdos))) GTEST_SKIP() << "no " << trdos;
    QFile::copy(QString::fromStdString(trdos), QString::fromStdString(RomFolder + "/Trdos.rom"));
    fondo->SelectModelCommand(Model48K);
    RunDialog([](TOpciones& d) { d.Controles().Betadisk->setChecked(true); }, "Aceptar");
    // Turning Betadisk on rebuilds the machine with the same model.
    EXPECT_EQ(ModelIndex, Model48K);
    EXPECT_EQ(BetaEnabled, 1) << "built again with the interface";
    RunDialog([](TOpciones& d) { d.Controles().Betadisk->setChecked(false); }, "Aceptar");
    EXPECT_EQ(BetaEnabled, 0);
}

// "Crear" writes the image at once, with the geometry and the box shown, even when the dialog is
// cancelled afterwards; the new image is not attached.
TEST_F(Options, CrearWritesABlankImage) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("nuevo.hdf"));
    QString title;
    RunDialog(
        [&](TOpciones& d) {
            d.Controles().Cilindros->setValue(20);
            d.Controles().Cabezas->setValue(2);
            d.Controles().Sectores->setValue(16);
            d.Controles().Seminominal->setChecked(false);
            // AnswerDialog answers the next file dialog with this path and records the dialog's
            // title.
            AnswerDialog(file, [&](QFileDialog* f) { title = f->windowTitle(); });
            d.Controles().Crear->click();
        },
        "Cancelar");
    EXPECT_EQ(title, QStringLiteral("Crear disco duro"));
    ASSERT_TRUE(QFile::exists(file));
    // The file is 128 bytes followed by 512 bytes per sector: 128 + 20 × 2 × 16 × 512 = 327,808
    // bytes.
    EXPECT_EQ(QFile(file).size(), 128 + 20 * 2 * 16 * 512);
    EXPECT_EQ(HardDisk, nullptr);
}

// "..." on a "+3e": the image replaces the disk at once, the machine is reset, the field, the
// settings and the geometry show it.
TEST_F(Options, ChoosingAnImageOnThePlus3eAttachesIt) {
    // Writes a 65536-byte file of zeros under the +3e ROM's name, so the switch to that model
    // finds a ROM file.
    QFile rom(QString::fromStdString(RomFolder + "/+3Ei.rom"));
    ASSERT_TRUE(rom.open(QIODevice::WriteOnly));
    rom.write(QByteArray(65536, '\0'));
    rom.close();
    QTemporaryDir dir;
    const std::string image = dir.filePath(QStringLiteral("disco.hdf")).toStdString();
    // CreateHardDiskImage returns an empty string when it succeeds.
    ASSERT_EQ(CreateHardDiskImage(image, {30, 3, 17}, true), "");
    fondo->SelectModelCommand(13);
    // Writes 7 to port 0x7FFD, so that the reset can be seen: after a reset, Port7FFD reads 0.
    Machine->OutPort(0x7FFD, 0x07);
    QString field;
    int cylinders = 0;
    RunDialog(
        [&](TOpciones& d) {
            // PendingFile is the answer the next file dialog returns when "..." is pressed.
            PendingFile = QString::fromStdString(image);
            d.Controles().ElegirDiscoDuro->click();
            field = d.Controles().DiscoDuro->text();
            cylinders = d.Controles().Cilindros->value();
        },
        "Cancelar");
    ASSERT_NE(HardDisk, nullptr);
    EXPECT_EQ(HardDisk->Layout().Geometry, (THDGeometry{30, 3, 17}));
    EXPECT_EQ(Port7FFD, 0) << "reset";
    EXPECT_EQ(field.toStdString(), image);
    EXPECT_EQ(cylinders, 30);
    EXPECT_EQ(Ajustes.IDE8, image) << "kept although the dialog was cancelled";
    TOpciones& d = fondo->Opciones();
    // Changes the geometry controls, then prepares the dialog again. Prepare must replace these
    // edits with the attached disk's geometry.
    d.Controles().Cilindros->setValue(1);
    d.Controles().Seminominal->setChecked(false);
    d.Prepare(true, true);
    EXPECT_EQ(d.Controles().Cilindros->value(), 30) << "the attached disk shown again";
    EXPECT_TRUE(d.Controles().Seminominal->isChecked());
    fondo->SelectModelCommand(Model48K);
    // Switching to a model without the interface detaches the disk.
    EXPECT_EQ(HardDisk, nullptr);
    QFile::remove(QString::fromStdString(RomFolder + "/+3Ei.rom"));
}

} // namespace
