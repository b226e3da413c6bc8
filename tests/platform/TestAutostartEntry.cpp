/*
 * Checks the autostart entry: how execLine quotes a program path, that enable writes a desktop
 * entry file which isEnabled then sees and disable removes, and that failures come back as a false
 * WriteResult whose error names the path involved. Refusals are made by putting a folder, file or
 * link where the entry or its folder goes, by a flush fault hook, or by a read-only folder used
 * within a PlainUser scope.
 */
#include "AutostartEntry.h"
#include "Paths.h"
#include "TestSupport.h"
#include "Variant.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

class TestAutostartEntry : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test so every test sees empty user folders;
    // enableWritesTheEntryAndDisableRemovesIt asserts that no entry exists at its start, which
    // depends on this.
    void init() { testsupport::freshUserFolders(); }

    // Expected Exec values: the path is always wrapped in double quotes, which is all a space
    // needs; a quote, dollar or backtick gets two backslashes before it, a backslash becomes four,
    // and a percent is doubled with no backslash.
    void execLine_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("exec");
        QTest::newRow("plain") << "/usr/bin/Vesko"
                               << "\"/usr/bin/Vesko\"";
        QTest::newRow("space") << "/opt/My Tools/Vesko"
                               << "\"/opt/My Tools/Vesko\"";
        // Traced: the segment a"b comes out as a\\"b in the file, two backslashes before the
        // quote; in the literal each of those backslashes and the quote is escaped once more.
        QTest::newRow("quote") << "/opt/a\"b/Vesko"
                               << "\"/opt/a\\\\\"b/Vesko\"";
        QTest::newRow("dollar and backtick") << "/opt/$x`y`/Vesko"
                                             << "\"/opt/\\\\$x\\\\`y\\\\`/Vesko\"";
        QTest::newRow("backslash") << "/opt/a\\b/Vesko"
                                   << "\"/opt/a\\\\\\\\b/Vesko\"";
        QTest::newRow("percent") << "/opt/100%/Vesko"
                                 << "\"/opt/100%%/Vesko\"";
    }

    void execLine()
    {
        QFETCH(QString, program);
        QFETCH(QString, exec);
        QCOMPARE(platform::AutostartEntry::execLine(program), exec);
    }

    void enableWritesTheEntryAndDisableRemovesIt()
    {
        const QString path = platform::AutostartEntry::filePath();
        // The entry lives in the autostart subfolder of the fresh config folder and is named after
        // ProductName.
        QVERIFY(path.endsWith("/config/autostart/" + ProductName + ".desktop"));
        QVERIFY(!platform::AutostartEntry::isEnabled());

        QVERIFY(platform::AutostartEntry::enable(QStringLiteral("/opt/My Tools/Vesko")));
        QVERIFY(platform::AutostartEntry::isEnabled());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
        // The file is split on newlines and checked line by line, so only the first line's place
        // is fixed; the other keys may appear in any order.
        const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
        QCOMPARE(lines.first(), QStringLiteral("[Desktop Entry]"));
        QVERIFY(lines.contains(QStringLiteral("Type=Application")));
        QVERIFY(lines.contains(QStringLiteral("Exec=\"/opt/My Tools/Vesko\"")));
        // The entry names the program's own mark.
        QVERIFY(lines.contains("Icon=" + platform::programMarkPath()));
        QVERIFY(platform::programMarkPath().endsWith("/Picture/Dialog/" + LogoPicture));
        file.close();

        QVERIFY(platform::AutostartEntry::disable());
        QVERIFY(!platform::AutostartEntry::isEnabled());
        // A second disable with no entry left still succeeds, so removing an absent entry is not
        // an error.
        QVERIFY(platform::AutostartEntry::disable());
    }

    // An entry that stays is told, never reported as removed, and nothing in its place goes.
    void failedRemovalIsReported_data()
    {
        QTest::addColumn<bool>("folderInPlace");
        QTest::addColumn<int>("reason");
        QTest::newRow("a folder with a file in the entry's place") << true << EISDIR;
        QTest::newRow("a read-only autostart folder") << false << EACCES;
    }

    // Two ways to make the removal fail: a folder at the entry's path holding a file, refused with
    // EISDIR, or a real entry in an autostart folder made read-only, refused with EACCES.
    void failedRemovalIsReported()
    {
        QFETCH(bool, folderInPlace);
        QFETCH(int, reason);
        const QString path = platform::AutostartEntry::filePath();
        const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
        if (folderInPlace)
            QVERIFY(testsupport::writeFile(path + "/kept.txt", "kept"));
        else
            QVERIFY(platform::AutostartEntry::enable(QStringLiteral("/usr/bin/Vesko")));
        const QByteArray entry = testsupport::readFile(path);
        platform::WriteResult removed;
        if (folderInPlace) {
            removed = platform::AutostartEntry::disable();
        } else {
            // Mode 0555 keeps the folder readable but forbids removing names in it; disable is
            // called within a PlainUser scope, whose active() must hold, and the mode goes back to
            // 0755 right after.
            QCOMPARE(::chmod(folder.constData(), 0555), 0);
            {
                const testsupport::PlainUser user;
                QVERIFY(user.active());
                removed = platform::AutostartEntry::disable();
            }
            ::chmod(folder.constData(), 0755);
        }
        QVERIFY(!removed);
        // The system's reason names no file: the entry's path comes with it.
        QCOMPARE(removed.error, path + ": " + QString::fromLocal8Bit(std::strerror(reason)));
        if (folderInPlace)
            QCOMPARE(testsupport::readFile(path + "/kept.txt"), QByteArray("kept"));
        else
            QCOMPARE(testsupport::readFile(path), entry);
    }

    // Every reason names a path: the folder's when it could not be made, the entry's when the
    // system refuses the entry itself.
    void failedWriteIsReported_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::newRow("a file where the folder goes") << "folder";
        QTest::newRow("a full disk") << "full";
        QTest::newRow("a read-only autostart folder") << "read-only";
        // The writer's own reason names the entry: it is not named twice.
        QTest::newRow("a folder in the entry's place") << "entry folder";
        QTest::newRow("a link in the entry's place") << "entry link";
    }

    void failedWriteIsReported()
    {
        QFETCH(QString, cause);
        const QString path = platform::AutostartEntry::filePath();
        const QString folder = QFileInfo(path).absolutePath();
        QString expected;
        // The guard runs on every way out of the test, a failed QVERIFY included: it clears the
        // flush fault hook, gives the folder write permission back first so the entry can then be
        // removed, and removes whatever stands at the entry's path.
        const auto restore = qScopeGuard([&folder, &path] {
            platform::setWriteFlushFault({});
            ::chmod(QFile::encodeName(folder).constData(), 0755);
            QDir(path).removeRecursively();
            QFile::remove(path);
        });
        const QByteArray kept = "[Desktop Entry]\nExec=/bin/true\n";
        // A regular file at the autostart folder's own path stops the folder from being made, so
        // the reason names the folder, not the entry.
        if (cause == "folder") {
            QDir().mkpath(QFileInfo(folder).absolutePath());
            QVERIFY(testsupport::writeFile(folder, QByteArray()));
            expected = QStringLiteral("the folder %1 could not be made").arg(folder);
        } else if (cause == "full") {
            // The fault predicate is called with the path being written and answers true only for
            // the entry, so only that write fails at its flush.
            platform::setWriteFlushFault([path](const QString& written) { return written == path; });
            expected = path + ": the disk is full";
        } else if (cause == "entry folder") {
            QVERIFY(testsupport::writeFile(path + "/kept", kept));
            expected = path + ": it is not a regular file";
        } else if (cause == "entry link") {
            QVERIFY(QDir().mkpath(folder));
            // The link's target does not exist, so if enable wrote through the link,
            // elsewhere.desktop would appear; the check after the call looks for it.
            QVERIFY(QFile::link(folder + "/elsewhere.desktop", path));
            expected = path + " is a symbolic link; it is not written through";
        } else {
            QVERIFY(QDir().mkpath(folder));
            QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
            expected = path + ": " + QString::fromLocal8Bit(std::strerror(EACCES));
        }
        platform::WriteResult written;
        {
            const testsupport::PlainUser user;
            QVERIFY(user.active());
            written = platform::AutostartEntry::enable(QStringLiteral("/usr/bin/Vesko"));
        }
        QVERIFY(!written);
        QCOMPARE(written.error, expected);
        QVERIFY(!QFileInfo::exists(folder + "/elsewhere.desktop"));
        // Every case but the folder in the entry's place must leave no entry behind; that folder
        // keeps its file untouched.
        if (cause == "entry folder")
            QCOMPARE(testsupport::readFile(path + "/kept"), kept);
        else
            QVERIFY(!platform::AutostartEntry::isEnabled());
    }
};

QTEST_GUILESS_MAIN(TestAutostartEntry)
#include "TestAutostartEntry.moc"
