// Discovery and identification through the finder functions, plugging and USB changes.
#include "BrennicTestKit.h"

#include <QTest>
#include <cstring>

using namespace brennic;

namespace {

// Global because StartUsbChanged takes a plain function pointer with no context argument.
int usbCalls = 0;
void countUsbChange()
{
    ++usbCalls;
}

// Receivers of four classes: r1 paired with m1, r2 with no mouse, r8 of model 2 with version
// "2.0A" and no long-range mode, and r4 with its own address. m2 is a model-2 mouse on a cable.
const QByteArray TwoClassesWorld = R"({
    "receivers": [
        {"id": "r1", "class": 1, "mouse": "m1"},
        {"id": "r2", "class": 2},
        {"id": "r8", "class": 8, "model": 2, "version": "2.0A", "longRange": null},
        {"id": "r4", "class": 4, "address": [1, 2, 3]}
    ],
    "mice": [
        {"id": "m1"},
        {"id": "m2", "model": 2, "cable": 3, "version": "0x0107"}
    ]
})";

QStringList find(const char* vid, const char* pid)
{
    // On input count is the capacity (5); on output it is the number found. The returned strings
    // stay with the library, which pathsStayValid relies on.
    int count = 5;
    const char** paths = UsbFinderC_FindHidDevicesByDefaultDeviceId(vid, pid, &count);
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << QString::fromLatin1(paths[i]);
    return list;
}

} // namespace

class TestBrennicDiscovery : public QObject
{
    Q_OBJECT

private slots:
    // Every test starts from the default world and an empty recorder.
    void init() { kit::freshWorld(); }
    // Stops the USB change watch so countUsbChange is not called during later tests.
    void cleanup() { StopUsbChanged(); }

    void findsByIdText_data()
    {
        QTest::addColumn<QByteArray>("vid");
        QTest::addColumn<QByteArray>("pid");
        QTest::addColumn<int>("found");
        QTest::newRow("upper case") << QByteArray("7F3A") << QByteArray("F140") << 1;
        QTest::newRow("lower case") << QByteArray("7f3a") << QByteArray("f140") << 1;
        // Ids are accepted with a 0x or 0X prefix, in either case and with surrounding blanks; the
        // rows below that find nothing are empty, non-hexadecimal or longer than four digits.
        QTest::newRow("0x prefix") << QByteArray("0x7F3A") << QByteArray("0XF140") << 1;
        QTest::newRow("blanks around") << QByteArray(" 7F3A") << QByteArray("F140 ") << 1;
        QTest::newRow("other vendor") << QByteArray("7F3B") << QByteArray("F140") << 0;
        QTest::newRow("other class") << QByteArray("7F3A") << QByteArray("F110") << 0;
        QTest::newRow("cable id, no cable") << QByteArray("7F3A") << QByteArray("F101") << 0;
        QTest::newRow("empty") << QByteArray("") << QByteArray("F140") << 0;
        QTest::newRow("not hexadecimal") << QByteArray("7G3A") << QByteArray("F140") << 0;
        QTest::newRow("too long") << QByteArray("17F3A") << QByteArray("F140") << 0;
    }

    void findsByIdText()
    {
        QFETCH(QByteArray, vid);
        QFETCH(QByteArray, pid);
        QFETCH(int, found);
        int count = 5;
        const char** paths =
            UsbFinderC_FindHidDevicesByDeviceId(vid.constData(), pid.constData(), 1, 5, &count);
        QCOMPARE(count, found);
        if (found)
            QCOMPARE(QByteArray(paths[0]), QByteArray("emu:receiver/1"));
        // The default-id finder must agree on the count.
        QCOMPARE(find(vid.constData(), pid.constData()).size(), found);
    }

    void nullArgumentsAreHarmless()
    {
        int count = 5;
        UsbFinderC_FindHidDevicesByDeviceId(nullptr, nullptr, 1, 5, &count);
        QCOMPARE(count, 0);
        // A null count pointer still yields a non-null list.
        QVERIFY(UsbFinderC_FindHidDevicesByDefaultDeviceId("7F3A", "F140", nullptr));
        QCOMPARE(UsbFinderC_GetDeviceInfo(nullptr).cidMid, 0);
        QCOMPARE(UsbFinderC_GetUsbDeviceAttribute("emu:receiver/1", nullptr), 0);
        QCOMPARE(UsbFinderC_GetDeviceOnLineWithUsbAddress("emu:receiver/1", nullptr), 0);
        QCOMPARE(UsbFinderC_SetDongleIDToMouse("emu:cable/1", nullptr), 0);
        QCOMPARE(UsbFinderC_GetSlaveVersion("emu:receiver/1", nullptr), 0);
        QCOMPARE(ProtocolDataParser(nullptr, nullptr), 0);
        QCOMPARE(ProtocolDataUpdate(nullptr), 0);
    }

