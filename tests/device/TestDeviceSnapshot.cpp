/*
 * Tests that save and load device snapshots in the user data folder's Device_Info subfolder. A
 * snapshot file is a four-byte big-endian length followed by one whole image. A save either
 * replaces the file whole or leaves the old one as it was. A load refuses any file whose length
 * does not match one image, and leaves the caller's image untouched. Each test starts with the
 * folder removed, and loaded DPI level fields are clamped into range.
 */
#include "DeviceSnapshot.h"
#include "DeviceTestKit.h"
#include "Paths.h"
#include "TestSupport.h"
#include "WholeFile.h"

#include <QtTest>

using namespace devicetest;
using namespace testsupport;

namespace {

QString folder()
{
    return platform::userDataDir() + "/Device_Info";
}

// Gives four bytes, most significant first: 10428 gives hex "28bc", which is padded to "000028bc",
// so the bytes are 00 00 28 BC.
QByteArray lengthPrefix(quint32 length)
{
    return QByteArray::fromHex(QByteArray::number(length, 16).rightJustified(8, '0'));
}

} // namespace

class TestDeviceSnapshot : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { prepareFolders(); }

    // Removing the whole folder before each test means each save makes the folder anew, and each
    // listing sees only that test's files.
    void init() { QDir(folder()).removeRecursively(); }

    void namesCarryCidAndMidInHex_data()
    {
        QTest::addColumn<int>("cidMid");
        QTest::addColumn<QString>("name");
        // The low byte of the value is the CID and the high byte is the MID, each as two
        // upper-case hex digits: 0x3C0A gives CID0A and MID3C.
        QTest::newRow("CID 0x0A, MID 0x3C") << 0x3C0A << "Device_CID0A_MID3C.bin";
        // 17 << 8 | 42 is 0x112A, so the name carries CID 2A and MID 11.
        QTest::newRow("CID 42, MID 17") << (17 << 8 | 42) << "Device_CID2A_MID11.bin";
        QTest::newRow("unknown") << 0 << "Device_CID00_MID00.bin";
    }

    void namesCarryCidAndMidInHex()
    {
        QFETCH(int, cidMid);
        QTEST(SnapshotFileNameFor(uint16_t(cidMid)), "name");
    }

    void savesOneByteBlock()
    {
        const FlashDataMap image = patternImage(3);
        QVERIFY(SaveDeviceSnapshot("Device_CID2A_MID11.bin", image));

        QFile file(folder() + "/Device_CID2A_MID11.bin");
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The file holds 4 length bytes plus a 10428-byte image; 0x28BC is 10428.
        QCOMPARE(bytes.size(), 10432);
        QCOMPARE(bytes.left(4), QByteArray::fromHex("000028BC"));
        QCOMPARE(bytes.mid(4), bytesOf(image));
    }

    void loadsWhatWasSaved()
    {
        const FlashDataMap image = patternImage(5);
        QVERIFY(SaveDeviceSnapshot("a.bin", image));
        FlashDataMap loaded{};
        QVERIFY(LoadDeviceSnapshot("a.bin", loaded));
        QCOMPARE(bytesOf(loaded), bytesOf(image));
    }

    void replacesAnOldSnapshotWhole()
    {
        QVERIFY(SaveDeviceSnapshot("a.bin", patternImage(1)));
        QVERIFY(SaveDeviceSnapshot("a.bin", patternImage(2)));
        // The second save leaves no temporary or backup file beside the snapshot.
        QCOMPARE(QDir(folder()).entryList(QDir::Files), QStringList{"a.bin"});
        FlashDataMap loaded{};
        QVERIFY(LoadDeviceSnapshot("a.bin", loaded));
        QCOMPARE(bytesOf(loaded), bytesOf(patternImage(2)));
    }

    // A full disk (the flush fails) keeps the old snapshot; a link in its place is not written
    // through, so the file it points at stays as it was.
    void failedWriteKeepsTheOldSnapshot_data()
    {
        QTest::addColumn<bool>("link");
        QTest::newRow("full disk") << false;
        QTest::newRow("link in its place") << true;
    }

    void failedWriteKeepsTheOldSnapshot()
    {
        QFETCH(bool, link);
        QVERIFY(SaveDeviceSnapshot("Device_CID2A_MID11.bin", patternImage(1)));
        const QString path = folder() + "/Device_CID2A_MID11.bin";
        const QString unrelated = platform::userDataDir() + "/unrelated.txt";
        QVERIFY(writeFile(unrelated, "unrelated"));
        const QByteArray old = readFile(link ? unrelated : path);
        if (link) {
            QVERIFY(QFile::remove(path));
            QVERIFY(QFile::link(unrelated, path));
        } else {
            // Every flush fails, whatever the path.
            platform::setWriteFlushFault([](const QString&) { return true; });
        }
        const bool saved = SaveDeviceSnapshot("Device_CID2A_MID11.bin", patternImage(2));
        // The fault is reset before the checks, so a failing check cannot leave it in place for
        // later tests.
        platform::setWriteFlushFault({});
        QVERIFY(!saved);
        QCOMPARE(readFile(link ? unrelated : path), old);
        // System and Hidden make the listing include links and hidden files too, so a leftover
        // file of the failed save would show here.
        QCOMPARE(QDir(folder()).entryList(QDir::Files | QDir::System | QDir::Hidden),
                 QStringList{"Device_CID2A_MID11.bin"});
    }

    void unwritableFolderLeavesNothing()
    {
        QDir().mkpath(platform::userDataDir());
        QFile blocker(folder());
        QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
        blocker.close();
        QVERIFY(!SaveDeviceSnapshot("a.bin", patternImage()));
        QVERIFY(QFileInfo(folder()).isFile());
        // Removes the blocking file so that later tests can make the folder again.
        QFile::remove(folder());
    }

    void refusesWhatIsNotOneImage_data()
    {
        QTest::addColumn<QByteArray>("content");
        const QByteArray image = bytesOf(patternImage(7));
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("length only") << lengthPrefix(10428);
        QTest::newRow("truncated image") << lengthPrefix(10428) + image.left(5000);
        // The length and the content agree, but both are one byte short of an image, so a
        // consistent yet wrong size is refused as well.
        QTest::newRow("block one byte short") << lengthPrefix(10427) + image.left(10427);
        QTest::newRow("block one byte long") << lengthPrefix(10429) + image + 'x';
        // A length of 0xFFFFFFFF with no data after it.
        QTest::newRow("null block") << lengthPrefix(0xFFFFFFFF);
    }

    void refusesWhatIsNotOneImage()
    {
        QFETCH(QByteArray, content);
        QVERIFY(writeFile(folder() + "/bad.bin", content));
        // The output starts as a known image, so the check below proves that a refused load writes
        // nothing into it.
        FlashDataMap out = patternImage(1);
        QVERIFY(!LoadDeviceSnapshot("bad.bin", out));
        QCOMPARE(bytesOf(out), bytesOf(patternImage(1)));
    }

    void missingFileIsNoSnapshot()
    {
        FlashDataMap out = patternImage(1);
        QVERIFY(!LoadDeviceSnapshot("Device_CID2A_MID11.bin", out));
        QCOMPARE(bytesOf(out), bytesOf(patternImage(1)));
    }

    void loadedLevelsAreClamped()
    {
        QByteArray image = bytesOf(patternImage());
        image[1] = char(0);   // level count
        image[2] = char(200); // current level
        QVERIFY(writeFile(folder() + "/odd.bin", lengthPrefix(10428) + image));
        FlashDataMap loaded{};
        QVERIFY(LoadDeviceSnapshot("odd.bin", loaded));
        // A count of 0 becomes 1, and the current level 200 becomes 0, the only level of a
        // single-level count.
        QCOMPARE(int(loaded.dpiLevelCount), 1);
        QCOMPARE(int(loaded.currentDpiLevel), 0);
    }
};

QTEST_MAIN(TestDeviceSnapshot)
#include "TestDeviceSnapshot.moc"
