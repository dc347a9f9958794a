// The main window the GUI tests share, on Qt's offscreen platform: one window for the whole
// program, as in the real one, shown once and closed at the end.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "Comun_S_C/Host.h"
#include "FileDialogAnswer.h"
#include "ULA/EmulationThread.h"
#include "ULA/Models.h"
#include "Z80/Z80.h"
#include "ui/Ajustes.h"
#include "ui/Fondo.h"
#include "ui/Idioma.h"

class TWindowEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("SDL_AUDIODRIVER", "dummy");
        static int argc = 1;
        static char name[] = "tests_ui";
        static char* argv[] = {name, nullptr};
        app = new QApplication(argc, argv);
        InitProcessor();
        roms = new QTemporaryDir;
        QDir(roms->path()).mkdir(QStringLiteral("Roms"));
        QFile::copy(QStringLiteral("/usr/share/spectrum-roms/opense.rom"),
                    roms->path() + QStringLiteral("/Roms/48.rom"));
        fondo = new TFondo;
        // The program folder is the temporary one: its Roms and its Moxtel.ini.
        ProgramFolder = roms->path().toStdString();
        RomFolder = ProgramFolder + "/Roms";
        FindOtherRom = nullptr; // that folder alone, whatever this machine has installed
        // The shipped languages; a stored one, so that start-up does not ask.
        LanguageFolder = MOXTEL_SOURCE_DIR "/Lenguas";
        QFile ini(roms->path() + QStringLiteral("/Moxtel.ini"));
        // The machine starts stopped, as each test expects to find it.
        if (ini.open(QIODevice::WriteOnly))
            ini.write("[Emulacion]\nIdioma=Castellano\nArrancar encendido=0\n");
        ini.close();
        fondo->show();
        Host.ShowError = [](const char* key, const std::string& detail) {
            errors.push_back(key + std::string(":") + detail);
        };
        QApplication::processEvents();
    }
    void TearDown() override {
        fondo->close();
        EXPECT_FALSE(EmulationThreadAlive()) << "closing ends the emulation thread";
        delete fondo;
        delete roms;
    }

    static inline QApplication* app = nullptr;
    static inline QTemporaryDir* roms = nullptr;
    static inline TFondo* fondo = nullptr;
    static inline std::vector<std::string> errors;
};

inline const auto* const WindowEnvironment = ::testing::AddGlobalTestEnvironment(new TWindowEnvironment);

class Window : public ::testing::Test {
protected:
    void SetUp() override {
        errors.clear();
        fondo->SetRecentFiles({}); // files opened by an earlier test are no business of this one
        // Shortcuts and focus need the window active again after a message box.
        fondo->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(fondo));
        fondo->centralWidget()->setFocus();
    }
    static inline std::vector<std::string>& errors = TWindowEnvironment::errors;
    static inline TFondo*& fondo = TWindowEnvironment::fondo;
    // Lets posted events run, and the idle handler: the event loop waits, as the program's does.
    static void Settle() {
        QEventLoop loop;
        QTimer::singleShot(25, &loop, &QEventLoop::quit);
        loop.exec();
    }
    static QAction* Action(const char* name) { return fondo->findChild<QAction*>(QString::fromLatin1(name)); }
    // Closes the next error box once it shows, keeping its text.
    static void AcceptNextBox(QString& text) {
        QTimer::singleShot(50, [&text] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                text = box->text();
                box->accept();
            }
        });
    }
};
