// A Macro.ini or Config.ini that is refused (no regular file of a sane size) is told to the user
// once, over the shown window, not only on stderr.
#include "ConfigStore.h"
#include "DialogMain.h"
#include "ExeIsRun.h"
#include "MacroSettingsStore.h"
#include "Paths.h"
#include "Shell.h"
#include "TestSupport.h"

#include <QDir>
#include <QLabel>
#include <QtTest>

using namespace testsupport;

class TestRefusedFiles : public QObject
{
    Q_OBJECT

private slots:
    void refusedMacroIniIsToldOnce()
    {
        freshUserFolders();
        PrepareUserFolders();
        const QString macroIni = platform::userDataDir() + "/Macro.ini";
        QVERIFY(QFile::remove(macroIni));
        QVERIFY(QDir().mkpath(macroIni)); // a folder where the file should be
        MacroSettingsStore::reload();
        ConfigStore::reload();

        DialogMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(window.findChild<QWidget*>("RefusedFilesNotice"));
        const QList<QWidget*> notices = window.findChildren<QWidget*>("RefusedFilesNotice");
        QCOMPARE(notices.size(), 1);
        QWidget* notice = notices.first();
        QVERIFY(notice->isVisible());
        auto* label = notice->findChild<QLabel*>("label");
        const QString text = qobject_cast<ExeIsRun*>(notice)->labelText();
        QVERIFY2(text.contains(macroIni) && !text.contains("Config.ini"), qPrintable(text));
        // Drawn inside the window, whole, with every line of the text in view.
        QVERIFY(!notice->isWindow());
        QVERIFY(window.rect().contains(notice->geometry()));
        QVERIFY(label->heightForWidth(label->width()) <= label->height());
        QVERIFY(QFileInfo(macroIni).isDir());
    }
};

QTEST_MAIN(TestRefusedFiles)
#include "TestRefusedFiles.moc"
