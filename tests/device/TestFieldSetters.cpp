/*
 * Tests the setters that change one field of the held device image and then send the whole image
 * to the open device. Each test starts with receiver r1 open and its pattern image held in
 * FlashData, with the call log cleared so only the test's own library calls count. A table of
 * setters gives the offset and the bytes each one writes. The test applies those to a copy and
 * compares the result with FlashData and with the image the device received. Other tests check
 * that nothing is written or sent when the device is off, when another device was selected, or
 * when an index falls outside the image.
 */
#include "BrennicControl.h"
#include "ButtonPageState.h"
#include "DeviceReports.h"
#include "DeviceTestKit.h"
#include "FieldSetters.h"
#include "FlashData.h"
#include "PostMsg.h"
#include "SensorPageState.h"
#include "SessionState.h"
#include "TestSupport.h"
#include "Worker.h"

#include <QtTest>
#include <cstring>
#include <functional>

using namespace devicetest;
using namespace testsupport;
namespace control = brennic::control;

namespace {

using Setter = std::function<bool()>;

// Bytes a setter is expected to write: offset and the bytes from there.
struct Write
{
    int offset;
    QByteArray bytes;
};
using Writes = QVector<Write>;

// A QByteArray built from a string literal stops at its first zero byte, so "\x00" would be empty;
// this builds zero bytes by count instead.
QByteArray repeated(char value, int count)
{
    return QByteArray(count, value);
}

// Makes six consecutive byte values, so every byte of an entry differs and a write to the wrong
// place or in the wrong order shows up.
DpiEntry entry(uint8_t seed)
{
    return DpiEntry{
        seed, uint8_t(seed + 1), uint8_t(seed + 2), uint8_t(seed + 3), uint8_t(seed + 4), uint8_t(seed + 5)};
}

QByteArray bytesOfEntry(const DpiEntry& value)
{
    // Returns the entry's raw bytes as they are laid out in the image.
    return QByteArray(reinterpret_cast<const char*>(&value), sizeof value);
}

KeyRecord keyRecord()
{
    // Two of the six events are counted; the six events differ in every field, so each one lands
    // visibly in the image.
    KeyRecord record{};
    record.count = 2;
    for (int i = 0; i < 6; ++i)
        record.events[i] = MacroEvent{uint8_t(i & 1), 1, uint16_t(0x04 + i), uint32_t(10 * i + 1)};
    return record;
}

MacroRecord macroRecord()
{
    MacroRecord record;
    // Fills all bytes with 0x3C so the whole record is visible in the image, then sets a name
    // length of 5.
    std::memset(&record, 0x3C, sizeof record);
    record.nameLength = 5;
    return record;
}

template <typename T> QByteArray raw(const T& value)
{
    return QByteArray(reinterpret_cast<const char*>(&value), sizeof value);
}

} // namespace

Q_DECLARE_METATYPE(Setter)
Q_DECLARE_METATYPE(Writes)

class TestFieldSetters : public QObject
{
    Q_OBJECT

private:
    PageStandIn* pages = nullptr;
    Worker* worker = nullptr;

    // The open device is r1 and FlashData holds its image (as after an accepted import).
    void holdDeviceImage()
    {
        // The Latin-1 bytes of r1's path become the current device path, which is the path the
        // setters send to.
        SetCurrentDevicePath(control::pathOf("r1").toLatin1());
        UsbServerC_Start(CurrentDevicePath, CurrentDevicePath, OnDeviceData); // the send goes to the session
        // Replacing the data also sends it, so the wait below lets that send finish before the log
        // is cleared.
        ReplaceFlashData(patternImage());
        QVERIFY(control::waitIdle());
        // Clearing after the import's own send leaves only each test's own calls in the log.
        control::clearCallLog();
    }

private slots:
    void initTestCase()
    {
        prepareFolders();
        pages = new PageStandIn;
        worker = &sessionWorker();
    }

    void init()
    {
        resetSession();
        pages->clear();
        holdDeviceImage();
    }

