/*
 * Drives the emulator's main window, fondo, through the Window fixture and checks what the user
 * sees and what the emulation globals become: the title, menus and commands, the bottom toolbar
 * and status panels, starting, stopping and pausing, full screen, models, volume, keys, joystick,
 * picture size and hints. The window and globals such as Running, ResumePending, KeyMatrix,
 * DiskMotor and the language outlive each test, so several tests set back what they change before
 * they end. Reactions that arrive through posted events or the idle moment are checked after
 * Settle or QApplication::processEvents, while key presses, triggers and resizes are checked at
 * once. Modal boxes are answered by AcceptNextBox, which is armed before the message that opens
 * them.
 */
#include <gtest/gtest.h>

#include <string>

#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include "AY/Sound.h"
#include "Acciones/RZX.h"
#include "Comun_S_C/Host.h"
#include "HD/HD.h"
#include "MiDX/Display.h"
#include "ULA/EmulationThread.h"
#include "ULA/FDC.h"
#include "ULA/Input.h"
#include "ULA/Joystick.h"
#include "ULA/Keyboard.h"
#include "ULA/MachineState.h"
#include "ULA/Models.h"
#include "WindowFixture.h"
#include "Z80/Z80.h"
#include "ui/StatusPanels.h"

namespace {

TEST_F(Window, TitleMenusAndSubmenusByNumber) {
    // The medium in between is whatever an earlier test opened.
    EXPECT_TRUE(fondo->windowTitle().startsWith(QStringLiteral("Moxtel - ")))
        << fondo->windowTitle().toStdString();
    // The title reads "Moxtel - <medium> - <model>", and "(parado)" is appended while stopped, so
    // a fresh window must show the 48K model and the stopped state.
    EXPECT_TRUE(fondo->windowTitle().endsWith(QStringLiteral("48 Kb (parado)")))
        << fondo->windowTitle().toStdString();
    QStringList tops;
    for (QAction* a : fondo->menuBar()->actions()) tops << a->text();
    EXPECT_EQ(tops, (QStringList{"&Archivo", "&Emulación", "A&yuda"}));
    // Each submenu number is paired with its caption; File and Emulation share their captions with
    // the top-level menus.
    const std::pair<TSubmenu, const char*> submenus[] = {
        {TSubmenu::Recent, "&Recientes"},    {TSubmenu::Model, "&Modelo"},  {TSubmenu::Volume, "&Volumen"},
        {TSubmenu::Snapshot, "&Snapshot"},   {TSubmenu::Tape, "&Cinta"},    {TSubmenu::Disk, "&Disco"},
        {TSubmenu::Actions, "&Acciones"},    {TSubmenu::Record, "&Grabar"}, {TSubmenu::File, "&Archivo"},
        {TSubmenu::Emulation, "&Emulación"}, {TSubmenu::Help, "A&yuda"},    {TSubmenu::Screen, "&Pantalla"}};
    for (const auto& [number, caption] : submenus) {
        // ASSERT rather than EXPECT, so a null submenu ends the test before title() is called on
        // it.
        ASSERT_NE(fondo->Acciones().Submenu(number), nullptr) << static_cast<int>(number);
        EXPECT_EQ(fondo->Acciones().Submenu(number)->title(), QString::fromUtf8(caption))
            << static_cast<int>(number);
    }
    // Twenty model entries, where index 7 is a +2 variant, and seven volume entries, indexed 0 to
    // 6 as VolumeCommandsCheckThemselves shows.
    EXPECT_EQ(fondo->Acciones().Submenu(TSubmenu::Model)->actions().size(), 20);
    EXPECT_EQ(fondo->Acciones().Submenu(TSubmenu::Model)->actions()[7]->text(), QStringLiteral("+2 Español"));
    EXPECT_EQ(fondo->Acciones().Submenu(TSubmenu::Volume)->actions().size(), 7);
}

// One row per action: its objectName, its caption in UTF-8, its shortcut text in Latin-1 (an empty
// string means an empty QKeySequence, i.e. no shortcut), and its enabled, checked and visible
// state on a fresh window.
struct CommandCase {
    const char* name;
    const char* caption;
    const char* key;
    bool enabled, checked, visible;
};

// Joins the window fixture to the parameter interface, so each row of the table runs as a test of
// its own on the same window.
class Commands : public Window, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(Commands, StartWithTheirCaptionShortcutAndState) {
    const CommandCase c = GetParam();
    QAction* a = Action(c.name);
    ASSERT_NE(a, nullptr) << c.name;
    EXPECT_EQ(a->text(), QString::fromUtf8(c.caption));
    EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromLatin1(c.key)));
    EXPECT_EQ(a->isEnabled(), c.enabled);
    EXPECT_EQ(a->isChecked(), c.checked);
    EXPECT_EQ(a->isVisible(), c.visible);
}

