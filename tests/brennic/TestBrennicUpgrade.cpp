// Firmware upgrade: progress, success, failure into boot mode, repair, the log and refusals.
#include "BrennicTestKit.h"

#include <QTest>
#include <atomic>

using namespace brennic;
using kit::Recorder;

namespace {

// Passed to kit::firmwareImage as its first argument, the image kind: the refusal row built with
// 0x11 is logged as "unknown image kind 17". These two are the kinds the success rows install on a
// mouse and on a receiver.
constexpr int Mouse = 0xD2;
constexpr int Receiver = 0xD3;

// Counts calls to the USB-change callback that init registers. Registration itself calls it once,
// so a value of 2 means exactly one device change has been reported since.
int usbCalls = 0;
void countUsbChange()
{
    ++usbCalls;
}

// A non-zero return means the upgrade started. A return of 0 means it was refused. Either way its
// messages reach Recorder::upgradeCallback, and the 10000 timeout is passed on unchanged.
unsigned char start(const QByteArray& image)
{
    return UsbUpgrade_Start(reinterpret_cast<const unsigned char*>(image.constData()), image.size(),
                            &Recorder::upgradeCallback, 10000);
}

// Seeds the out-count with 5 so an untouched count shows up. It returns the count only when the
// return value and the out-count agree. For example, one boot device gives result 1 and count 1,
// so it returns 1; a disagreement gives -1, which fails every comparison in these tests.
int bootDevices(const QByteArray& image)
{
    int count = 5;
    const int result = UsbUpgradeC_FindBootDevices(reinterpret_cast<const unsigned char*>(image.constData()),
                                                   image.size(), &count);
    return result == count ? count : -1;
}

// Picks the progress messages, whose bytes 0 and 1 are 7 and 1, and collects byte 2 of each as the
// percentage, in arrival order.
QList<int> progress(const QList<QByteArray>& messages)
{
    QList<int> values;
    for (const QByteArray& m : messages) {
        if (m.at(0) == 7 && m.at(1) == 1)
            values << int(m.at(2));
    }
    return values;
}

// 1 success, 0 failure, -1 no finished message; exactly one is allowed.
int finished(const QList<QByteArray>& messages)
{
    // A second finished message (bytes 7, 2) returns -2 at once. That makes duplicates fail any
    // comparison against 0 or 1. Byte 2 equal to 1 means success; any other value counts as
    // failure.
    int result = -1;
    for (const QByteArray& m : messages) {
        if (m.at(0) != 7 || m.at(1) != 2)
            continue;
        if (result != -1)
            return -2;
        result = m.at(2) == 1 ? 1 : 0;
    }
    return result;
}

QStringList logs()
{
    // Reads every one of the BRENNIC_UPGRADE_LOG_LINES strings, including the empty ones after the
    // last real line. fromLatin1 maps each byte to one character, so bytes of 0x80 and above are
    // kept.
    const char** lines = UsbUpgradeC_GetLogs();
    QStringList list;
    for (int i = 0; i < BRENNIC_UPGRADE_LOG_LINES; ++i)
        list << QString::fromLatin1(lines[i]);
    return list;
}

// Built from the same third argument (17), the same "VK-" model family and version 1/6 or 1/0x0A.
// Changing 17 to 18 or the model name makes an image that fits no device. The version pair reads
// back as major*256+minor, e.g. 1 and 6 give 0x0106.
const QByteArray MouseImage = kit::firmwareImage(Mouse, 42, 17, "VK-M1", 1, 6);
const QByteArray ReceiverImage = kit::firmwareImage(Receiver, 42, 17, "VK-D4", 1, 0x0A);

} // namespace

class TestBrennicUpgrade : public QObject
{
    Q_OBJECT

private slots:
    // freshWorld runs before registration, so each test starts with usbCalls at 1 from the
    // registration call on a newly built world.
    void init()
    {
        kit::freshWorld();
        usbCalls = 0;
        StartUsbChanged(&countUsbChange, 600);
    }
    // Stops delivery so countUsbChange cannot run between tests.
    void cleanup() { StopUsbChanged(); }

