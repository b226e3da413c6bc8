#include "SingleInstance.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include <sys/stat.h>

class TestSingleInstance : public QObject
{
    Q_OBJECT

private:
    QString key;

    // Starts the holder program and waits for its first line ("acquired", "held" or "failed").
    QString startHolder(QProcess& process, const char* mode)
    {
        process.start(QStringLiteral(HOLDER_PROGRAM), {key, QString::fromLatin1(mode)});
        if (!process.waitForStarted(10000))
            return QStringLiteral("not started");
        if (!process.waitForReadyRead(10000))
            return QStringLiteral("no answer");
        return QString::fromLatin1(process.readLine()).trimmed();
    }

    QString lockPath() const { return platform::SingleInstance(key).lockFilePath(); }

    // A lock file as QLockFile writes it, naming process pid of this computer.
    static QByteArray lockOf(qint64 pid, const QString& program)
    {
        return QByteArray::number(pid) + '\n' + program.toUtf8() + '\n' +
               QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n' +
               QSysInfo::bootUniqueId() + '\n';
    }

    static QByteArray lockOfAnEndedProcess()
    {
        QProcess ended;
        ended.start(QStringLiteral(HOLDER_PROGRAM), QStringList());
        const qint64 pid = ended.waitForStarted(10000) ? ended.processId() : 0;
        if (pid <= 0 || !ended.waitForFinished(10000))
            return QByteArray();
        return lockOf(pid, QStringLiteral("SingleInstanceHolder"));
    }

    // Long past the moment a starting instance writes its lock.
    static bool age(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadWrite) &&
               file.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                QFileDevice::FileModificationTime);
    }

    // Puts the kind of thing a row names in the lock's place.
    bool place(const QString& kind)
    {
        const QString path = lockPath();
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (kind == "empty")
            return testsupport::writeFile(path, QByteArray()) && age(path);
        if (kind == "garbage")
            return testsupport::writeFile(path, "garbage") && age(path);
        if (kind == "dead")
            return testsupport::writeFile(path, lockOfAnEndedProcess());
        if (kind == "live")
            return testsupport::writeFile(
                path, lockOf(QCoreApplication::applicationPid(),
                             QFileInfo(QCoreApplication::applicationFilePath()).fileName()));
        if (kind == "elsewhere")
            return testsupport::writeFile(path, "4242\nSingleInstanceHolder\nanother-computer.example\n"
                                                "0123456789abcdef0123456789abcdef\n"
                                                "01234567-89ab-cdef-0123-456789abcdef\n");
        if (kind == "fifo")
            return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
        if (kind == "zero")
            return QFile::link(QStringLiteral("/dev/zero"), path);
        if (kind == "link") {
            const QString target = QFileInfo(path).absolutePath() + "/elsewhere";
            return testsupport::writeFile(target, lockOfAnEndedProcess()) && QFile::link(target, path);
        }
        if (kind == "sparse") {
            QFile file(path);
            return file.open(QIODevice::WriteOnly) && file.resize(qint64(2) << 30);
        }
        return false;
    }

    // What is in the lock's place, link not followed: kind, identity and size, plus the bytes of
    // a small regular file.
    QByteArray fingerprint() const
    {
        struct stat info;
        if (::lstat(QFile::encodeName(lockPath()).constData(), &info) != 0)
            return QByteArray("none");
        QByteArray print = QByteArray::number(info.st_mode) + ' ' +
                           QByteArray::number(qulonglong(info.st_ino)) + ' ' +
                           QByteArray::number(qlonglong(info.st_size));
        if (S_ISREG(info.st_mode) && info.st_size < 4096)
            print += ' ' + testsupport::readFile(lockPath()).toHex();
        return print;
    }

