// Macros between the page and the mouse: the shown macro written into a button's record, and a
// button's record turned into a macro file and a row of the list.
#include "BrennicControl.h"
#include "FlashData.h"
#include "LanguageTable.h"
#include "Macro.h"
#include "MacroFile.h"
#include "MacroTestKit.h"
#include "PageTestKit.h"
#include "PostMsg.h"
#include "Shell.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <cstring>
#include <memory>

using macrotest::notationOf;

namespace {

QByteArray fileBytes(const QString& name)
{
    QFile file(macrotest::macroFolder() + "/" + name + ".ini");
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

// A record's events for a table row. Not QVector's list constructor: gcc 12 at -O2 takes its copy
// into the new vector for a write past the vector's header (-Wstringop-overflow).
QVector<MacroEvent> recordEvents(std::initializer_list<MacroEvent> events)
{
    return QVector<MacroEvent>(events.begin(), events.end());
}

// A record named name with events of (action, kind, code, delay), on button.
void putRecord(FlashDataMap* image, int button, const QByteArray& name, const QVector<MacroEvent>& events)
{
    MacroRecord& record = image->macros[button];
    std::memset(&record, 0, sizeof record);
    record.nameLength = quint8(name.size());
    std::memcpy(record.name, name.constData(), size_t(qMin(name.size(), 30)));
    record.count = quint8(events.size());
    for (int k = 0; k < events.size() && k < 70; ++k)
        record.events[k] = events.at(k);
}

const QVector<MacroEvent> Fire = {{0, 1, 4, 20}, {1, 1, 4, 30}, {0, 1, 5, 40}};

} // namespace

Q_DECLARE_METATYPE(MacroEvent)

class TestMacroDevice : public QObject, private macrotest::PageHarness
{
    Q_OBJECT

private:
    void makePage() { QVERIFY(showPage(new QWidget)); }

    FlashDataMap imageWithMacroButton()
    {
        FlashDataMap image = pagetest::factoryImage();
        image.buttons[0] = ButtonCode{6, 0, 1};
        return image;
    }

private slots:
    void initTestCase()
    {
        pagetest::setUp();
        macrotest::loadLanguages();
    }

    void init()
    {
        pagetest::reset();
        MacroRecording = false;
        macrotest::emptyMacroFolder();
    }

    void cleanup()
    {
        host.reset();
        page = nullptr;
        MacroRecording = false;
    }

    void shownMacroReachesTheButton()
    {
        macrotest::writeMacroFile("Macro1", "1\n0x04 1 0\n10ms\n0x04 1 1\n");
        makePage();
        clickMacro(0);
        pagetest::holdDeviceImage(imageWithMacroButton());

        emit PostMsg::instance()->SigMacroDownLoadData("Macro1", 0);
        QCOMPARE(pagetest::callsTo("ProtocolDataUpdate"), 1);
        QByteArray bytes;
        QTRY_VERIFY((bytes = pagetest::bytesOf(pagetest::mouseImage())).mid(987, 1) == QByteArray(1, 2));
        QCOMPARE(bytes.mid(74, 3), QByteArray::fromHex("060001"));
        QCOMPARE(bytes.mid(956, 7), QByteArray("\x06Macro1"));
        QCOMPARE(bytes.mid(963, 24), QByteArray(24, '\0'));
        QCOMPARE(bytes.mid(988, 16), QByteArray::fromHex("0001 0400 0A000000 0101 0400 00000000"));
        QCOMPARE(bytes.mid(1004, 8), QByteArray(8, '\0'));
    }

    // The page's record of the shown macro and the button page's record of its file are one record
    // that keeps every key: delays in a row add up, a key after a key gets no delay before it, delays
    // before the first key wait in an empty first event.
    void pageAndButtonPageSendOneRecord_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QVector<MacroEvent>>("record");
        const MacroEvent pressA{0, 1, 4, 10};
        const MacroEvent releaseA{1, 1, 4, 0};
        QTest::newRow("alternating") << QByteArray("1\n0x04 1 0\n10ms\n0x04 1 1\n")
                                     << recordEvents({pressA, releaseA});
        QTest::newRow("two delays in a row")
            << QByteArray("1\n0x04 1 0\n4ms\n6ms\n0x04 1 1\n") << recordEvents({pressA, releaseA});
        QTest::newRow("blank line") << QByteArray("1\n0x04 1 0\n10ms\n\n0x04 1 1\n")
                                    << recordEvents({pressA, releaseA});
        QTest::newRow("two keys in a row")
            << QByteArray("1\n0x04 1 0\n0x05 1 0\n10ms\n0x04 1 1\n0x05 1 1\n")
            << recordEvents({{0, 1, 4, 0}, {0, 1, 5, 10}, releaseA, {1, 1, 5, 0}});
        QTest::newRow("leading delay") << QByteArray("1\n7ms\n\n0x04 1 0\n10ms\n0x04 1 1\n")
                                       << recordEvents({{0, 0, 0, 7}, pressA, releaseA});
        QTest::newRow("ends with delays") << QByteArray("1\n0x04 1 0\n10ms\n0x04 1 1\n20ms\n\n")
                                          << recordEvents({pressA, {1, 1, 4, 20}, {0, 0, 0, 0}});
        QByteArray presses("1\n");
        for (int k = 0; k < 80; ++k)
            presses += "0x04 1 0\n";
        QTest::newRow("80 keys in a row") << presses << QVector<MacroEvent>(70, MacroEvent{0, 1, 4, 0});
    }

