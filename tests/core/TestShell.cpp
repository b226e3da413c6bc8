/*
 * Tests the free functions used at start and for display: the age and link rules of
 * DeleteOldFiles, the user-folder tree from PrepareUserFolders, and RemoveStaleTemporaries on
 * leftovers of interrupted settings writes. It also covers font scaling by logical DPI and
 * WaitWithEvents. The killed-write test runs the separate KILLED_WRITER program, which dies at the
 * rename that ends a write, then checks what the start cleanup leaves. Tests that need a clean
 * user folder call testsupport::freshUserFolders() first.
 */
#include "LinkedFolder.h"
#include "Paths.h"
#include "Shell.h"
#include "TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>

namespace {

// Makes a one-byte file whose modification time lies ageSeconds in the past; a negative age puts
// it in the future.
void writeFileAged(const QString& path, qint64 ageSeconds)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.flush(); // a later flush would set the time again
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds),
                             QFileDevice::FileModificationTime));
}

} // namespace

class TestShell : public QObject
{
    Q_OBJECT

private slots:
    // Files are aged around the limit: 7 days and 7 days 23 hours stay, while 8 days and a year
    // go, so the cut lies past 7 days 23 hours and no later than 8 days. A future time stays, and
    // an old folder is neither removed nor entered.
    void deleteOldFilesRemovesOnlyFilesOlderThanSevenDays()
    {
        QTemporaryDir log;
        const qint64 day = 86400;
        writeFileAged(log.path() + "/fresh.txt", 0);
        writeFileAged(log.path() + "/seven-days.txt", 7 * day);
        writeFileAged(log.path() + "/seven-days-23-hours.txt", 7 * day + 23 * 3600);
        writeFileAged(log.path() + "/eight-days.txt", 8 * day);
        writeFileAged(log.path() + "/a-year.dmp", 365 * day);
        writeFileAged(log.path() + "/future.txt", -2 * day);
        QVERIFY(QDir(log.path()).mkdir("old-folder"));
        writeFileAged(log.path() + "/old-folder/inside.txt", 30 * day);

        DeleteOldFiles(log.path());

        // Sorted by name, so the comparison does not depend on directory order.
        QStringList left = QDir(log.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
        QCOMPARE(left, QStringList({"fresh.txt", "future.txt", "old-folder", "seven-days-23-hours.txt",
                                    "seven-days.txt"}));
        QVERIFY(QFile::exists(log.path() + "/old-folder/inside.txt"));
        // A missing folder must not fail.
        DeleteOldFiles(log.path() + "/missing"); // nothing to do, nothing reported
    }

    // Neither a linked folder nor a link to an old file leads the cleanup out of the folder.
    void deleteOldFilesFollowsNoLink()
    {
        QTemporaryDir elsewhere;
        QTemporaryDir user;
        const qint64 month = 30 * 86400;
        writeFileAged(elsewhere.path() + "/kept.txt", month);
        writeFileAged(user.path() + "/target.txt", 0);
        QVERIFY(QDir(user.path()).mkdir("Log"));
        writeFileAged(user.path() + "/Log/old.txt", month);
        // A link in Log to a month-old file elsewhere; the link must stay, and so must its target.
        QVERIFY(QFile::link(elsewhere.path() + "/kept.txt", user.path() + "/Log/old-link.txt"));
        // Exception is a link to another folder; cleaning through it must delete nothing there.
        QVERIFY(QFile::link(elsewhere.path(), user.path() + "/Exception"));

        DeleteOldFiles(user.path() + "/Exception");
        DeleteOldFiles(user.path() + "/Log");

        QVERIFY(QFile::exists(elsewhere.path() + "/kept.txt"));
        // The old regular file in Log still goes, so skipping links does not stop normal cleanup.
        QVERIFY(!QFile::exists(user.path() + "/Log/old.txt"));
        QVERIFY(QFileInfo(user.path() + "/Log/old-link.txt").isSymLink());
    }

    void prepareUserFoldersCreatesTheWholeTree()
    {
        testsupport::freshUserFolders();
        const QString user = platform::userDataDir();
        // The data folder is absent at first, so everything checked below is made by
        // PrepareUserFolders.
        QVERIFY(!QDir(user).exists());

        PrepareUserFolders();

        for (const char* folder : {"Log", "Device_Info", "Exception", "usersetting", "usersetting/MainPage",
                                   "usersetting/MacroPage", "usersetting/SensorPage"})
            QVERIFY2(QDir(user + '/' + folder).exists(), folder);
        QFile settings(user + "/Macro.ini");
        QVERIFY(settings.exists());
        // Macro.ini is created empty.
        QCOMPARE(settings.size(), qint64(0));
    }

    // A second call recreates a removed subfolder and leaves the existing Macro.ini content as it
    // was.
    void prepareUserFoldersKeepsAnExistingMacroIni()
    {
        testsupport::freshUserFolders();
        PrepareUserFolders();
        QFile settings(platform::userDataDir() + "/Macro.ini");
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write("[Language]\nLanguage=1\n");
        settings.close();
        QVERIFY(QDir(platform::userDataDir() + "/usersetting/MainPage").removeRecursively());

        PrepareUserFolders();

        QVERIFY(QDir(platform::userDataDir() + "/usersetting/MainPage").exists());
        QVERIFY(settings.open(QIODevice::ReadOnly));
        QCOMPARE(settings.readAll(), QByteArray("[Language]\nLanguage=1\n"));
    }

    // A linked usersetting folder gets no folders made inside its target; the others are made.
    void prepareUserFoldersMakesNothingInALinkedFolder()
    {
        testsupport::freshUserFolders();
        const QString user = platform::userDataDir();
        const testsupport::LinkedFolder link(user + "/usersetting");
        QVERIFY(link.isValid());

        PrepareUserFolders();

        // changes() must stay empty: nothing may be made inside the link's target.
        QCOMPARE(link.changes(), QString());
        for (const char* folder : {"Log", "Device_Info", "Exception"})
            QVERIFY2(QFileInfo(user + '/' + folder).isDir(), folder);
        QVERIFY(QFileInfo(user + "/Macro.ini").isFile());
    }

    // What a settings write killed midway leaves goes at start (the scratch copy, QSettings' copy of
    // it and its lock); the user's own copies beside our files stay, whatever their suffix.
    void staleTemporariesGo()
    {
        testsupport::freshUserFolders();
        PrepareUserFolders();
        const QString user = platform::userDataDir();
        const QString config = platform::userConfigDir();
        QStringList stale;
        // Each scratch name gives three stale files: the name itself, a copy with an extra suffix,
        // and a .lock file.
        for (const QString& scratch :
             {user + "/.Macro.ini.vesko-tmp.KXmifL", config + "/.registry.ini.vesko-tmp.Ab12Cd"})
            stale << scratch << scratch + ".EZiRGG" << scratch + ".lock";
        // Names that share our files' prefixes but lack the leading dot and scratch marker, so
        // they must survive whatever their suffix.
        const QStringList kept = {user + "/Macro.ini",
                                  user + "/Macro.ini.backup",
                                  user + "/Macro.ini.before",
                                  user + "/Macro.ini.202406",
                                  user + "/usersetting/MacroPage/m.ini",
                                  user + "/usersetting/MacroPage/m.ini.backup",
                                  user + "/Device_Info/Device_CID2A_MID11.bin.before",
                                  user + "/Exception/UpDateLog.txt.202406",
                                  config + "/registry.ini.backup"};
        for (const QString& path : stale + kept)
            QVERIFY(testsupport::writeFile(path, "x"));
        RemoveStaleTemporaries();
        for (const QString& path : stale)
            QVERIFY2(!QFile::exists(path), qPrintable(path));
        for (const QString& path : kept)
            QVERIFY2(QFile::exists(path), qPrintable(path));
    }

    // A write killed between its last step and the rename that would put it in place leaves only
    // names the start removes: the old file stays, and nothing else is left beside it.
    void aWriteKilledAtItsRenameLeavesNothingTheStartKeeps_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("folder"); // below the data folder, or "config"
        QTest::newRow("Macro.ini") << "Macro.ini"
                                   << "";
        QTest::newRow("registry.ini") << "registry.ini"
                                      << "config";
        QTest::newRow("macro file") << "m1.ini"
                                    << "/usersetting/MacroPage";
    }