    void writesItsBytesAndSendsTheImage_data()
    {
        QTest::addColumn<Setter>("setter");
        QTest::addColumn<Writes>("writes");

        const DpiEntry a = entry(0x61), b = entry(0x71);
        const ButtonCode keys{5, 0, 0}, macro{6, 15, 2};
        // Only the low byte 0x40 of 0x140 is stored, at offset 0.
        QTest::newRow("report rate, low byte")
            << Setter([] { return SetReportRate(0x140); }) << Writes{{0, "\x40"}};
        QTest::newRow("DPI level") << Setter([] { return SetDpiLevel(4); }) << Writes{{2, "\x04"}};
        QTest::newRow("lift-off") << Setter([] { return SetLiftOffDistance(3); }) << Writes{{5, "\x03"}};
        QTest::newRow("debounce") << Setter([] { return SetDebounceTime(9); }) << Writes{{6, "\x09"}};
        QTest::newRow("motion sync") << Setter([] { return SetMotionSync(0); })
                                     << Writes{{7, repeated(0, 1)}};
        QTest::newRow("sleep") << Setter([] { return SetSleepTime(240); }) << Writes{{8, "\xF0"}};
        QTest::newRow("straight line") << Setter([] { return SetStraightLine(1); }) << Writes{{9, "\x01"}};
        QTest::newRow("ripple") << Setter([] { return SetRippleControl(1); }) << Writes{{10, "\x01"}};
        QTest::newRow("light toggle") << Setter([] { return SetLightToggle(1); }) << Writes{{11, "\x01"}};
        QTest::newRow("performance") << Setter([] { return SetPerformanceMode(1); }) << Writes{{12, "\x01"}};
        QTest::newRow("performance time")
            << Setter([] { return SetPerformanceLevel(30); }) << Writes{{13, "\x1E"}};
        QTest::newRow("sensor mode") << Setter([] { return SetSensorMode(2); }) << Writes{{14, "\x02"}};
        // DPI entries start at offset 15 and take six bytes each, value first: level 7 starts at
        // 15 + 6 * 7 = 57.
        QTest::newRow("DPI value level 7")
            << Setter([] { return SetDpiValue(7, 0x11, 0x12, 0x13); }) << Writes{{57, "\x11\x12\x13"}};
        // The colour is the second half of an entry: level 0 starts at 15, so its colour starts at
        // 18.
        QTest::newRow("DPI colour level 0")
            << Setter([] { return SetDpiColor(0, 0x21, 0x22, 0x23); }) << Writes{{18, "\x21\x22\x23"}};
        // Writes a count of 4 and a current level of 3 at offsets 1 and 2, then a into entry 3 at
        // 33 and b into entry 1 at 21.
        QTest::newRow("DPI entries, level 3")
            << Setter([a, b] { return SetDpiEntries(a, b, 1, 3, 3); })
            << Writes{{1, "\x04\x03"}, {15 + 6 * 3, bytesOfEntry(a)}, {15 + 6 * 1, bytesOfEntry(b)}};
        // Off only clears the on byte at 66; the mode byte at 63 keeps its value.
        QTest::newRow("DPI effect off keeps the mode")
            << Setter([] { return SetDpiEffectMode(0); }) << Writes{{66, repeated(0, 1)}};
        // A nonzero mode stores the mode and sets the on byte to 1.
        QTest::newRow("DPI effect on")
            << Setter([] { return SetDpiEffectMode(2); }) << Writes{{63, "\x02"}, {66, "\x01"}};
        QTest::newRow("DPI effect brightness")
            << Setter([] { return SetDpiEffectBrightness(9); }) << Writes{{64, "\x09"}};
        QTest::newRow("DPI effect speed")
            << Setter([] { return SetDpiEffectSpeed(7); }) << Writes{{65, "\x07"}};
        // Works as for the DPI effect: off clears the on byte at 73 and keeps the mode at 67.
        QTest::newRow("light off keeps the mode")
            << Setter([] { return SetLightMode(0); }) << Writes{{73, repeated(0, 1)}};
        QTest::newRow("light mode") << Setter([] { return SetLightMode(5); })
                                    << Writes{{67, "\x05"}, {73, "\x01"}};
        QTest::newRow("light colour")
            << Setter([] { return SetLightColor(0xFE, 0x80, 0x7F); }) << Writes{{68, "\xFE\x80\x7F"}};
        QTest::newRow("light speed") << Setter([] { return SetLightSpeed(9); }) << Writes{{71, "\x09"}};
        QTest::newRow("light brightness")
            << Setter([] { return SetLightBrightness(8); }) << Writes{{72, "\x08"}};
        // Button codes take three bytes each from offset 74: button 11 starts at 74 + 3 * 11 =
        // 107.
        QTest::newRow("button mapping 11")
            << Setter([] { return SetButtonMapping(11, 4, 10, 3); }) << Writes{{74 + 33, "\x04\x0A\x03"}};
        // Button 13's code is at 74 + 39 = 113, and its key record goes at 800.
        QTest::newRow("button keys 13") << Setter([keys] { return SetButtonKeys(13, keys, keyRecord()); })
                                        << Writes{{113, raw(keys)}, {800, raw(keyRecord())}};
        // Button 15's code is at 74 + 45 = 119, and its macro record starts at 9836 and runs to
        // the end of the 10428-byte image.
        QTest::newRow("button macro 15")
            << Setter([macro] { return SetButtonMacro(15, macro, macroRecord()); })
            << Writes{{119, raw(macro)}, {9836, raw(macroRecord())}};
    }

