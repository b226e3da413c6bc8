#include "BrennicControl.h"
#include "DeviceRecords.h"
#include "DialogChange.h"
#include "InputPic.h"
#include "LibraryShutdown.h"
#include "PostMsg.h"
#include "ScreenDevices.h"
#include "TestSupport.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace testsupport;
namespace control = brennic::control;
using control::ScreenReply;

Q_DECLARE_METATYPE(QList<ScreenReply>)

namespace {

// The product id of the screen: one of the catalogue's cable-mouse ids, which the device page scans.
constexpr int ScreenPid = 0xF101;

QByteArray fromHex(const char* text)
{
    return QByteArray::fromHex(text);
}

} // namespace

// The picture-screen dialogs and the screen's clock.
class TestInputPic : public QObject
{
    Q_OBJECT

private:
    AppFolder* folder = nullptr;

private slots:
    void initTestCase()
    {
        freshUserFolders();
        folder = new AppFolder;
        folder->writeCatalogue(Catalogue::withTestIds().set("Option", "DeviceTotal", "0"));
    }

    void cleanupTestCase() { delete folder; }

    void init()
    {
        loadWorld();
        ScreenVid = QStringLiteral("7F3A");
        ScreenPidList = {QStringLiteral("F101")};
        control::plugScreen(ScreenPid);
        control::clearCallLog();
    }

    void packetCarriesTheLocalTime()
    {
        const QByteArray packet = ScreenTimePacket(QDateTime(QDate(2026, 12, 11), QTime(14, 30, 5)));
        QCOMPARE(packet.size(), 40);
        QCOMPARE(packet.left(11), fromHex("0A001007EA0C0B0E1E0505"));
        QCOMPARE(packet.mid(11, 28), QByteArray(28, '\0'));
        QCOMPARE(uint8_t(packet.at(39)), uint8_t(0xFD));
        QVERIFY(CheckScreenReply(packet));
        QVERIFY(!CheckScreenReply(packet.left(39)));
    }

    // The exchange repeats until the screen echoes the command and the date, at most five times.
    void exchangeUntilEchoed_data()
    {
        QTest::addColumn<QList<ScreenReply>>("replies");
        QTest::addColumn<int>("accepted"); // the exchange taken; 0 none
        QTest::addColumn<int>("exchanges");

        QTest::newRow("echo") << QList<ScreenReply>{ScreenReply::Echo} << 1 << 1;
        QTest::newRow("wrong day, then echo")
            << QList<ScreenReply>{ScreenReply::WrongDay, ScreenReply::Echo} << 2 << 2;
        QTest::newRow("bad checksum twice")
            << QList<ScreenReply>{ScreenReply::BadChecksum, ScreenReply::BadChecksum, ScreenReply::Echo} << 3
            << 3;
        QTest::newRow("never") << QList<ScreenReply>{ScreenReply::Silent} << 0 << 5;
    }

    void exchangeUntilEchoed()
    {
        QFETCH(QList<ScreenReply>, replies);
        control::setScreenReplies(replies);
        InputPicA dialog;
        QCOMPARE(EnumerateScreenDevices(), 1);
        QVERIFY(UsbFinderC_OpenDevice(ScreenPathList.first().toLatin1().constData()));
        const QByteArray packet = ScreenTimePacket(QDateTime(QDate(2026, 12, 11), QTime(14, 30, 5)));
        QTEST(dialog.SendScreenPacket(packet), "accepted");
        QTEST(control::screenPackets().size(), "exchanges");
        QCOMPARE(control::screenPackets().first(), packet);
    }

    // A reply that differs only in the day of the week is taken.
    void dayOfWeekIsNotEchoed()
    {
        const QByteArray packet = ScreenTimePacket(QDateTime(QDate(2026, 12, 11), QTime(14, 30, 5)));
        QByteArray reply = packet;
        reply[10] = 3;
        reply[39] = char(ScreenChecksum(reply));
        QVERIFY(ScreenReplyAccepted(packet, reply));
        reply[6] = 12;
        reply[39] = char(ScreenChecksum(reply));
        QVERIFY(!ScreenReplyAccepted(packet, reply));
    }

