// Reading the per-macro text file: the repeat line and the event lines, well-formed or not.
#include "LanguageTable.h"
#include "MacroEventList.h"
#include "MacroFile.h"
#include "MacroKeyTable.h"
#include "MacroTestKit.h"

#include "MacroExport.h"
#include "Shell.h"
#include "TestSupport.h"

#include <QBuffer>
#include <QDataStream>
#include <QImage>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <cstring>

namespace {

// The events in the test kit's notation.
QString notationOf(const MacroFile::Content& content)
{
    // Each event becomes a row through the same factories the editor uses, so the kit's notationOf
    // can print the events.
    QListWidget list;
    MacroEventList rows(&list, QString());
    for (const MacroFile::Event& event : content.events)
        list.addItem(event.delay ? rows.newDelayRow(event.delayMs)
                                 : rows.newKeyRow(event.kind, event.code, !event.release));
    return macrotest::notationOf(&list);
}

QByteArray recordBytes(const MacroRecord& record)
{
    // The record's raw bytes, so that whole records, unused event slots included, compare byte for
    // byte.
    return QByteArray(reinterpret_cast<const char*>(&record), int(sizeof record));
}

// Events in the test kit's notation.
QVector<MacroFile::Event> eventsOf(const QString& notation)
{
    // The list is built with the kit's fill. Each row then becomes an event: a delay row becomes a
    // pause of its ms, and a key row becomes a key whose release flag is the inverse of its press
    // flag.
    QListWidget list;
    MacroEventList rows(&list, QString());
    macrotest::fill(&list, rows, notation);
    QVector<MacroFile::Event> events;
    for (int row = 0; row < list.count(); ++row) {
        const QListWidgetItem* item = list.item(row);
        events.append(MacroEventList::isDelay(item)
                          ? MacroFile::Event::pause(MacroEventList::delayOf(item))
                          : MacroFile::Event::key(MacroEventList::kindOf(item), MacroEventList::codeOf(item),
                                                  !MacroEventList::isPress(item)));
    }
    return events;
}

// Event bytes: action, kind, code (little-endian), delay (little-endian).
QByteArray eventBytes(int action, int kind, int code, quint32 delay)
{
    // Eight bytes per event, the width of one event slot in the record. For example, eventBytes(0,
    // 1, 4, 10) gives 00 01 04 00 0A 00 00 00.
    QByteArray bytes;
    bytes += char(action);
    bytes += char(kind);
    bytes += char(code & 0xFF);
    bytes += char(code >> 8);
    for (int i = 0; i < 4; ++i)
        bytes += char((delay >> (8 * i)) & 0xFF);
    return bytes;
}

MacroRecord recordOf(const QByteArray& name, const QByteArray& events, int count)
{
    MacroRecord record;
    // Zeroed first, so name bytes past the name and slots past the events read as 0. The name is
    // capped at 30 bytes and the events at 560, which is seventy 8-byte slots. nameLength and
    // count are stored as given, so a record can claim more than it holds.
    std::memset(&record, 0, sizeof record);
    record.nameLength = quint8(name.size());
    std::memcpy(record.name, name.constData(), size_t(qMin(name.size(), 30)));
    record.count = quint8(count);
    std::memcpy(record.events, events.constData(), size_t(qMin(events.size(), 560)));
    return record;
}

quint32 pngCrc(const QByteArray& bytes)
{
    // CRC-32 as PNG computes it: the reflected polynomial 0xEDB88320, one bit at a time, with an
    // all-ones start and a final inversion.
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int k = 0; k < 8; ++k)
            crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    return ~crc;
}