    void pathsStayValid()
    {
        int count = 5;
        // Keeps the raw pointer from the first listing to compare after the unplug and the plug.
        const char* first = UsbFinderC_FindHidDevicesByDefaultDeviceId("7F3A", "F140", &count)[0];
        control::plug("r1", false);
        QCOMPARE(find("7F3A", "F140").size(), 0);
        QCOMPARE(QByteArray(first), QByteArray("emu:receiver/1")); // still readable after the device left
        control::plug("r1", true);
        count = 5;
        // Compares pointers: after the replug the same stored string is handed out again.
        QCOMPARE(UsbFinderC_FindHidDevicesByDefaultDeviceId("7F3A", "F140", &count)[0], first);
    }

    void countLimitsTheList()
    {
        kit::freshWorld(R"({"receivers": [{"id": "a"}, {"id": "b"}, {"id": "c"}]})");
        int count = 5;
        // The last argument caps the count at 2.
        UsbFinderC_FindHidDevicesByDeviceId("7F3A", "F140", 1, 2, &count);
        QCOMPARE(count, 2);
        // An input count of 2 caps the default-id finder in the same way, while a capacity of 5
        // lists all three receivers in order.
        count = 2;
        UsbFinderC_FindHidDevicesByDefaultDeviceId("7F3A", "F140", &count);
        QCOMPARE(count, 2);
        QCOMPARE(find("7F3A", "F140"), QStringList({"emu:receiver/1", "emu:receiver/2", "emu:receiver/3"}));
    }

