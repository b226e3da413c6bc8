#include "SingleInstance.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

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