    void aWriteKilledAtItsRenameLeavesNothingTheStartKeeps()
    {
        QFETCH(QString, name);
        QFETCH(QString, folder);
        testsupport::freshUserFolders();
        PrepareUserFolders();
        // Rows marked config live in the config folder; the others name a subfolder of the data
        // folder, empty for Macro.ini.
        const QString path =
            (folder == "config" ? platform::userConfigDir() : platform::userDataDir() + folder) + '/' + name;
        const QByteArray old = "[Language]\nLanguage=0\n";
        QVERIFY(testsupport::writeFile(path, old));
        // Lists every file beside the target, hidden ones included, since scratch names start with
        // a dot.
        const auto files = [&path] {
            return QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
        };

        QProcess writer;
        // The helper writes name as the program does and raises SIGKILL inside rename, so a crash
        // exit is expected; a normal exit returns 3.
        writer.start(QStringLiteral(KILLED_WRITER), {name});
        QVERIFY(writer.waitForFinished(60000));
        QCOMPARE(writer.exitStatus(), QProcess::CrashExit);
        QCOMPARE(testsupport::readFile(path), old);
        // There must be more than one file first, or the cleanup check below would prove nothing.
        QVERIFY2(files().size() > 1, qPrintable(files().join(' '))); // the kill left the new copy
        RemoveStaleTemporaries();
        QCOMPARE(files(), QStringList{name});
    }

