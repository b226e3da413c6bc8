/*
 * Checks the crash handler from outside: a helper program, started as a child process with a
 * report folder and a way to crash, must die by the named signal and leave exactly one report
 * named by a second-resolution time stamp. The report must open with the signal line and carry a
 * backtrace with frames. Other tests place links where the report or its folder would go and check
 * nothing is written through them, and one sets TZ for the child to check the stamp uses local
 * time. formatStamp is also checked directly on fixed second counts.
 */
#include "CrashHandler.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

class TestCrashHandler : public QObject
{
    Q_OBJECT

private slots:
    // Cases cover zero, a negative count, a leap day, a year's last second and a century year that
    // has no leap day; zero giving midnight shows formatStamp applies no time zone itself.
    void formatStamp_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("stamp");
        QTest::newRow("epoch") << qint64(0) << "1970_01_01_00_00_00";
        QTest::newRow("example") << qint64(1709647629) << "2024_03_05_14_07_09";
        QTest::newRow("leap day") << qint64(951868799) << "2000_02_29_23_59_59";
        QTest::newRow("year end") << qint64(946684799) << "1999_12_31_23_59_59";
        QTest::newRow("no leap day in 2100") << qint64(4107542400) << "2100_03_01_00_00_00";
        QTest::newRow("before epoch") << qint64(-1) << "1969_12_31_23_59_59";
    }

    void formatStamp()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, stamp);
        // One byte past StampLength holds the terminator that fromLatin1 reads up to.
        char out[platform::CrashHandler::StampLength + 1];
        platform::CrashHandler::formatStamp(seconds, out);
        QCOMPARE(QString::fromLatin1(out), stamp);
    }

    void reportOfACrashingProcess_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("signal");
        // Each way of crashing must end in the signal named here, number first and name in
        // brackets, as the report's first line prints it.
        QTest::newRow("raised SIGSEGV") << "segv"
                                        << "11 (SIGSEGV)";
        QTest::newRow("null pointer") << "null"
                                      << "11 (SIGSEGV)";
        QTest::newRow("stack overflow") << "overflow"
                                        << "11 (SIGSEGV)";
        QTest::newRow("abort") << "abort"
                               << "6 (SIGABRT)";
        QTest::newRow("SIGFPE") << "fpe"
                                << "8 (SIGFPE)";
        QTest::newRow("SIGBUS") << "bus"
                                << "7 (SIGBUS)";
        QTest::newRow("SIGILL") << "ill"
                                << "4 (SIGILL)";
    }

    void reportOfACrashingProcess()
    {
        QFETCH(QString, how);
        QFETCH(QString, signal);
#if defined(__SANITIZE_ADDRESS__)
        // AddressSanitizer catches a fault of an instrumented access itself and ends the process.
        if (how == QLatin1String("null"))
            QSKIP("AddressSanitizer reports the null-pointer access itself");
#endif
        QTemporaryDir root;
        const QString folder = root.path() + "/Exception"; // missing: the handler creates it

        // File names hold whole seconds, so the window starts a second early; below, its
        // milliseconds are also cut so a stamp in the same second never compares as earlier.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        QProcess child;
        child.start(QStringLiteral(CRASHING_PROGRAM), {folder, how});
        QVERIFY(child.waitForFinished(20000));
        const QDateTime after = QDateTime::currentDateTime().addSecs(1);
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);

        // Exactly one plain file must appear, so the handler made the missing folder and wrote a
        // single report.
        const QStringList reports = QDir(folder).entryList(QDir::Files);
        QCOMPARE(reports.size(), 1);
        const QRegularExpression pattern(QStringLiteral("^\\d{4}_\\d\\d_\\d\\d_\\d\\d_\\d\\d_\\d\\d\\.dmp$"));
        QVERIFY2(pattern.match(reports.first()).hasMatch(), qPrintable(reports.first()));
        // chopped(4) drops the .dmp suffix, leaving only the stamp to parse.
        const QDateTime stamp =
            QDateTime::fromString(reports.first().chopped(4), QStringLiteral("yyyy_MM_dd_hh_mm_ss"));
        QVERIFY2(stamp >= before.addMSecs(-before.time().msec()) && stamp <= after,
                 qPrintable(reports.first()));

        QFile report(folder + '/' + reports.first());
        QVERIFY(report.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(report.readAll());
        QVERIFY2(text.startsWith("signal: " + signal + "\n"), qPrintable(text.left(200)));
        const int backtrace = text.indexOf("backtrace:\n");
        QVERIFY(backtrace > 0);
        // More than two newlines from the heading on means at least two lines follow the backtrace
        // heading.
        QVERIFY2(text.mid(backtrace).count('\n') > 2, "backtrace has frames");
    }

    // A link placed where the report will be written is not followed: its target stays as it was.
    void reportNeverFollowsALink()
    {
        QTemporaryDir root;
        const QString target = root.path() + "/precious.txt";
        QFile precious(target);
        QVERIFY(precious.open(QIODevice::WriteOnly));
        precious.write("precious");
        precious.close();
        const QString folder = root.path() + "/Exception";
        QVERIFY(QDir().mkpath(folder));
        const QDateTime now = QDateTime::currentDateTime();
        // Links cover every second from two before to thirty after now, so whichever second the
        // handler stamps, its file name is already a link to the precious file.
        for (int second = -2; second <= 30; ++second) {
            const QString name = now.addSecs(second).toString(QStringLiteral("yyyy_MM_dd_hh_mm_ss")) + ".dmp";
            QVERIFY(QFile::link(target, folder + '/' + name));
        }

        QProcess child;
        child.start(QStringLiteral(CRASHING_PROGRAM), {folder, QStringLiteral("segv")});
        QVERIFY(child.waitForFinished(20000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);

        QVERIFY(precious.open(QIODevice::ReadOnly));
        // The target must still hold its old bytes; the test does not look for where, if anywhere,
        // the report went.
        QCOMPARE(precious.readAll(), QByteArray("precious"));
    }

    // A link in place of the report folder is not entered: nothing is written where it points.
    void reportNeverEntersALinkedFolder()
    {
        QTemporaryDir root;
        const QString elsewhere = root.path() + "/elsewhere";
        QVERIFY(QDir().mkpath(elsewhere));
        const QString folder = root.path() + "/Exception";
        QVERIFY(QFile::link(elsewhere, folder));

        QProcess child;
        child.start(QStringLiteral(CRASHING_PROGRAM), {folder, QStringLiteral("segv")});
        QVERIFY(child.waitForFinished(20000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        // The linked-to folder must stay without files, while the child still has to crash as
        // usual.
        QCOMPARE(QDir(elsewhere).entryList(QDir::Files), QStringList());
    }

    void reportIsNamedInLocalTime()
    {
        // A zone without daylight saving and with a half-hour offset shows the offset arithmetic.
        const QByteArray zoneId("Asia/Kolkata");
        if (!QTimeZone::isTimeZoneIdAvailable(zoneId))
            QSKIP("no time zone data");
        const QTimeZone zone(zoneId);
        QTemporaryDir root;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TZ"), QString::fromLatin1(zoneId));

        // Bounds are taken in the chosen zone, widened by a second each way as in the first crash
        // test.
        const QDateTime before = QDateTime::currentDateTimeUtc().toTimeZone(zone).addSecs(-1);
        QProcess child;
        child.setProcessEnvironment(environment);
        // TZ reaches only the child, through its environment; the test process keeps its own zone.
        child.start(QStringLiteral(CRASHING_PROGRAM), {root.path(), QStringLiteral("segv")});
        QVERIFY(child.waitForFinished(20000));
        const QDateTime after = QDateTime::currentDateTimeUtc().toTimeZone(zone).addSecs(1);

        const QStringList reports = QDir(root.path()).entryList(QDir::Files);
        QCOMPARE(reports.size(), 1);
        QDateTime stamp =
            QDateTime::fromString(reports.first().chopped(4), QStringLiteral("yyyy_MM_dd_hh_mm_ss"));
        // The parsed name carries no zone, so its date and time are read again as wall-clock time
        // in the chosen zone before comparing with the bounds.
        stamp = QDateTime(stamp.date(), stamp.time(), zone);
        QVERIFY2(stamp >= before.addMSecs(-before.time().msec()) && stamp <= after,
                 qPrintable(reports.first()));
    }
};

QTEST_GUILESS_MAIN(TestCrashHandler)
#include "TestCrashHandler.moc"