    void identifiesEveryClass_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<QByteArray>("pid");
        QTest::addColumn<int>("cidMid");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("release");
        QTest::newRow("1 kHz, paired") << "r1" << QByteArray("F110") << 0x112A << 0 << 0x0103;
        QTest::newRow("2 kHz, no mouse") << "r2" << QByteArray("F120") << 0 << 4 << 0x0103;
        QTest::newRow("4 kHz") << "r4" << QByteArray("F140") << 0 << 1 << 0x0103;
        // The version text "2.0A" is reported as release 0x020A, and m2's "0x0107" as 0x0107.
        QTest::newRow("8 kHz") << "r8" << QByteArray("F180") << 0 << 5 << 0x020A;
        QTest::newRow("8 kHz cable, model 2") << "m2" << QByteArray("F201") << 0x122A << 3 << 0x0107;
    }

    void identifiesEveryClass()
    {
        QFETCH(QString, device);
        QFETCH(QByteArray, pid);
        QFETCH(int, cidMid);
        QFETCH(int, type);
        QFETCH(int, release);
        kit::freshWorld(TwoClassesWorld);
        const QStringList paths = find("7F3A", pid.constData());
        // Each product id finds exactly one device in this world, the one named in the row.
        QCOMPARE(paths, QStringList(control::pathOf(device)));
        const QByteArray p = paths.first().toLatin1();
        const DeviceIdInfo info = UsbFinderC_GetDeviceInfo(p.constData());
        QCOMPARE(int(info.cidMid), cidMid);
        QCOMPARE(int(info.type), type);
        UsbDeviceAttribute attribute{};
        QCOMPARE(UsbFinderC_GetUsbDeviceAttribute(p.constData(), &attribute), 1);
        QCOMPARE(int(attribute.releaseNumber), release);
    }

    // The program asks up to ten times and trusts only the first nine answers.
    void answersLateWhenAsked()
    {
        control::setIdentifyDelay("r1", 9);
        // With a delay of 9, the first nine requests answer with a zero cidMid and the tenth gives
        // the real one.
        for (int i = 0; i < 9; ++i)
            QCOMPARE(UsbFinderC_GetDeviceInfo("emu:receiver/1").cidMid, 0);
        QCOMPARE(UsbFinderC_GetDeviceInfo("emu:receiver/1").cidMid, 0x112A);
        QCOMPARE(UsbFinderC_GetDeviceInfo("emu:receiver/1").type, 1);
    }

    void unknownPathAnswersNothing()
    {
        unsigned char status[10];
        // The 0xEE fill shows that an unknown path zeroes all ten bytes instead of leaving them.
        std::memset(status, 0xEE, sizeof status);
        QCOMPARE(UsbFinderC_GetDeviceOnLineWithUsbAddress("no device", status), 0);
        QCOMPARE(QByteArray(reinterpret_cast<char*>(status), 10), QByteArray(10, '\0'));
        QCOMPARE(UsbFinderC_GetDeviceOnLine("no device"), 0);
        QCOMPARE(UsbFinderC_GetVersion("no device"), 0);
        QCOMPARE(UsbServerC_Start("no device", "no device", &kit::Recorder::dataCallback), 0);
    }

    void onlineStateAndAddress()
    {
        unsigned char status[12] = {};
        // A marker past the ten bytes the call may write.
        status[10] = 0x55;
        QCOMPARE(UsbFinderC_GetDeviceOnLineWithUsbAddress("emu:receiver/1", status), 1);
        // Byte 6 is the online flag and bytes 7 to 9 the receiver's address.
        QCOMPARE(int(status[6]), 1);
        QCOMPARE(QByteArray(reinterpret_cast<char*>(status + 7), 3), control::receiver("r1").address);
        QCOMPARE(int(status[10]), 0x55); // exactly ten bytes written

        control::setInRange("m1", false);
        QCOMPARE(UsbFinderC_GetDeviceOnLine("emu:receiver/1"), 0);
        UsbFinderC_GetDeviceOnLineWithUsbAddress("emu:receiver/1", status);
        QCOMPARE(int(status[6]), 0);
        QCOMPARE(QByteArray(reinterpret_cast<char*>(status + 7), 3), control::receiver("r1").address);
        // The receiver still names its mouse while the mouse is away.
        QCOMPARE(UsbFinderC_GetDeviceInfo("emu:receiver/1").cidMid, 0x112A);
        // While the mouse is out of range the version reads 0.
        QCOMPARE(UsbFinderC_GetVersion("emu:receiver/1"), 0);
    }

    // A mouse on its cable answers even when switched off, and tells its receiver's address.
    void cableMouse()
    {
        control::setPower("m1", false);
        control::plugCable("m1", 2);
        QCOMPARE(find("7F3A", "F101"), QStringList("emu:cable/1"));
        // Switched off, the mouse still answers on its cable path, while its receiver path reports
        // it offline.
        QCOMPARE(UsbFinderC_GetDeviceOnLine("emu:cable/1"), 1);
        QCOMPARE(UsbFinderC_GetDeviceOnLine("emu:receiver/1"), 0);
        unsigned char status[10] = {};
        UsbFinderC_GetDeviceOnLineWithUsbAddress("emu:cable/1", status);
        QCOMPARE(int(status[6]), 1);
        QCOMPARE(QByteArray(reinterpret_cast<char*>(status + 7), 3), control::receiver("r1").address);
        QCOMPARE(UsbFinderC_GetDeviceInfo("emu:cable/1").type, 2);
        QCOMPARE(UsbFinderC_GetVersion("emu:cable/1"), 0x0105);
        int version = 0;
        // The slave version comes only through the receiver path; the cable path returns 0.
        QCOMPARE(UsbFinderC_GetSlaveVersion("emu:cable/1", &version), 0);
        QCOMPARE(UsbFinderC_GetSlaveVersion("emu:receiver/1", &version), 1);
        QCOMPARE(version, 0x0103);
    }

    void receiverLight()
    {
        kit::freshWorld(TwoClassesWorld);
        DongleRGB rgb{};
        rgb.mode = 9;
        // Returns 0 and leaves the record alone.
        QCOMPARE(UsbFinderC_Get4KDongleRGBValue(kit::path("r1").constData(), &rgb), 0);
        QCOMPARE(int(rgb.mode), 9); // a receiver without a light leaves the record alone
        QCOMPARE(UsbFinderC_Get4KDongleRGBValue(kit::path("r4").constData(), &rgb), 1);
        QCOMPARE(int(rgb.mode), 1);
        rgb.mode = 3;
        QCOMPARE(UsbFinderC_Set4KDongleRGB(kit::path("r4").constData(), &rgb), 1);
        QCOMPARE(control::receiver("r4").lightMode, 3);
        rgb.mode = 4;
        // Mode 4 is refused, and the stored mode stays 3.
        QCOMPARE(UsbFinderC_Set4KDongleRGB(kit::path("r4").constData(), &rgb), 0);
        QCOMPARE(control::receiver("r4").lightMode, 3);
    }

    void longRange()
    {
        kit::freshWorld(TwoClassesWorld);
        // The 's' marker shows whether the call wrote anything.
        char state = 's';
        QCOMPARE(UsbFinderC_GetLongRangeMode(kit::path("r8").constData(), &state), 0);
        QCOMPARE(state, 's'); // no long-range mode: no answer
        QCOMPARE(UsbFinderC_SetLongRangeMode(kit::path("r8").constData(), 1), 0);
        QCOMPARE(UsbFinderC_GetLongRangeMode(kit::path("r4").constData(), &state), 1);
        QCOMPARE(int(state), 0);
        QCOMPARE(UsbFinderC_SetLongRangeMode(kit::path("r4").constData(), 1), 1);
        UsbFinderC_GetLongRangeMode(kit::path("r4").constData(), &state);
        // After mode 1 is set, the state reads non-zero and was written.
        QVERIFY(state != 0 && state != 's');
    }

    void plugAndUnplugNotify()
    {
        usbCalls = 0;
        StartUsbChanged(&countUsbChange, 600);
        QCOMPARE(usbCalls, 1); // at once, inside the call
        control::plug("r1", false);
        // Unplugging does not call back synchronously; QTRY_COMPARE spins the event loop that
        // delivers the change.
        QCOMPARE(usbCalls, 1); // later changes come through the event loop
        QTRY_COMPARE(usbCalls, 2);
        QCOMPARE(find("7F3A", "F140").size(), 0);
        control::plugCable("m1", 2);
        QTRY_COMPARE(usbCalls, 3);
        QCOMPARE(find("7F3A", "F101").size(), 1);
        // In boot mode the cable mouse drops out of the cable listing, which counts as a USB
        // change.
        control::setBootMode("m1", true);
        QTRY_COMPARE(usbCalls, 4);
        QCOMPARE(find("7F3A", "F101").size(), 0);
        control::setPower("m1", false); // no USB change
        // Flushing every posted delivery first means the unchanged count proves no change was
        // posted.
        kit::deliverPostedEvents();
        QCOMPARE(usbCalls, 4);
    }

    void dongleIdBindsCableMouse()
    {
        kit::freshWorld(R"({"receivers": [{"id": "r1", "address": [10, 20, 30]}],
                            "mice": [{"id": "m1", "cable": 2}]})");
        QCOMPARE(UsbFinderC_GetDeviceInfo("emu:receiver/1").cidMid, 0);
        DongleIdRecord wrongKind{{30, 20, 10}, 0, 4};
        QCOMPARE(UsbFinderC_SetDongleIDToMouse("emu:cable/1", &wrongKind), 0);
        // The receiver's address [10, 20, 30] is given reversed; the record with last field 4 was
        // refused above.
        DongleIdRecord record{{30, 20, 10}, 0, 1}; // address as the status bytes 9, 8, 7
        // Binding through the receiver's own path is refused; only the cable path binds.
        QCOMPARE(UsbFinderC_SetDongleIDToMouse("emu:receiver/1", &record), 0);
        QCOMPARE(UsbFinderC_SetDongleIDToMouse("emu:cable/1", &record), 1);
        QCOMPARE(control::mouse("m1").receiver, QString("r1"));
        // Once bound, the receiver reports the paired mouse.
        QCOMPARE(UsbFinderC_GetDeviceInfo("emu:receiver/1").cidMid, 0x112A);
    }

    void callLogNamesArguments()
    {
        // Cleared so only the three calls below appear; strings are logged quoted, and the count
        // as its input value 5.
        control::clearCallLog();
        UsbServer_SetPCDriverStatus(0);
        UsbFinderC_GetDeviceInfo("emu:receiver/1");
        int count = 5;
        UsbFinderC_FindHidDevicesByDefaultDeviceId("7F3A", "F140", &count);
        QCOMPARE(
            control::callLog(),
            QStringList({"UsbServer_SetPCDriverStatus(0)", "UsbFinderC_GetDeviceInfo(\"emu:receiver/1\")",
                         "UsbFinderC_FindHidDevicesByDefaultDeviceId(\"7F3A\", \"F140\", 5)"}));
        control::clearCallLog();
        QVERIFY(control::callLog().isEmpty());
    }

    void pictureScreenDevicesAreAbsent()
    {
        unsigned char packet[40] = {1};
        unsigned char reply[40];
        std::memset(reply, 0xEE, sizeof reply);
        // Opening fails for an emulated path, and the following exchange zeroes all 40 reply bytes
        // over the 0xEE fill.
        QCOMPARE(UsbFinderC_OpenDevice("emu:receiver/1"), 0);
        UsbFinderC_ReadWriteDeviceData(packet, reply, 40);
        QCOMPARE(QByteArray(reinterpret_cast<char*>(reply), 40), QByteArray(40, '\0'));
    }
};

QTEST_MAIN(TestBrennicDiscovery)
#include "TestBrennicDiscovery.moc"
