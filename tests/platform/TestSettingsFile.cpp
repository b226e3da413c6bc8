/*
 * Exercises reading and writing of settings files through platform::readSettingsFile and
 * writeSettingsFile, settingsCanHold and RegistryStore. Each test writes Macro.ini into one
 * temporary folder that cleanup empties after every test function, so entries() shows exactly what
 * a write left behind. FileSizeLimit and FullFolder make writes fail part way, and the tests check
 * that the old bytes stay, no scratch file is left and the error names the cause. Malformed bytes
 * must come back as Unparsed with the output map emptied, and TemporaryFolderAt moves TMPDIR to
 * check the system temporary folder is not touched.
 */
#include "Paths.h"
#include "RegistryStore.h"
#include "SettingsFile.h"
#include "TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRect>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <optional>
#include <sys/mount.h>

using platform::SettingsValues;

namespace {

// TMPDIR pointed elsewhere while it lives.
class TemporaryFolderAt
{
public:
    // Keeps the current TMPDIR so the destructor can put it back once the object leaves scope.
    explicit TemporaryFolderAt(const QString& path) : old(qgetenv("TMPDIR"))
    {
        // encodeName gives the path in the file system's local encoding, as an environment value
        // needs.
        qputenv("TMPDIR", QFile::encodeName(path));
    }
    ~TemporaryFolderAt() { qputenv("TMPDIR", old); }

private:
    QByteArray old;
};

// A 64 KiB tmpfs filled to the last byte, unmounted when it goes; inactive where none can be mounted.
class FullFolder
{
public:
    FullFolder()
    {
        // Mounting needs rights the test may not have; on failure mounted stays false, active()
        // reports it and both callers skip their full-disk rows.
        if (::mount("tmpfs", QFile::encodeName(mountPoint.path()).constData(), "tmpfs", 0, "size=64k") != 0)
            return;
        mounted = true;
        QFile filler(mountPoint.path() + "/filler");
        // Unbuffered makes each write reach the file system at once, so the loops stop at the
        // first refused write instead of filling a buffer.
        if (filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            const QByteArray block(4096, 'f');
            // Whole 4096-byte blocks first, until a write returns 0 or less, then single bytes to
            // use up the space a whole block could not fill.
            while (filler.write(block) > 0) {
            }
            while (filler.write(block.left(1)) > 0) {
            }
        }
    }
    ~FullFolder()
    {
        // The destructor body runs before members are destroyed, so the tmpfs is unmounted before
        // QTemporaryDir removes its mount point.
        if (mounted)
            ::umount(QFile::encodeName(mountPoint.path()).constData());
    }
    bool active() const { return mounted; }
    QString path() const { return mountPoint.path(); }

private:
    QTemporaryDir mountPoint;
    bool mounted = false;
};

} // namespace

// Macro.ini and registry.ini: QSettings' format, read through the bounded reader, written whole.
class TestSettingsFile : public QObject
{
    Q_OBJECT

private:
    // One folder for the whole test object; cleanup keeps it empty between test functions.
    QTemporaryDir folder;

