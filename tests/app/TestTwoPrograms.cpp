// Both programs at once, as a user of both mice runs them: separate locks, folders and settings.
#include "RegistryStore.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QtTest>
#include <memory>

namespace {

// The first line of a lock file is its owner's process id.
qint64 lockOwner(const QString& configRoot, const QString& product)
{
    // The lock lives at <configRoot>/<product>/<product>.lock; a missing or unreadable file gives
    // -1, so the timed comparisons keep polling until the program has written it.
    QFile lock(configRoot + "/" + product + "/" + product + ".lock");
    if (!lock.open(QIODevice::ReadOnly))
        return -1;
    bool ok = false;
    // Only the first line counts and trimming drops its newline; a non-numeric line leaves ok
    // false and yields -1, which never equals a running process's id.
    const qint64 pid = lock.readLine().trimmed().toLongLong(&ok);
    return ok ? pid : -1;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file reads as an empty array, so callers compare contents without a
    // separate existence check.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The program's main thread waits for events: it has come through start-up to its window or notice.
bool waitsForEvents(const QProcess& process)
{
    // On Linux, /proc/<pid>/wchan names the kernel function the main thread sleeps in, and an idle
    // Qt event loop sleeps in a poll call. Before start or after exit the file is absent, so the
    // result is false.
    return fileBytes(QStringLiteral("/proc/%1/wchan").arg(process.processId())).contains("poll");
}

QString macroLanguage(const QString& dataRoot, const QString& product)
{
    // A missing file or key gives an empty string, which differs from "1".
    QSettings settings(dataRoot + "/" + product + "/Macro.ini", QSettings::IniFormat);
    return settings.value(QStringLiteral("Language/Language")).toString();
}

QStringList folders(const QString& path)
{
    // Sorting makes the comparisons with fixed lists independent of the order in which the
    // directory is listed.
    QStringList names = QDir(path).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

} // namespace

class TestTwoPrograms : public QObject
{
    Q_OBJECT

private:
    QString root;
    // Owns every process started in a test function; cleanup kills the ones still running, and
    // clearing the vector deletes them.
    std::vector<std::unique_ptr<QProcess>> started;

    QProcess* start(const char* program)
    {
        // Each program keeps the system environment but has its data, config and state folders
        // redirected under this test's root. The offscreen platform lets it open windows without a
        // display.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_DATA_HOME", root + "/data");
        env.insert("XDG_CONFIG_HOME", root + "/config");
        env.insert("BRENNIC_STATE_DIR", root + "/state");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        started.emplace_back(new QProcess);
        QProcess* process = started.back().get();
        process->setProcessEnvironment(env);
        // Error output is forwarded to the test's own so that start-up failures show, while
        // standard output is discarded.
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->setStandardOutputFile(QProcess::nullDevice());
        process->start(QString::fromLocal8Bit(program), QStringList());
        return process;
    }

private slots:
    void init()
    {
        root = testsupport::freshUserFolders();
        QDir().mkpath(root + "/state");
    }

    void cleanup()
    {
        for (const auto& process : started) {
            // Killing and then waiting up to ten seconds keeps any process from outliving the test
            // function that started it.
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(10000);
            }
        }
        started.clear();
    }

    void runSideBySide()
    {
        // An installer's language hand-over for the first program only.
        platform::RegistryStore("Software/Vesko/Vesko/Vesko").setValue("LanguageIndex", 1);

        QProcess* vesko = start(VESKO_PROGRAM);
        QProcess* tarnel = start(TARNEL_PROGRAM);
        QVERIFY(vesko->waitForStarted());
        QVERIFY(tarnel->waitForStarted());
        const QString config = root + "/config";
        const QString data = root + "/data";
        // Both programs start concurrently, hence the long timeouts; a lock owner equal to each
        // process's id shows that each product took its own lock.
        QTRY_COMPARE_WITH_TIMEOUT(lockOwner(config, "Vesko"), vesko->processId(), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(lockOwner(config, "Tarnel"), tarnel->processId(), 30000);
        // The registry value written before start must reach the first program's Macro.ini, while
        // the second program, given no hand-over, must not pick it up.
        QTRY_COMPARE_WITH_TIMEOUT(macroLanguage(data, "Vesko"), QString("1"), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(waitsForEvents(*vesko), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(waitsForEvents(*tarnel), 30000);

        QCOMPARE(vesko->state(), QProcess::Running);
        QCOMPARE(tarnel->state(), QProcess::Running);
        QVERIFY(macroLanguage(data, "Tarnel") != "1");
        QCOMPARE(folders(data), QStringList({"Tarnel", "Vesko"}));
        QCOMPARE(folders(config), QStringList({"Tarnel", "Vesko"}));
        // The two programs create the same sub-folders, each under its own product folder.
        QCOMPARE(folders(data + "/Tarnel"), folders(data + "/Vesko"));

        // A second Tarnel finds the first one's lock and leaves it as it was.
        const QByteArray lock = fileBytes(config + "/Tarnel/Tarnel.lock");
        // Started with the same folders as the running instance, so it meets that instance's lock.
        QProcess* second = start(TARNEL_PROGRAM);
        QVERIFY(second->waitForStarted());
        // Idling in its event loop shows this instance got past its lock check; only then are the
        // lock bytes compared.
        QTRY_VERIFY_WITH_TIMEOUT(waitsForEvents(*second), 30000);
        QCOMPARE(fileBytes(config + "/Tarnel/Tarnel.lock"), lock);
        QCOMPARE(tarnel->state(), QProcess::Running);
        QCOMPARE(vesko->state(), QProcess::Running);
    }
};

QTEST_GUILESS_MAIN(TestTwoPrograms)
#include "TestTwoPrograms.moc"
