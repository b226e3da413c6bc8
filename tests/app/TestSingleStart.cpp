// The start's single-instance check: a lock that cannot be written ends the start, told.
#include "ExeIsRun.h"
#include "SingleStart.h"
#include "TestSupport.h"

#include <QDir>
#include <QtTest>

class TestSingleStart : public QObject
{
    Q_OBJECT

private slots:
    void init() { testsupport::freshUserFolders(); }

    void lockTakenGoesOn()
    {
        platform::SingleInstance instance(QStringLiteral("SingleStartTest"));
        QVERIFY(testsupport::noModalDuring([&] { QCOMPARE(RefusedStartExitCode(instance), -1); }));
    }

    // Two instances must not run on the same data: a lock that cannot be written is no licence
    // to start.
    void unwritableConfigurationFolderEndsTheStart()
    {
        const QString root = testsupport::freshUserFolders();
        QVERIFY(testsupport::writeFile(root + "/not-a-folder", "x"));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(root + "/not-a-folder/config"));
        platform::SingleInstance instance(QStringLiteral("SingleStartTest"));
        QString shown;
        testsupport::onNextModal([&](QWidget* notice) {
            shown = qobject_cast<ExeIsRun*>(notice)->labelText();
            QTest::mouseClick(notice->findChild<QWidget*>(QStringLiteral("NewHong")), Qt::LeftButton);
        });
        QCOMPARE(RefusedStartExitCode(instance), 1);
        QVERIFY2(shown.startsWith("Cannot start: ") && shown.endsWith(" cannot be written."),
                 qPrintable(shown));
    }

    // The lock of another computer cannot be judged from here: the already-running notice names
    // it. Something that is not a lock file in its place ends the start, named, and stays.
    void lockThatCannotBeTakenIsNamed_data()
    {
        QTest::addColumn<QByteArray>("lock");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("text");
        QTest::newRow("another computer")
            << QByteArray("4242\nVesko\nanother-computer.example\n0123456789abcdef0123456789abcdef\n") << 0
            << "The program is already running\nLock file from another computer: %1";
        QTest::newRow("a folder") << QByteArray() << 1 << "Cannot start: %1 is not a lock file.";
    }

    // A stale lock that cannot be removed (its folder cannot be written) ends the start, told as
    // what it is, with the reason.
    void staleLockThatCannotBeRemovedIsTold()
    {
        platform::SingleInstance instance(QStringLiteral("SingleStartTest"));
        const QString path = instance.lockFilePath();
        const QString folder = QFileInfo(path).absolutePath();
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(testsupport::writeFile(path, QByteArray()));
        QFile lock(path);
        QVERIFY(lock.open(QIODevice::ReadWrite));
        QVERIFY(
            lock.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
        lock.close();
        const QFileDevice::Permissions permissions = QFileInfo(folder).permissions();
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        QString shown;
        testsupport::onNextModal([&](QWidget* notice) {
            shown = qobject_cast<ExeIsRun*>(notice)->labelText();
            QTest::mouseClick(notice->findChild<QWidget*>(QStringLiteral("NewHong")), Qt::LeftButton);
        });
        int exitCode = -1;
        {
            const testsupport::PlainUser plainUser;
            QVERIFY(plainUser.active());
            exitCode = RefusedStartExitCode(instance);
        }
        QVERIFY(QFile::setPermissions(folder, permissions));
        QCOMPARE(exitCode, 1);
        QCOMPARE(shown,
                 QStringLiteral("Cannot start: the stale lock file %1 cannot be removed: Permission denied.")
                     .arg(path));
        QVERIFY(QFileInfo::exists(path));
    }

    void lockThatCannotBeTakenIsNamed()
    {
        QFETCH(QByteArray, lock);
        QFETCH(int, exitCode);
        QFETCH(QString, text);
        platform::SingleInstance instance(QStringLiteral("SingleStartTest"));
        const QString path = instance.lockFilePath();
        QVERIFY(lock.isEmpty() ? QDir().mkpath(path) : testsupport::writeFile(path, lock));
        QString shown;
        testsupport::onNextModal([&](QWidget* notice) {
            shown = qobject_cast<ExeIsRun*>(notice)->labelText();
            QTest::mouseClick(notice->findChild<QWidget*>(QStringLiteral("NewHong")), Qt::LeftButton);
        });
        QCOMPARE(RefusedStartExitCode(instance), exitCode);
        QCOMPARE(shown, text.arg(path));
        QVERIFY(lock.isEmpty() ? QFileInfo(path).isDir() : testsupport::readFile(path) == lock);
    }
};

QTEST_MAIN(TestSingleStart)
#include "TestSingleStart.moc"