    QString path() const { return folder.path() + "/Macro.ini"; }
    QStringList entries() const
    {
        // Hidden entries are listed too, so a dot-named leftover beside Macro.ini fails the
        // entries() checks.
        return QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

private slots:
    // QTest calls cleanup after each test function, failed ones included; only files are removed.
    void cleanup()
    {
        for (const QString& entry : entries())
            QFile::remove(folder.path() + '/' + entry);
    }

    // What is written reads back, under the keys QSettings gives them: the check of the scratch
    // copy refuses none of these.
    void valuesReadBack_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("readKey");
        QTest::addColumn<QVariant>("readValue");
        QTest::newRow("text") << "Language/Language" << QVariant("Русский, \"x\"; ") << "Language/Language"
                              << QVariant("Русский, \"x\"; ");
        // Numbers and flags come back as the text QSettings wrote, not as int or bool: 42 reads as
        // "42".
        QTest::newRow("number") << "a/n" << QVariant(42) << "a/n" << QVariant("42");
        QTest::newRow("flag") << "a/f" << QVariant(true) << "a/f" << QVariant("true");
        // A one-item list reads back as its single string, and an empty list as no value at all.
        QTest::newRow("one-item list") << "a/l" << QVariant(QStringList{"x"}) << "a/l" << QVariant("x");
        QTest::newRow("list") << "a/l" << QVariant(QStringList{"x", "y"}) << "a/l"
                              << QVariant(QStringList{"x", "y"});
        QTest::newRow("empty list") << "a/l" << QVariant(QStringList{}) << "a/l" << QVariant();
        // Items of a variant list are written as text, so 1, 2 read back as "1", "2".
        QTest::newRow("list of numbers")
            << "a/l" << QVariant(QVariantList{1, 2}) << "a/l" << QVariant(QStringList{"1", "2"});
        QTest::newRow("rectangle") << "a/r" << QVariant(QRect(1, 2, 3, 4)) << "a/r"
                                   << QVariant(QRect(1, 2, 3, 4));
        QTest::newRow("bytes") << "a/b" << QVariant(QByteArray("\x01z")) << "a/b"
                               << QVariant(QByteArray("\x01z"));
        // QSettings writes these as escapes: its file stays text that reads back whole.
        const QByteArray noText("\0\xff\x80\xed\xa0\x80", 6);
        QTest::newRow("bytes that are no text") << "a/b" << QVariant(noText) << "a/b" << QVariant(noText);
        const QString controls = QString(QChar(0)) + QStringLiteral("\x01\x1b\x7f\r\n\t=;#[]\\\"");
        QTest::newRow("NUL and control characters")
            << "a/t" << QVariant(controls) << "a/t" << QVariant(controls);
        const QString oddKey = QString(QChar(0)) + QString::fromUtf8("\x01=;#[] %\"\\é Я");
        QTest::newRow("a key of odd characters")
            << "a/" + oddKey << QVariant("x") << "a/" + oddKey << QVariant("x");
        QTest::newRow("a group of odd characters")
            << oddKey + "/k" << QVariant("x") << oddKey + "/k" << QVariant("x");
        QTest::newRow("no value") << "a/v" << QVariant() << "a/v" << QVariant();
        // Leading, trailing and doubled slashes are dropped, so /a//b/ is read under a/b.
        QTest::newRow("slashes") << "/a//b/" << QVariant("x") << "a/b" << QVariant("x");
        QTest::newRow("General group") << "General/k" << QVariant("x") << "General/k" << QVariant("x");
    }

