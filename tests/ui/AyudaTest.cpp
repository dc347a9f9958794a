// "Ayuda", "Teclado" and "Créditos": the help page in the desktop's viewer, the chart window
// beside the running machine, the modal credits that pause it.
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QDialog>
#include <QLabel>
#include <QTimer>

#include "MoxtelVersion.h"
#include "ULA/EmulationThread.h"
#include "WindowFixture.h"
#include "ui/Creditos.h"
#include "ui/Teclado.h"
#include "ui/Textos.h"

// Takes the pages the program hands to the desktop, instead of the desktop's viewer.
class TViewer : public QObject {
    Q_OBJECT
public:
    // Each URL handed over, in order.
    std::vector<QUrl> shown;
public slots:
    // A slot, because QDesktopServices calls the handler by its method name.
    void Show(const QUrl& url) { shown.push_back(url); }
};

namespace {

using Help = Window;

TEST_F(Help, AyudaOpensTheLanguagesHelpPage) {
    TViewer viewer;
    // From here on, file URLs go to the viewer instead of the desktop.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &viewer, "Show");
    for (const char* language : {"English", "Castellano"}) {
        Idioma().Apply(language);
        Action("Ay_Ayuda")->trigger();
        ASSERT_FALSE(viewer.shown.empty()) << language;
        // The page is named after the language applied.
        EXPECT_EQ(viewer.shown.back().fileName().toStdString(), std::string(language) + ".html");
        EXPECT_TRUE(QFileInfo::exists(viewer.shown.back().toLocalFile()));
    }
    // The handler is removed so later tests reach the desktop again.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

TEST_F(Help, AyudaWithoutItsPageSaysWhichFileIsMissing) {
    QTemporaryDir empty;
    // An empty folder, so no help page can be found; the folder is restored right after the
    // command, before the checks.
    LanguageFolder = empty.path().toStdString();
    QString text;
    QTimer::singleShot(50, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            text = box->text();
            box->accept();
        }
    });
    Action("Ay_Ayuda")->trigger();
    LanguageFolder = MOXTEL_SOURCE_DIR "/Lenguas";
    EXPECT_TRUE(text.startsWith(MoxtelText("Error Ayuda"))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("English.html"))) << text.toStdString();
}

TEST_F(Help, TecladoShowsTheChartWithoutStopping) {
    StartEmulation();
    Action("Ay_Teclado")->trigger();
    // The chart window is a child of the main window, found by its object name.
    auto* teclado = fondo->findChild<TTeclado*>(QStringLiteral("Teclado"));
    ASSERT_NE(teclado, nullptr);
    EXPECT_TRUE(teclado->isVisible());
    EXPECT_FALSE(teclado->isModal());
    EXPECT_TRUE(Running) << "not modal: the machine runs on";
    EXPECT_EQ(teclado->windowTitle(), QStringLiteral("Teclado"));
    const QImage shown = teclado->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage chart = KeyboardChart();
    // The chart fills the window's top-left corner; the extra height below it holds the PC
    // keyboard note.
    EXPECT_EQ(shown.copy(chart.rect()), chart) << "the chart, with the PC keyboard's note below it";
    EXPECT_GT(shown.height(), chart.height());
    EXPECT_FALSE(teclado->findChild<QLabel*>(QStringLiteral("TecladoPC"))->text().isEmpty());
    teclado->close();
    StopEmulation();
}

TEST_F(Help, TheChartHasFortyKeysWithTheirColouredWords) {
    const QImage chart = KeyboardChart();
    // Pixels are counted by colour ranges: green and red for the key words, and the exact key
    // colour for the keys themselves.
    int green = 0, red = 0, key = 0;
    for (int y = 0; y < chart.height(); ++y)
        for (int x = 0; x < chart.width(); ++x) {
            const QRgb c = chart.pixel(x, y);
            green += qGreen(c) > 150 && qRed(c) < 80 && qBlue(c) < 120;
            red += qRed(c) > 180 && qGreen(c) < 80;
            key += c == qRgb(70, 70, 78);
        }
    EXPECT_GT(green, 300) << "extended-mode words above the keys";
    EXPECT_GT(red, 500) << "symbols and words below the keys";
    // 40 × 50 × 26 / 2 = 26000: at least half the area of forty 50 by 26 keys must be key colour.
    EXPECT_GT(key, 40 * 50 * 26 / 2) << "forty keys";
}

TEST_F(Help, CreditosIsModalAndPauses) {
    bool modal = false, ran = true;
    QString text, version;
    // Runs inside the modal dialog's loop, records what it shows and whether the machine was
    // running, then closes it.
    QTimer::singleShot(50, [&] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!box) return;
        modal = box->isModal();
        ran = Running;
        text = box->findChild<QLabel*>(QStringLiteral("Programado"))->text();
        version = box->findChild<QLabel*>(QStringLiteral("Version"))->text();
        box->accept();
    });
    StartEmulation();
    Action("Ay_Creditos")->trigger();
    EXPECT_TRUE(modal);
    EXPECT_FALSE(ran) << "the credits pause the machine";
    EXPECT_EQ(text, QStringLiteral("Programado por el equipo de Moxtel"));
    EXPECT_EQ(version, QStringLiteral("Moxtel ") + QString::fromLatin1(MoxtelVersion));
    // The version label also carries a commit mark.
    EXPECT_TRUE(version.contains(QStringLiteral("(commit "))) << version.toStdString();
    // The machine starts running again only after the pending events are processed.
    Settle();
    EXPECT_TRUE(Running) << "and it resumes after";
    StopEmulation();
}

} // namespace

#include "AyudaTest.moc"