    void pageAndButtonPageSendOneRecord()
    {
        QFETCH(QByteArray, file);
        QFETCH(QVector<MacroEvent>, record);
        FlashDataMap expected = pagetest::factoryImage();
        putRecord(&expected, 0, "Macro1", record);
        const QByteArray expectedBytes =
            QByteArray(reinterpret_cast<const char*>(&expected.macros[0]), int(sizeof(MacroRecord)));
        macrotest::writeMacroFile("Macro1", file);
        makePage();
        clickMacro(0);
        pagetest::holdDeviceImage(imageWithMacroButton());

        emit PostMsg::instance()->SigMacroDownLoadData("Macro1", 0);
        QVERIFY(brennic::control::waitIdle());
        const QByteArray sent = pagetest::bytesOf(pagetest::mouseImage()).mid(956, 592);
        bool loaded = false;
        const MacroRecord fromFile = MacroFile::LoadMacroFile("Macro1", 0, &loaded);
        QVERIFY(loaded);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(&fromFile), int(sizeof fromFile)).toHex(' '),
                 expectedBytes.toHex(' '));
        QCOMPARE(sent.toHex(' '), expectedBytes.toHex(' '));
    }

    // A mouse that does not answer gets nothing; the user is told and the page stays as it was.
    void offlineMouseGetsNothing()
    {
        macrotest::writeMacroFile("Macro1", "1\n0x04 1 0\n10ms\n0x04 1 1\n");
        makePage();
        clickMacro(0);
        pagetest::holdDeviceImage(imageWithMacroButton());
        QVERIFY(brennic::control::setPower(QStringLiteral("m1"), false));
        QSignalSpy offline(PostMsg::instance(), &PostMsg::SigMouseOffLineo);
        emit PostMsg::instance()->SigMacroDownLoadData("Macro1", 0);
        QCOMPARE(offline.size(), 1);
        QCOMPARE(pagetest::callsTo("ProtocolDataUpdate"), 0);
        QCOMPARE(int(FlashData.copy().macros[0].count), int(imageWithMacroButton().macros[0].count));
        QCOMPARE(notationOf(events()), QString("A+ 10 A-"));
        QVERIFY(!page->eventsChanged());
    }

    // Only the shown macro is written, and only while the window is ready.
    void otherMacrosAreNotWritten_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("ready");
        QTest::newRow("another macro") << "Other" << true << true;
        QTest::newRow("no macro shown") << "Macro1" << false << true;
        QTest::newRow("not ready") << "Macro1" << true << false;
    }

    void otherMacrosAreNotWritten()
    {
        QFETCH(QString, name);
        QFETCH(bool, shown);
        QFETCH(bool, ready);
        macrotest::writeMacroFile("Macro1", "1\n0x04 1 0\n");
        macrotest::writeMacroFile("Other", "1\n0x05 1 0\n");
        makePage();
        if (shown)
            clickMacro(0);
        pagetest::holdDeviceImage(imageWithMacroButton());
        UiReady = ready;
        emit PostMsg::instance()->SigMacroDownLoadData(name, 0);
        emit PostMsg::instance()->SigMacroDownLoadData("Macro1", 16);
        UiReady = true;
        QCOMPARE(pagetest::callsTo("ProtocolDataUpdate"), 0);
    }

    // A record becomes a file and a row; the shown macro, its list and its flags stay.
    void recordBecomesAMacro()
    {
        macrotest::writeMacroFile("shown", "1\n0x06 1 0\n");
        makePage();
        clickMacro(0);
        events()->setCurrentRow(0);
        FlashDataMap image = pagetest::factoryImage();
        image.buttons[2] = ButtonCode{6, 0, 4};
        putRecord(&image, 2, "Fire", Fire);
        QSignalSpy rebuilt(PostMsg::instance(), &PostMsg::SigAddMacroButton);

        emit PostMsg::instance()->SigButtonToMacro(image, 2);
        QCOMPARE(fileBytes("Fire"), QByteArray("4\n0x04 1 0\n20ms\n0x04 1 1\n30ms\n0x05 1 0\n"));
        QCOMPARE(macroNames(), QStringList({"shown", "Fire"}));
        QCOMPARE(macros()->currentRow(), 0);
        QCOMPARE(notationOf(events()), QString("C+"));
        QCOMPARE(rebuilt.size(), 1);

        // A second fill of the same image adds no row and keeps the file.
        emit PostMsg::instance()->SigButtonToMacro(image, 2);
        QCOMPARE(macroNames(), QStringList({"shown", "Fire"}));
        QCOMPARE(fileBytes("Fire"), QByteArray("4\n0x04 1 0\n20ms\n0x04 1 1\n30ms\n0x05 1 0\n"));
    }

    // What a file already holds decides: events are kept, a repeat line alone is completed.
    void existingFiles_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("file with events") << QByteArray("9\n0x06 1 0\n") << QByteArray("9\n0x06 1 0\n");
        QTest::newRow("repeat line only")
            << QByteArray("255\n") << QByteArray("255\n0x04 1 0\n20ms\n0x04 1 1\n30ms\n0x05 1 0\n");
        QTest::newRow("empty file") << QByteArray()
                                    << QByteArray("4\n0x04 1 0\n20ms\n0x04 1 1\n30ms\n0x05 1 0\n");
    }

    void existingFiles()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        macrotest::writeMacroFile("Fire", before);
        makePage();
        FlashDataMap image = pagetest::factoryImage();
        image.buttons[1] = ButtonCode{6, 0, 4};
        putRecord(&image, 1, "Fire", Fire);
        emit PostMsg::instance()->SigButtonToMacro(image, 1);
        QCOMPARE(fileBytes("Fire"), after);
        QCOMPARE(macroNames(), QStringList({"Fire"}));
    }

    // A name that cannot name a file makes neither file nor row; nor does a button out of range.
    void refusedRecords_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<int>("button");
        QTest::newRow("parent folder") << QByteArray("../x") << 0;
        QTest::newRow("separator") << QByteArray("a/b") << 0;
        QTest::newRow("no name") << QByteArray() << 0;
        QTest::newRow("button 16") << QByteArray("Fire") << 16;
        QTest::newRow("button -1") << QByteArray("Fire") << -1;
    }

    void refusedRecords()
    {
        QFETCH(QByteArray, name);
        QFETCH(int, button);
        makePage();
        FlashDataMap image = pagetest::factoryImage();
        for (int b = 0; b < 16; ++b)
            putRecord(&image, b, name, Fire);
        QSignalSpy rebuilt(PostMsg::instance(), &PostMsg::SigAddMacroButton);
        emit PostMsg::instance()->SigButtonToMacro(image, button);
        QCOMPARE(macros()->count(), 0);
        QVERIFY(QDir(macrotest::macroFolder())
                    .entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)
                    .isEmpty());
        QVERIFY(!QFile::exists(macrotest::macroFolder() + "/../x.ini"));
        QVERIFY(rebuilt.isEmpty());
    }

    // A refill during a recording leaves the recording alone.
    void recordingSurvivesARefill()
    {
        macrotest::writeMacroFile("rec", "1\n");
        makePage();
        clickMacro(0);
        QTest::mouseClick(page->findChild<QWidget*>("StartRecord"), Qt::LeftButton);
        QVERIFY(MacroRecording);
        macrotest::typeKey(page, Qt::Key_A);
        const QString recorded = notationOf(events());
        FlashDataMap image = pagetest::factoryImage();
        putRecord(&image, 0, "Fire", Fire);
        emit PostMsg::instance()->SigButtonToMacro(image, 0);
        QVERIFY(MacroRecording);
        QCOMPARE(notationOf(events()), recorded);
        QCOMPARE(macroNames(), QStringList({"rec", "Fire"}));
        QTest::mouseClick(page->findChild<QWidget*>("StopRecord"), Qt::LeftButton);
        QVERIFY(page->eventsChanged());
    }
};

QTEST_MAIN(TestMacroDevice)
#include "TestMacroDevice.moc"
