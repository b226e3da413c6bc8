// Times showing the macro page over a folder of 1000, then 2000 macro files: building the page
// (which lists the folder), showing it and painting it. Prints both times, the ratio and whether
// the target holds: under 200 ms for 1000 files, and 2000 at most 2.2 times 1000. The exit code
// is 0 when it holds.
#include "BenchKit.h"
#include "LanguageLoader.h"
#include "Macro.h"
#include "Paths.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <vector>

namespace {

constexpr int Runs = 7;
constexpr double TargetMs = 200.0;
constexpr double TargetRatio = 2.2;

// The time to show the page; listed is the number of macros it shows.
double showPageMs(int* listed = nullptr)
{
    QElapsedTimer timer;
    timer.start();
    Macro page;
    page.show();
    QCoreApplication::processEvents();
    page.repaint();
    const double ms = timer.nsecsElapsed() / 1e6;
    if (listed)
        *listed = page.findChild<QListWidget*>(QStringLiteral("listWidgetHong"))->count();
    return ms;
}

// The median of several runs, so that other work on the machine weighs less.
double medianMs(const QString& folder, int count)
{
    bench::fillMacroFolder(folder, count);
    std::vector<double> times;
    for (int run = 0; run < Runs; ++run) {
        int listed = 0;
        times.push_back(showPageMs(&listed));
        if (listed != count)
            qFatal("the page lists %d macros of %d", listed, count);
    }
    return bench::median(times);
}

} // namespace

int main(int argc, char** argv)
{
    bench::useDefaultEnvironment(APP_DATA_DIR);
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
    QApplication app(argc, argv);
    LanguageLoader().LoadLanguageFiles();

    const QString folder = platform::userDataDir() + QStringLiteral("/usersetting/MacroPage");
    // The first page pays for loading the catalogue, fonts and pictures.
    bench::fillMacroFolder(folder, 0);
    showPageMs();

    const double thousand = medianMs(folder, 1000);
    const double twoThousand = medianMs(folder, 2000);
    const double ratio = twoThousand / thousand;
    const bool met = thousand < TargetMs && ratio <= TargetRatio;
    QTextStream(stdout) << QStringLiteral("1000 macro files: %1 ms\n2000 macro files: %2 ms\nratio: %3\n"
                                          "target (under %4 ms, ratio at most %5): %6\n")
                               .arg(thousand, 0, 'f', 1)
                               .arg(twoThousand, 0, 'f', 1)
                               .arg(ratio, 0, 'f', 2)
                               .arg(TargetMs)
                               .arg(TargetRatio)
                               .arg(met ? QStringLiteral("met") : QStringLiteral("missed"));
    return met ? 0 : 1;
}