    // The factor is 96 over the logical DPI: 96/120 = 0.8, 96/144 = 2/3, 96/192 = 0.5.
    void fontScaleFactor_data()
    {
        QTest::addColumn<QByteArray>("dpi");
        QTest::addColumn<double>("factor");
        QTest::newRow("96") << QByteArray("96") << 1.0;
        QTest::newRow("120") << QByteArray("120") << 0.8;
        QTest::newRow("144") << QByteArray("144") << 2.0 / 3.0;
        QTest::newRow("192") << QByteArray("192") << 0.5;
    }

    void fontScaleFactor()
    {
        QFETCH(QByteArray, dpi);
        QFETCH(double, factor);
        qputenv("MOUSECFG_LOGICAL_DPI", dpi);
        // Compared within 1e-6, since 2/3 has no exact double.
        QVERIFY(qAbs(FontScaleFactor() - factor) < 1e-6);
        // Unset so that later tests see the real DPI.
        qunsetenv("MOUSECFG_LOGICAL_DPI");
    }

    void scaleWidgetFontsScalesEveryFontOnce()
    {
        QWidget top;
        QFont designed = top.font();
        designed.setPointSizeF(12);
        top.setFont(designed);
        auto* inherits = new QLabel("inherits", &top);
        auto* frame = new QWidget(&top);
        auto* nested = new QLabel("nested", frame);
        auto* own = new QLabel("own size", frame);
        QFont nine = own->font();
        nine.setPointSizeF(9);
        own->setFont(nine);
        auto* keeps = new QLabel("keeps", &top);
        keeps->setObjectName("Receive_2");
        QFont ten = keeps->font();
        ten.setPointSizeF(10);
        keeps->setFont(ten);
        auto* tipSource = new QLabel("tip", frame);
        tipSource->setObjectName("NoApear");

        // At 2/3 the 12 pt top becomes 8 pt and inheriting children follow, while the label set to
        // 9 pt becomes 6 pt, never 4. Receive_2 keeps its 10 pt, and the tooltip font must also
        // end at 8 pt.
        ScaleWidgetFonts(&top, 2.0 / 3.0);

        QCOMPARE(top.font().pointSizeF(), 8.0);
        QCOMPARE(inherits->font().pointSizeF(), 8.0);
        QCOMPARE(frame->font().pointSizeF(), 8.0);
        QCOMPARE(nested->font().pointSizeF(), 8.0);
        QCOMPARE(own->font().pointSizeF(), 6.0);
        QCOMPARE(tipSource->font().pointSizeF(), 8.0);
        QCOMPARE(QToolTip::font().pointSizeF(), 8.0);
        QCOMPARE(keeps->font().pointSizeF(), 10.0);

        // A null widget must be accepted.
        ScaleWidgetFonts(nullptr, 0.5);
    }

    void waitWithEventsKeepsTheLoopRunning()
    {
        bool fired = false;
        // The timer fires only if WaitWithEvents processes events while it waits.
        QTimer::singleShot(50, [&fired]() { fired = true; });
        QElapsedTimer clock;
        clock.start();
        WaitWithEvents(200);
        const qint64 elapsed = clock.elapsed();
        QVERIFY(fired);
        // Only the lower bound is checked.
        QVERIFY2(elapsed >= 200, qPrintable(QString::number(elapsed))); // overshoot: tools/bench
    }

    void waitWithEventsWithoutEvents()
    {
        QElapsedTimer clock;
        clock.start();
        WaitWithEvents(150);
        QVERIFY(clock.elapsed() >= 150);
        // A zero wait must return at once.
        WaitWithEvents(0);
    }
};

QTEST_MAIN(TestShell)
#include "TestShell.moc"
