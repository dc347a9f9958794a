// moxtel-idle: the desktop program's main window, started as a new user starts it (the default
// settings: 48K, 100 %, sound at 22050 Hz) on whatever display Qt is given and set running, then
// the processor time of the whole process (every thread) over a fixed run after a warm-up, as a
// share of one core. Runs are repeated in fresh windows so their spread shows.
//
//   moxtel-idle [--seconds S] [--warmup S] [--runs N] [--size WxH] [--program DIR]
//
// --size resizes the window first (the picture is stretched to fill it); by default it keeps
// the size it opens with. --program is the desktop program's folder, whose Roms and Lenguas are
// used (default: the build's src/ui beside this tool's folder); the settings file is a fresh
// one in a temporary folder, naming only the language.
//
// Prints one line per run and, with more than one run, the median and the maximum.
#include <sys/resource.h>

#include <QApplication>
#include <QFile>
#include <QSize>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ULA/EmulationThread.h"
#include "ULA/Models.h"
#include "Z80/Z80.h"
#include "ui/Ajustes.h"
#include "ui/Fondo.h"
#include "ui/Idioma.h"

namespace {

double ProcessorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct TIdleOptions {
    double Seconds = 10, Warmup = 2;
    int Runs = 1;
    QSize Size; // empty: as the window opens
    std::string Program;
};

// One window: shown, started, warmed up, measured, closed. Returns the share in percent.
double MeasureRun(const TIdleOptions& o) {
    TFondo window;
    QTemporaryDir settings;
    QFile ini(settings.filePath(QStringLiteral("Moxtel.ini")));
    if (ini.open(QIODevice::WriteOnly)) ini.write("[Emulacion]\nIdioma=Castellano\n");
    ini.close();
    ProgramFolder = settings.path().toStdString();
    RomFolder = o.Program + "/Roms";
    LanguageFolder = o.Program + "/Lenguas";
    if (!o.Size.isEmpty()) window.resize(o.Size);
    window.show();
    double cpu = 0, wall = 0, share = 0;
    QTimer::singleShot(0, &window, [&] {
        if (!Running) window.Arrancar();
    });
    QTimer::singleShot(static_cast<int>(o.Warmup * 1000), &window, [&] {
        cpu = ProcessorSeconds();
        wall = WallSeconds();
    });
    QTimer::singleShot(static_cast<int>((o.Warmup + o.Seconds) * 1000), &window, [&] {
        share = 100 * (ProcessorSeconds() - cpu) / (WallSeconds() - wall);
        window.close();
        QApplication::quit();
    });
    QApplication::exec();
    return share;
}

[[noreturn]] void Usage() {
    std::fputs("usage: moxtel-idle [--seconds S] [--warmup S] [--runs N] [--size WxH] [--program DIR]\n",
               stderr);
    std::exit(2);
}

} // namespace

int main(int argc, char** argv) {
    TIdleOptions o;
    int width = 0, height = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) Usage();
        const char* value = argv[++i];
        if (arg == "--seconds")
            o.Seconds = std::atof(value);
        else if (arg == "--warmup")
            o.Warmup = std::atof(value);
        else if (arg == "--runs")
            o.Runs = std::atoi(value);
        else if (arg == "--size" && std::sscanf(value, "%dx%d", &width, &height) == 2)
            o.Size = QSize(width, height);
        else if (arg == "--program")
            o.Program = value;
        else
            Usage();
    }
    if (o.Seconds <= 0 || o.Seconds > 3600 || o.Warmup < 0 || o.Warmup > 60 || o.Runs < 1 || o.Runs > 100)
        Usage();

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Moxtel"));
    if (o.Program.empty())
        o.Program = (QCoreApplication::applicationDirPath() + QStringLiteral("/../../src/ui")).toStdString();
    InitProcessor();
    std::vector<double> shares;
    for (int run = 1; run <= o.Runs; ++run) {
        shares.push_back(MeasureRun(o));
        std::printf("run %d: %.2f %% of a core over %.0f s\n", run, shares.back(), o.Seconds);
        std::fflush(stdout);
    }
    if (o.Runs > 1) {
        std::sort(shares.begin(), shares.end());
        const size_t n = shares.size();
        const double median = n % 2 ? shares[n / 2] : (shares[n / 2 - 1] + shares[n / 2]) / 2;
        std::printf("median %.2f %%, maximum %.2f %% of a core\n", median, shares.back());
    }
    return 0;
}
