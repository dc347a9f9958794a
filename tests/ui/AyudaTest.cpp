// "Teclado" and "Créditos": the chart window stays beside the running machine; the credits are
// modal and pause it.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QTimer>

#include "ULA/EmulationThread.h"
#include "WindowFixture.h"
#include "ui/Creditos.h"
#include "ui/Teclado.h"

namespace {

using Help = Window;

TEST_F(Help, TecladoShowsTheChartWithoutStopping) {
    StartEmulation();
    Action("Ay_Teclado")->trigger();
    auto* teclado = fondo->findChild<TTeclado*>(QStringLiteral("Teclado"));
    ASSERT_NE(teclado, nullptr);
    EXPECT_TRUE(teclado->isVisible());
    EXPECT_FALSE(teclado->isModal());
    EXPECT_TRUE(Running) << "not modal: the machine runs on";
    EXPECT_EQ(teclado->windowTitle(), QStringLiteral("Teclado"));
    const QImage shown = teclado->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown, KeyboardChart());
    teclado->close();
    StopEmulation();
}

TEST_F(Help, TheChartHasFortyKeysWithTheirColouredWords) {
    const QImage chart = KeyboardChart();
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
    EXPECT_GT(key, 40 * 50 * 26 / 2) << "forty keys";
}

TEST_F(Help, CreditosIsModalAndPauses) {
    bool modal = false, ran = true;
    QString text;
    QTimer::singleShot(50, [&] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!box) return;
        modal = box->isModal();
        ran = Running;
        text = box->findChild<QLabel*>(QStringLiteral("Programado"))->text();
        box->accept();
    });
    StartEmulation();
    Action("Ay_Creditos")->trigger();
    EXPECT_TRUE(modal);
    EXPECT_FALSE(ran) << "the credits pause the machine";
    EXPECT_EQ(text, QStringLiteral("Programado por el equipo de Moxtel"));
    Settle();
    EXPECT_TRUE(Running) << "and it resumes after";
    StopEmulation();
}

} // namespace
