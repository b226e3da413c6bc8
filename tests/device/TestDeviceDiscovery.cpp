/*
 * Tests device discovery against the simulated world of the control interface. Covered are the
 * version text format, the receiver class table per device type, the order of the product ids
 * searched, and how EnumerateListedDevices, IdentifyListedDevice, IdentifyDevice and
 * RefreshDeviceState fill DeviceAllInfo records. initTestCase writes the session catalogue once.
 * init resets the session and empties ListedDevices and ListedDevicesCopy, so each test sees only
 * the devices it lists itself.
 */
#include "BrennicControl.h"
#include "ConfigStore.h"
#include "DeviceDiscovery.h"
#include "DeviceRecords.h"
#include "DeviceTestKit.h"
#include "ReceiverClass.h"
#include "TestSupport.h"

#include <QtTest>

using namespace devicetest;
using namespace testsupport;
namespace control = brennic::control;

namespace {

// `<<` binds tighter than `|`, so this is (17 << 8) | 42 = 4352 + 42 = 4394 (0x112A): MID 17 in
// the high byte, CID 42 in the low byte.
constexpr uint16_t Model1CidMid = 17 << 8 | 42;

// A record with only the simulated device's path set; every other field keeps its default, so the
// identify calls alone decide them.
DeviceAllInfo recordFor(const QString& id)
{
    DeviceAllInfo record;
    record.DevicePath = control::pathOf(id);
    return record;
}

} // namespace

