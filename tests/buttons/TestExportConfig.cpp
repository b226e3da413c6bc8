// The exported configuration file: written byte-exact and whole, read back by the import.
#include "ExeIsRun.h"
#include "ExportConfig.h"
#include "FlashData.h"
#include "PageTestKit.h"
#include "SessionState.h"
#include "TestSupport.h"
#include "UpDataParam.h"
#include "WholeFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace testsupport;

namespace {

// Drive3: a sensor name of 14 bytes.
const QString LongSensor = QStringLiteral("PMW3395-XL-REV");

// Builds the 36-byte start that an export should have when the sensor field is 12 bytes long: 20
// fixed bytes, then the sensor field, then 4 fixed bytes.
QByteArray head(const QByteArray& sensorField)
{
    return QByteArray("\x00\x00\x00\x0C"
                      "Tavok\0\0\0\0\0\0\0"
                      "\x00\x00\x00\x0C",
                      20) +
           sensorField + QByteArray("\x00\x00\x28\xBC", 4);
}

} // namespace

class TestExportConfig : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The catalogue gives Drive3 the 14-byte LongSensor, so one model's header has to hold a
        // name that is longer than its 12-byte field.
        pagetest::AppFolder folder;
        folder.catalogue["Drive3/Sensor"] = encodedList({LongSensor});
        folder.catalogue["Drive3/DPIMaxGrade"] = "8";
        pagetest::setUp(folder);
        // Every path below is in this directory, so if it could not be made, the later tests would
        // fail on file errors instead.
        QVERIFY(files.isValid());
    }

    // Resets the app between tests, so a test that opens no model, such as replacesAFile, gets the
    // header with the 3395 sensor field.
    void init() { pagetest::reset(); }

    void bytes_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QByteArray>("sensorField");
        QTest::newRow("3395") << 0 << QByteArray("3395\0\0\0\0\0\0\0\0", 12);
        // The 14-byte LongSensor is cut to its first 12 bytes with no terminator, which keeps the
        // header at 36 bytes.
        QTest::newRow("14 bytes: the first 12, no NUL") << 2 << QByteArray("PMW3395-XL-R");
    }

    void bytes()
    {
        QFETCH(int, model);
        QFETCH(QByteArray, sensorField);
        pagetest::openModel(model);
        const FlashDataMap image = patternImage(4);
        const QString path = files.filePath(QStringLiteral("model%1.bin").arg(model));
        QVERIFY(ExportDeviceImage(path, image));
        const QByteArray written = readFile(path);
        // 10464 bytes in all: the 36-byte head plus 10428 bytes of image, which follow it
        // unchanged.
        QCOMPARE(written.size(), 10464);
        QCOMPARE(written.left(36), head(sensorField));
        QCOMPARE(written.mid(36), bytesOf(image));
    }

    // What the export writes, the import takes back unchanged.
    void roundTrip()
    {
        const FlashDataMap image = patternImage(7, 8);
        const QString path = files.filePath("round.bin");
        QVERIFY(ExportDeviceImage(path, image));
        // The target starts as a different pattern, so a read that left it untouched would fail
        // the compare; 0 is the result expected on success.
        FlashDataMap read = patternImage(1);
        QCOMPARE(ReadConfigFile(path, read), 0);
        QCOMPARE(bytesOf(read), bytesOf(image));
    }

    // An existing file is replaced whole.
    void replacesAFile()
    {
        const QString path = files.filePath("old.bin");
        // The old 20000-byte file is longer than the export, so any of it left past the new end
        // would show in the whole-file compare.
        QVERIFY(writeFile(path, QByteArray(20000, 'x')));
        QVERIFY(ExportDeviceImage(path, patternImage(2)));
        QCOMPARE(readFile(path), head(QByteArray("3395\0\0\0\0\0\0\0\0", 12)) + bytesOf(patternImage(2)));
    }

    void failures_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("parent is a file") << "file parent";
        QTest::newRow("path is a folder") << "folder";
        QTest::newRow("empty path") << "empty";
        QTest::newRow("full disk over an old export") << "full disk";
        QTest::newRow("link in the file's place") << "link";
    }

    // Nothing is written, nothing that was there changes (tests may run as root: no permissions).
    void failures()
    {
        QFETCH(QString, kind);
        // All rows share one directory, so whatever an earlier row left at blocker, a file or a
        // folder, is removed first.
        const QString blocker = files.filePath("blocker");
        QDir(blocker).removeRecursively();
        QFile::remove(blocker);
        QString path;
        if (kind == "file parent") {
            QVERIFY(writeFile(blocker, "keep"));
            // The parent of the path is a plain file, so config.bin cannot be created below it.
            path = blocker + "/config.bin";
        } else if (kind == "folder") {
            QVERIFY(QDir().mkpath(blocker + "/inside"));
            // The path itself is a non-empty folder, and it must not be replaced.
            path = blocker;
        } else if (kind == "full disk" || kind == "link") {
            QVERIFY(writeFile(blocker, "keep"));
            path = files.filePath("config.bin");
            QFile::remove(path);
            if (kind == "link")
                QVERIFY(QFile::link(blocker, path));
            else
                QVERIFY(writeFile(path, "old export"));
            // The fault hook answers true for any path, so the write fails at its flush; in the
            // link row the path is a symbolic link to blocker, whose content must survive.
            platform::setWriteFlushFault([](const QString&) { return true; });
        }
        const bool exported = ExportDeviceImage(path, patternImage(3));
        // Cleared before the checks, because a failing QVERIFY returns at once and would leave the
        // fault set for later tests.
        platform::setWriteFlushFault({});
        QVERIFY(!exported);
        // A failed export over an old file leaves its bytes as they were, and through a link the
        // target still reads "keep".
        if (kind == "full disk" || kind == "link")
            QCOMPARE(readFile(kind == "link" ? blocker : path),
                     kind == "link" ? QByteArray("keep") : QByteArray("old export"));
        if (kind == "file parent")
            QCOMPARE(readFile(blocker), QByteArray("keep"));
        if (kind == "folder")
            QCOMPARE(QDir(blocker).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"inside"});
    }

    void takeImage_data()
    {
        QTest::addColumn<QByteArray>("owner"); // "open" for the open device's path
        QTest::addColumn<bool>("taken");
        QTest::newRow("open device's image") << QByteArray("open") << true;
        QTest::newRow("another device's image") << QByteArray("other-device") << false;
        QTest::newRow("no image") << QByteArray() << false;
    }

    // Only the open device's image is exported; otherwise one notice and no image.
    void takeImage()
    {
        QFETCH(QByteArray, owner);
        QFETCH(bool, taken);
        pagetest::holdDeviceImage(patternImage(5));
        // "open" stands for CurrentDevicePath, so in that row the held image belongs to the open
        // device; the other rows name another owner or none.
        FlashDataDevice.set(owner == "open" ? QByteArray(CurrentDevicePath.load()) : owner);
        pagetest::ModalWatcher watcher;
        FlashDataMap image = patternImage(6);
        QCOMPARE(TakeExportImage(nullptr, &image), taken);
        // Taking the image copies the held pattern 5 into the buffer; a refusal leaves pattern 6
        // as it was.
        QCOMPARE(bytesOf(image), bytesOf(patternImage(taken ? 5 : 6)));
        // ModalWatcher lists the class names of the dialogs shown; a refusal shows exactly one
        // ExeIsRun.
        QCOMPARE(watcher.seen, taken ? QStringList() : QStringList{"ExeIsRun"});
    }

    void failureIsShown()
    {
        QString shown;
        // The watcher reads the notice's text and rejects the notice, so ShowExportFailed can
        // return.
        pagetest::ModalWatcher watcher([&](QDialog* notice) {
            shown = qobject_cast<ExeIsRun*>(notice)->labelText();
            notice->reject();
        });
        ShowExportFailed(nullptr, files.filePath("mouse.bin"), "No space left on device");
        QCOMPARE(watcher.seen, QStringList{"ExeIsRun"});
        // The message names only the file name from the path, then the reason, and ends with a
        // full stop.
        QCOMPARE(shown, QStringLiteral(
                            "The configuration could not be saved to mouse.bin: No space left on device."));
    }

private:
    QTemporaryDir files;
};

QTEST_MAIN(TestExportConfig)
#include "TestExportConfig.moc"
