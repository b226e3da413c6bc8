/*
 * Tests the platform file writer. writeWholeFile must replace a file through a temporary and a
 * rename, keep the old file's mode, refuse symbolic links in the target and in its folders, and
 * report errno text when a call fails. Faults come two ways: real ones, such as a file size limit
 * or a bind mount, and seams, where setWriteFlushFault fails a flush and setWriterCallHook is
 * handed each writer call with its temporary's path and fails it by returning an errno. All tests
 * share one temporary folder, and cleanup() clears both seams and empties it after every row.
 * Further tests cover createEmptyFileIfMissing, the other writers' refusal of linked folders, and
 * how own temporary names are recognised and swept away.
 */
#include "AutostartEntry.h"
#include "LinkedFolder.h"
#include "Paths.h"
#include "SettingsFile.h"
#include "TestSupport.h"
#include "UserFolder.h"
#include "Variant.h"
#include "WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// lstat reports a link's own mode instead of following it. The mask keeps the permission and
// special bits, so a regular file's st_mode of 0100640 gives 0640; -1 means the path could not be
// examined.
int fileMode(const QString& path)
{
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

// Tests compare the writer's error to this text exactly, for example the EBUSY message for the
// busy rename.
QString errorText(int errorNumber)
{
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

// A file bind-mounted over another while it lives, which makes the target busy to a rename as a
// mount point is. Needs CAP_SYS_ADMIN.
class BindMount
{
public:
    // target is initialised first because it is declared first, and the mount call reads its
    // bytes. A failed mount, for example without the privilege, only leaves mounted false, so the
    // caller can skip the test.
    BindMount(const QString& source, const QString& mountPoint)
        : target(QFile::encodeName(mountPoint)),
          mounted(::mount(QFile::encodeName(source).constData(), target.constData(), nullptr, MS_BIND,
                          nullptr) == 0)
    {
    }
    // MNT_DETACH unmounts even while the mount point is in use, so the file underneath is visible
    // again as soon as the scope ends.
    ~BindMount()
    {
        if (mounted)
            ::umount2(target.constData(), MNT_DETACH);
    }
    // A copy would unmount the same target a second time.
    BindMount(const BindMount&) = delete;
    BindMount& operator=(const BindMount&) = delete;

    bool isMounted() const { return mounted; }

private:
    QByteArray target;
    bool mounted;
};

} // namespace

// The one writer of the user's files: whole or not at all, never through a link.
class TestWholeFile : public QObject
{
    Q_OBJECT

private:
    // Made once per test object and removed with it; every test works inside it, and cleanup()
    // empties it between rows.
    QTemporaryDir folder;

    QString path(const char* name) const { return folder.path() + '/' + QLatin1String(name); }
    // Hidden and System are needed so dot-named temporaries and dangling links are counted.
    // Entries come sorted by name, and the expected lists follow that order.
    QStringList entries() const
    {
        return QDir(folder.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

private slots:
    // Runs after every row. The hooks capture a test's locals by reference, so a hook left set
    // could fire on dead locals in the next test.
    void cleanup()
    {
        platform::setWriteFlushFault({});
        platform::setWriterCallHook({});
        for (const QString& entry : entries())
            QFile::remove(folder.path() + '/' + entry);
    }

    void replacesTheFileWhole()
    {
        QVERIFY(testsupport::writeFile(path("a.ini"), "old content"));
        const platform::WriteResult written = platform::writeWholeFile(path("a.ini"), "new");
        QVERIFY2(written.ok, qPrintable(written.error));
        QCOMPARE(testsupport::readFile(path("a.ini")), QByteArray("new"));
        // Only a.ini may remain, so the writer's temporary must be gone after a success.
        QCOMPARE(entries(), QStringList{"a.ini"});
    }

    // A replaced file keeps its mode, however the umask narrows a new file's; a new one gets the
    // umask's.
    void permissionsStay_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("mask");
        QTest::newRow("0640 under 022") << 0640 << 022;
        QTest::newRow("0666 under 022") << 0666 << 022;
        QTest::newRow("0644 under 077") << 0644 << 077;
    }

    // The umask changes only around the two writes and is restored before any check can return
    // early. For example, 0640 under 022 leaves a.ini at 0640 while the new b.ini gets 0666 & ~022
    // = 0644. The 0666 row shows the replaced file is not narrowed to 0644.
    void permissionsStay()
    {
        QFETCH(int, mode);
        QFETCH(int, mask);
        QVERIFY(testsupport::writeFile(path("a.ini"), "old content"));
        QCOMPARE(::chmod(QFile::encodeName(path("a.ini")).constData(), mode_t(mode)), 0);
        const mode_t kept = ::umask(mode_t(mask));
        const bool replaced = platform::writeWholeFile(path("a.ini"), "new").ok;
        const bool made = platform::writeWholeFile(path("b.ini"), "new").ok;
        ::umask(kept);
        QVERIFY(replaced && made);
        QCOMPARE(fileMode(path("a.ini")), mode);
        QCOMPARE(fileMode(path("b.ini")), 0666 & ~mask);
    }

    void emptyFileMadeOnlyWhereNothingStands()
    {
        QVERIFY(platform::createEmptyFileIfMissing(path("new.ini")));
        QCOMPARE(testsupport::readFile(path("new.ini")), QByteArray());
        QVERIFY(testsupport::writeFile(path("kept.ini"), "values"));
        // An existing file also reports true, but its content is left as it was.
        QVERIFY(platform::createEmptyFileIfMissing(path("kept.ini")));
        QCOMPARE(testsupport::readFile(path("kept.ini")), QByteArray("values"));
        // A dangling link is neither followed nor replaced.
        QTemporaryDir elsewhere;
        QVERIFY(QFile::link(elsewhere.path() + "/target.ini", path("link.ini")));
        // The result is not checked here, only that nothing appears at the link's target and that
        // the link itself still stands.
        platform::createEmptyFileIfMissing(path("link.ini"));
        QVERIFY(!QFile::exists(elsewhere.path() + "/target.ini"));
        QVERIFY(QFileInfo(path("link.ini")).isSymLink());
    }

    // Qt's commit() alone renames an empty file over the old one when the buffered write's flush
    // fails on a full disk, and reports success.
    void aFailedFlushKeepsTheOldFile_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::newRow("over a file") << true;
        QTest::newRow("new file") << false;
    }

    void aFailedFlushKeepsTheOldFile()
    {
        QFETCH(bool, existing);
        if (existing)
            QVERIFY(testsupport::writeFile(path("a.ini"), "old content"));
        // The predicate receives the target path and fails the flush only for a.ini.
        platform::setWriteFlushFault([](const QString& target) { return target.endsWith("a.ini"); });
        const platform::WriteResult written = platform::writeWholeFile(path("a.ini"), QByteArray(25, 'x'));
        QVERIFY(!written.ok);
        QVERIFY(!written.error.isEmpty());
        if (existing)
            QCOMPARE(testsupport::readFile(path("a.ini")), QByteArray("old content"));
        // With no old file, neither an empty a.ini nor a temporary may be left.
        QCOMPARE(entries(), existing ? QStringList{"a.ini"} : QStringList{});
    }

    // A real short write, no seam: the buffered bytes fail at the flush, a large write at once.
    void aShortWriteKeepsTheOldFile_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("fails at the flush") << 4096;
        QTest::newRow("fails at the write") << 65536;
    }

    void aShortWriteKeepsTheOldFile()
    {
        QFETCH(int, size);
        QVERIFY(testsupport::writeFile(path("a.ini"), "old content"));
        platform::WriteResult written;
        {
            // The 1024-byte limit is lifted at the end of the inner scope, before the file is read
            // back. Both sizes exceed it: by the row names, 4096 bytes fail at the flush and 65536
            // at the write itself, yet both must give the same message.
            testsupport::FileSizeLimit limit(1024);
            QVERIFY(limit.active());
            written = platform::writeWholeFile(path("a.ini"), QByteArray(size, 'x'));
        }
        QVERIFY(!written.ok);
        QCOMPARE(written.error, QStringLiteral("the file is too large"));
        QCOMPARE(testsupport::readFile(path("a.ini")), QByteArray("old content"));
        QCOMPARE(entries(), QStringList{"a.ini"});
    }

    void aLinkIsNotWrittenThrough_data()
    {
        QTest::addColumn<bool>("dangling");
        QTest::newRow("link to a file") << false;
        QTest::newRow("dangling link") << true;
    }

    void aLinkIsNotWrittenThrough()
    {
        QFETCH(bool, dangling);
        QTemporaryDir elsewhere;
        const QString target = elsewhere.path() + "/unrelated.txt";
        if (!dangling)
            QVERIFY(testsupport::writeFile(target, "unrelated"));
        QVERIFY(QFile::link(target, path("a.ini")));
        const platform::WriteResult written = platform::writeWholeFile(path("a.ini"), "snapshot");
        QVERIFY(!written.ok);
        // The refusal must mention a link. The target must be neither created (dangling row) nor
        // changed, and a.ini must still point at it, so the link was not replaced either.
        QVERIFY2(written.error.contains("link"), qPrintable(written.error));
        QCOMPARE(QFile::exists(target), !dangling);
        if (!dangling)
            QCOMPARE(testsupport::readFile(target), QByteArray("unrelated"));
        QCOMPARE(QFile::symLinkTarget(path("a.ini")), target);
    }

    // A failed sync, close or rename is told with its cause: the old file stays as it was (or no file
    // appears) and no temporary is left.
    void aFailedCallKeepsTheOldFile_data()
    {
        QTest::addColumn<int>("call");
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("existing");
        const struct
        {
            const char* name;
            platform::WriterCall call;
            int error;
        } rows[] = {
            {"sync: I/O error", platform::WriterCall::Sync, EIO},
            {"close: I/O error", platform::WriterCall::Close, EIO},
            {"rename: busy", platform::WriterCall::Rename, EBUSY},
        };
        // Each errno is tried over an existing file and where none stands, making six rows; the
        // call is stored as int to fit the column.
        for (const auto& row : rows) {
            QTest::addRow("%s, over a file", row.name) << int(row.call) << row.error << true;
            QTest::addRow("%s, new file", row.name) << int(row.call) << row.error << false;
        }
    }

    void aFailedCallKeepsTheOldFile()
    {
        QFETCH(int, call);
        QFETCH(int, error);
        QFETCH(bool, existing);
        if (existing)
            QVERIFY(testsupport::writeFile(path("a.ini"), "old content"));
        int failed = 0;
        // The hook returns 0 to let a call go ahead and an errno to fail it. Counting checks that
        // the chosen call is made exactly once and is not retried after it fails.
        platform::setWriterCallHook([&](platform::WriterCall made, const QString&) {
            if (int(made) != call)
                return 0;
            ++failed;
            return error;
        });
        const platform::WriteResult written = platform::writeWholeFile(path("a.ini"), "new");
        QCOMPARE(failed, 1);
        QVERIFY(!written.ok);
        QCOMPARE(written.error, errorText(error));
        if (existing)
            QCOMPARE(testsupport::readFile(path("a.ini")), QByteArray("old content"));
        QCOMPARE(entries(), existing ? QStringList{"a.ini"} : QStringList{});
    }

    // A file mounted over the target makes it busy to the rename; the write fails and leaves both
    // files as they were.
    void aBusyTargetKeepsTheOldFile()
    {
        QTemporaryDir elsewhere;
        const QString source = elsewhere.path() + "/mounted.ini";
        QVERIFY(testsupport::writeFile(source, "mounted content"));
        QVERIFY(testsupport::writeFile(path("a.ini"), "old content"));
        platform::WriteResult written;
        {
            // If the mount fails, QSKIP returns at once, and the unmounted BindMount has nothing
            // to undo.
            const BindMount mount(source, path("a.ini"));
            if (!mount.isMounted())
                QSKIP("no bind mount here without CAP_SYS_ADMIN; the busy rename of "
                      "aFailedCallKeepsTheOldFile stands in");
            written = platform::writeWholeFile(path("a.ini"), "new");
            // Still inside the scope, a.ini reads as the mounted file, and no temporary is left
            // beside it.
            QCOMPARE(testsupport::readFile(path("a.ini")), QByteArray("mounted content"));
            QCOMPARE(entries(), QStringList{"a.ini"});
        }
        QVERIFY(!written.ok);
        QCOMPARE(written.error, errorText(EBUSY));
        // After the detach, the file underneath shows again, unchanged.
        QCOMPARE(testsupport::readFile(path("a.ini")), QByteArray("old content"));
        QCOMPARE(testsupport::readFile(source), QByteArray("mounted content"));
    }

    // A name put at the temporary's just before it is made (a link, a second name of a file
    // elsewhere) is neither written through nor renamed into the target's place: the writer takes
    // another name and leaves that one alone.
    void aNameTakenAtTheTemporaryIsLeftAlone_data()
    {
        QTest::addColumn<QString>("planted");
        QTest::newRow("link to a file") << "link";
        QTest::newRow("dangling link") << "dangling";
        QTest::newRow("hard link") << "hard link";
    }

    void aNameTakenAtTheTemporaryIsLeftAlone()
    {
        QFETCH(QString, planted);
        QTemporaryDir elsewhere; // beside the folder, on its file system for the hard link
        const QString other = elsewhere.path() + "/unrelated.txt";
        if (planted != "dangling")
            QVERIFY(testsupport::writeFile(other, "unrelated"));
        QVERIFY(testsupport::writeFile(path("a.ini"), "old content"));
        QString taken;
        bool plantedThere = false;
        platform::setWriterCallHook([&](platform::WriterCall call, const QString& temporary) {
            // Only the first Open plants anything, so the writer's next attempt under another name
            // goes through; the hook fails no call.
            if (call == platform::WriterCall::Open && taken.isEmpty()) {
                taken = temporary;
                plantedThere = planted == "hard link" ? ::link(QFile::encodeName(other).constData(),
                                                               QFile::encodeName(temporary).constData()) == 0
                                                      : QFile::link(other, temporary);
            }
            return 0;
        });
        const platform::WriteResult written = platform::writeWholeFile(path("a.ini"), "new");
        QVERIFY(plantedThere);
        QVERIFY2(written.ok, qPrintable(written.error));
        QVERIFY(!QFileInfo(path("a.ini")).isSymLink());
        QCOMPARE(testsupport::readFile(path("a.ini")), QByteArray("new"));
        if (planted == "dangling")
            QVERIFY(!QFileInfo::exists(other));
        else
            QCOMPARE(testsupport::readFile(other), QByteArray("unrelated"));
        // The planted name stays and is still a symbolic link in the two link rows. It sorts
        // before a.ini because it starts with a dot.
        QCOMPARE(QFileInfo(taken).isSymLink(), planted != "hard link");
        QCOMPARE(entries(), (QStringList{QFileInfo(taken).fileName(), "a.ini"}));
    }

    // A linked folder inside the user's folder would take the write elsewhere; a real one does not.
    void aLinkedUserFolderIsNotWrittenThrough_data()
    {
        QTest::addColumn<bool>("linked");
        QTest::newRow("linked folder") << true;
        QTest::newRow("real folder") << false;
    }

    void aLinkedUserFolderIsNotWrittenThrough()
    {
        QFETCH(bool, linked);
        QTemporaryDir elsewhere;
        // This test uses the real user data folder, not the temporary one, so whatever Device_Info
        // is, link or folder, is removed first and again at the end.
        const QString snapshots = platform::userDataDir() + "/Device_Info";
        QFile::remove(snapshots); // a link, never followed
        QDir(snapshots).removeRecursively();
        QVERIFY(QDir().mkpath(platform::userDataDir()));
        if (linked)
            QVERIFY(QFile::link(elsewhere.path(), snapshots));
        else
            QVERIFY(QDir().mkpath(snapshots));
        const platform::WriteResult written =
            platform::writeWholeFile(snapshots + "/Device_CID2A_MID11.bin", "snapshot");
        // A write into the linked folder must fail and name that folder in its error; in neither
        // row may anything reach the link's target.
        QCOMPARE(written.ok, !linked);
        QCOMPARE(QFile::exists(elsewhere.path() + "/Device_CID2A_MID11.bin"), false);
        if (linked)
            QVERIFY2(written.error.contains(snapshots), qPrintable(written.error));
        QFile::remove(snapshots);
        QDir(snapshots).removeRecursively();
    }

    // Nothing is made, written or removed inside a linked folder's target, not even for a moment,
    // and the caller learns of the refusal.
    void nothingIsDoneThroughALinkedFolder_data()
    {
        QTest::addColumn<QString>("linked"); // below the data folder, or "autostart"
        QTest::addColumn<QString>("action");
        const char* const rows[][2] = {
            {"usersetting/MacroPage", "settings' scratch copy"},
            {"Device_Info", "settings' scratch copy"},
            {"usersetting/MacroPage", "empty file"},
            {"Device_Info", "empty file"},
            {"usersetting/MacroPage", "folder inside"},
            {"Device_Info", "folder"},
            {"autostart", "autostart entry written"},
            {"autostart", "whole file"},
            {"autostart", "autostart entry removed"},
        };
        for (const auto& row : rows)
            QTest::addRow("%s, linked %s", row[1], row[0]) << QString(row[0]) << QString(row[1]);
    }

    void nothingIsDoneThroughALinkedFolder()
    {
        QFETCH(QString, linked);
        QFETCH(QString, action);
        testsupport::freshUserFolders();
        const QString entry = QFileInfo(platform::AutostartEntry::filePath()).fileName();
        const QString linkedFolder = linked == "autostart"
                                         ? QFileInfo(platform::AutostartEntry::filePath()).absolutePath()
                                         : platform::userDataDir() + '/' + linked;
        // The link is seeded with kept.txt and a file named like the autostart entry, which gives
        // the removal row something it could delete. The test expects changes() to come back
        // empty.
        const testsupport::LinkedFolder link(linkedFolder,
                                             {{"kept.txt", "kept"}, {entry, "[Desktop Entry]\n"}});
        QVERIFY(link.isValid());

        // done starts true, so an action name that matches no branch fails the test instead of
        // passing.
        bool done = true;
        if (action == "settings' scratch copy")
            done = platform::writeSettingsFile(linkedFolder + "/Level.ini", {{"Level/Count", 3}}).ok;
        else if (action == "empty file")
            done = platform::createEmptyFileIfMissing(linkedFolder + "/m.ini");
        else if (action == "folder inside")
            done = platform::makeUserFolder(linkedFolder + "/inside").ok;
        else if (action == "folder")
            done = platform::makeUserFolder(linkedFolder).ok;
        else if (action == "whole file")
            done = platform::writeWholeFile(linkedFolder + '/' + entry, "[Desktop Entry]\n").ok;
        else if (action == "autostart entry written")
            done = platform::AutostartEntry::enable(QStringLiteral("/usr/bin/") + ProductName).ok;
        else if (action == "autostart entry removed")
            done = platform::AutostartEntry::disable().ok;
        QVERIFY(!done);
        QCOMPARE(link.changes(), QString());
    }

    void ownTemporaryNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("own");
        // The rows show the accepted form: a leading dot, the file name, .vesko-tmp. and six
        // characters, then optionally one more six-character part or .lock, with nothing after.
        QTest::newRow("scratch copy") << ".Macro.ini.vesko-tmp.KXmifL" << true;
        QTest::newRow("its copy") << ".Macro.ini.vesko-tmp.KXmifL.EZiRGG" << true;
        QTest::newRow("its lock") << ".Macro.ini.vesko-tmp.KXmifL.lock" << true;
        QTest::newRow("no leading dot") << "Macro.ini.vesko-tmp.KXmifL" << false;
        QTest::newRow("five letters") << ".Macro.ini.vesko-tmp.KXmif" << false;
        QTest::newRow("more after it") << ".Macro.ini.vesko-tmp.KXmifL.lock.old" << false;
        QTest::newRow("a user's backup") << "Macro.ini.backup" << false;
        QTest::newRow("Qt's name alone") << "Macro.ini.KXmifL" << false;
    }

    void ownTemporaryNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, own);
        QCOMPARE(platform::isOwnTemporaryName(name), own);
        // Ties the name generator to the recogniser: the template's XXXXXX filled with six
        // characters must count as an own name.
        QVERIFY(platform::isOwnTemporaryName(QFileInfo(platform::temporaryFileTemplate(path("m.ini")))
                                                 .fileName()
                                                 .replace("XXXXXX", "Ab12Cd")));
    }

    void staleTemporariesOfOwnNamesGo()
    {
        for (const char* name : {".a.ini.vesko-tmp.Ab12Cd", "a.ini", "a.ini.Ab12Cd"})
            QVERIFY(testsupport::writeFile(path(name), "x"));
        QVERIFY(QDir().mkdir(path(".c.ini.vesko-tmp.Xy34Zw")));
        QVERIFY(QFile::link(path("a.ini"), path(".d.ini.vesko-tmp.Qr56St")));
        // Of five entries, only the regular file with an own name is removed and counted. The
        // folder and the link keep their own-looking names, and a.ini.Ab12Cd has neither the
        // leading dot nor the marker.
        QCOMPARE(platform::removeStaleTemporaries(folder.path()), 1);
        QCOMPARE(entries(), (QStringList{".c.ini.vesko-tmp.Xy34Zw", ".d.ini.vesko-tmp.Qr56St", "a.ini",
                                         "a.ini.Ab12Cd"}));
    }
};

QTEST_GUILESS_MAIN(TestWholeFile)
#include "TestWholeFile.moc"