    void writesItsBytesAndSendsTheImage()
    {
        QFETCH(Setter, setter);
        QFETCH(Writes, writes);
        // The expected image is the held one with only the row's bytes replaced, so any other
        // change fails the comparison.
        QByteArray expected = bytesOf(FlashData.copy());
        for (const Write& write : writes)
            expected.replace(write.offset, write.bytes.size(), write.bytes);

        QVERIFY(setter());
        QCOMPARE(bytesOf(FlashData.copy()), expected);
        QVERIFY(control::waitIdle());
        // Each setter call makes exactly one send, after which the device holds the same bytes.
        QCOMPARE(callsTo("ProtocolDataUpdate"), 1);
        QCOMPARE(control::deviceImage("m1"), expected);
        QVERIFY(pages->offlineKinds.isEmpty());
    }

    void macroOfTheLastButtonEndsTheImage()
    {
        QVERIFY(SetButtonMacro(15, ButtonCode{6, 15, 1}, macroRecord()));
        // The last macro record fills the image's tail, which is why button 15's record starts at
        // 9836 in the table above.
        QCOMPARE(bytesOf(FlashData.copy()).right(int(sizeof(MacroRecord))), raw(macroRecord()));
    }

    void effectModeComesBackAfterOff()
    {
        QVERIFY(SetDpiEffectMode(2));
        // Off keeps mode 2; switching on again with 1 must store 1 rather than restore 2.
        QVERIFY(SetDpiEffectMode(0));
        QVERIFY(SetDpiEffectMode(1));
        QCOMPARE(int(FlashData.copy().dpiLed.mode), 1);
        QCOMPARE(int(FlashData.copy().dpiLed.on), 1);
    }

    void offlineDeviceGetsNothing_data()
    {
        QTest::addColumn<bool>("buttonLoading");
        QTest::addColumn<bool>("sensorLoading");
        QTest::addColumn<int>("notices");
        QTest::newRow("no page filling") << false << false << 1;
        QTest::newRow("button page filling") << true << false << 0;
        QTest::newRow("sensor page filling") << false << true << 0;
    }

    void offlineDeviceGetsNothing()
    {
        QFETCH(bool, buttonLoading);
        QFETCH(bool, sensorLoading);
        QFETCH(int, notices);
        // Switching the mouse m1 off leaves the open receiver with no device answering.
        QVERIFY(control::setPower("m1", false));
        // While either page is being filled, the offline notices are held back, as the rows'
        // notice counts show.
        ButtonUiLoading = buttonLoading;
        UiLoading = sensorLoading;
        const QByteArray before = bytesOf(FlashData.copy());

        QVERIFY(!SetButtonMapping(0, 1, 2, 0));
        QVERIFY(!IsDeviceOnline());

        QCOMPARE(bytesOf(FlashData.copy()), before);
        // Expects two entries with no page filling and none while either page fills; kind 1 never
        // appears.
        QCOMPARE(pages->offlineKinds.size(), 2 * notices);
        QVERIFY(!pages->offlineKinds.contains(1));
        QCOMPARE(callsTo("ProtocolDataUpdate"), 0);
    }

    void onlineCheckWritesNothing()
    {
        QVERIFY(IsDeviceOnline());
        QVERIFY(control::waitIdle());
        QCOMPARE(callsTo("UsbFinderC_GetDeviceOnLine"), 1);
        QCOMPARE(callsTo("ProtocolDataUpdate"), 0);
    }

