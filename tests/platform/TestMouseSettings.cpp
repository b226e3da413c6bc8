/*
 * Checks that MouseSettings::open finds a settings panel on PATH and starts it, and that
 * openWebLink passes only web addresses on. Tests put fake panels into a temporary folder that
 * becomes the whole PATH, then either let one really run or replace the starter and link opener
 * with lambdas that record their arguments; init and cleanup put PATH and both hooks back around
 * every test.
 */
#include "MouseSettings.h"
#include "TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

class TestMouseSettings : public QObject
{
    Q_OBJECT

private:
    QByteArray savedPath;

    // A folder on PATH holding one executable script named program that writes its arguments
    // into <folder>/started.
    static bool writePanel(const QString& folder, const QString& program)
    {
        QFile script(folder + QLatin1Char('/') + program);
        if (!script.open(QIODevice::WriteOnly))
            return false;
        // The script sets its own PATH because the test's PATH holds only the temporary folder; it
        // writes started.tmp and renames it, so started appears only once complete, since the
        // polling test reads it right away.
        script.write("#!/bin/sh\nPATH=/usr/bin:/bin\necho \"$@\" > \"$(dirname \"$0\")/started.tmp\"\n"
                     "mv \"$(dirname \"$0\")/started.tmp\" \"$(dirname \"$0\")/started\"\n");
        script.close();
        return script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    }

private slots:
    void init() { savedPath = qgetenv("PATH"); }
    void cleanup()
    {
        qputenv("PATH", savedPath);
        // A null starter and opener are what startsAnInstalledPanel relies on to start a real
        // process.
        platform::MouseSettings::setStarter(nullptr);
        platform::setLinkOpener(nullptr);
    }

    // A panel found on PATH really starts, with its arguments and no shell in between.
    void startsAnInstalledPanel()
    {
        QTemporaryDir folder;
        QVERIFY(writePanel(folder.path(), QStringLiteral("cinnamon-settings")));
        qputenv("PATH", folder.path().toLocal8Bit());
        QVERIFY(platform::MouseSettings::open());
        QFile started(folder.filePath(QStringLiteral("started")));
        // The panel runs as a separate process, so the test polls for its output file.
        QTRY_VERIFY(started.exists());
        QVERIFY(started.open(QIODevice::ReadOnly));
        QCOMPARE(started.readAll().trimmed(), QByteArray("mouse"));
    }

    // The order of the list decides when several are installed; none installed starts nothing.
    void firstInstalledWins()
    {
        QTemporaryDir folder;
        QVERIFY(writePanel(folder.path(), QStringLiteral("lxqt-config-input")));
        QVERIFY(writePanel(folder.path(), QStringLiteral("xfce4-mouse-settings")));
        qputenv("PATH", folder.path().toLocal8Bit());
        QStringList started;
        platform::MouseSettings::setStarter([&](const QString& program, const QStringList& arguments) {
            started << program << arguments;
            return true;
        });
        // The expected panel is the one written second and later in name order, so neither order
        // decides; it is passed as the full path found on PATH, with no arguments.
        QVERIFY(platform::MouseSettings::open());
        QCOMPARE(started, QStringList{folder.filePath(QStringLiteral("xfce4-mouse-settings"))});

        QTemporaryDir empty;
        qputenv("PATH", empty.path().toLocal8Bit());
        started.clear();
        // With no panel on PATH open returns false and the starter is never called.
        QVERIFY(!platform::MouseSettings::open());
        QVERIFY(started.isEmpty());
    }

    void webLinks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("opened");
        QTest::newRow("https") << "https://tavok-devices.example/en"
                               << "https://tavok-devices.example/en";
        QTest::newRow("bare host") << "tavok-devices.example"
                                   << "http://tavok-devices.example";
        QTest::newRow("spaces around") << "  http://a.example/x  "
                                       << "http://a.example/x";
        QTest::newRow("file") << "file:///etc/passwd"
                              << "";
        QTest::newRow("absolute path") << "/usr/bin/xterm"
                                       << "";
        QTest::newRow("javascript") << "javascript:alert(1)"
                                    << "";
        QTest::newRow("empty") << ""
                               << "";
    }

    // Only http and https addresses reach the browser.
    void webLinks()
    {
        QFETCH(QString, text);
        QFETCH(QString, opened);
        QStringList urls;
        platform::setLinkOpener([&](const QUrl& url) {
            urls << url.toString();
            return true;
        });
        // openWebLink returns true exactly when a URL is opened; a bare host gains http and
        // surrounding spaces are trimmed, as the rows show.
        QCOMPARE(platform::openWebLink(text), !opened.isEmpty());
        QCOMPARE(urls, opened.isEmpty() ? QStringList() : QStringList{opened});
    }
};

QTEST_GUILESS_MAIN(TestMouseSettings)
#include "TestMouseSettings.moc"
