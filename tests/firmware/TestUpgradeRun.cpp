#include "BrennicControl.h"
#include "FirmwareHeader.h"
#include "FirmwareRegistry.h"
#include "LibraryShutdown.h"
#include "RegistryStore.h"
#include "SteppableTimer.h"
#include "TestSupport.h"
#include "UpgradeRun.h"

#include <QSignalSpy>
#include <QTest>
#include <future>
#include <thread>

using namespace testsupport;
namespace control = brennic::control;

namespace {

constexpr int SilenceMs = 1000;

// A mouse image for the built-in world's mouse; a buffer of its own each time.
QByteArray mouseImage()
{
    FirmwareImage image;
    image.minor = 6;
    return image.bytes(QByteArray(4096, '\x5a'));
}

// An image for the built-in model's 4 kHz receiver.
QByteArray receiverImage()
{
    FirmwareImage image;
    image.kind = FirmwareKindReceiver;
    image.model = QStringLiteral("VK-D4");
    image.minor = 6;
    return image.bytes(QByteArray(4096, '\x5a'));
}

// Waits for the library's thread from another thread, so that what it handed to the run stays in
// the GUI thread's queue, as when the GUI thread is busy elsewhere.
bool libraryIdleBehindTheGuiThread()
{
    bool idle = false;
    std::thread waiter([&idle] { idle = control::waitIdle(10000); });
    waiter.join();
    return idle;
}

// A device-data callback that holds the library's thread until released: the jobs posted meanwhile
// wait behind it.
std::promise<void>* heldEntered = nullptr;
std::shared_future<void> heldRelease;

void holdLibraryThread(const unsigned char*, int, const unsigned char*, int)
{
    heldEntered->set_value();
    heldRelease.wait();
}

QList<bool> ends(const QSignalSpy& spy)
{
    QList<bool> values;
    for (const QVariantList& arguments : spy)
        values << arguments.first().toBool();
    return values;
}

} // namespace

// One upgrade run against the emulated library: each start is a run of its own.
class TestUpgradeRun : public QObject
{
    Q_OBJECT

private:
    UpgradeRun* run = nullptr;
    UpgradeFailure target; // what run writes

    // Starts a run that the library holds after its last progress message, then lets the silence
    // watch end it: the library has not ended it yet.
    void startSilencedRun(QSignalSpy& finished)
    {
        control::setUpgradeOutcome(control::UpgradeOutcome::NeverFinish);
        QVERIFY(run->start(mouseImage(), SilenceMs));
        QVERIFY(control::waitIdle(10000, true));
        QVERIFY(finished.isEmpty());
        SteppableTimer::step(SilenceMs);
        QCOMPARE(ends(finished), QList<bool>{false});
        QVERIFY(!run->awaited());
    }

private slots:
    void initTestCase()
    {
        freshUserFolders();
        SteppableTimer::useSteppedTime(true);
    }

    void init()
    {
        loadWorld();
        control::Timing fast = control::timing();
        fast.upgradeStepMs = 1;
        control::setTiming(fast);
        target = UpgradeFailure{FirmwareKindMouse, 0, 42, 17};
        run = new UpgradeRun([this] { return target; });
    }

    void cleanup()
    {
        control::releaseUpgrade();
        control::setUpgradeOutcome(control::UpgradeOutcome::Success);
        QVERIFY(control::waitIdle());
        // The library has ended every run of the test: nothing calls back any more.
        delete run;
        run = nullptr;
    }

    // The silenced run's finished message comes when a restart already awaits its own: the restart
    // ignores it and ends with its own result.
    void lateMessageOfAnEndedRunIsIgnored()
    {
        QSignalSpy progress(run, &UpgradeRun::progress);
        QSignalSpy finished(run, &UpgradeRun::finished);
        startSilencedRun(finished);
        QVERIFY(control::releaseUpgrade());
        QVERIFY(libraryIdleBehindTheGuiThread());

        control::setUpgradeOutcome(control::UpgradeOutcome::Success);
        progress.clear();
        QVERIFY(run->start(mouseImage(), SilenceMs));
        QVERIFY(run->awaited());
        QTRY_COMPARE(finished.size(), 2);
        QCOMPARE(ends(finished), (QList<bool>{false, true}));
        QCOMPARE(progress.first().first().toInt(), 0);
        QCOMPARE(progress.last().first().toInt(), 100);
        QCOMPARE(control::mouse("m1").version, 0x0106);
        QVERIFY(FirmwareRegistry::readUpdateFailInfo().isEmpty());
    }

