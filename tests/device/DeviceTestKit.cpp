#include "DeviceTestKit.h"

#include "SessionState.h"
#include "TestSupport.h"
#include "Worker.h"

#include <QElapsedTimer>
#include <QTest>
#include <algorithm>
#include <memory>

namespace devicetest {

namespace {

testsupport::Catalogue catalogue()
{
    auto catalogue = testsupport::Catalogue::withTestIds();
    catalogue.set("Option", "DeviceTotal", "3").set("Option", "ShowBatteryValue", "1");
    catalogue.set("Drive1", "MID", "17")
        .encoded("Drive1", "Sensor", {"3395"})
        .set("Drive1", "Adveanced", "1, 2");
    for (int i = 1; i <= 14; ++i)
        catalogue.set("Drive1", QStringLiteral("KeyParam%1").arg(i),
                      QStringLiteral("%1, 1, 0").arg(i == 3 ? "0x05" : "0x01"));
    catalogue.set("Drive2", "MID", "18").set("Drive2", "Adveanced", "0, -1");
    for (int i = 1; i <= 14; ++i)
        catalogue.set("Drive2", QStringLiteral("KeyParam%1").arg(i), "0x01, 1, 0");
    catalogue.set("Drive3", "MID", "17");
    return catalogue;
}

} // namespace

void prepareFolders()
{
    testsupport::logOtherThreadsOnGuiThread();
    testsupport::freshUserFolders();
    static testsupport::AppFolder appFolder;
    appFolder.writeCatalogue(catalogue());
}

Worker& sessionWorker()
{
    static Worker* worker = [] {
        auto* session = new Worker(nullptr);
        WorkerThread = session; // as the button page does
        return session;
    }();
    return *worker;
}

void resetWorker(Worker& worker)
{
    waitForPass(worker);
    worker.StartedPath.clear();
    worker.StartedType = 0;
    CurrentDevicePath = worker.PlaceholderPath;
    WorkerStartRequested = true;
    ReReadThrottle.restart();
}

bool waitForPass(Worker& worker, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    // Delivers what the pass posts to the GUI thread meanwhile; the wait below gives the result.
    static_cast<void>(QTest::qWaitFor([&worker] { return !worker.isRunning(); }, timeoutMs));
    // A thread that is no longer running may still be finishing: wait(0) would miss its end.
    return worker.wait(ulong(std::max<qint64>(0, timeoutMs - clock.elapsed())));
}

} // namespace devicetest
