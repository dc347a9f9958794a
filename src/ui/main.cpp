// moxtel: the desktop emulator. All arguments joined with spaces name one file, opened at start.
#include <QApplication>

#include "Z80/Z80.h"
#include "ui/Fondo.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Moxtel"));
    InitProcessor();
    TFondo fondo;
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    fondo.SetCommandLineFile(arguments.join(QLatin1Char(' ')));
    fondo.show();
    return QApplication::exec();
}
