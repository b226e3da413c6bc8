// Times the waits whose lengths the tests check only from below: WaitWithEvents and the wait
// dialog's session start. Prints each time against its limit; the exit code is 0 when all hold.
// Run it on an idle machine: ./build/tools/WaitBench
#include "ButtonPageState.h"
#include "FlashData.h"
#include "SensorPageState.h"
#include "SessionState.h"
#include "Shell.h"
#include "TestSupport.h"
#include "UpDataParam.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>

namespace {

bool report(const char* what, qint64 ms, qint64 limitMs)
{
    const bool holds = ms < limitMs;
    std::printf("%-45s %6lld ms (limit %lld ms) %s\n", what, static_cast<long long>(ms),
                static_cast<long long>(limitMs), holds ? "ok" : "TOO SLOW");
    return holds;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("MOUSECFG_APP_DIR"))
        qputenv("MOUSECFG_APP_DIR", APP_DATA_DIR);
    testsupport::freshUserFolders();
    QApplication app(argc, argv);
    bool holds = true;

    QElapsedTimer clock;
    clock.start();
    WaitWithEvents(200);
    holds &= report("WaitWithEvents(200)", clock.elapsed(), 1000);

    // The dialog of a session start: 2500 ms, then the pages are found filled at once.
    testsupport::openDevice(testsupport::listedDevice("r1"));
    ReplaceFlashData(testsupport::patternImage(3));
    SessionOnline = true;
    SensorPageFilled = true;
    ButtonPageFilled = true;
    UpDataParam dialog;
    dialog.StartApplyTimer();
    QTimer::singleShot(20000, &dialog, &QDialog::accept);
    clock.restart();
    dialog.exec();
    holds &= report("wait dialog, session start with pages filled", clock.elapsed(), 7000);
    return holds ? 0 : 1;
}
