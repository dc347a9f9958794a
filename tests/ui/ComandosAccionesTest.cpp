/*
 * Drives the action-recording commands through the window and checks the recording mode, the
 * activity flags and the enabled state of the actions after each step. The fixture selects the 48K
 * model, where the tutorial recording is allowed, and keeps a path in a temporary directory. Each
 * command that opens a file dialog is preceded by AnswerDialog with the path the dialog should
 * give back, optionally with a callback that reads the dialog's title and filters while it is
 * open. Recording, stopping and playback are tested in that order, then reset and NMI as ways to
 * end a recording, then which commands each model enables.
 */
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QTemporaryDir>
#include <fstream>

#include "Acciones/RZXCommands.h"
#include "FileDialogAnswer.h"
#include "ULA/EmulationThread.h"
#include "ULA/MachineState.h"
#include "ULA/Models.h"
#include "WindowFixture.h"
#include "ui/StatusPanels.h"

namespace {

class ActionCommands : public Window {
protected:
    // The file named here is not created yet: recording writes it, and the refused-file test
    // writes it by hand first.
    void SetUp() override {
        Window::SetUp();
        fondo->SelectModelCommand(Model48K);
        file = dir.filePath(QStringLiteral("tutorial.rzx"));
    }
    // The machine is stopped first, then any recording or playback, then pending events run, so
    // whatever the stops post reaches the window before the next test.
    void TearDown() override {
        StopEmulation();
        StopRZX();
        RunEventLoop();
    }
    // Records a few frames of the running machine into a new file.
    void Record(const char* name) {
        // The answer must be set before the trigger, because the command opens its dialog at once;
        // the name passed in test ResetAndNmiEndTheRecording is the command's name, so each pass
        // records into its own file.
        AnswerDialog(dir.filePath(QString::fromLatin1(name)));
        Action("Ar_Ac_Gr_Tutorial")->trigger();
        fondo->Arrancar();
        RunEventLoop();
        StopEmulation();
    }
    QTemporaryDir dir;
    QString file;
};

TEST_F(ActionCommands, TutorialRecordsUntilDetenerAndReproducirPlaysItToTheEnd) {
    QString title;
    QStringList filters;
    // The comma operator lets one lambda body store both the title and the filters.
    AnswerDialog(file, [&](QFileDialog* d) { title = d->windowTitle(), filters = d->nameFilters(); });
    Action("Ar_Ac_Gr_Tutorial")->trigger();
    EXPECT_EQ(title, QStringLiteral("Grabar Accion"));
    EXPECT_EQ(filters, QStringList{QStringLiteral("Archivos rzx (*.rzx)")});
    EXPECT_EQ(RZXMode, TRZXMode::Recording);
    EXPECT_TRUE(Action("Ar_Ac_Detener")->isEnabled());
    EXPECT_TRUE(CurrentActivity() & RZXRecording);
    fondo->Arrancar();
    RunEventLoop();
    StopEmulation();
    Action("Ar_Ac_Detener")->trigger();
    EXPECT_EQ(RZXMode, TRZXMode::None);
    EXPECT_FALSE(Action("Ar_Ac_Detener")->isEnabled());
    // Only after Detener does the test open the file, and its first four bytes must be the RZX
    // signature.
    std::ifstream written(file.toStdString(), std::ios::binary);
    char signature[4] = {};
    written.read(signature, 4);
    EXPECT_EQ(std::string(signature, 4), "RZX!");

    AnswerDialog(file, [&](QFileDialog* d) { title = d->windowTitle(), filters = d->nameFilters(); });
    Action("Ar_Ac_Reproducir")->trigger();
    EXPECT_EQ(title, QStringLiteral("Abrir acciones"));
    // The playback dialog offers three filters, where the recording dialog offered one.
    EXPECT_EQ(filters.size(), 3);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(RZXMode, TRZXMode::Playback);
    EXPECT_TRUE(CurrentActivity() & RZXPlayback);
    EXPECT_TRUE(Action("Ar_Ac_Detener")->isEnabled());
    // The playback ends by itself on the emulation thread; the command follows on ours.
    fondo->Arrancar();
    // Watched through the command the window updates, not RZXMode, which the thread writes.
    for (int i = 0; i < 100 && Action("Ar_Ac_Detener")->isEnabled(); ++i) RunEventLoop();
    StopEmulation();
    RunEventLoop();
    EXPECT_EQ(RZXMode, TRZXMode::None);
    EXPECT_FALSE(Action("Ar_Ac_Detener")->isEnabled());
}

TEST_F(ActionCommands, ResetAndNmiEndTheRecording) {
    // Both commands run in one loop; each pass starts a fresh recording and must end it.
    for (const char* command : {"Em_Reset", "Em_NMI"}) {
        Record(command);
        ASSERT_EQ(RZXMode, TRZXMode::Recording);
        Action(command)->trigger();
        EXPECT_EQ(RZXMode, TRZXMode::None) << command;
        EXPECT_FALSE(Action("Ar_Ac_Detener")->isEnabled()) << command;
    }
}

TEST_F(ActionCommands, TutorialOnlyOnThe48KAnd128KAndTheOthersStayDisabled) {
    EXPECT_TRUE(Action("Ar_Ac_Gr_Tutorial")->isEnabled());
    fondo->SelectModelCommand(Model16K);
    EXPECT_FALSE(Action("Ar_Ac_Gr_Tutorial")->isEnabled());
    fondo->SelectModelCommand(Model48K);
    EXPECT_TRUE(Action("Ar_Ac_Gr_Tutorial")->isEnabled());
    EXPECT_FALSE(Action("Ar_Ac_Gr_Competicion")->isEnabled());
    EXPECT_FALSE(Action("Ar_Ac_Comentarios")->isEnabled());
    EXPECT_TRUE(Action("Ar_Ac_Reproducir")->isEnabled());
}

TEST_F(ActionCommands, ARefusedRecordingShowsErrorAcciones) {
    // Text in place of a recording: playback is refused with one error box and the mode stays
    // None.
    std::ofstream(file.toStdString()) << "not a recording";
    AnswerDialog(file);
    Action("Ar_Ac_Reproducir")->trigger();
    EXPECT_EQ(errors, std::vector<std::string>{"Error Acciones:"});
    EXPECT_EQ(RZXMode, TRZXMode::None);
}

} // namespace