QByteArray bigEndian(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

QByteArray pngChunk(const QByteArray& type, const QByteArray& data)
{
    // A chunk is its data length, its type, its data, and a CRC over type and data. The length and
    // the CRC are big-endian.
    return bigEndian(quint32(data.size())) + type + data + bigEndian(pngCrc(type + data));
}

QByteArray pngHeader(quint32 width, quint32 height)
{
    // IHDR data is 13 bytes: the width, the height, and five one-byte fields given here as fixed
    // hex.
    return pngChunk("IHDR", bigEndian(width) + bigEndian(height) + QByteArray::fromHex("0806000000"));
}

// A PNG picture of chunks, each given whole.
QByteArray pngOf(const QList<QByteArray>& chunks)
{
    // The 8-byte PNG signature, followed by the chunks exactly as given; neither their order nor
    // their content is checked.
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    for (const QByteArray& chunk : chunks)
        png += chunk;
    return png;
}

// A real picture as Qt writes one.
QByteArray writtenPng()
{
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// A compressed text chunk whose text inflates to size bytes.
QByteArray zTxtChunk(int size)
{
    // The data is the keyword Comment, its NUL separator and a zero compression-method byte.
    // qCompress puts a 4-byte length in front of the zlib stream, and mid(4) drops it. 8000000
    // bytes of x compress to very little, so the file stays small.
    return pngChunk("zTXt", QByteArray("Comment\0\0", 9) + qCompress(QByteArray(size, 'x'), 9).mid(4));
}

// The pixmap engine's stream of one icon holding the pictures pngs.
QByteArray iconBytes(const QList<QByteArray>& pngs)
{
    QByteArray out;
    QDataStream stream(&out, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_5_9);
    // Each picture is a marker 1, the PNG bytes written raw, an empty string, a 16 x 16 size and
    // two zero words. Because no length precedes the PNG, a reader must find its end from its
    // chunks.
    stream << QString("QPixmapIconEngine") << qint32(pngs.size());
    for (const QByteArray& png : pngs) {
        stream << qint32(1);
        stream.writeRawData(png.constData(), png.size());
        stream << QString() << QSize(16, 16) << quint32(0) << quint32(0);
    }
    return out;
}

// A whole export file in the writer's layout, fields given as they are to be written.
struct ExportFile
{
    // writeBytes writes each byte field as a 32-bit length followed by the bytes. The sizes 12, 48
    // and 12 are therefore part of the layout, and importRefuses varies them.
    QByteArray magic = QByteArray("Tavok").leftJustified(12, '\0');
    QByteArray name = QByteArray("A").leftJustified(48, '\0');
    QByteArray repeat = QByteArray("3").leftJustified(12, '\0');
    qint32 count = 3;
    QStringList texts = {"A", "10ms", "A"};
    // A direction is a digit and a NUL: 0 for a press, 1 for a release. A null direction, as for
    // the delay, writes nothing.
    QList<QByteArray> directions = {QByteArray("0", 2), QByteArray(), QByteArray("1", 2)};
    // The icon stream of the first event; a null icon when empty, as for the others.
    QByteArray firstIcon;
    QByteArray trailer;

    QByteArray bytes() const
    {
        QByteArray out;
        QDataStream stream(&out, QIODevice::WriteOnly);
        stream.setVersion(QDataStream::Qt_5_9);
        stream.writeBytes(magic.constData(), uint(magic.size()));
        stream.writeBytes(name.constData(), uint(name.size()));
        stream.writeBytes(repeat.constData(), uint(repeat.size()));
        stream << count;
        for (int i = 0; i < texts.size(); ++i) {
            stream << texts.at(i);
            // Only the first event can carry a raw icon stream; every other event gets a default
            // QIcon.
            if (i == 0 && !firstIcon.isEmpty())
                stream.writeRawData(firstIcon.constData(), firstIcon.size());
            else
                stream << QIcon();
            if (!directions.at(i).isNull())
                stream.writeBytes(directions.at(i).constData(), uint(directions.at(i).size()));
        }
        // Bytes appended after the last event, used for the row that refuses data past the
        // records.
        out += trailer;
        return out;
    }
};

// Reads file as the import does.
bool readExport(const ExportFile& file, MacroExport::Macro* macro, QString* why)
{
    QByteArray bytes = file.bytes();
    QBuffer buffer(&bytes);
    return buffer.open(QIODevice::ReadOnly) && MacroExport::read(buffer, macro, why);
}

} // namespace

class TestMacroFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        testsupport::freshUserFolders();
        macrotest::loadLanguages();
    }

    // whole: every line taken as it stands, so that writing back what was read loses nothing; line:
    // the first line not taken, counted from 1 with the repeat line.
    void reading_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("hasRepeatLine");
        QTest::addColumn<int>("repeat");
        QTest::addColumn<QString>("events");
        QTest::addColumn<int>("line");

        // clang-format off
        QTest::newRow("saved macro") << QByteArray("255\n0x04 1 0\n10ms\n0x04 1 1\n") << true << 255 << "A+ 10 A-" << 0;
        QTest::newRow("line ends CR LF") << QByteArray("3\r\n0x04 1 0\r\n10ms\r\n0x04 1 1\r\n") << true << 3 << "A+ 10 A-" << 0;
        // CR LF is accepted, and a file may change its line ends partway through.
        QTest::newRow("device macro: CR LF, then LF") << QByteArray("1\r\n0x02 0 0\n20ms\n0x02 0 1\n") << true << 1 << "LShift+ 20 LShift-" << 0;
        QTest::newRow("mouse and modifier lines") << QByteArray("1\n0x10 4 0\n5ms\n0x10 4 1\n") << true << 1 << "F+ 5 F-" << 0;
        // Code 0x00 reads as an unknown key, shown as ?, and the file is still whole.
        QTest::newRow("empty name of a device key") << QByteArray("0\n0x00 1 0\n") << true << 0 << "?+" << 0;
        // The largest 32-bit delay is accepted, even without a final line end.
        QTest::newRow("last delay without line end") << QByteArray("1\n0x04 1 0\n4294967295ms") << true << 1 << "A+ 4294967295" << 0;
        QTest::newRow("repeat with blanks") << QByteArray("  7 \n") << true << 7 << "" << 0;
        QTest::newRow("fields apart by blanks") << QByteArray("1\n 0x04  1 0\n  10ms\n") << true << 1 << "A+ 10" << 0;
        // A last line without its line end says what the same line with one says; a blank line is an
        // empty delay.
        QTest::newRow("last key line without line end") << QByteArray("1\n0x04 1 0\n10ms\n0x04 1 1") << true << 1 << "A+ 10 A-" << 0;
        QTest::newRow("blank line") << QByteArray("1\n0x04 1 0\n\n0x04 1 1\n") << true << 1 << "A+ 0 A-" << 0;
        QTest::newRow("blank line of blanks") << QByteArray("1\n0x04 1 0\n  \t\n0x04 1 1\n") << true << 1 << "A+ 0 A-" << 0;
        QTest::newRow("blank line of a tab, then a space") << QByteArray("1\n0x04 1 0\n\t \n0x04 1 1\n") << true << 1 << "A+ 0 A-" << 0;
        QTest::newRow("blank line of blanks and tabs") << QByteArray("1\n0x04 1 0\n \t \t\t  \n0x04 1 1\n") << true << 1 << "A+ 0 A-" << 0;
        QTest::newRow("blank last line") << QByteArray("1\n0x04 1 0\n10ms\n0x04 1 1\n\n") << true << 1 << "A+ 10 A- 0" << 0;
        QTest::newRow("blank last line without line end") << QByteArray("1\n0x04 1 0\n  ") << true << 1 << "A+ 0" << 0;
        QTest::newRow("last line of blanks and a tab without line end") << QByteArray("1\n0x04 1 0\n \t ") << true << 1 << "A+ 0" << 0;
        // From this row on, reading stops at the first line not taken. Events before it are kept,
        // and that line is reported, counting the repeat line as 1.
        QTest::newRow("direction 2") << QByteArray("1\n0x04 1 2\n") << true << 1 << "" << 2;
        QTest::newRow("two fields") << QByteArray("1\n0x04 1\n") << true << 1 << "" << 2;
        QTest::newRow("space before the line end") << QByteArray("1\n0x04 1 0 \n") << true << 1 << "" << 2;
        // A delay without ms is still read as 15, but the file is not whole.
        QTest::newRow("delay without ms") << QByteArray("1\n15\n") << true << 1 << "15" << 2;
        // An unreadable delay becomes 0 and marks its line as not taken.
        QTest::newRow("word as delay") << QByteArray("1\nabc\n") << true << 1 << "0" << 2;
        QTest::newRow("delay beyond 32 bits") << QByteArray("1\n99999999999ms\n") << true << 1 << "0" << 2;
        // Only upper-case hex names a key, so 0x2b gives an unknown key.
        QTest::newRow("code in lower case") << QByteArray("1\n0x2b 1 0\n") << true << 1 << "?+" << 2;
        QTest::newRow("code in other digits") << QByteArray("1\n0x\xd9\xa0\xd9\xa0 1 0\n") << true << 1 << "?+" << 2;
        // 0x02 names no key of kind 1, so the row is an unknown release.
        QTest::newRow("code of no kind-1 row") << QByteArray("1\n0x02 1 1\n") << true << 1 << "?-" << 2;
        // A kind that is not a number still yields the key of the code, LShift here, but the line
        // is not taken.
        QTest::newRow("kind as a word") << QByteArray("1\n0x02 x 0\n") << true << 1 << "LShift+" << 2;
        QTest::newRow("kind with a sign") << QByteArray("1\n0x04 +1 0\n") << true << 1 << "A+" << 2;
        QTest::newRow("NUL byte") << QByteArray("1\n0x04 1 0\n10ms\n0x04\0 1 1\n", 26) << true << 1 << "A+ 10 0" << 4;
        QTest::newRow("bytes that are no UTF-8") << QByteArray("1\n0x04 1 0\n\xff\xfe\n") << true << 1 << "A+ 0" << 3;
        QTest::newRow("the first of two lines") << QByteArray("1\n0x04 1 0\nabc\n0x04 1 2\n") << true << 1 << "A+ 0" << 3;
        QTest::newRow("NUL byte in the repeat line") << QByteArray("3\0 x\n", 5) << true << 3 << "" << 1;
        QTest::newRow("repeat word") << QByteArray("word\n") << true << 0 << "" << 1;
        QTest::newRow("repeat and more") << QByteArray("3 x\n") << true << 3 << "" << 1;
        QTest::newRow("repeat beyond 32 bits") << QByteArray("99999999999\n") << true << 0 << "" << 1;
        // -1 is read as the repeat, but the line is still not taken.
        QTest::newRow("negative repeat") << QByteArray("-1\n") << true << -1 << "" << 1;
        // A blank first line counts as a repeat line of 0 that is not taken. The empty file in the
        // next row has no repeat line at all, yet is whole.
        QTest::newRow("blank first line") << QByteArray("   ") << true << 0 << "" << 1;
        QTest::newRow("empty file") << QByteArray() << false << 0 << "" << 0;
        // clang-format on
    }

    void reading()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, hasRepeatLine);
        QFETCH(int, repeat);
        QFETCH(QString, events);
        QFETCH(int, line);
        QBuffer buffer(&file);
        // Text mode turns CR LF into LF before the reader sees it.
        QVERIFY(buffer.open(QIODevice::ReadOnly | QIODevice::Text));
        const MacroFile::Content content = MacroFile::read(buffer);
        QCOMPARE(content.hasRepeatLine, hasRepeatLine);
        QCOMPARE(content.repeat, repeat);
        QCOMPARE(notationOf(content), events);
        QCOMPARE(content.whole, line == 0);
        QCOMPARE(content.firstLineNotTaken, line);
        // None of these rows comes near MaxEvents.
        QVERIFY(!content.pastMaxEvents);
    }

    // A file taken whole, written back as the page writes it: the text it gets, which reads whole as
    // the same events, and says to the button page what the file said.
    void writtenBackKeepsWhatTheFileSays_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("written");
        // Written back, a blank line becomes 0ms, every line end becomes LF, and a missing last
        // line end is added.
        QTest::newRow("blank line") << QByteArray("3\n0x04 1 0\n10ms\n\n0x04 1 1\n")
                                    << QByteArray("3\n0x04 1 0\n10ms\n0ms\n0x04 1 1\n");
        QTest::newRow("blank last line") << QByteArray("3\n0x04 1 0\n10ms\n0x04 1 1\n\n")
                                         << QByteArray("3\n0x04 1 0\n10ms\n0x04 1 1\n0ms\n");
        QTest::newRow("line of a space, a tab and a space")
            << QByteArray("3\n0x04 1 0\n \t \n0x04 1 1\n") << QByteArray("3\n0x04 1 0\n0ms\n0x04 1 1\n");
        QTest::newRow("last line without line end")
            << QByteArray("3\n0x04 1 0\n10ms\n0x04 1 1") << QByteArray("3\n0x04 1 0\n10ms\n0x04 1 1\n");
        QTest::newRow("CR LF, blank line without line end")
            << QByteArray("3\r\n0x04 1 0\r\n10ms\r\n0x04 1 1\r\n ")
            << QByteArray("3\n0x04 1 0\n10ms\n0x04 1 1\n0ms\n");
    }

    void writtenBackKeepsWhatTheFileSays()
    {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, written);
        QBuffer original(&file);
        QVERIFY(original.open(QIODevice::ReadOnly | QIODevice::Text));
        const MacroFile::Content content = MacroFile::read(original);
        QVERIFY(content.whole);
        // text() takes the repeat as a string and writes one line per event.
        QCOMPARE(MacroFile::text(QString::number(content.repeat), content.events), written);

        QBuffer back(&written);
        QVERIFY(back.open(QIODevice::ReadOnly | QIODevice::Text));
        const MacroFile::Content again = MacroFile::read(back);
        QVERIFY(again.whole);
        QCOMPARE(again.repeat, content.repeat);
        QCOMPARE(again.events, content.events);

        // Both buffers were read to the end above, so they must be rewound before readRecord
        // starts over.
        QVERIFY(original.seek(0) && back.seek(0));
        // The device record built from the written text must match, byte for byte, the one built
        // from the original file.
        QCOMPARE(recordBytes(MacroFile::readRecord(back, "m")),
                 recordBytes(MacroFile::readRecord(original, "m")));
    }

    void writing()
    {
        const QVector<MacroFile::Event> events = eventsOf("A+ 10 A- LShift+ 5 L+");
        // L+ is code 0x01 of kind 4. Keys with no delay between them, such as A- and LShift+, are
        // written on adjacent lines.
        QCOMPARE(MacroFile::text("255", events),
                 QByteArray("255\n0x04 1 0\n10ms\n0x04 1 1\n0x02 0 0\n5ms\n0x01 4 0\n"));
        // With no events, only the repeat line is written.
        QCOMPARE(MacroFile::text("1", {}), QByteArray("1\n"));
    }

    // A write replaces the file whole; a failed one leaves what was there.
    void writesAreWhole()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("m.ini");
        QVERIFY(MacroFile::write(path, "1\n"));
        QVERIFY(MacroFile::write(path, "2\n0x04 1 0\n"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("2\n0x04 1 0\n"));
        // A folder at the target name makes the write fail. The failure must be reported in error,
        // and the folder must be left in place.
        QVERIFY(QDir(folder.path()).mkdir("d.ini"));
        QString error;
        QVERIFY(!MacroFile::write(folder.filePath("d.ini"), "1\n", &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(QFileInfo(folder.filePath("d.ini")).isDir());
        // An empty path is refused.
        QVERIFY(!MacroFile::write(QString(), "1\n"));
    }

    // A name becomes a path inside the macro folder, or none.
    void namesMakePathsInTheFolderOnly_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << "Macro 1" << true;
        // 30 bytes is the longest name that gets a path; 31 gets none.
        QTest::newRow("30 bytes") << QString(30, 'x') << true;
        QTest::newRow("31 bytes") << QString(31, 'x') << false;
        QTest::newRow("parent") << ".." << false;
        QTest::newRow("parent path") << "../x" << false;
        QTest::newRow("absolute") << "/tmp/x" << false;
        QTest::newRow("empty") << "" << false;
    }

    void namesMakePathsInTheFolderOnly()
    {
        QFETCH(QString, name);
        QFETCH(bool, valid);
        QCOMPARE(MacroFile::pathOf(name).isEmpty(), !valid);
        if (valid)
            QCOMPARE(QFileInfo(MacroFile::pathOf(name)).absolutePath(), MacroFile::folder());
    }

    // Written by the exporter, read back by the importer.
    void exportRoundTrip_data()
    {
        QTest::addColumn<QString>("events");
        QTest::addColumn<int>("repeat");
        // The largest 32-bit delay must survive the round trip.
        QTest::newRow("keys and delays") << "A+ 10 A- LShift+ 4294967295 LShift-" << 3;
        QTest::newRow("mouse buttons") << "L+ 5 L- 5 B4+ 0 B4-" << 255;
        QTest::newRow("empty list") << "" << 254;
        QTest::newRow("third mode") << "A+" << 253;
        QTest::newRow("count 250") << "A+" << 250;
    }

    void exportRoundTrip()
    {
        QFETCH(QString, events);
        QFETCH(int, repeat);
        QListWidget list;
        // The rows are built with the app's picture folder. Each row's icon goes into the export
        // together with its text and event.
        MacroEventList rows(&list, testsupport::appDir() + "/Picture/Macro/");
        macrotest::fill(&list, rows, events);
        QVector<MacroExport::Row> exported;
        const QVector<MacroFile::Event> written = eventsOf(events);
        for (int row = 0; row < list.count(); ++row)
            exported.append({list.item(row)->text(), list.item(row)->icon(), written.at(row)});
        QByteArray bytes;
        QBuffer buffer(&bytes);
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        MacroExport::write(buffer, "Name", repeat, exported);
        buffer.close();
        // The count follows three length-prefixed fields, 4 + 12, 4 + 48 and 4 + 12 bytes, which
        // end at byte 84. It is big-endian, so three rows read 00 00 00 03.
        QCOMPARE(bytes.mid(84, 4),
                 QByteArray::fromHex(QByteArray::number(list.count(), 16).rightJustified(8, '0')));

        // The same bytes are read again from the start.
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        MacroExport::Macro macro;
        QString why;
        QVERIFY2(MacroExport::read(buffer, &macro, &why), qPrintable(why));
        QCOMPARE(macro.name, QString("Name"));
        QCOMPARE(macro.repeat, repeat);
        QCOMPARE(macro.events, written);
    }

    // Event list to device record.
    void toRecord_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("events");
        QTest::addColumn<QByteArray>("head");  // bytes 0..31
        QTest::addColumn<QByteArray>("bytes"); // the bytes from 32 that matter
        // Byte 0 holds the name length 6, the name is padded with NUL through byte 30, and byte 31
        // holds the event count.
        const QByteArray macro1 = QByteArray("\x06Macro1").leftJustified(31, '\0');
        QTest::newRow("press, delay, release")
            << "Macro1"
            << "A+ 10 A-" << macro1 + char(2) << eventBytes(0, 1, 4, 10) + eventBytes(1, 1, 4, 0);
        QTest::newRow("empty list") << "Macro1"
                                    << "" << macro1 + char(0) << QByteArray(16, '\0');
        QTest::newRow("mouse and unknown keys")
            << "Macro1"
            << "L+ 5 ?-" << macro1 + char(2) << eventBytes(0, 4, 1, 5) + eventBytes(1, 1, 0, 0);
        QTest::newRow("ends with a delay")
            << "Macro1"
            << "A+ 10" << macro1 + char(2) << eventBytes(0, 1, 4, 10) + QByteArray(8, '\0');
        QTest::newRow("31-byte name")
            << QString(31, 'n') << "" << char(30) + QByteArray(30, 'n') + char(0) << QByteArray();
        QTest::newRow("delays in a row past 32 bits")
            << "Macro1"
            << "A+ 4294967295 5 A-" << macro1 + char(2)
            << eventBytes(0, 1, 4, 4294967295u) + eventBytes(1, 1, 4, 0);
    }

    void toRecord()
    {
        QFETCH(QString, name);
        QFETCH(QString, events);
        QFETCH(QByteArray, head);
        QFETCH(QByteArray, bytes);
        const QByteArray record = recordBytes(MacroFile::toRecord(name, eventsOf(events)));
        // The first 32 bytes are compared whole; after them, only the bytes the row lists are
        // checked.
        QCOMPARE(record.left(32), head);
        QCOMPARE(record.mid(32, bytes.size()), bytes);
    }

    void longListsKeepSeventyEvents()
    {
        QStringList tokens;
        // Eighty presses, each followed by a delay equal to its index, making 161 rows.
        for (int i = 0; i < 80; ++i)
            tokens << "A+" << QString::number(i);
        tokens << "A-";
        const MacroRecord record = MacroFile::toRecord("m", eventsOf(tokens.join(' ')));
        // Only 70 events fit. The 70th is the press that carries delay 69, so the first 70 events
        // are kept, not the last.
        QCOMPARE(int(record.count), 70);
        QCOMPARE(record.events[69].delayMs, quint32(69));
    }

    // Device record to event list; the record's bytes are bounded before they are used.
    void fromRecord_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("events");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("expectedName");
        QTest::addColumn<QString>("expected");
        const QByteArray fire = eventBytes(0, 1, 4, 20) + eventBytes(1, 1, 4, 30) + eventBytes(0, 1, 5, 40);
        QTest::newRow("Fire") << QByteArray("Fire") << fire << 3 << "Fire"
                              << "A+ 20 A- 30 B+";
        // Count 0 reads no events, even though event bytes are present.
        QTest::newRow("count 0") << QByteArray("Empty") << fire << 0 << "Empty"
                                 << "";
        // Code 0x300 names no key and reads as ?.
        QTest::newRow("unknown code") << QByteArray("u") << eventBytes(0, 1, 0x300, 0) << 1 << "u"
                                      << "?+";
        // Kind 4, code 2 is the R mouse button.
        QTest::newRow("mouse bit") << QByteArray("m") << eventBytes(0, 4, 2, 7) + eventBytes(1, 4, 2, 0) << 2
                                   << "m"
                                   << "R+ 7 R-";
        // The name fills all 30 bytes with no NUL after it and is still read whole.
        QTest::newRow("name without zero")
            << QByteArray(30, 'z') << QByteArray() << 0 << QString(30, 'z') << "";
    }

    void fromRecord()
    {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, events);
        QFETCH(int, count);
        QFETCH(QString, expectedName);
        QFETCH(QString, expected);
        MacroFile::Content content;
        const MacroRecord record = recordOf(name, events, count);
        QCOMPARE(MacroFile::nameOf(record), expectedName);
        // The Content is filled only so that notationOf can print the events.
        content.events = MacroFile::eventsOf(record);
        QCOMPARE(notationOf(content), expected);
    }

    void countAboveSeventyReadsSeventy()
    {
        QByteArray events;
        // Seventy events alternating press and release of A, each with 1 ms, under a claimed count
        // of 255.
        for (int i = 0; i < 70; ++i)
            events += eventBytes(i % 2, 1, 4, 1);
        const MacroRecord record = recordOf("n", events, 255);
        // The count is held to the 70 slots. As in the Fire row, the last event's delay is not
        // read, so 70 keys and 69 pauses make 139.
        QCOMPARE(MacroFile::eventsOf(record).size(), 139);
    }

    // The button page's reader: the record of a file read whole. A file read() does not take whole
    // is refused, not sent in part as the lenient reader (readRecord) would make it.
    void loadMacroFile_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<int>("count");
        QTest::addColumn<QByteArray>("events");
        QTest::addColumn<QString>("repeat");
        const QByteArray pressA = eventBytes(0, 1, 4, 10);
        const QByteArray releaseA = eventBytes(1, 1, 4, 0);
        // Without events, the count is 0 and the first slot is zero; the repeat is read as
        // written.
        QTest::newRow("repeat only") << QByteArray("255\n") << true << 0 << QByteArray(8, '\0') << "255";
        QTest::newRow("press and release")
            << QByteArray("1\n0x04 1 0\n10ms\n0x04 1 1\n") << true << 2 << pressA + releaseA << "1";
        QTest::newRow("ends with a delay") << QByteArray("1\n0x04 1 0\n10ms\n0x04 1 1\n20ms\n") << true << 3
                                           << pressA + eventBytes(1, 1, 4, 20) + QByteArray(8, '\0') << "1";
        // An empty file loads as whole, with count 0 and repeat 0.
        QTest::newRow("empty") << QByteArray() << true << 0 << QByteArray(8, '\0') << "0";
        QTest::newRow("last line without end")
            << QByteArray("1\n0x04 1 0\n10ms\n0x04 1 1") << true << 2 << pressA + releaseA << "1";
        // The blank line reads as a 0 ms delay added to the press's 10, so the record matches the
        // file without it.
        QTest::newRow("blank line among the events")
            << QByteArray("1\n0x04 1 0\n10ms\n\n0x04 1 1\n") << true << 2 << pressA + releaseA << "1";
        // From here on, the files read only in part: readRecord still fills a record, but
        // LoadMacroFile refuses them.
        QTest::newRow("four fields") << QByteArray("1\n0x04 1 0 \n") << false << 0 << QByteArray(8, '\0')
                                     << "1";
        // The unknown code is written as code 0 with its 5 ms.
        QTest::newRow("unknown code") << QByteArray("1\n0x2b 1 0\n5ms\n") << false << 2
                                      << eventBytes(0, 1, 0, 5) + QByteArray(8, '\0') << "1";
        QTest::newRow("word as delay") << QByteArray("1\nabc\n0x04 1 0\n") << false << 2
                                       << QByteArray(8, '\0') + eventBytes(0, 1, 4, 0) << "1";
        QTest::newRow("CR LF") << QByteArray("3 x\r\n0x04 1 0\r\n10ms\r\n0x04 1 1\r\n") << false << 2
                               << pressA + releaseA << "3";
        // A blank repeat line gives an empty repeat text, unlike the empty file, which gives 0.
        QTest::newRow("blank first line") << QByteArray("   \n") << false << 0 << QByteArray(8, '\0') << "";
    }

    void loadMacroFile()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, whole);
        QFETCH(int, count);
        QFETCH(QByteArray, events);
        QFETCH(QString, repeat);
        QBuffer buffer(&file);
        QVERIFY(buffer.open(QIODevice::ReadOnly | QIODevice::Text));
        const QByteArray read = recordBytes(MacroFile::readRecord(buffer, "Macro1"));
        QCOMPARE(read.left(7), QByteArray("\x06Macro1"));
        QCOMPARE(int(quint8(read.at(31))), count);
        QCOMPARE(read.mid(32, events.size()), events);
        // The file is written into the macro folder, where the loaders that take a name look for
        // it.
        macrotest::writeMacroFile("Macro1", file);
        UiReady = true;
        // ok starts as the opposite of the expected answer, so the check below shows that
        // LoadMacroFile set it.
        bool ok = !whole;
        const QByteArray loaded = recordBytes(MacroFile::LoadMacroFile("Macro1", 3, &ok));
        QCOMPARE(ok, whole);
        // A refused file yields an all-zero record rather than the partial one readRecord built.
        QCOMPARE(loaded, whole ? read : QByteArray(int(sizeof(MacroRecord)), '\0'));
        // ReadMacroRepeat reads the repeat line even from files that LoadMacroFile refuses.
        QCOMPARE(MacroFile::ReadMacroRepeat("Macro1"), repeat);
    }

    void loadMacroFileKeepsSeventyEvents()
    {
        QByteArray file("1\n");
        // Eighty press lines, each followed by a delay equal to its index: the file is whole, but
        // holds more than a record can.
        for (int i = 0; i < 80; ++i)
            file += "0x04 1 0\n" + QByteArray::number(i) + "ms\n";
        macrotest::writeMacroFile("long", file);
        UiReady = true;
        bool ok = false;
        const MacroRecord record = MacroFile::LoadMacroFile("long", 0, &ok);
        QVERIFY(ok);
        // As with toRecord, only the first 70 events are kept.
        QCOMPARE(int(record.count), 70);
        QCOMPARE(record.events[69].delayMs, quint32(69));
    }

    void loadMacroFileRefuses_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("ready");
        QTest::addColumn<QString>("repeat");
        QTest::newRow("no file") << "missing" << true << "0";
        QTest::newRow("not ready") << "there" << false << "7";
        QTest::newRow("31-byte name") << QString(31, 'x') << true << "0";
        QTest::newRow("name outside the folder") << "../there" << true << "0";
    }

    void loadMacroFileRefuses()
    {
        QFETCH(QString, name);
        QFETCH(bool, ready);
        QFETCH(QString, repeat);
        // One macro named there sits in the folder, and another there.ini one level above it holds
        // a different repeat, 9.
        macrotest::writeMacroFile("there", "7\n0x04 1 0\n");
        QFile outside(macrotest::macroFolder() + "/../there.ini");
        QVERIFY(outside.open(QIODevice::WriteOnly));
        outside.write("9\n");
        outside.close();
        // Loading is refused while UiReady is false. It is set back to true afterwards, so later
        // tests start ready.
        UiReady = ready;
        bool ok = true;
        const MacroRecord record = MacroFile::LoadMacroFile(name, 0, &ok);
        UiReady = true;
        QVERIFY(!ok);
        QCOMPARE(recordBytes(record), QByteArray(int(sizeof(MacroRecord)), '\0'));
        // The repeat comes only from inside the folder: ../there gives 0, not the 9 outside. The
        // not-ready row still reads 7.
        QCOMPARE(MacroFile::ReadMacroRepeat(name), repeat);
    }

    void importReads()
    {
        ExportFile file;
        MacroExport::Macro macro;
        QString why;
        QVERIFY2(readExport(file, &macro, &why), qPrintable(why));
        QCOMPARE(macro.name, QString("A"));
        QCOMPARE(macro.repeat, 3);
        // eventLines gives the event lines of the file text, without the repeat line.
        QCOMPARE(MacroFile::eventLines(macro.events), QByteArray("0x04 1 0\n10ms\n0x04 1 1\n"));
    }

    // Icons are dropped unseen: a whole PNG passes by its chunks, whatever its compressed parts hold.
    void importSkipsIcons_data()
    {
        QTest::addColumn<QByteArray>("icon");
        const QByteArray written = writtenPng();
        QTest::newRow("picture Qt writes") << iconBytes({written});
        QTest::newRow("sixteen pictures")
            << iconBytes(QList<QByteArray>() << written << written << written << written << written << written
                                             << written << written << written << written << written << written
                                             << written << written << written << written);
        // Text that would inflate to 8 MB is not inflated; nor is picture data that is no zlib stream.
        QTest::newRow("large compressed text")
            << iconBytes({written.left(33) + zTxtChunk(8000000) + written.mid(33)});
        QTest::newRow("picture data never decoded")
            << iconBytes({pngOf({pngHeader(16, 16), pngChunk("IDAT", "no zlib"), pngChunk("IEND", {})})});
    }

    void importSkipsIcons()
    {
        QFETCH(QByteArray, icon);
        ExportFile file;
        file.firstIcon = icon;
        MacroExport::Macro macro;
        QString why;
        QVERIFY2(readExport(file, &macro, &why), qPrintable(why));
        QCOMPARE(MacroFile::eventLines(macro.events), QByteArray("0x04 1 0\n10ms\n0x04 1 1\n"));
    }

    // Each file is refused as a whole.
    void importRefuses_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        ExportFile file;
        // Each row is the default file with one field changed.
        const auto row = [](const char* name, const ExportFile& changed) {
            QTest::newRow(name) << changed.bytes();
        };
        ExportFile f = file;
        f.magic = QByteArray("Other").leftJustified(12, '\0');
        row("magic", f);
        // The magic matches, but the second field is 12 bytes long and is followed by a 0x28BC =
        // 10428-byte block, a layout that must not be read as a macro.
        QTest::newRow("configuration export")
            << QByteArray::fromHex("0000000C") + "Tavok" + QByteArray(7, '\0') +
                   QByteArray::fromHex("0000000C") + "S1" + QByteArray(10, '\0') +
                   QByteArray::fromHex("000028BC") + QByteArray(10428, '\0');
        f = file;
        // A 40-byte name field, instead of 48, shifts every field after it.
        f.name = QByteArray("A").leftJustified(40, '\0');
        row("name field of 40", f);
        f = file;
        f.repeat = QByteArray("3").leftJustified(13, '\0');
        row("repeat field of 13", f);
        f = file;
        // A count far beyond what the bytes hold is refused, and so is a negative one.
        f.count = 0x7FFFFFFF;
        row("count 0x7FFFFFFF", f);
        f = file;
        f.count = -1;
        row("count -1", f);
        f = file;
        f.count = 4;
        // Four events are promised, but only three are written.
        row("count beyond the records", f);
        // Cutting the last three bytes ends the file inside the last direction field.
        QTest::newRow("cut short") << file.bytes().chopped(3);
        // 60 bytes end inside the name field, which runs from byte 16 to byte 68.
        QTest::newRow("header only") << file.bytes().left(60);
        f = file;
        f.trailer = "x";
        row("data after the records", f);
        // The repeats 0, 251 and 252 are refused, as are values above 255, non-digits, empty text
        // and a sign. exportRoundTrip shows that 3, 250 and 253 to 255 are accepted.
        for (const char* repeat : {"0", "251", "252", "256", "3x", "", "+3", "1000"}) {
            f = file;
            f.repeat = QByteArray(repeat).leftJustified(12, '\0');
            QTest::newRow(qPrintable(QString("repeat \"%1\"").arg(repeat))) << f.bytes();
        }
        // Empty, path-like and dot-led names are refused. The last name is 31 bytes, one more than
        // a name may have.
        for (const char* name : {"", "../x", "a/b", ".hidden", "0123456789012345678901234567890"}) {
            f = file;
            f.name = QByteArray(name).leftJustified(48, '\0');
            QTest::newRow(qPrintable(QString("name \"%1\"").arg(name))) << f.bytes();
        }
        f = file;
        // Each of the following is refused: a key text that names no key, a space before ms, a
        // delay past 32 bits, and direction 2.
        f.texts[0] = "NoSuchKey";
        row("key text", f);
        f = file;
        f.texts[1] = "10 ms";
        row("delay text", f);
        f = file;
        f.texts[1] = "99999999999ms";
        row("delay beyond 32 bits", f);
        f = file;
        f.directions[0] = QByteArray("2", 2);
        row("direction 2", f);
        f = file;
        // A single byte without its NUL is refused.
        f.directions[0] = QByteArray("0");
        row("direction without NUL", f);

        const QByteArray header = pngHeader(16, 16);
        const QByteArray end = pngChunk("IEND", {});
        const auto iconRow = [&file](const char* name, const QList<QByteArray>& pngs) {
            ExportFile changed = file;
            changed.firstIcon = iconBytes(pngs);
            QTest::newRow(name) << changed.bytes();
        };
        QByteArray badCrc = zTxtChunk(100);
        // The low bit of the CRC's last byte is flipped.
        badCrc[badCrc.size() - 1] = char(badCrc.at(badCrc.size() - 1) ^ 1);
        iconRow("icon chunk with a wrong CRC", {pngOf({header, badCrc, end})});
        iconRow("icon without IEND", {pngOf({header, pngChunk("IDAT", "x")})});
        // mid(1) drops the first byte of the signature.
        iconRow("icon without signature", {pngOf({header, end}).mid(1)});
        // The IHDR's 13 data bytes, header.mid(8, 13), come first inside a tEXt chunk. The picture
        // therefore does not start with IHDR, even though one follows.
        iconRow("icon not starting with IHDR", {pngOf({pngChunk("tEXt", header.mid(8, 13)), header, end})});
        iconRow("icon with IEND holding data", {pngOf({header, pngChunk("IEND", "x")})});
        // A width of 513 is refused, while 16 x 16 passes; a zero width is refused as well.
        iconRow("icon of 513 x 16", {pngOf({pngHeader(513, 16), end})});
        iconRow("icon of 0 x 16", {pngOf({pngHeader(0, 16), end})});
        // t3Xt contains a digit, so it is not a valid chunk type.
        iconRow("icon chunk type no letters", {pngOf({header, pngChunk("t3Xt", "a"), end})});
        iconRow("icon chunk of 300 KiB",
                {pngOf({header, pngChunk("tEXt", QByteArray(300 * 1024, 'a')), end})});
        // The length 0x7FFFFFF0 is followed by nothing after the type, so the chunk claims far
        // more bytes than remain.
        iconRow("icon chunk longer than the file", {pngOf({header}) + bigEndian(0x7FFFFFF0) + "tEXt"});
        QList<QByteArray> seventeen;
        // Seventeen pictures, one more than the sixteen importSkipsIcons accepts.
        for (int i = 0; i < 17; ++i)
            seventeen << pngOf({header, end});
        iconRow("icon of 17 pictures", seventeen);
    }

    void importRefuses()
    {
        QFETCH(QByteArray, bytes);
        QBuffer buffer(&bytes);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        MacroExport::Macro macro;
        // A refused read must leave macro untouched, and the name set here shows whether it did.
        macro.name = "untouched";
        QString why;
        QVERIFY(!MacroExport::read(buffer, &macro, &why));
        QVERIFY(!why.isEmpty());
        QCOMPARE(macro.name, QString("untouched"));
    }

    // Mouse-button names of another language are read as their buttons.
    void importTakesMouseNamesOfAnyLanguage()
    {
        ExportFile file;
        file.count = 1;
        file.texts = QStringList({ButtoninterfaceLanguageTable.text(1, 5)});
        file.directions = {QByteArray("1", 2)};
        // This check keeps the test meaningful: the text must be non-empty and must differ from
        // MouseButtonNames[1] as it is currently loaded.
        QVERIFY(!file.texts.first().isEmpty() && file.texts.first() != MouseButtonNames[1]);
        MacroExport::Macro macro;
        QString why;
        QVERIFY2(readExport(file, &macro, &why), qPrintable(why));
        // The text is read as kind 4, code 0x02, and the direction 1 makes it a release.
        QCOMPARE(MacroFile::eventLines(macro.events), QByteArray("0x02 4 1\n"));
    }

    void onlyRegularFilesAreRead()
    {
        QTemporaryDir folder;
        MacroFile::Content content;
        // A missing file is refused.
        QVERIFY(!MacroFile::read(folder.filePath("missing.ini"), &content));
        QVERIFY(QDir(folder.path()).mkdir("folder.ini"));
        QVERIFY(!MacroFile::read(folder.filePath("folder.ini"), &content));
        const QByteArray fifo = QFile::encodeName(folder.filePath("pipe.ini"));
        // A named pipe is refused, just like the folder before it.
        QCOMPARE(QProcess::execute("mkfifo", {QString::fromLocal8Bit(fifo)}), 0);
        QVERIFY(!MacroFile::read(folder.filePath("pipe.ini"), &content));
    }

    // A file of a sane size can still hold far more lines than a macro: the reading stops at
    // MaxEvents events, and a file with more is not whole, from the line after them.
    void readingStopsAtMaxEvents_data()
    {
        QTest::addColumn<int>("events");
        QTest::addColumn<bool>("whole");
        QTest::newRow("1000") << 1000 << true;
        QTest::newRow("1001") << 1001 << false;
        QTest::newRow("40000") << 40000 << false;
    }

    void readingStopsAtMaxEvents()
    {
        QFETCH(int, events);
        QFETCH(bool, whole);
        QCOMPARE(MacroFile::MaxEvents, 1000);
        QByteArray bytes("1\n");
        // After the repeat line, the lines alternate between an A press and a 5 ms delay.
        for (int k = 0; k < events; ++k)
            bytes += k % 2 ? "5ms\n" : "0x04 1 0\n";
        QBuffer buffer(&bytes);
        QVERIFY(buffer.open(QIODevice::ReadOnly | QIODevice::Text));
        const MacroFile::Content content = MacroFile::read(buffer);
        // The events kept stop at MaxEvents.
        QCOMPARE(content.events.size(), qMin(events, 1000));
        QCOMPARE(content.whole, whole);
        QCOMPARE(content.pastMaxEvents, !whole);
        QCOMPARE(content.firstLineNotTaken, whole ? 0 : 1002);
    }
};

QTEST_MAIN(TestMacroFile)
#include "TestMacroFile.moc"