    // The image of one device must never reach another: after another device is opened the setters
    // behave as for a device that does not answer until that device's own image is there.
    void previousDeviceImageIsNeverSent()
    {
        const QByteArray before = bytesOf(FlashData.copy());
        DeviceAllInfo other;
        // The selection names r1's own path, yet the held image no longer counts as this device's.
        other.DevicePath = control::pathOf("r1");
        emit PostMsg::instance()->SigSelectMouseInfo(other);

        QVERIFY(!SetReportRate(1));
        QVERIFY(!IsDeviceOnline());
        QCOMPARE(pages->offlineKinds, (QList<int>{0, 0}));
        QCOMPARE(bytesOf(FlashData.copy()), before);
        QVERIFY(control::waitIdle());
        QCOMPARE(callsTo("ProtocolDataUpdate"), 0);
    }

    void imageOfAnotherPathIsNeverSent()
    {
        // After m1's cable is plugged in, m1 has a path of its own, so making it current leaves
        // FlashData belonging to r1.
        QVERIFY(control::plugCable("m1", 2));
        SetCurrentDevicePath(control::pathOf("m1").toLatin1());
        QVERIFY(!FlashDataBelongsToCurrentDevice());
        QVERIFY(!SetSleepTime(6));
        QVERIFY(control::waitIdle());
        QCOMPARE(callsTo("ProtocolDataUpdate"), 0);
    }

    void indexOutsideTheImageWritesNothing()
    {
        const QByteArray before = bytesOf(FlashData.copy());
        // Each refusal must log a warning matching this pattern, or the test fails.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("outside the image"));
        // Buttons run from 0 to 15, so 16 is one past the last.
        QVERIFY(!SetButtonMapping(16, 1, 1, 0));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("outside the image"));
        QVERIFY(!SetDpiColor(-1, 1, 2, 3));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("outside the image"));
        // Entry index 8 is one past the eight entries, which run from 0 to 7.
        QVERIFY(!SetDpiEntries(entry(1), entry(2), 0, 8, 2));
        QCOMPARE(bytesOf(FlashData.copy()), before);
        // An index outside the image is not treated as an offline device: there is no notice and
        // no send.
        QVERIFY(pages->offlineKinds.isEmpty());
        QCOMPARE(callsTo("ProtocolDataUpdate"), 0);
    }

    void clampsDpiLevels_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("clampedCount");
        QTest::addColumn<int>("clampedCurrent");
        QTest::newRow("valid") << 8 << 7 << 8 << 7;
        QTest::newRow("no levels") << 0 << 0 << 1 << 0;
        // The current level must stay below the count: 6 with a count of 4 becomes 3.
        QTest::newRow("level past the count") << 4 << 6 << 4 << 3;
        // The count is capped at the eight entries, and 255 becomes the last level, 7.
        QTest::newRow("past the entries") << 200 << 255 << 8 << 7;
    }

    void clampsDpiLevels()
    {
        QFETCH(int, count);
        QFETCH(int, current);
        FlashDataMap image = patternImage();
        image.dpiLevelCount = uint8_t(count);
        image.currentDpiLevel = uint8_t(current);
        const FlashDataMap before = image;
        ClampDpiLevels(image);
        QTEST(int(image.dpiLevelCount), "clampedCount");
        QTEST(int(image.currentDpiLevel), "clampedCurrent");
        // Restoring the two clamped fields lets the full comparison prove that nothing else
        // changed.
        image.dpiLevelCount = before.dpiLevelCount;
        image.currentDpiLevel = before.currentDpiLevel;
        QCOMPARE(bytesOf(image), bytesOf(before));
    }

    void importIsClampedAndSent()
    {
        FlashDataMap image = patternImage(9);
        // Out-of-range values in an imported image are clamped before it is held and sent, so the
        // device also gets 8 and 7.
        image.dpiLevelCount = 12;
        image.currentDpiLevel = 11;
        ReplaceFlashData(image);
        QCOMPARE(int(FlashData.copy().dpiLevelCount), 8);
        QCOMPARE(int(FlashData.copy().currentDpiLevel), 7);
        QVERIFY(control::waitIdle());
        QCOMPARE(control::deviceImage("m1"), bytesOf(FlashData.copy()));
    }
};

QTEST_MAIN(TestFieldSetters)
#include "TestFieldSetters.moc"