    // Starts the library refuses while it still writes the silenced run's image: that image stays
    // alive until the library has finished with it (it verifies it at the end), also after more
    // starts than the library has callbacks of ours.
    void imageKeptUntilTheLibraryEndsItsRun_data()
    {
        QTest::addColumn<int>("starts");
        QTest::newRow("one start") << 1;
        QTest::newRow("forty starts") << 40;
    }

    void imageKeptUntilTheLibraryEndsItsRun()
    {
        QFETCH(int, starts);
        control::clearCallLog();
        QSignalSpy finished(run, &UpgradeRun::finished);
        startSilencedRun(finished);
        for (int i = 0; i < starts; ++i) {
            QVERIFY(!run->start(mouseImage(), SilenceMs)); // the library is busy: refused
            QVERIFY(control::waitIdle());                  // with the refusal's own finished message
        }
        QCOMPARE(finished.size(), 1 + starts);
        QVERIFY(!ends(finished).contains(true));
        QCOMPARE(control::callLog().filter(QStringLiteral("UsbUpgrade_Start")).size(), 1 + starts);

        QVERIFY(control::releaseUpgrade());
        QVERIFY(control::waitIdle());
        QCoreApplication::sendPostedEvents();
        QCOMPARE(finished.size(), 1 + starts); // the late messages end nothing again
        QVERIFY(QByteArray(UsbUpgradeC_GetLogs()[5]).startsWith("Verify: failed"));
    }

    // A refused start is answered by its finished message too, which frees its callback, even when a
    // new world comes before the library could send it: forty of them leave the next update working.
    void refusedStartsLeaveTheNextUpdateWorking()
    {
        std::promise<void> entered;
        std::promise<void> release;
        heldEntered = &entered;
        heldRelease = release.get_future().share();
        const QByteArray path = control::pathOf("r1").toLatin1();
        QVERIFY(UsbServerC_Start(path.constData(), path.constData(), holdLibraryThread));
        QVERIFY(control::injectReport(control::reportHeader(4, 0, 0, 4), QByteArray(4, '\0')));
        entered.get_future().wait();

        QSignalSpy finished(run, &UpgradeRun::finished);
        for (int i = 0; i < 40; ++i) {
            control::setStartRefused(true);
            QVERIFY(!run->start(mouseImage(), SilenceMs));
            loadWorld(); // the refusal's finished message had not been sent
        }
        release.set_value();
        QVERIFY(control::waitIdle());
        QCoreApplication::sendPostedEvents();
        QCOMPARE(finished.size(), 40);
        QVERIFY(!ends(finished).contains(true));

        finished.clear();
        control::Timing fast = control::timing();
        fast.upgradeStepMs = 1;
        control::setTiming(fast);
        QVERIFY(run->start(mouseImage(), SilenceMs));
        QTRY_COMPARE(ends(finished), QList<bool>{true});
        QCOMPARE(control::mouse("m1").version, 0x0106);
    }

    // A run removes the record only when it wrote the device the record names, which waited in
    // boot mode for the image: a running device of that model, another kind, receiver class or model
    // keep it.
    void recordGoesWithTheFailedDeviceOnly_data()
    {
        QTest::addColumn<int>("kind");       // of the device the run writes: the mouse or the 4 kHz receiver
        QTest::addColumn<QString>("fields"); // of that device
        QTest::addColumn<QString>("record");
        QTest::addColumn<bool>("anotherFailsMeanwhile");
        QTest::addColumn<bool>("removed");
        const int mouseRun = FirmwareKindMouse;
        const int receiverRun = FirmwareKindReceiver;
        const QString boot = QStringLiteral("\"bootMode\": true");
        QTest::newRow("the failed mouse in boot mode") << mouseRun << boot << "210,4,42,17" << false << true;
        QTest::newRow("a running mouse") << mouseRun << QString() << "210,4,42,17" << false << false;
        QTest::newRow("a receiver's record") << mouseRun << boot << "211,4,42,17" << false << false;
        QTest::newRow("another model's record") << mouseRun << boot << "210,4,42,18" << false << false;
        // Afterwards a mouse of the model still waits in boot mode: it may be the one recorded.
        QTest::newRow("another mouse left waiting") << mouseRun << boot << "210,4,42,17" << true << false;
        QTest::newRow("the failed receiver in boot mode")
            << receiverRun << boot << "211,4,42,17" << false << true;
        QTest::newRow("another class's receiver record")
            << receiverRun << boot << "211,8,42,17" << false << false;
    }