private slots:
    void init()
    {
        testsupport::freshUserFolders();
        key = QStringLiteral("GuardTest%1").arg(QCoreApplication::applicationPid());
    }

    void secondGuardFailsWhileTheFirstLives()
    {
        QProcess first;
        QCOMPARE(startHolder(first, "hold"), QStringLiteral("acquired"));

        platform::SingleInstance mine(key);
        QCOMPARE(mine.tryAcquire(), platform::SingleInstance::Result::HeldByOther);
        QProcess second;
        QCOMPARE(startHolder(second, "release"), QStringLiteral("held"));
        QVERIFY(second.waitForFinished(10000));

        first.kill();
        QVERIFY(first.waitForFinished(10000));
    }

    void guardOfAKilledInstanceIsTakenOver()
    {
        QProcess first;
        QCOMPARE(startHolder(first, "hold"), QStringLiteral("acquired"));
        first.kill(); // SIGKILL: nothing of the first instance gets to clean up
        QVERIFY(first.waitForFinished(10000));

        platform::SingleInstance mine(key);
        QVERIFY(QFileInfo::exists(mine.lockFilePath()));
        QCOMPARE(mine.tryAcquire(), platform::SingleInstance::Result::Acquired);

        // ... and this process now holds it against later instances.
        QProcess later;
        QCOMPARE(startHolder(later, "release"), QStringLiteral("held"));
        QVERIFY(later.waitForFinished(10000));
    }

    // A start that finds something in the lock's place. A lock whose owner cannot be read (emptied
    // by a power cut or a kill in its write, damaged) or whose process is gone is taken over; the
    // lock of a running instance, one written on another computer and anything that is not a lock
    // file of the program stay as they are, and no start blocks on them.
    void startFindsInTheLocksPlace_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("answer");
        QTest::newRow("empty file") << "empty"
                                    << "acquired";
        QTest::newRow("garbage") << "garbage"
                                 << "acquired";
        QTest::newRow("dead process") << "dead"
                                      << "acquired";
        QTest::newRow("live process") << "live"
                                      << "held";
        QTest::newRow("another computer") << "elsewhere"
                                          << "elsewhere";
        QTest::newRow("fifo") << "fifo"
                              << "unusable";
        QTest::newRow("link to /dev/zero") << "zero"
                                           << "unusable";
        QTest::newRow("link to a dead process's lock") << "link"
                                                       << "unusable";
        QTest::newRow("2 GiB sparse file") << "sparse"
                                           << "unusable";
    }

    void startFindsInTheLocksPlace()
    {
        QFETCH(QString, kind);
        QFETCH(QString, answer);
        QVERIFY(place(kind));
        const QByteArray before = fingerprint();

        QProcess start;
        QCOMPARE(startHolder(start, "release"), answer);
        QVERIFY(start.waitForFinished(10000));
        if (answer == "acquired")
            QCOMPARE(fingerprint(), QByteArray("none")); // taken, then released at the end
        else
            QCOMPARE(fingerprint(), before);
    }

    // A stale lock (no owner to read, or its process gone) in a folder where it cannot be removed:
    // the start says so, with the reason, and the lock stays as it was.
    void staleLockThatCannotBeRemovedIsTold_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("empty file") << "empty";
        QTest::newRow("dead process") << "dead";
    }

    void staleLockThatCannotBeRemovedIsTold()
    {
        QFETCH(QString, kind);
        QVERIFY(place(kind));
        const QByteArray before = fingerprint();
        const QString folder = QFileInfo(lockPath()).absolutePath();
        const QFileDevice::Permissions permissions = QFileInfo(folder).permissions();
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        platform::SingleInstance::Result result = platform::SingleInstance::Result::Acquired;
        platform::SingleInstance instance(key);
        {
            const testsupport::PlainUser plainUser;
            QVERIFY(plainUser.active());
            result = instance.tryAcquire();
        }
        QVERIFY(QFile::setPermissions(folder, permissions));
        QCOMPARE(result, platform::SingleInstance::Result::StaleLockStays);
        QCOMPARE(instance.failureReason(), QString::fromLocal8Bit(std::strerror(EACCES)));
        QCOMPARE(fingerprint(), before);
    }

    // The lock file of a running instance emptied under it: its owner still holds it.
    void damagedLockOfARunningInstanceStays()
    {
        QProcess first;
        QCOMPARE(startHolder(first, "hold"), QStringLiteral("acquired"));
        QVERIFY(QFile::resize(lockPath(), 0));
        QVERIFY(age(lockPath()));

        QProcess second;
        QCOMPARE(startHolder(second, "release"), QStringLiteral("held"));
        QVERIFY(second.waitForFinished(10000));
        QCOMPARE(QFileInfo(lockPath()).size(), 0);

        first.kill();
        QVERIFY(first.waitForFinished(10000));
    }

    // Starts at the same moment over a stale lock: exactly one of them runs.
    void oneOfManySimultaneousStartsRuns()
    {
        QVERIFY(place("empty"));
        constexpr int Starts = 40;
        std::vector<std::unique_ptr<QProcess>> starts;
        for (int i = 0; i < Starts; ++i) {
            starts.push_back(std::make_unique<QProcess>());
            starts.back()->start(QStringLiteral(HOLDER_PROGRAM), {key, QStringLiteral("hold")});
        }
        QStringList answers;
        for (const auto& start : starts) {
            QVERIFY(start->waitForStarted(30000));
            QVERIFY(start->canReadLine() || start->waitForReadyRead(60000));
            answers << QString::fromLatin1(start->readLine()).trimmed();
        }
        for (const auto& start : starts) {
            start->kill();
            start->waitForFinished(10000);
        }
        QCOMPARE(answers.count("acquired"), 1);
        QCOMPARE(answers.count("held"), Starts - 1);
    }

    void guardIsFreeAfterANormalExit()
    {
        QProcess first;
        QCOMPARE(startHolder(first, "release"), QStringLiteral("acquired"));
        QVERIFY(first.waitForFinished(10000));
        QCOMPARE(first.exitCode(), 0);

        platform::SingleInstance mine(key);
        QCOMPARE(mine.tryAcquire(), platform::SingleInstance::Result::Acquired);
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "TestSingleInstance.moc"