    void searchFindsOnlyTheScreen()
    {
        ScreenPidList.clear();
        QCOMPARE(EnumerateScreenDevices(), 0);
        QVERIFY(ScreenPathList.isEmpty());
        ScreenPidList = {QStringLiteral("F140"), QStringLiteral("F101")};
        QCOMPARE(EnumerateScreenDevices(), 1);
        QCOMPARE(ScreenPathList, QStringList{"screen#1"});
    }

    // End to end: the device page names the ids; a started clock finds the screen through the
    // USB-change callback and sends the time on the 50th tick.
    void clockSendsEveryFiftyTicks()
    {
        ScreenVid.clear();
        ScreenPidList.clear();
        {
            DialogChange page;
            OnUsbChangedDevicePage();
            // The device page lists the receiver and never the screen.
            for (const DeviceAllInfo& device : ListedDevices)
                QVERIFY(device.DevicePath != QLatin1String("screen#1"));
        }
        QCOMPARE(ScreenVid.toUpper(), QStringLiteral("7F3A"));
        QVERIFY(std::find(ScreenPidList.begin(), ScreenPidList.end(), QStringLiteral("F101")) !=
                ScreenPidList.end());

        InputPicA dialog;
        dialog.StartScreenSync(true);
        QTRY_COMPARE(ScreenPathList, QStringList{"screen#1"});
        for (int tick = 1; tick < InputPicA::TicksPerPacket; ++tick)
            dialog.onEraseChipTimeTimer();
        QVERIFY(control::screenPackets().isEmpty());
        dialog.onEraseChipTimeTimer();
        QCOMPARE(control::screenPackets().size(), 1);
        QCOMPARE(control::screenPackets().first().left(3), fromHex("0A0010"));
        StopUsbChanged();
    }

    // Once the program's shutdown has begun, the screen's USB-change callback looks for nothing.
    void noSearchAfterTheShutdown()
    {
        ShutDownDeviceLibrary();
        control::clearCallLog();
        ScreenPathList.clear();
        InputPicA dialog;
        dialog.StartScreenSync(true); // the library calls the new callback at once
        StopUsbChanged();
        ReopenDeviceLibraryForTests();
        QVERIFY(callsAmong({"UsbFinderC_FindHidDevicesByDeviceId"}).isEmpty());
        QVERIFY(ScreenPathList.isEmpty());
    }

    // No screen found: a cycle is skipped, nothing is opened.
    void cycleWithoutScreenIsSkipped()
    {
        ScreenPathList.clear();
        InputPicA dialog;
        for (int tick = 0; tick < InputPicA::TicksPerPacket; ++tick)
            dialog.onEraseChipTimeTimer();
        QVERIFY(callsAmong({"UsbFinderC_OpenDevice"}).isEmpty());
    }

    void pictureSlotsAreExclusive()
    {
        InputPicB dialog;
        auto* first = dialog.findChild<QToolButton*>("toolButtonA");
        auto* second = dialog.findChild<QToolButton*>("toolButtonB");
        dialog.show();
        QTest::mouseClick(first, Qt::LeftButton);
        QTest::mouseClick(second, Qt::LeftButton);
        QTest::mouseClick(second, Qt::LeftButton);
        QVERIFY(!first->isChecked());
        QVERIFY(second->isChecked());
    }

    void closeButtonsCloseAndAnnounce()
    {
        InputPicA a;
        InputPicB b;
        a.show();
        b.show();
        QSignalSpy checks(PostMsg::instance(), &PostMsg::SigButtonCheck);
        QTest::mouseClick(a.findChild<QToolButton*>("CloseButton"), Qt::LeftButton);
        QTest::mouseClick(b.findChild<QToolButton*>("CloseButton"), Qt::LeftButton);
        QVERIFY(!a.isVisible() && !b.isVisible());
        QCOMPARE(checks.size(), 2);
    }
};

QTEST_MAIN(TestInputPic)
#include "TestInputPic.moc"