// Rows are named after the objectName, which gtest accepts as a suffix because these names are
// letters, digits and underscores and are all different. Tape playback commands and disk insertion
// start disabled, Protegido starts checked, and Action1 and Action10 are blank, disabled and
// hidden.
INSTANTIATE_TEST_SUITE_P(
    Table, Commands,
    ::testing::Values(CommandCase{"Ar_Sn_Cargar", "Cargar", "", true, false, true},
                      CommandCase{"Ar_Sn_Grabar", "Grabar", "F2", true, false, true},
                      CommandCase{"Ar_Ci_Introducir", "Introducir", "", true, false, true},
                      CommandCase{"Ar_Ci_Reproducir", "Reproducir", "", false, false, true},
                      CommandCase{"Ar_Ci_Detener", "Detener", "", false, false, true},
                      CommandCase{"Ar_Pa_Scr", "Grabar scr", "", true, false, true},
                      CommandCase{"Ar_Pa_Bmp", "Grabar bmp", "", true, false, true},
                      CommandCase{"Ar_Ci_Extraer", "Extraer", "", false, false, true},
                      CommandCase{"Ar_Di_Introducir", "Introducir", "", false, false, true},
                      CommandCase{"Ar_Di_Protegido", "Protegido", "", true, true, true},
                      CommandCase{"Ar_Ac_Gr_Competicion", "Competición", "", false, false, true},
                      CommandCase{"AbreTodo", "Abrir todo", "F3", true, false, true},
                      CommandCase{"Ar_Salir", "Salir", "F10", true, false, true},
                      CommandCase{"Em_Opciones", "Opciones", "F5", true, false, true},
                      CommandCase{"Em_NMI", "N.M.I.", "", true, false, true},
                      CommandCase{"Em_Reset", "Reset", "", true, false, true},
                      CommandCase{"Ay_Ayuda", "Ayuda", "", true, false, true},
                      CommandCase{"Ay_Teclado", "Teclado", "F1", true, false, true},
                      CommandCase{"Ay_Creditos", "Créditos", "", true, false, true},
                      CommandCase{"Arrancar", "Arrancar/Parar", "F6", true, false, true},
                      CommandCase{"PantallaVentana", "Ventana/Pantalla", "F4", true, false, true},
                      CommandCase{"Action1", "", "", false, false, false},
                      CommandCase{"Action10", "", "", false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Window, ToolBarAtTheBottomAndFourStatusPanels) {
    // The toolbar is found by its objectName, and its six actions must be in this order.
    auto* bar = fondo->findChild<QToolBar*>(QStringLiteral("AccesoRapido"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(fondo->toolBarArea(bar), Qt::BottomToolBarArea);
    QStringList names;
    for (QAction* a : bar->actions()) names << a->objectName();
    EXPECT_EQ(names, (QStringList{"Arrancar", "AbreTodo", "PantallaVentana", "Ar_Ci_Reproducir",
                                  "Ar_Ci_Detener", "Ar_Ci_Navegar"}));
    // Of the four panels only three are QLabels; the fourth is the "Actividad" widget tested
    // below.
    const auto labels = fondo->statusBar()->findChildren<QLabel*>(); // model, state and hint
    ASSERT_EQ(labels.size(), 3);
    EXPECT_EQ(labels[0]->text(), QStringLiteral("48 Kb"));
    // The model label is 80 pixels wide.
    EXPECT_EQ(labels[0]->width(), 80);
}

// Whether any pixel of a 16-pixel slot of the panel differs from its top-left background.
bool SlotDrawn(const QImage& panel, int left) {
    // Pixel (0, 0) is taken as the background; left + 16 must stay within the panel's width. The
    // 54-pixel panel holds three slots, at x = 0, 16 and 32.
    for (int y = 0; y < panel.height(); ++y)
        for (int x = left; x < left + 16; ++x)
            if (panel.pixel(x, y) != panel.pixel(0, 0)) return true;
    return false;
}

TEST_F(Window, ActivityPanelDrawsThePictureOfWhatRuns) {
    auto* panel = fondo->statusBar()->findChild<QWidget*>(QStringLiteral("Actividad"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->width(), 54);
    // CurrentActivity is a bit mask, 0 with nothing running.
    EXPECT_EQ(CurrentActivity(), 0u);
    EXPECT_FALSE(SlotDrawn(panel->grab().toImage(), 16));
    // Setting the disk motor and RZX recording globals directly yields the mask DiskMotorOn |
    // RZXRecording without any real disk or recording.
    DiskMotor = 1;
    RZXMode = TRZXMode::Recording;
    EXPECT_EQ(CurrentActivity(), unsigned(DiskMotorOn | RZXRecording));
    // grab() paints the panel afresh, so the picture reflects the globals as they are now.
    const QImage drawn = panel->grab().toImage();
    EXPECT_FALSE(SlotDrawn(drawn, 0)) << "no tape playing";
    EXPECT_TRUE(SlotDrawn(drawn, 16)) << "disk motor";
    EXPECT_TRUE(SlotDrawn(drawn, 32)) << "recording";
    // The globals are shared with later tests, so they are cleared here.
    DiskMotor = 0;
    RZXMode = TRZXMode::None;
}

// A transfer is over within the frame that starts it: its picture stays lit for a while after.
TEST_F(Window, HardDiskPictureStaysLitAfterAShortTransfer) {
    // The hard disk is drawn in slot 0, the same slot the previous test checks for tape.
    auto* panel = fondo->statusBar()->findChild<QWidget*>(QStringLiteral("Actividad"));
    ASSERT_NE(panel, nullptr);
    // The flag is raised and lowered again with a notification each time, all before any event
    // runs, so by the time the panel paints, CurrentActivity is already 0.
    HardDiskActive = 1;
    Host.HardDiskActivityChanged();
    HardDiskActive = 0;
    Host.HardDiskActivityChanged();
    QApplication::processEvents();
    EXPECT_EQ(CurrentActivity(), 0u);
    EXPECT_TRUE(SlotDrawn(panel->grab().toImage(), 0)) << "lit just after";
    // Waiting HardDiskLitMs plus a 50 ms margin lets the lit period run out.
    QTest::qWait(TActivityPanel::HardDiskLitMs + 50);
    EXPECT_FALSE(SlotDrawn(panel->grab().toImage(), 0)) << "dark again";
}

TEST_F(Window, F6StartsAndStopsTheEmulation) {
    ASSERT_EQ(Running, 0);
    // F6 toggles Running at once, without any event loop pass.
    QTest::keyClick(fondo, Qt::Key_F6);
    EXPECT_EQ(Running, 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    QTest::keyClick(fondo, Qt::Key_F6);
    EXPECT_EQ(Running, 0);
}

TEST_F(Window, StartMessageStartsOnceAndHaltMessageStopsWithABox) {
    EmulatorMessage(MsgStartRunning);
    Settle();
    EXPECT_EQ(Running, 1);
    EmulatorMessage(MsgStartRunning);
    Settle();
    // A second MsgStartRunning while running does not start anything again.
    EXPECT_EQ(Running, 1) << "already running: only the mouse maps";
    QString boxText;
    // Armed before the message so that the box it opens is accepted and its text captured.
    AcceptNextBox(boxText);
    EmulatorMessage(MsgHaltWithInterruptsOff);
    Settle();
    EXPECT_EQ(Running, 0);
    EXPECT_EQ(boxText, QStringLiteral("DI + HALT"));
}

TEST_F(Window, ErrorMessageArrivingAfterAStopLeavesTheEmulationStopped) {
    ASSERT_EQ(Running, 0);
    QString boxText;
    AcceptNextBox(boxText);
    // The RZX error text is built from FetchCount and then ExpectedFetches, each followed by a
    // space: 7 and 5 give "RZX Error: 7 5 ".
    FetchCount = 7;
    ExpectedFetches = 5;
    EmulatorMessage(MsgRZXOverrun);
    Settle();
    EXPECT_EQ(Running, 0);
    EXPECT_EQ(boxText, QStringLiteral("RZX Error: 7 5 "));
}

TEST_F(Window, MenusCommandsAndResizingPauseAndTheIdleMomentResumes) {
    ASSERT_EQ(Running, 0);
    Action("Arrancar")->trigger();
    ASSERT_EQ(Running, 1);
    QMenu* menu = fondo->Acciones().Submenu(TSubmenu::Emulation);
    // popup takes global coordinates, so the point 40, 40 inside the window is mapped first.
    menu->popup(fondo->mapToGlobal(QPoint(40, 40)));
    Settle();
    EXPECT_EQ(Running, 0) << "an open menu holds the emulation";
    menu->hide();
    Settle();
    EXPECT_EQ(Running, 1) << "resumed once the program is idle";

    // A command stops the emulation for its own run and sets ResumePending, so the next idle
    // moment (Settle) restarts it.
    Action("Em_Reset")->trigger();
    EXPECT_EQ(Running, 0) << "the command runs with the emulation stopped";
    EXPECT_EQ(ResumePending, 1);
    Settle();
    EXPECT_EQ(Running, 1);

    const QSize size = fondo->size();
    fondo->resize(size + QSize(64, 48));
    EXPECT_EQ(Running, 0) << "stopped for the resize";
    EXPECT_EQ(ResumePending, 1);
    Settle();
    EXPECT_EQ(Running, 1);
    // After the resize the display rectangle matches the central widget, and the mouse map's entry
    // at the full display width is 320.
    EXPECT_EQ(DisplayRect.size(), fondo->centralWidget()->size());
    EXPECT_EQ(MouseXMap[DisplayRect.width()], 320);
    // The size is set back for later tests.
    fondo->resize(size);
    Settle();
    // Stopping by hand clears ResumePending, so the idle moment no longer restarts the emulation.
    Action("Arrancar")->trigger();
    Settle();
    EXPECT_EQ(Running, 0);
    EXPECT_EQ(ResumePending, 0);
}

TEST_F(Window, F4AndAltEnterToggleFullScreenWithTheBarsHidden) {
    QTest::keyClick(fondo, Qt::Key_F4);
    EXPECT_EQ(FullScreen, 1);
    EXPECT_EQ(fondo->geometry(), fondo->screen()->geometry());
    EXPECT_FALSE(fondo->menuBar()->isVisible());
    EXPECT_FALSE(fondo->statusBar()->isVisible());
    // Full screen paints an indexed 8-bit picture, while the window paints some other format.
    EXPECT_EQ(LatestPicture().format(), QImage::Format_Indexed8);
    QTest::keyClick(fondo->centralWidget(), Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(FullScreen, 0);
    EXPECT_TRUE(fondo->menuBar()->isVisible());
    EXPECT_TRUE(fondo->statusBar()->isVisible());
    EXPECT_NE(LatestPicture().format(), QImage::Format_Indexed8);
    // KeyMatrix bits are 1 when released, so bit 0 of row 6 still being 1 shows that Alt+Return
    // was not passed on as a key press.
    EXPECT_EQ(KeyMatrix[6] & 1, 1) << "Alt+Enter is not a Spectrum key";
}

TEST_F(Window, FullScreenRightClickBringsTheMenusBackAndStartHidesThem) {
    QTest::keyClick(fondo, Qt::Key_F4);
    ASSERT_EQ(FullScreen, 1);
    QTest::keyClick(fondo, Qt::Key_F6);
    ASSERT_EQ(Running, 1);
    // A right click in full screen while running stops the emulation and brings back only the menu
    // bar; the status bar stays hidden.
    QTest::mouseClick(fondo->centralWidget(), Qt::RightButton);
    EXPECT_EQ(Running, 0);
    EXPECT_TRUE(fondo->menuBar()->isVisible());
    EXPECT_FALSE(fondo->statusBar()->isVisible());
    QTest::keyClick(fondo, Qt::Key_F6);
    EXPECT_EQ(Running, 1);
    EXPECT_FALSE(fondo->menuBar()->isVisible()) << "starting hides the bars again";
    QTest::keyClick(fondo, Qt::Key_F6);
    // Stop first, then leave full screen, so the window ends stopped and windowed as later tests
    // expect.
    QTest::keyClick(fondo, Qt::Key_F4);
    EXPECT_EQ(FullScreen, 0);
    EXPECT_EQ(Running, 0);
    EXPECT_TRUE(fondo->menuBar()->isVisible());
}

TEST_F(Window, ModelCommandsSelectAndAMissingRomFallsBackTo48K) {
    // Model action names count from 1 and ModelIndex counts from 0: M1 gives 0 and M2 gives 1.
    Action("M1")->trigger();
    EXPECT_EQ(ModelIndex, 0);
    EXPECT_TRUE(Action("M1")->isChecked());
    EXPECT_EQ(fondo->statusBar()->findChildren<QLabel*>()[0]->text(), QStringLiteral("16 Kb"));
    Action("M5")->trigger(); // no 128.rom in this Roms folder
    // A missing ROM is recorded in errors, and the selection falls back to index 1 (M2, "48 Kb").
    EXPECT_EQ(errors, (std::vector<std::string>{"Error ROM:128.rom"}));
    EXPECT_EQ(ModelIndex, 1);
    EXPECT_TRUE(Action("M2")->isChecked());
    EXPECT_EQ(fondo->statusBar()->findChildren<QLabel*>()[0]->text(), QStringLiteral("48 Kb"));
}

TEST_F(Window, VolumeCommandsCheckThemselves) {
    // Volume actions are exclusive: V50 is entry 3 and V100 entry 6 of the seven.
    Action("V50")->trigger();
    EXPECT_TRUE(Action("V50")->isChecked());
    EXPECT_FALSE(Action("V100")->isChecked());
    EXPECT_EQ(VolumeIndex, 3);
    Action("V100")->trigger();
    EXPECT_EQ(VolumeIndex, 6);
}

TEST_F(Window, KeysReachTheMatrixAndTabIsBothShifts) {
    QWidget* picture = fondo->centralWidget();
    // Rows are active-low: pressing A clears bit 0 of row 1 and releasing it sets the bit again.
    QTest::keyPress(picture, Qt::Key_A);
    EXPECT_EQ(KeyMatrix[1] & 1, 0);
    QTest::keyRelease(picture, Qt::Key_A);
    EXPECT_EQ(KeyMatrix[1] & 1, 1);
    // Tab clears bits in two rows at once, bit 0 of row 0 and bit 1 of row 7; releasing it
    // restores both rows to 0xFF.
    QTest::keyPress(picture, Qt::Key_Tab);
    EXPECT_EQ(KeyMatrix[0] & 1, 0);
    EXPECT_EQ(KeyMatrix[7] & 2, 0);
    EXPECT_TRUE(picture->hasFocus()) << "Tab does not move the focus";
    QTest::keyRelease(picture, Qt::Key_Tab);
    EXPECT_EQ(KeyMatrix[0], 0xFF);
    EXPECT_EQ(KeyMatrix[7], 0xFF);
}

TEST_F(Window, PcJoystickKeysPostedFromTheEmulationThreadReachTheJoystick) {
    JoyType = TJoystick::Kempston; // Kempston
    // The key is posted from another thread; join guarantees it was posted before Settle delivers
    // it on the GUI thread.
    std::thread emulation([] { Host.PostKeyEvent(true, VkLeft); });
    emulation.join();
    Settle();
    // With a Kempston joystick, left shows as 0x02 in KempstonValue.
    EXPECT_EQ(KempstonValue, 0x02);
    Host.PostKeyEvent(false, VkLeft);
    Settle();
    EXPECT_EQ(KempstonValue, 0);
    // JoyType is set back to Cursor for later tests.
    JoyType = TJoystick::Cursor;
}

TEST_F(Window, ResetAndNmiWorkWithTheEmulationStopped) {
    ASSERT_EQ(Running, 0);
    Z80.PC = 0x1234;
    // With the emulation stopped, NMI jumps to 0x0066 and Reset sets PC to 0 at once.
    Action("Em_NMI")->trigger();
    EXPECT_EQ(Z80.PC, 0x0066u);
    Action("Em_Reset")->trigger();
    EXPECT_EQ(Z80.PC, 0u);
}

// The title names the medium, the model in the current language, and the stopped state.
TEST_F(Window, TheTitleFollowsTheMediumTheModelTheLanguageAndTheRunningState) {
    // Only the file name, without its folder, enters the title as the medium.
    fondo->AddRecentFile(QStringLiteral("/juegos/uno.tap"));
    EXPECT_EQ(fondo->windowTitle(), QStringLiteral("Moxtel - uno.tap - 48 Kb (parado)"));
    StartEmulation();
    EXPECT_EQ(fondo->windowTitle(), QStringLiteral("Moxtel - uno.tap - 48 Kb"));
    StopEmulation();
    // A new language renames the model, 48 Kb becoming 48K, in both the title and the status
    // label.
    Idioma().Apply("English");
    EXPECT_EQ(fondo->windowTitle(), QStringLiteral("Moxtel - uno.tap - 48K (stopped)"));
    EXPECT_EQ(fondo->statusBar()->findChildren<QLabel*>()[0]->text(), QStringLiteral("48K"));
    // The window tests run in Castellano, so it is applied again.
    Idioma().Apply("Castellano");
}

// "Tamaño" 1x to 4x: the picture takes that multiple of 320 x 240, the bars around it stay.
TEST_F(Window, SizeCommandsScaleThePicture) {
    QWidget* picture = fondo->centralWidget();
    for (int scale = 1; scale <= 4; ++scale) {
        // Actions Ta_1x to Ta_4x are named by scale, while Ajustes.Escala counts from 0: 3x stores
        // 2.
        Action(("Ta_" + std::to_string(scale) + "x").c_str())->trigger();
        QApplication::processEvents();
        EXPECT_EQ(picture->size(), QSize(320, 240) * scale) << scale << "x";
        EXPECT_EQ(Ajustes.Escala, scale - 1);
    }
    // Back to 1x for later tests.
    Action("Ta_1x")->trigger();
    QApplication::processEvents();
}

// A hint longer than the status bar ends in an ellipsis and keeps the window's width.
TEST_F(Window, LongHintsElideInsteadOfWideningTheWindow) {
    const int minimum = fondo->minimumSizeHint().width();
    // 400 characters are far wider than the status bar.
    fondo->Status().SetHint(QString(400, QLatin1Char('x')));
    QApplication::processEvents();
    EXPECT_EQ(fondo->minimumSizeHint().width(), minimum);
    const auto& hint = fondo->Status().Hint();
    EXPECT_TRUE(hint.text().endsWith(QChar(0x2026))) << hint.text().toStdString();
    EXPECT_LE(hint.fontMetrics().horizontalAdvance(hint.text()), hint.width());
    // The tooltip keeps all 400 characters while the label shows the elided text.
    EXPECT_EQ(hint.toolTip().size(), 400);
    // The hint is cleared for later tests.
    fondo->Status().SetHint(QString());
}

} // namespace
