// moxtel: the desktop emulator. All arguments joined with spaces name one file, opened at start;
// --help and --version answer on the terminal before any window (or display) is needed.
#include <QApplication>
#include <QDir>
#include <QIcon>
#include <cstdio>
#include <cstring>

#include "MiDX/Asociaciones.h"
#include "MiDX/Perfil/Lugares.h"
#include "MoxtelVersion.h"
#include "Z80/Z80.h"
#include "ui/Fondo.h"

namespace {

constexpr const char* Usage =
    "usage: moxtel [FILE]\n"
    "The ZX Spectrum emulator's window. FILE, when given, is opened at start: a tape, snapshot, disk,\n"
    "hard disk image or input recording, or a ZIP archive holding one. All the arguments joined\n"
    "with single spaces name that one file.\n"
    "  --help, -h   print this text and exit\n"
    "  --version    print the version and the commit built, and exit\n"
    "Qt's own options (such as -platform offscreen) are taken as well.\n";

// --help or --version as the only argument: the answer, and true.
bool AnswerOnTerminal(int argc, char** argv) {
    if (argc != 2) return false;
    if (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h")) {
        std::fputs(Usage, stdout);
        return true;
    }
    if (!std::strcmp(argv[1], "--version")) {
        std::printf("moxtel %s\n", MoxtelVersion);
        return true;
    }
    return false;
}

// The window icon in every size the program carries.
QIcon ProgramIcon() {
    QIcon icon;
    const QDir icons(QStringLiteral(":/icons"));
    for (const QString& name : icons.entryList(QDir::Files)) icon.addFile(icons.filePath(name));
    return icon;
}

} // namespace

int main(int argc, char** argv) {
    if (AnswerOnTerminal(argc, argv)) return 0;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Moxtel"));
    QApplication::setWindowIcon(ProgramIcon());
    InitProcessor();
    // A program run from where it was built registers itself at every start, so that the file
    // types open it where it is now (failures ignored); an installed one has its entry already.
    if (!RunsInstalled(QCoreApplication::applicationDirPath().toStdString()))
        RegisterFileTypes(QCoreApplication::applicationFilePath().toStdString());
    TFondo fondo;
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    fondo.SetCommandLineFile(arguments.join(QLatin1Char(' ')));
    fondo.show();
    return QApplication::exec();
}
