// The "&Disco" commands in the window: enabled with a controller, the open dialog's read-only box
// tied to "Protegido", the save dialog's formats by model, the error boxes, and "Abrir todo"
// with a DSK on a machine without the +3 controller.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>

#include "../Discos/DiskFixture.h"
#include "Discos/DiskCommands.h"
#include "ULA/MachineState.h"
#include "WindowFixture.h"
#include "ui/DialogosDisco.h"
#include "ui/StatusPanels.h"

namespace {

// Selects the +3 and writes a one-track image; after a save and reload its track 0 holds 9
// sectors, as the save test checks.
class DiskCommandsWindow : public Window {
protected:
    void SetUp() override {
        Window::SetUp();
        // A stand-in ROM is enough: no command here runs the machine.
        const std::filesystem::path rom = std::filesystem::path(RomFolder) / "+3.rom";
        // The 65536-byte ROM is written only when no file is there, so one already present is left
        // as it is.
        if (!std::filesystem::exists(rom)) std::ofstream(rom, std::ios::binary) << std::string(65536, '\xC9');
        fondo->SelectModelCommand(ModelPlus3);
        image = dir.filePath(QStringLiteral("disco.dsk"));
        const Bytes bytes = DskImage(true, 1, 1, {Track(0, 0, 1, 9, 2)});
        std::ofstream(image.toStdString(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // Protegido is turned back on and the model set to 48K, because the next tests expect the
    // toggle on at start.
    void TearDown() override {
        Action("Ar_Di_Protegido")->setChecked(true);
        fondo->SelectModelCommand(Model48K);
    }
    static bool Enabled(const char* name) { return Action(name)->isEnabled(); }
    QTemporaryDir dir;
    QString image;
};

} // namespace

TEST_F(DiskCommandsWindow, FollowTheControllerAndDriveA) {
    EXPECT_TRUE(Enabled("Ar_Di_Introducir"));
    EXPECT_TRUE(Enabled("Ar_Di_Crear"));
    EXPECT_FALSE(Enabled("Ar_Di_Extraer"));
    EXPECT_FALSE(Enabled("Ar_Di_Grabar"));
    Action("Ar_Di_Crear")->trigger();
    EXPECT_TRUE(Enabled("Ar_Di_Extraer"));
    EXPECT_TRUE(Enabled("Ar_Di_Grabar"));
    Action("Ar_Di_Extraer")->trigger();
    EXPECT_FALSE(Enabled("Ar_Di_Extraer"));
    Action("Ar_Di_Crear")->trigger();
    fondo->SelectModelCommand(11); // the +2a: no controller, and the disk went with the old one
    EXPECT_FALSE(Enabled("Ar_Di_Introducir"));
    EXPECT_FALSE(Enabled("Ar_Di_Crear"));
    EXPECT_FALSE(Enabled("Ar_Di_Extraer"));
    EXPECT_FALSE(Enabled("Ar_Di_Grabar"));
}

TEST_F(DiskCommandsWindow, TheReadOnlyBoxStartsAsTheToggleAndSetsItAndTheDrive) {
    bool boxStarted = false;
    // The box is found by its object name; unchecking it must leave drive A unprotected and the
    // toggle off.
    AnswerDialog(image, [&](QFileDialog* d) {
        auto* box = d->findChild<QCheckBox*>(QStringLiteral("SoloLectura"));
        ASSERT_NE(box, nullptr);
        boxStarted = box->isChecked();
        EXPECT_EQ(box->text(), QStringLiteral("Protegido"));
        box->setChecked(false);
    });
    Action("Ar_Di_Introducir")->trigger();
    EXPECT_TRUE(boxStarted) << "\"Protegido\" is on at start";
    EXPECT_TRUE(errors.empty());
    ASSERT_TRUE(DiskInserted());
    EXPECT_FALSE(FloppyController->DriveA().Protected);
    EXPECT_FALSE(Action("Ar_Di_Protegido")->isChecked());
    // The first recent entry is compared in upper case, so a change of case alone does not fail
    // the check.
    EXPECT_EQ(fondo->Recientes().Names().value(0).toUpper(), image.toUpper());
    Action("Ar_Di_Protegido")->setChecked(true);
    EXPECT_TRUE(FloppyController->DriveA().Protected) << "the toggle protects drive A at once";
}

TEST_F(DiskCommandsWindow, BadImagesAndOtherExtensionsShowTheirErrors) {
    const QString bad = dir.filePath(QStringLiteral("malo.dsk"));
    std::ofstream(bad.toStdString()) << "not a disk image at all";
    // PendingFile is set in place of a dialog answer; the errors come in trigger order, bad
    // contents first, then the .img extension.
    PendingFile = bad;
    Action("Ar_Di_Introducir")->trigger();
    PendingFile = dir.filePath(QStringLiteral("disco.img"));
    Action("Ar_Di_Introducir")->trigger();
    EXPECT_EQ(errors, (std::vector<std::string>{"Error Disco:", "Error Extension:"}));
}

TEST_F(DiskCommandsWindow, SavingWritesTheChosenFileAndKeepsItInTheRecentList) {
    PendingFile = image;
    Action("Ar_Di_Introducir")->trigger();
    const QString copy = dir.filePath(QStringLiteral("copia.dsk"));
    AnswerDialog(copy, [](QFileDialog* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Grabar Disco"));
        EXPECT_EQ(d->selectedNameFilter(), d->nameFilters().value(0)) << "DSK on the +3";
    });
    Action("Ar_Di_Grabar")->trigger();
    EXPECT_TRUE(errors.empty());
    ASSERT_TRUE(QFile::exists(copy));
    EXPECT_EQ(fondo->Recientes().Names().value(0).toUpper(), copy.toUpper());
    DrivesOnly other;
    TArchivoDSK(other.DriveA()).Load(TStream::FromFile(copy.toStdString()), true);
    EXPECT_EQ(other.DriveA().Track(0, 0)->Count(), 9);
}

struct SaveFilterCase {
    const char* Name;
    int Model;
    // Index of the filter the dialog must start on.
    int Preselected; // the filter the dialog opens with: 0 DSK; -1 not checked
    int Chosen;
    bool Allowed;
};

class DiskSaveFilters : public Window, public ::testing::WithParamInterface<SaveFilterCase> {};

// The dialog reads nothing of the machine but the model number.
TEST_P(DiskSaveFilters, OnlyTheModelsFormatsMayBeChosen) {
    const SaveFilterCase& c = GetParam();
    const uint8_t model = ModelIndex;
    // The model is set only while the dialog is built and the filter chosen, then restored.
    ModelIndex = uint8_t(c.Model);
    TGrabaDisco dialog(fondo, {});
    if (c.Preselected >= 0) {
        EXPECT_EQ(dialog.selectedNameFilter(), dialog.nameFilters().value(c.Preselected));
    }
    dialog.FilterChosen(dialog.nameFilters().value(c.Chosen));
    ModelIndex = model;
    // A refused filter adds one error, so an empty list means the choice was allowed.
    EXPECT_EQ(errors.empty(), c.Allowed);
}

// The +3 (9) takes DSK but not TRD; model 13 refuses SCL; models 15 and 11 refuse DSK, and their
// starting filter is not checked.
INSTANTIATE_TEST_SUITE_P(ByModel, DiskSaveFilters,
                         ::testing::Values(SaveFilterCase{"Plus3Dsk", 9, 0, 0, true},
                                           SaveFilterCase{"Plus3Trd", 9, 0, 1, false},
                                           SaveFilterCase{"Plus3eScl", 13, 0, 2, false},
                                           SaveFilterCase{"PentagonDsk", 15, -1, 0, false},
                                           SaveFilterCase{"Plus2aDsk", 11, -1, 0, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(DiskCommandsWindow, AbrirTodoWithADskOnA48KSelectsThePlus3AndInsertsIt) {
    fondo->SelectModelCommand(Model48K);
    PendingFile = image;
    // A DSK opened on the 48K must switch to the +3 and insert the disk, with no error.
    fondo->AbreTodo();
    EXPECT_EQ(ModelIndex, ModelPlus3);
    EXPECT_TRUE(DiskInserted());
    EXPECT_TRUE(Enabled("Ar_Di_Extraer"));
    EXPECT_TRUE(errors.empty());
}

TEST_F(DiskCommandsWindow, TheDiskLightFollowsTheMotor) {
    // The DiskMotorOn bit in the activity flags follows each motor change; a set DiskLightChanged
    // hook shows the window is listening.
    SetDiskMotor(true);
    EXPECT_NE(CurrentActivity() & DiskMotorOn, 0u);
    EXPECT_NE(Host.DiskLightChanged, nullptr) << "the window repaints the light";
    SetDiskMotor(false);
    EXPECT_EQ(CurrentActivity() & DiskMotorOn, 0u);
}