    void successInstallsTheVersion_data()
    {
        QTest::addColumn<QByteArray>("image");
        QTest::addColumn<QString>("device");
        QTest::addColumn<int>("version");
        // The expected version is major*256+minor of the image: 1 and 0x0A give 0x010A.
        QTest::newRow("mouse through its receiver") << MouseImage << "m1" << 0x0106;
        QTest::newRow("receiver") << ReceiverImage << "r1" << 0x010A;
    }

    void successInstallsTheVersion()
    {
        QFETCH(QByteArray, image);
        QFETCH(QString, device);
        QFETCH(int, version);
        QVERIFY(start(image) != 0);
        const QList<QByteArray> messages = Recorder::instance().waitForUpgradeEnd();
        // A successful run reports every tenth percent, 11 values from 0 to 100, before its single
        // success message.
        QCOMPARE(progress(messages), QList<int>({0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
        QCOMPARE(finished(messages), 1);
        // The mouse image is applied through the receiver, yet the version lands on the emulated
        // mouse m1.
        const int now = device == "m1" ? control::mouse(device).version : control::receiver(device).version;
        QCOMPARE(now, version);
        // QTRY_COMPARE waits, because the restart's change is delivered later through the event
        // loop. The count is registration plus one restart.
        QTRY_COMPARE(usbCalls, 2); // the device restarted
        const QStringList lines = logs();
        QCOMPARE(lines.size(), 8);
        QVERIFY(lines.contains("Result: success"));
        if (device == "m1")
            QCOMPARE(UsbFinderC_GetVersion("emu:receiver/1"), 0x0106);
    }

    void failureLeavesBootModeAndARepairFixesIt()
    {
        // FailAt 40 stops the progress after 40 %. The receiver keeps its old 0x0103 and stays in
        // boot mode.
        control::setUpgradeOutcome(control::UpgradeOutcome::FailAt, 40);
        QVERIFY(start(ReceiverImage) != 0);
        QList<QByteArray> messages = Recorder::instance().waitForUpgradeEnd();
        QCOMPARE(progress(messages), QList<int>({0, 10, 20, 30, 40}));
        QCOMPARE(finished(messages), 0);
        QVERIFY(control::receiver("r1").bootMode);
        QCOMPARE(control::receiver("r1").version, 0x0103);
        int count = 5;
        // In boot mode the receiver no longer shows up under the normal HID IDs. It is only found
        // as a boot device, and only for an image that fits it.
        UsbFinderC_FindHidDevicesByDefaultDeviceId("7F3A", "F140", &count);
        QCOMPARE(count, 0);
        QCOMPARE(bootDevices(ReceiverImage), 1);
        QCOMPARE(bootDevices(MouseImage), 0);
        QVERIFY(logs().contains("Device: left in boot mode"));
        QVERIFY(logs().contains("Verify: failed at 40 %"));

        // Repair is the same start with a working outcome. It clears boot mode, installs 0x010A
        // and brings the receiver back online.
        control::setUpgradeOutcome(control::UpgradeOutcome::Success);
        Recorder::instance().clear();
        QVERIFY(start(ReceiverImage) != 0);
        QCOMPARE(finished(Recorder::instance().waitForUpgradeEnd()), 1);
        QVERIFY(!control::receiver("r1").bootMode);
        QCOMPARE(control::receiver("r1").version, 0x010A);
        QCOMPARE(bootDevices(ReceiverImage), 0);
        QCOMPARE(UsbFinderC_GetDeviceOnLine("emu:receiver/1"), 1);
    }

    void mouseInBootModeOnItsCable()
    {
        // The mouse is on a cable here, and the Failure outcome ends after the first progress
        // value. Once both the cable and the receiver are gone, no boot device can be found.
        control::plugCable("m1", 2);
        control::setUpgradeOutcome(control::UpgradeOutcome::Failure);
        QVERIFY(start(MouseImage) != 0);
        const QList<QByteArray> messages = Recorder::instance().waitForUpgradeEnd();
        QCOMPARE(progress(messages), QList<int>({0}));
        QCOMPARE(finished(messages), 0);
        QVERIFY(control::mouse("m1").bootMode);
        QCOMPARE(UsbFinderC_GetDeviceOnLine("emu:cable/1"), 0);
        QCOMPARE(bootDevices(MouseImage), 1);
        control::plugCable("m1", 0);
        control::plug("r1", false);
        QCOMPARE(bootDevices(MouseImage), 0); // nothing connects it any more
    }

    void refusals_data()
    {
        QTest::addColumn<QByteArray>("image");
        QTest::addColumn<QString>("log");
        // 700 bytes is below the 728-byte header, so the image is refused before any device is
        // looked at.
        QTest::newRow("short") << QByteArray(700, '\0')
                               << "Bad image: image shorter than its 728-byte header";
        QTest::newRow("unknown kind")
            << kit::firmwareImage(0x11, 42, 17, "VK-M1", 1, 6) << "Bad image: unknown image kind 17";
        QTest::newRow("other model") << kit::firmwareImage(Mouse, 42, 17, "TN-M2", 1, 6)
                                     << "No device fits the image TN-M2 v1.06";
        QTest::newRow("other MID") << kit::firmwareImage(Mouse, 42, 18, "VK-M1", 1, 6)
                                   << "No device fits the image VK-M1 v1.06";
        QTest::newRow("other receiver class")
            << kit::firmwareImage(Receiver, 42, 17, "VK-D8", 1, 6) << "No device fits the image VK-D8 v1.06";
    }

    // A start that cannot run returns 0 and still ends with a finished message (failure).
    void refusals()
    {
        QFETCH(QByteArray, image);
        QFETCH(QString, log);
        // start returns unsigned char; the int cast makes both sides of QCOMPARE the same type.
        QCOMPARE(int(start(image)), 0);
        const QList<QByteArray> messages = Recorder::instance().waitForUpgradeEnd();
        QCOMPARE(progress(messages), QList<int>());
        QCOMPARE(finished(messages), 0);
        QCOMPARE(logs().first(), log);
        // The refused images leave the mouse at its starting 0x0105 and out of boot mode.
        QCOMPARE(control::mouse("m1").version, 0x0105);
        QVERIFY(!control::mouse("m1").bootMode);
    }

    void secondStartWhileRunningIsRefused()
    {
        // Slows the upgrade so the second start is sure to arrive while the first is still
        // running.
        control::setTiming({40, 300, 20});
        QVERIFY(start(MouseImage) != 0);
        QCOMPARE(int(start(ReceiverImage)), 0);
        const QList<QByteArray> messages = Recorder::instance().waitForUpgradeEnd();
        // waitForUpgradeEnd returns at the first finished message, which is the refused start's
        // failure. The mouse's own success is then awaited through its version.
        QCOMPARE(finished(messages), 0); // the refused one finishes first
        QTRY_COMPARE(control::mouse("m1").version, 0x0106);
        QVERIFY(logs().first().startsWith("Image: mouse VK-M1 v1.06")); // the log is the upgrade's
    }

    // The repair starts the mouse stage from inside the receiver stage's finished message.
    void startFromInsideTheFinishedMessage()
    {
        // Static so the lambda can use them without captures, which lets it convert to the plain
        // function pointer UsbUpgrade_Start takes. The value -1 means the mouse stage has not been
        // started yet.
        static std::atomic<int> secondStart{-1};
        static std::atomic<Qt::HANDLE> callbackThread{nullptr};
        secondStart = -1;
        auto chain = [](const unsigned char* message) {
            callbackThread = QThread::currentThreadId();
            Recorder::upgradeCallback(message);
            // The guard ensures only the first finished message starts the mouse stage; the mouse
            // stage's own finished message goes to Recorder directly.
            if (message[1] == 2 && secondStart < 0)
                secondStart = UsbUpgrade_Start(reinterpret_cast<const unsigned char*>(MouseImage.constData()),
                                               MouseImage.size(), &Recorder::upgradeCallback, 10000);
        };
        QVERIFY(UsbUpgrade_Start(reinterpret_cast<const unsigned char*>(ReceiverImage.constData()),
                                 ReceiverImage.size(), chain, 10000) != 0);
        QTRY_VERIFY(secondStart.load() >= 0);
        QVERIFY(secondStart.load() != 0);
        // The finished message, and the nested start inside it, ran on a thread other than the
        // test's.
        QVERIFY(callbackThread.load() != QThread::currentThreadId());
        QTRY_COMPARE(control::mouse("m1").version, 0x0106);
        QCOMPARE(control::receiver("r1").version, 0x010A);
    }

    // Refusals of an image that fits: the control, and two devices it fits alike.
    void fittingImageRefused_data()
    {
        // An empty scenario keeps the world freshWorld built.
        QTest::addColumn<QByteArray>("scenario"); // empty: the built-in world
        QTest::addColumn<bool>("refuse");
        QTest::addColumn<QString>("log");
        QTest::newRow("refused by control")
            << QByteArray() << true << "Refused: the device did not accept the upgrade";
        QTest::newRow("two receivers fit")
            << QByteArray(
                   R"({"receivers": [{"id": "r1", "class": 4, "mouse": "m1"}, {"id": "r2", "class": 4}],
                             "mice": [{"id": "m1", "model": 1}]})")
            << false << "Refused: several devices fit the image VK-D4";
    }

    void fittingImageRefused()
    {
        QFETCH(QByteArray, scenario);
        QFETCH(bool, refuse);
        QFETCH(QString, log);
        if (!scenario.isEmpty())
            QVERIFY(control::resetWorld(scenario));
        control::setStartRefused(refuse);
        QCOMPARE(int(start(ReceiverImage)), 0);
        QCOMPARE(finished(Recorder::instance().waitForUpgradeEnd()), 0);
        QCOMPARE(logs().first(), log);
        QCOMPARE(control::receiver("r1").version, 0x0103);
        // Turned off again so later rows start with the control accepting.
        control::setStartRefused(false);
    }

    // An upgrade that never finishes holds the library until it is released; then it fails.
    void neverFinishingUpgradeIsReleased()
    {
        control::setUpgradeOutcome(control::UpgradeOutcome::NeverFinish);
        QVERIFY(start(MouseImage) != 0);
        // Index 10 is the eleventh progress value, 100. The upgrade gets there but sends no
        // finished message, and waitIdle still returns.
        QTRY_COMPARE(progress(Recorder::instance().upgradeMessages()).value(10, -1), 100);
        QVERIFY(control::waitIdle());
        QCOMPARE(finished(Recorder::instance().upgradeMessages()), -1);
        // While the held upgrade is still busy, a new start is refused and sends its own failure
        // message.
        QCOMPARE(int(start(ReceiverImage)), 0); // still busy: refused, with its own finished message
        QCOMPARE(finished(Recorder::instance().waitForUpgradeEnd()), 0);
        Recorder::instance().clear();
        // The first release succeeds, and the held upgrade then ends in failure with the mouse
        // left in boot mode. A second release finds nothing to release.
        QVERIFY(control::releaseUpgrade());
        QVERIFY(!control::releaseUpgrade());
        QCOMPARE(finished(Recorder::instance().waitForUpgradeEnd()), 0);
        QVERIFY(control::mouse("m1").bootMode);
        QVERIFY(start(MouseImage) != 0); // free again
        control::setUpgradeOutcome(control::UpgradeOutcome::Success);
    }

    // Scripted log lines come back byte for byte, also bytes of 0x80 and above.
    void scriptedLogBytes()
    {
        // Compared as raw bytes, so no text conversion can change the high bytes.
        const QByteArray latin = QByteArray("Ger\xe4t: \xff");
        control::setUpgradeLogs({latin, "second"});
        const char** lines = UsbUpgradeC_GetLogs();
        QCOMPARE(QByteArray(lines[0]), latin);
        QCOMPARE(QByteArray(lines[1]), QByteArray("second"));
        QCOMPARE(QByteArray(lines[7]), QByteArray());
        control::setUpgradeLogs({});
        // An empty script brings back the default line.
        QCOMPARE(QByteArray(UsbUpgradeC_GetLogs()[0]), QByteArray("No upgrade has run"));
    }

    void logsBeforeAnyUpgrade()
    {
        const QStringList lines = logs();
        QCOMPARE(lines.size(), 8);
        QCOMPARE(lines.first(), QString("No upgrade has run"));
        // Repeated calls return the same array pointer while the log is unchanged.
        QCOMPARE(UsbUpgradeC_GetLogs(), UsbUpgradeC_GetLogs()); // stable for the same log
    }
};

QTEST_MAIN(TestBrennicUpgrade)
#include "TestBrennicUpgrade.moc"
