// moxtel: the desktop emulator.
#include <QApplication>

#include "Z80/Z80.h"
#include "ui/Fondo.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Moxtel"));
    InitProcessor();
    TFondo fondo;
    fondo.show();
    return QApplication::exec();
}