    void valuesReadBack()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        QFETCH(QString, readKey);
        QFETCH(QVariant, readValue);
        // Each row is written and read once with the UTF-8 codec and once with none; the second
        // write replaces the first file.
        for (const char* codec : {"UTF-8", static_cast<const char*>(nullptr)}) {
            const SettingsValues values{{"Language/Language", "1"}, {key, value}};
            const platform::WriteResult written = platform::writeSettingsFile(path(), values, codec);
            QVERIFY2(written.ok, qPrintable(written.error));
            SettingsValues read;
            QCOMPARE(platform::readSettingsFile(path(), &read, codec), platform::SettingsRead::Read);
            QVERIFY2(read.contains(readKey), qPrintable(QStringList(read.keys()).join(' ')));
            QCOMPARE(read.value(readKey), readValue);
            // No scratch or backup file is left next to Macro.ini after the write.
            QCOMPARE(entries(), QStringList{"Macro.ini"});
        }
    }

    // On a nearly full disk QSettings writes its scratch copy short and reports no error: the copy
    // never replaces the file, whether it is short of keys or ends inside a value.
    void aShortScratchCopyKeepsTheOldFile_data()
    {
        QTest::addColumn<int>("keys");
        QTest::addColumn<int>("length");
        QTest::newRow("keys missing") << 200 << 30;
        QTest::newRow("a value cut short") << 1 << 8000;
    }

    void aShortScratchCopyKeepsTheOldFile()
    {
        QFETCH(int, keys);
        QFETCH(int, length);
        // The file a failed write must leave untouched, byte for byte.
        const QByteArray old = "[Language]\nLanguage=1\n";
        QVERIFY(testsupport::writeFile(path(), old));
        SettingsValues values{{"Language/Language", "2"}};
        // Names are padded to three digits, Name000 to Name199. Row one gives 200 lines of 39
        // bytes, 7800 in all; row two one value of 8000 characters. Both pass the 4096-byte limit,
        // the first between keys and the second inside a value.
        for (int i = 0; i < keys; ++i)
            values.insert(QStringLiteral("Macro/Name%1").arg(i, 3, 10, QLatin1Char('0')),
                          QString(length, 'm'));
        platform::WriteResult written;
        {
            // The limit holds for this block only, so the reads below run without it; active()
            // false means it could not be set and fails the test.
            testsupport::FileSizeLimit limit(4096);
            QVERIFY(limit.active());
            written = platform::writeSettingsFile(path(), values, "UTF-8");
        }
        // The write must report failure with a message even though QSettings gave none.
        QVERIFY(!written.ok);
        QVERIFY(!written.error.isEmpty());
        QCOMPARE(testsupport::readFile(path()), old);
        QCOMPARE(entries(), QStringList{"Macro.ini"});
    }

    // The file is read once and QSettings parses those bytes: a file replaced by one of the same
    // size and time is read anew, not taken from QSettings' cache of the name.
    void theBytesReadAreParsed()
    {
        QVERIFY(testsupport::writeFile(path(), "[a]\nk=1\n"));
        // Both versions get a time a minute back; with the same 8-byte size too, the two files
        // match by size and time and differ only in content.
        const QDateTime time = QDateTime::currentDateTime().addSecs(-60);
        QFile file(path());
        // setFileTime needs an open file, hence the ReadWrite open.
        QVERIFY(file.open(QIODevice::ReadWrite) && file.setFileTime(time, QFileDevice::FileModificationTime));
        file.close();
        SettingsValues read;
        QCOMPARE(platform::readSettingsFile(path(), &read), platform::SettingsRead::Read);
        QCOMPARE(read.value("a/k"), QVariant("1"));

        QVERIFY(testsupport::writeFile(path(), "[a]\nk=2\n"));
        QVERIFY(file.open(QIODevice::ReadWrite) && file.setFileTime(time, QFileDevice::FileModificationTime));
        file.close();
        QCOMPARE(platform::readSettingsFile(path(), &read), platform::SettingsRead::Read);
        QCOMPARE(read.value("a/k"), QVariant("2"));
        QCOMPARE(entries(), QStringList{"Macro.ini"});
    }

    // The system's temporary folder full or missing changes nothing: the files are read, written
    // and changed without it, and nothing is put there.
    void noTemporaryFolderIsNeeded_data()
    {
        QTest::addColumn<QString>("state");
        QTest::newRow("missing") << "missing";
        QTest::newRow("full") << "full";
    }

    void noTemporaryFolderIsNeeded()
    {
        QFETCH(QString, state);
        testsupport::freshUserFolders();
        QTemporaryDir parent;
        // Built in both rows; only the full row uses it, and that row skips when nothing could be
        // mounted.
        FullFolder full;
        if (state == "full" && !full.active())
            QSKIP("no tmpfs can be mounted here");
        // Missing row: a path under parent that is never created; full row: the tmpfs with no byte
        // left.
        const QString temporary = state == "full" ? full.path() : parent.path() + "/missing";
        // Snapshot of the folder's entries, empty when it does not exist, to show below that
        // nothing was added.
        const QStringList before =
            QDir(temporary).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        QVERIFY(testsupport::writeFile(path(), "[Language]\nLanguage=1\n[Macro]\nNames=a, b\n"));
        // Qt's temporary folder is "" when TMPDIR is missing: a copy would go to the root folder.
        const QDateTime rootChanged = QFileInfo("/").lastModified();
        // TMPDIR stays moved until the function returns, covering every read, write and registry
        // call below.
        const TemporaryFolderAt moved(temporary);

        SettingsValues read;
        QCOMPARE(platform::readSettingsFile(path(), &read, "UTF-8"), platform::SettingsRead::Read);
        QCOMPARE(read.value("Language/Language"), QVariant("1"));
        QCOMPARE(read.value("Macro/Names"), QVariant(QStringList{"a", "b"}));
        // The map just read is changed and written back, the usual read-modify-write path.
        read.insert("Language/Language", "2");
        const platform::WriteResult written = platform::writeSettingsFile(path(), read, "UTF-8");
        QVERIFY2(written.ok, qPrintable(written.error));
        QCOMPARE(platform::readSettingsFile(path(), &read, "UTF-8"), platform::SettingsRead::Read);
        QCOMPARE(read.value("Language/Language"), QVariant("2"));

        platform::RegistryStore registry(QStringLiteral("Software/Vesko/Vesko/Mouse Drive Test"));
        // A registry write goes the same way, into registry.ini under userConfigDir.
        registry.setValue(QStringLiteral("MouseVer4217"), QStringLiteral("v1.05"));
        QCOMPARE(registry.value(QStringLiteral("MouseVer4217")).toString(), QStringLiteral("v1.05"));
        QVERIFY(QFile::exists(platform::userConfigDir() + "/registry.ini"));

        QCOMPARE(QDir(temporary).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
        // The missing folder must still be missing afterwards; the full one exists from the start.
        QVERIFY(!QFileInfo::exists(temporary) || state == "full");
        // The root folder's time changes when an entry is made or removed in it, so an unchanged
        // time shows no copy went there.
        QCOMPARE(QFileInfo("/").lastModified(), rootChanged);
    }

    // A file read whole that QSettings cannot be given (here: no room for its bytes under a file
    // size limit) is said to be unparsed, not refused.
    void aParseThatFailsIsNoRefusal()
    {
        QVERIFY(testsupport::writeFile(path(), "[a]\nk=" + QByteArray(8000, 'v') + "\n"));
        // A stale entry shows the map is emptied on the failed parse, not merged into.
        SettingsValues read{{"stale", 1}};
        platform::SettingsRead result;
        {
            // The limit is below the file's size of more than 8000 bytes.
            testsupport::FileSizeLimit limit(4096);
            QVERIFY(limit.active());
            result = platform::readSettingsFile(path(), &read);
        }
        QCOMPARE(result, platform::SettingsRead::Unparsed);
        QVERIFY(read.isEmpty());
        // Without the limit the same file reads whole, 8000 characters intact: the Unparsed read
        // left it unchanged.
        QCOMPARE(platform::readSettingsFile(path(), &read), platform::SettingsRead::Read);
        QCOMPARE(read.value("a/k").toString().size(), 8000);
    }

    // With a codec QSettings' writer drops a character outside the Basic Multilingual Plane: such a
    // value is left out and named, and every other value is written.
    void aValueTheFormatCannotHoldKeepsNoOtherOut_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QByteArray>("codec");
        QTest::addColumn<bool>("held");
        const QString emoji = QString::fromUtf8("x\xf0\x9f\x98\x80y");
        QTest::newRow("emoji") << QVariant(emoji) << QByteArray("UTF-8") << false;
        QTest::newRow("lone surrogate") << QVariant(QString(QChar(0xd800))) << QByteArray("UTF-8") << false;
        QTest::newRow("in a list") << QVariant(QStringList{"a", emoji}) << QByteArray("UTF-8") << false;
        // U+FFFD lies inside the Basic Multilingual Plane, so it is held.
        QTest::newRow("last plane character")
            << QVariant(QString(QChar(0xfffd))) << QByteArray("UTF-8") << true;
        // Without a codec the emoji is held, as the loss happens only with a codec.
        QTest::newRow("emoji without codec") << QVariant(emoji) << QByteArray() << true;
    }

    void aValueTheFormatCannotHoldKeepsNoOtherOut()
    {
        QFETCH(QVariant, value);
        QFETCH(QByteArray, codec);
        QFETCH(bool, held);
        // An empty codec column means no codec, passed as nullptr.
        const char* codecName = codec.isEmpty() ? nullptr : codec.constData();
        QCOMPARE(platform::settingsCanHold(value, codecName), held);
        // Seeded with "stale" to show the writer sets the list to the keys left out rather than
        // adding to it.
        QStringList notHeld{"stale"};
        const platform::WriteResult written = platform::writeSettingsFile(
            path(), {{"Language/Language", "2"}, {"Other/Value", value}}, codecName, &notHeld);
        QVERIFY2(written.ok, qPrintable(written.error));
        // Only Other/Value is ever named; Language/Language is written in every row.
        QCOMPARE(notHeld, held ? QStringList{} : QStringList{"Other/Value"});
        SettingsValues read;
        QCOMPARE(platform::readSettingsFile(path(), &read, codecName), platform::SettingsRead::Read);
        QCOMPARE(read.value("Language/Language"), QVariant("2"));
        QCOMPARE(read.contains("Other/Value"), held);
        // A held value reads back as the same text.
        if (held)
            QCOMPARE(read.value("Other/Value").toString(), value.toString());
        QCOMPARE(entries(), QStringList{"Macro.ini"});
    }
    // A file QSettings reads as malformed, before its keys are read (a section left open) or only
    // as they are (a line without "="), or that is no text, which QSettings reads without a word, is
    // not taken in part: it is unparsed, so that no write replaces it with the part understood.
    void aMalformedFileIsUnparsed_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("section left open") << QByteArray("[Language\nLanguage=1\n");
        QTest::newRow("open after a good one") << QByteArray("[a]\nk=1\n[b\nm=2\n");
        QTest::newRow("a line without =")
            << QByteArray("[General]\nLanguageIndex=0\nmy note without an equals sign\n");
        QTest::newRow("a line without = in a later section") << QByteArray("[a]\nk=1\n[b]\nm=2\nnote");
        QTest::newRow("a line without = before the first section") << QByteArray("note\n[a]\nk=1\n");
        QTest::newRow("no UTF-8 in a value") << QByteArray("[a]\nk=caf\xe9 \xff\xfe\n");
        QTest::newRow("no UTF-8 in a key") << QByteArray("[a]\n\x80\x81=1\n");
        QTest::newRow("an encoded surrogate") << QByteArray("[a]\nk=\xed\xa0\x80\n");
        QTest::newRow("a character cut at the end") << QByteArray("[a]\nk=\xe2\x82");
        QTest::newRow("a NUL byte in a value") << QByteArray("[a]\nk=1\0x\n", 10);
        QTest::newRow("a NUL byte in a key") << QByteArray("[a]\nk\0q=1\n", 10);
        QTest::newRow("a NUL byte in a section name") << QByteArray("[a\0]\nk=1\n", 10);
        QTest::newRow("a NUL byte in a comment") << QByteArray(";\0\n[a]\nk=1\n", 12);
        QByteArray noText;
        // A fixed byte pattern, the same on every run, filling 4096 bytes.
        for (int i = 0; i < 4096; ++i)
            noText.append(char((i * 131 + 7) & 0xff));
        QTest::newRow("4096 bytes that are no text") << noText;
    }

    void aMalformedFileIsUnparsed()
    {
        QFETCH(QByteArray, bytes);
        testsupport::freshUserFolders();
        // The same bytes go into the registry file too, so RegistryStore meets them in the checks
        // after the loop.
        const QString registryFile = platform::RegistryStore::filePath();
        QVERIFY(QDir().mkpath(QFileInfo(registryFile).path()));
        for (const QString& file : {path(), registryFile}) {
            QVERIFY(testsupport::writeFile(file, bytes));
            for (const char* codec : {static_cast<const char*>(nullptr), "UTF-8"}) {
                // The stale key must be gone after each Unparsed read.
                SettingsValues read{{"stale", 1}};
                QCOMPARE(platform::readSettingsFile(file, &read, codec), platform::SettingsRead::Unparsed);
                QVERIFY(read.isEmpty());
            }
        }
        platform::RegistryStore registry(QStringLiteral("Software/Vesko/Vesko/Mouse Drive Test"));
        // setValue returns false over an Unparsed file and does not write, so the bytes checked
        // next are unchanged.
        QVERIFY(!registry.setValue(QStringLiteral("MouseVer4217"), QStringLiteral("v1.05")));
        QCOMPARE(testsupport::readFile(registryFile), bytes);
        // fileStatus reports the same Unparsed state the reader gave.
        QCOMPARE(platform::RegistryStore::fileStatus(), platform::SettingsRead::Unparsed);
    }

    // Text QSettings reads whole is read: the check of the bytes refuses no line a user writes.
    void aWholeFileIsRead_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("blank lines of spaces and tabs") << QByteArray("\t \n[a]\n \t\nk=1\n\n");
        QTest::newRow("comments") << QByteArray("; a note\n[a]\n;\nk=1\n");
        QTest::newRow("CRLF line ends") << QByteArray("[a]\r\nk=1\r\n");
        QTest::newRow("no line end at the end") << QByteArray("[a]\nk=1");
        QTest::newRow("UTF-8 text") << QByteArray("[a]\nk=\xd0\x9c\xd1\x8b\xd1\x88\xd1\x8c \xef\xbf\xbd\n");
        QTest::newRow("control characters") << QByteArray("[a]\nk=1\x01\x1b\x7f\n");
    }

    void aWholeFileIsRead()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(testsupport::writeFile(path(), bytes));
        for (const char* codec : {static_cast<const char*>(nullptr), "UTF-8"}) {
            SettingsValues read;
            QCOMPARE(platform::readSettingsFile(path(), &read, codec), platform::SettingsRead::Read);
            // Blank lines, comments and line ends add no keys: a/k is the only one in each row.
            QCOMPARE(read.keys(), QStringList{"a/k"});
        }
    }

    // A copy QSettings could not write whole is failed with the cause the file system gives, as the
    // writer's own failures are, and the old file stays.
    void aFailedCopyGivesItsCause_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("cause");
        QTest::newRow("file size limit") << "limit"
                                         << "the file is too large";
        QTest::newRow("full disk") << "full"
                                   << "the disk is full";
    }

    void aFailedCopyGivesItsCause()
    {
        QFETCH(QString, fault);
        QFETCH(QString, cause);
        FullFolder full;
        if (fault == "full" && !full.active())
            QSKIP("no tmpfs can be mounted here");
        // The full row writes into the filled tmpfs, where no Macro.ini exists; the limit row
        // writes over the old file in folder.
        const QString file = fault == "full" ? full.path() + "/Macro.ini" : path();
        const QByteArray old = "[Language]\nLanguage=1\n";
        if (fault == "limit")
            QVERIFY(testsupport::writeFile(file, old));
        SettingsValues values{{"Language/Language", "2"}};
        // 200 keys of 30 characters come to more than 4096 bytes, so both faults stop the copy
        // part way.
        for (int i = 0; i < 200; ++i)
            values.insert(QStringLiteral("Macro/Name%1").arg(i), QString(30, 'm'));
        platform::WriteResult written;
        {
            // Optional so that only the limit row sets a limit, and it is lifted at the end of the
            // block.
            std::optional<testsupport::FileSizeLimit> limit;
            if (fault == "limit") {
                limit.emplace(4096);
                QVERIFY(limit->active());
            }
            written = platform::writeSettingsFile(file, values, "UTF-8");
        }
        QVERIFY(!written.ok);
        // The message must match the cause text exactly.
        QCOMPARE(written.error, cause);
        if (fault == "limit") {
            QCOMPARE(testsupport::readFile(file), old);
            QCOMPARE(entries(), QStringList{"Macro.ini"});
        } else {
            // On the full disk no Macro.ini appears and the filler is the only entry, so the short
            // copy was removed.
            QVERIFY(!QFileInfo::exists(file));
            QCOMPARE(QDir(full.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                     QStringList{"filler"});
        }
    }
};

QTEST_GUILESS_MAIN(TestSettingsFile)
#include "TestSettingsFile.moc"