    void recordGoesWithTheFailedDeviceOnly()
    {
        QFETCH(int, kind);
        QFETCH(QString, fields);
        QFETCH(QString, record);
        QFETCH(bool, anotherFailsMeanwhile);
        QFETCH(bool, removed);
        const bool receiverRun = kind == FirmwareKindReceiver;
        QStringList mice{mouse("m1", 1, receiverRun ? QString() : fields)};
        if (anotherFailsMeanwhile)
            mice << mouse("m2", 1, "\"cable\": 2, \"version\": \"1.06\"");
        loadWorld(world({receiver("r1", 4, "m1", receiverRun ? fields : QString())}, mice));
        control::Timing fast = control::timing();
        fast.upgradeStepMs = 1;
        control::setTiming(fast);
        platform::RegistryStore(FirmwareRegistry::keyPath())
            .setValue(FirmwareRegistry::updateFailInfoName(), record);
        if (receiverRun)
            target = UpgradeFailure{FirmwareKindReceiver, 4, 42, 17};

        QSignalSpy finished(run, &UpgradeRun::finished);
        if (anotherFailsMeanwhile)
            connect(run, &UpgradeRun::progress, this, [] { control::setBootMode("m2", true); });
        QVERIFY(run->start(receiverRun ? receiverImage() : mouseImage(), SilenceMs));
        QTRY_COMPARE(ends(finished), QList<bool>{true});
        disconnect(run, &UpgradeRun::progress, this, nullptr);
        QCOMPARE(receiverRun ? control::receiver("r1").version : control::mouse("m1").version, 0x0106);
        QCOMPARE(FirmwareRegistry::readUpdateFailInfo().isEmpty(), removed);
        FirmwareRegistry::removeUpdateFailInfo();
    }

    // Once the shutdown has begun, the library's messages reach no run: the one it was writing for
    // hears nothing more. Its finished message still frees the run's callback: after more such
    // shutdowns than the program has callbacks for the library, the next update works.
    void messagesAfterTheShutdownReachNoRun_data()
    {
        QTest::addColumn<int>("shutdowns");
        QTest::newRow("one shutdown") << 1;
        QTest::newRow("forty shutdowns") << 40;
    }

    void messagesAfterTheShutdownReachNoRun()
    {
        QFETCH(int, shutdowns);
        for (int i = 0; i < shutdowns; ++i) {
            QSignalSpy runProgress(run, &UpgradeRun::progress);
            QSignalSpy runFinished(run, &UpgradeRun::finished);
            control::setUpgradeOutcome(control::UpgradeOutcome::NeverFinish);
            QVERIFY(run->start(mouseImage(), SilenceMs));
            QVERIFY(control::waitIdle(10000, true));
            QCoreApplication::sendPostedEvents();
            const int heard = runProgress.size();
            QVERIFY(heard > 0);

            ShutDownDeviceLibrary();
            QVERIFY(control::releaseUpgrade());
            QVERIFY(control::waitIdle());
            QCoreApplication::sendPostedEvents();
            QCOMPARE(runProgress.size(), heard);
            QVERIFY(runFinished.isEmpty());
            QVERIFY(run->awaited());
            ReopenDeviceLibraryForTests();
            cleanup();
            init(); // a new run object, the mouse out of boot mode again
        }

        QSignalSpy lastFinished(run, &UpgradeRun::finished);
        QVERIFY(run->start(mouseImage(), SilenceMs));
        QTRY_COMPARE(ends(lastFinished), QList<bool>{true});
        QCOMPARE(control::mouse("m1").version, 0x0106);
    }
};

QTEST_MAIN(TestUpgradeRun)
#include "TestUpgradeRun.moc"
