// ResetSessionState: leaving the configuration window ends the session only; the fixture's reset
// puts every value back.
#include "ButtonPageState.h"
#include "DeviceRecords.h"
#include "DeviceReports.h"
#include "DeviceTestKit.h"
#include "FlashData.h"
#include "SensorPageState.h"
#include "SessionState.h"
#include "Shell.h"
#include "TestSupport.h"

#include <QtTest>

using namespace testsupport;

// Each test fills the session through useSession and then compares one reset mode against the
// values it set.
class TestSessionState : public QObject
{
    Q_OBJECT

private:
    // A session in use: the receiver open with an image, a listing, and flags a pass leaves set.
    static void useSession()
    {
        openDevice(listedDevice("r1"));
        FlashDataMap image{};
        image.reportRate = 3;
        FlashData.set(image);
        // Ties the image to the path just opened, so the tests can check
        // FlashDataBelongsToCurrentDevice after each reset mode.
        FlashDataDevice.set(QByteArray(CurrentDevicePath.load()));
        for (auto* flag :
             {&DeviceOnline, &LastStartOnline, &SessionOnline, &OfflineMode, &ReReadRequested,
              &ClearRecordsAfterReset, &SkipDongleQueryOnce, &ButtonPageFilled, &SensorPageFilled})
            *flag = true;
        // Set to the opposite of the fixture's value, so a reset that restores it shows up
        // (Everything turns it back on, Leave keeps it off).
        OnlinePollEnabled = false;
    }

private slots:
    void initTestCase() { devicetest::prepareFolders(); }

    // Every test starts from the fixture's reset, so flags a previous test raised cannot pass a
    // check by accident.
    void init() { resetSession(); }

    // The device page and the online poll still read the open device, its image and the listing.
    void leaveEndsTheSessionOnly()
    {
        useSession();
        // Path and listing size are taken before the reset and compared afterwards.
        const QString path = CurrentDevice.copy().DevicePath;
        const int listed = ListedDevices.size();
        // A non-empty listing is needed, or an empty one after Leave would pass the size check
        // without proving anything.
        QVERIFY(listed > 0);

        ResetSessionState(SessionReset::Leave);

        QCOMPARE(DeviceSessionActive.load(), 0);
        // Of the flags useSession raised, this is the one Leave is checked to clear; the others in
        // the next checks stay up.
        QVERIFY(!LastStartOnline);
        QCOMPARE(CurrentDevice.copy().DevicePath, path);
        QCOMPARE(QByteArray(CurrentDevicePath.load()), path.toLatin1());
        QCOMPARE(ListedDevices.size(), listed);
        QCOMPARE(FlashData.copy().reportRate, 3);
        QVERIFY(FlashDataBelongsToCurrentDevice());
        QVERIFY(DeviceOnline && OfflineMode && ReReadRequested && ClearRecordsAfterReset && ButtonPageFilled);
        QVERIFY(!OnlinePollEnabled);
    }

    void everythingPutsTheSessionBack()
    {
        useSession();

        ResetSessionState(SessionReset::Everything);

        QCOMPARE(DeviceSessionActive.load(), 0);
        QVERIFY(CurrentDevice.copy().DevicePath.isEmpty());
        QCOMPARE(QByteArray(CurrentDevicePath.load()), QByteArray());
        // Both the listing and its copy have to be emptied.
        QVERIFY(ListedDevices.isEmpty() && ListedDevicesCopy.isEmpty());
        QCOMPARE(FlashData.copy().reportRate, 0);
        QVERIFY(!FlashDataBelongsToCurrentDevice());
        for (auto* flag :
             {&DeviceOnline, &LastStartOnline, &SessionOnline, &OfflineMode, &ReReadRequested,
              &ClearRecordsAfterReset, &SkipDongleQueryOnce, &ButtonPageFilled, &SensorPageFilled})
            QVERIFY(!*flag);
        QVERIFY(OnlinePollEnabled);
    }
};

QTEST_MAIN(TestSessionState)
#include "TestSessionState.moc"