class TestDeviceDiscovery : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { prepareFolders(); }

    void init()
    {
        resetSession();
        ListedDevices.clear();
        ListedDevicesCopy.clear();
    }

    // The high byte is printed in decimal and the low byte as two hex digits: 0x1234 gives
    // "v18.34" because 0x12 is 18, and 0x010A gives "v1.0A".
    void versionTexts_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("text");
        QTest::newRow("0x0105") << 0x0105 << "v1.05";
        QTest::newRow("hex minor") << 0x010A << "v1.0A";
        QTest::newRow("decimal major") << 0x1234 << "v18.34";
        QTest::newRow("0x0209") << 0x0209 << "v2.09";
        QTest::newRow("zero") << 0 << "v0.00";
    }

    void versionTexts()
    {
        QFETCH(int, version);
        QTEST(VersionText(version), "text");
    }

    void receiverClasses_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("kHz");
        QTest::addColumn<QString>("firmwareKey");
        QTest::addColumn<QString>("pidKey");
        QTest::addColumn<int>("dongleKind");
        QTest::addColumn<bool>("wired");
        QTest::newRow("1 kHz") << 0 << 1 << "DM"
                               << "Wireless_PID" << 0 << false;
        QTest::newRow("2 kHz") << 4 << 2 << "D2M"
                               << "Wireless2_PID" << 1 << false;
        QTest::newRow("4 kHz") << 1 << 4 << "D4M"
                               << "Wireless4_PID" << 1 << false;
        QTest::newRow("8 kHz") << 5 << 8 << "D8M"
                               << "Wireless8_PID" << 4 << false;
        QTest::newRow("cable") << 2 << 0 << ""
                               << "" << 0 << true;
        QTest::newRow("8 kHz cable") << 3 << 0 << ""
                                     << "" << 0 << true;
        QTest::newRow("not identified") << int(UnknownDeviceType) << 0 << ""
                                        << "" << 0 << true;
    }

    void receiverClasses()
    {
        QFETCH(int, type);
        // Cable and unknown types have no receiver class, so for them the test compares empty keys
        // and dongle kind 0.
        const ReceiverClass* receiver = ReceiverClassOf(uint8_t(type));
        QTEST(ReceiverKHzOf(uint8_t(type)), "kHz");
        QTEST(IsWiredType(uint8_t(type)), "wired");
        QTEST(receiver ? QString(receiver->firmwareKey) : QString(), "firmwareKey");
        QTEST(receiver ? QString(receiver->pidKey) : QString(), "pidKey");
        QTEST(receiver ? int(receiver->dongleKind) : 0, "dongleKind");
    }

    void searchListPutsCableMiceFirst()
    {
        // The cable ids USB_PID come first, then the Wireless, Wireless2, Wireless4 and Wireless8
        // lists, in that order.
        QCOMPARE(DeviceSearchPids(), (QStringList{"F101", "F201", "F110", "F120", "F140", "F180"}));
        ReadWirelessPidLists();
        QCOMPARE(Wireless4PidList, QStringList{"F140"});
        QCOMPARE(Wireless8PidList, QStringList{"F180"});
    }

    void listsTheDefaultReceiver()
    {
        EnumerateListedDevices("7F3A", DeviceSearchPids());
        QCOMPARE(ListedDevices.size(), 1);
        const DeviceAllInfo receiver = ListedDevices.first();
        QCOMPARE(receiver.DevicePath, control::pathOf("r1"));
        QCOMPARE(receiver.Vid, QString("7F3A"));
        QCOMPARE(receiver.Pid, QString("F140"));
        QCOMPARE(receiver.CidMid, Model1CidMid);
        QCOMPARE(int(receiver.DeviceType), 1);
        // Both Drive1 and Drive3 carry MID 17 in the test catalogue; the first matching section
        // wins.
        QCOMPARE(receiver.ModelIndex, 0); // Drive1, not Drive3 with the same MID
        QVERIFY(receiver.Online);
        QVERIFY(!receiver.Wired);
        QCOMPARE(receiver.DongleVersion, QString("v1.03"));
        QCOMPARE(ListedDevicesCopy.size(), 1);
        // One identification call is made when the first answer already identifies the receiver.
        QCOMPARE(callsTo("UsbFinderC_GetDeviceInfo"), 1);
    }

    // With m1 on a cable of type 2, the cable id F101 comes earlier in the search list, so the
    // cable is listed before the receiver; both map to model index 0.
    void cableAndReceiverAreOneModel()
    {
        QVERIFY(control::plugCable("m1", 2));
        EnumerateListedDevices("7F3A", DeviceSearchPids());
        QCOMPARE(ListedDevices.size(), 2);
        const DeviceAllInfo cable = ListedDevices.at(0);
        const DeviceAllInfo receiver = ListedDevices.at(1);
        QCOMPARE(cable.Pid, QString("F101"));
        QCOMPARE(int(cable.DeviceType), 2);
        QVERIFY(cable.Wired);
        QCOMPARE(cable.ModelIndex, 0);
        QCOMPARE(receiver.Pid, QString("F140"));
        QVERIFY(!receiver.Wired);
        QCOMPARE(receiver.ModelIndex, 0);
    }

    void productIdListedTwiceIsSearchedTwice()
    {
        // Repeated product ids are not merged: the same receiver is found once per entry, with one
        // path.
        EnumerateListedDevices("7F3A", {"F140", "F140"});
        QCOMPARE(ListedDevices.size(), 2);
        QCOMPARE(ListedDevices.at(0).DevicePath, ListedDevices.at(1).DevicePath);
    }

    // Only the first nine answers can identify a device; the tenth is asked but never trusted.
    void tenCallRule_data()
    {
        QTest::addColumn<int>("silentCalls");
        QTest::addColumn<int>("calls");
        QTest::addColumn<bool>("identified");
        QTest::newRow("first answer") << 0 << 1 << true;
        QTest::newRow("ninth answer") << 8 << 9 << true;
        QTest::newRow("tenth answer") << 9 << 10 << false;
        QTest::newRow("never") << 50 << 10 << false;
    }

    // setIdentifyDelay keeps r1 silent for the given number of calls. At most ten calls are made,
    // and only an answer within the first nine identifies it. An unidentified record keeps
    // ModelIndex 3, CidMid 0 and UnknownDeviceType, stays offline and has no receiver class.
    void tenCallRule()
    {
        QFETCH(int, silentCalls);
        QFETCH(int, calls);
        QFETCH(bool, identified);
        QVERIFY(control::setIdentifyDelay("r1", silentCalls));
        control::clearCallLog();

        DeviceAllInfo record = recordFor("r1");
        QVERIFY(IdentifyListedDevice(record)); // unidentified devices are listed too
        QCOMPARE(callsTo("UsbFinderC_GetDeviceInfo"), calls);
        QCOMPARE(record.ModelIndex, identified ? 0 : 3);
        QCOMPARE(record.CidMid, identified ? Model1CidMid : uint16_t(0));
        QCOMPARE(int(record.DeviceType), identified ? 1 : int(UnknownDeviceType));
        QCOMPARE(record.Online, identified);
        QVERIFY(!record.Wired);
        QVERIFY(!ReceiverClassOf(record.DeviceType) == !identified);

        // The delay is set again so that IdentifyDevice starts from the same silent count as the
        // first identification.
        QVERIFY(control::setIdentifyDelay("r1", silentCalls));
        DeviceAllInfo twin = recordFor("r1");
        // IdentifyDevice returns an outcome code rather than a bool, and it must agree with the
        // listed record's model index.
        QCOMPARE(IdentifyDevice(twin, twin.DevicePath.toLatin1().constData()),
                 identified ? int(IdentifyMatched) : int(IdentifyUnknown));
        QCOMPARE(twin.ModelIndex, record.ModelIndex);
    }

    // MID 19 has no section in the catalogue, and CID 43 differs from the 42 of the known models.
    void foreignDevicesAreListedUnidentified_data()
    {
        QTest::addColumn<QByteArray>("mouse");
        QTest::addColumn<int>("result");
        QTest::newRow("our CID, unknown MID")
            << QByteArray(R"({"id": "m9", "model": 1, "mid": 19, "cable": 2})") << int(IdentifyOtherMid);
        QTest::newRow("another CID") << QByteArray(R"({"id": "m9", "model": 1, "cid": 43, "cable": 2})")
                                     << int(IdentifyOtherCid);
    }

    void foreignDevicesAreListedUnidentified()
    {
        QFETCH(QByteArray, mouse);
        QString error;
        // A world holding only this mouse, on a cable of type 2.
        QVERIFY2(control::resetWorld(R"({"mice": [)" + mouse + "]}", &error), qPrintable(error));

        DeviceAllInfo record = recordFor("m9");
        QVERIFY(IdentifyListedDevice(record));
        // A foreign mouse is still listed and marked wired, but with model index 3, the unknown
        // type and offline.
        QCOMPARE(record.ModelIndex, 3);
        QVERIFY(record.Wired);
        QCOMPARE(int(record.DeviceType), int(UnknownDeviceType));
        QVERIFY(!record.Online);

        DeviceAllInfo twin = recordFor("m9");
        QTEST(IdentifyDevice(twin, twin.DevicePath.toLatin1().constData()), "result");
        QCOMPARE(twin.ModelIndex, 3);
    }

    // A refresh replaces the stale address {9, 9, 9} with the receiver's, and ListedDevicesCopy
    // follows ListedDevices.
    void refreshReadsOnlineStateAndAddress()
    {
        EnumerateListedDevices("7F3A", DeviceSearchPids());
        ListedDevices[0].DongleAddress = {9, 9, 9};
        RefreshDeviceState(0);
        const QByteArray address = control::receiver("r1").address;
        QCOMPARE(ListedDevices.at(0).DongleAddress,
                 (QList<uint8_t>{uint8_t(address[0]), uint8_t(address[1]), uint8_t(address[2])}));
        QVERIFY(ListedDevices.at(0).Online);
        QCOMPARE(ListedDevicesCopy.at(0).DongleAddress, ListedDevices.at(0).DongleAddress);

        // With m1 powered off, the receiver reports offline in both lists.
        QVERIFY(control::setPower("m1", false));
        RefreshDeviceState(0);
        QVERIFY(!ListedDevices.at(0).Online);
        QVERIFY(!ListedDevicesCopy.at(0).Online);

        RefreshDeviceState(5); // no such entry: nothing happens
        QCOMPARE(ListedDevices.size(), 1);
    }
};

// Runs the tests with a full QApplication and its event loop.
QTEST_MAIN(TestDeviceDiscovery)
#include "TestDeviceDiscovery.moc"
