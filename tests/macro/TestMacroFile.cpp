// Reading the per-macro text file: the repeat line and the event lines, well-formed or not.
#include "MacroEventList.h"
#include "MacroFile.h"
#include "MacroKeyTable.h"
#include "MacroTestKit.h"

#include <QBuffer>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The events in the test kit's notation.
QString notationOf(const MacroFile::Content& content)
{
    QListWidget list;
    MacroEventList rows(&list, QString());
    for (const MacroFile::Event& event : content.events)
        list.addItem(event.delay ? rows.newDelayRow(event.delayMs)
                                 : rows.newKeyRow(event.kind, event.code, !event.release));
    return macrotest::notationOf(&list);
}

} // namespace

class TestMacroFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { macrotest::loadLanguages(); }

    void reading_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("hasRepeatLine");
        QTest::addColumn<int>("repeat");
        QTest::addColumn<QString>("events");

        // clang-format off
        QTest::newRow("saved macro") << QByteArray("255\n0x04 1 0\n10ms\n0x04 1 1\n") << true << 255 << "A+ 10 A-";
        QTest::newRow("line ends CR LF") << QByteArray("3\r\n0x04 1 0\r\n10ms\r\n0x04 1 1\r\n") << true << 3 << "A+ 10 A-";
        QTest::newRow("device macro: CR LF, then LF") << QByteArray("1\r\n0x02 0 0\n20ms\n0x02 0 1\n") << true << 1 << "LShift+ 20 LShift-";
        QTest::newRow("mouse and modifier lines") << QByteArray("1\n0x10 4 0\n5ms\n0x10 4 1\n") << true << 1 << "F+ 5 F-";
        QTest::newRow("last key line without line end") << QByteArray("1\n0x04 1 0\n10ms\n0x04 1 1") << true << 1 << "A+ 10";
        QTest::newRow("direction 2") << QByteArray("1\n0x04 1 2\n") << true << 1 << "";
        QTest::newRow("two fields") << QByteArray("1\n0x04 1\n") << true << 1 << "";
        QTest::newRow("space before the line end") << QByteArray("1\n0x04 1 0 \n") << true << 1 << "";
        QTest::newRow("blank line") << QByteArray("1\n0x04 1 0\n\n0x04 1 1\n") << true << 1 << "A+ 0 A-";
        QTest::newRow("delay without ms") << QByteArray("1\n15\n") << true << 1 << "15";
        QTest::newRow("word as delay") << QByteArray("1\nabc\n") << true << 1 << "0";
        QTest::newRow("delay beyond 32 bits") << QByteArray("1\n99999999999ms\n") << true << 1 << "0";
        QTest::newRow("code in lower case") << QByteArray("1\n0x2b 1 0\n") << true << 1 << "?+";
        QTest::newRow("code of no kind-1 row") << QByteArray("1\n0x02 1 1\n") << true << 1 << "?-";
        QTest::newRow("repeat with blanks") << QByteArray("  7 \n") << true << 7 << "";
        QTest::newRow("repeat word") << QByteArray("word\n") << true << 0 << "";
        QTest::newRow("blank first line") << QByteArray("   ") << true << 0 << "";
        QTest::newRow("empty file") << QByteArray() << false << 0 << "";
        // clang-format on
    }

    void reading()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, hasRepeatLine);
        QFETCH(int, repeat);
        QFETCH(QString, events);
        QBuffer buffer(&file);
        QVERIFY(buffer.open(QIODevice::ReadOnly | QIODevice::Text));
        const MacroFile::Content content = MacroFile::read(buffer);
        QCOMPARE(content.hasRepeatLine, hasRepeatLine);
        QCOMPARE(content.repeat, repeat);
        QCOMPARE(notationOf(content), events);
    }

    void onlyRegularFilesAreRead()
    {
        QTemporaryDir folder;
        MacroFile::Content content;
        QVERIFY(!MacroFile::read(folder.filePath("missing.ini"), &content));
        QVERIFY(QDir(folder.path()).mkdir("folder.ini"));
        QVERIFY(!MacroFile::read(folder.filePath("folder.ini"), &content));
        const QByteArray fifo = QFile::encodeName(folder.filePath("pipe.ini"));
        QCOMPARE(QProcess::execute("mkfifo", {QString::fromLocal8Bit(fifo)}), 0);
        QVERIFY(!MacroFile::read(folder.filePath("pipe.ini"), &content));
    }
};

QTEST_MAIN(TestMacroFile)
#include "TestMacroFile.moc"
