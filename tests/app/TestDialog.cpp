// The configuration window on its own: page buttons and stack, the battery display as the device
// library's thread reaches it, the recording lock and the keys it keeps from the top window.
#include "BrennicControl.h"
#include "DeviceReports.h"
#include "Dialog.h"
#include "ExeIsRun.h"
#include "FirmwareUpdateState.h"
#include "LanguageTable.h"
#include "LinkedFolder.h"
#include "Paths.h"
#include "PostMsg.h"
#include "SessionState.h"
#include "TestSupport.h"
#include "UpDateRepair.h"
#include "WholeFile.h"

#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <memory>

namespace control = brennic::control;

namespace {

// The five page buttons in the stack's order; tests count how many are checked and whether each is
// enabled.
const char* const PageButtonNames[] = {"ButtonMain", "SensorButton", "MacroButton", "LightsButton",
                                       "FormSetting"};

// Stands in for the top window: records the keys the configuration window passes on.
class KeyRecorder : public QWidget
{
public:
    // Every key that reached the top window, in arrival order; the key test clears it first.
    QList<int> keys;

protected:
    // Only keys the dialog and its pages leave unaccepted get here, since Qt passes an ignored key
    // event on to the parent widget.
    void keyPressEvent(QKeyEvent* event) override { keys << event->key(); }
};

// Notes whether Qt reported a dialog run inside its own event loop while it lives.
class RecursionWatch
{
public:
    // The previous handler is kept so messages are still passed on while the watch lives and it
    // can be put back afterwards.
    RecursionWatch() { previous = qInstallMessageHandler(&RecursionWatch::handle); }
    ~RecursionWatch() { qInstallMessageHandler(previous); }
    bool seen() const { return recursive; }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        // A substring match, so any logged message carrying this phrase sets the flag.
        if (text.contains(QLatin1String("Recursive call detected")))
            recursive = true;
        // Passing the message on keeps Qt's normal output.
        if (previous)
            previous(type, context, text);
    }
    // Static because Qt takes a plain function pointer: the handler has no object to hold this
    // state.
    static inline QtMessageHandler previous = nullptr;
    static inline bool recursive = false;
};

} // namespace

// One Dialog serves every test function, run in declaration order, so a page or lock left by one
// function is what the next one starts from.
class TestDialog : public QObject
{
    Q_OBJECT

private:
    KeyRecorder* topWindow = nullptr;
    // A child of topWindow, so deleting topWindow in cleanupTestCase deletes it too.
    Dialog* dialog = nullptr;

    // Finds a descendant of the dialog by object name; null when no object of that name and type
    // exists.
    template <typename T = QToolButton> T* child(const char* name) const
    {
        return dialog->findChild<T*>(name);
    }
    QStackedWidget* stack() const { return child<QStackedWidget>("stackedWidgetDialog"); }
    // The current page's class name, so checks name the page instead of a stack index.
    QString currentPage() const
    {
        return QString::fromLatin1(stack()->currentWidget()->metaObject()->className());
    }

    QWidget* waitDialog() const { return testsupport::topLevelOfClass("UpDataParam"); }

    // Ends the wait without its 2.5 s: the offline path closes it.
    static void finishWait(QWidget* wait)
    {
        // Stopping its timers first keeps a pending one from firing after the wait has already
        // been closed.
        for (QTimer* timer : wait->findChildren<QTimer*>())
            timer->stop();
        // invokeMethod returns false when the wait has no invokable method of that name, which
        // fails the check.
        QVERIFY(QMetaObject::invokeMethod(wait, "onTimeupDestroy"));
    }

private slots:
    void initTestCase()
    {
        // Fresh folders and the emulated device's default world come before the Dialog is built,
        // so it starts from defaults.
        testsupport::freshUserFolders();
        control::resetWorld();
        topWindow = new KeyRecorder;
        dialog = new Dialog(topWindow);
        topWindow->resize(dialog->size());
        topWindow->show();
        // Waits until the window is on screen, so later clicks and key presses reach it.
        QVERIFY(QTest::qWaitForWindowExposed(topWindow));
    }

    void cleanupTestCase() { delete topWindow; }

    void pagesAreStackedInButtonOrder()
    {
        QStringList pages;
        for (int i = 0; i < stack()->count(); ++i)
            pages << QString::fromLatin1(stack()->widget(i)->metaObject()->className());
        // The button page is index 0 and is current at start, with its button checked.
        QCOMPARE(pages, QStringList({"Buttoninterface", "Sensor", "Macro", "LampLight", "FormSetting"}));
        QCOMPARE(currentPage(), QString("Buttoninterface"));
        QVERIFY(child("ButtonMain")->isChecked());
    }

    void pageButtonsSwitchThePage_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("page");
        QTest::newRow("sensor") << "SensorButton"
                                << "Sensor";
        QTest::newRow("macro") << "MacroButton"
                               << "Macro";
        QTest::newRow("lighting") << "LightsButton"
                                  << "LampLight";
        QTest::newRow("settings") << "FormSetting"
                                  << "FormSetting";
        // The last row returns to the button page, which the later test functions start from.
        QTest::newRow("buttons") << "ButtonMain"
                                 << "Buttoninterface";
    }

    void pageButtonsSwitchThePage()
    {
        QFETCH(QString, button);
        QFETCH(QString, page);
        QTest::mouseClick(child(qPrintable(button)), Qt::LeftButton);
        QCOMPARE(currentPage(), page);
        int checked = 0;
        for (const char* name : PageButtonNames)
            checked += child(name)->isChecked() ? 1 : 0;
        // Exactly one of the five buttons is checked after any click.
        QCOMPARE(checked, 1);
    }

    // The button page rebuilds its macro list on every click, also when it is already shown.
    void buttonPageButtonAsksForTheMacroList()
    {
        QSignalSpy spy(PostMsg::instance(), &PostMsg::SigAddMacroButton);
        QTest::mouseClick(child("ButtonMain"), Qt::LeftButton);
        QTest::mouseClick(child("ButtonMain"), Qt::LeftButton);
        // Two clicks on the already shown page still give two requests.
        QCOMPARE(spy.count(), 2);
    }

    void returningToTheDevicePageShowsTheButtonPage()
    {
        QTest::mouseClick(child("MacroButton"), Qt::LeftButton);
        // The device page's signal resets the window to the button page, even from the macro page.
        emit PostMsg::instance()->SigSecondPageChange();
        QCOMPARE(currentPage(), QString("Buttoninterface"));
        QVERIFY(child("ButtonMain")->isChecked());
    }

    void batteryFromTheLibraryThread_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("charging");
        QTest::addColumn<bool>("percentText");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("chunkColour");

        QTest::newRow("empty") << 0 << true << true << "0%"
                               << "rgb(152, 43, 34)";
        // 15 and 16 sit on either side of the colour threshold: 15 is red, 16 is green.
        QTest::newRow("15 red") << 15 << false << true << "15%"
                                << "rgb(152, 43, 34)";
        // With percentText false the label shows the bare number, "15" instead of "15%".
        QTest::newRow("15 bare") << 15 << false << false << "15"
                                 << "rgb(152, 43, 34)";
        QTest::newRow("16 green") << 16 << true << true << "16%"
                                  << "rgb(0, 255, 153)";
        QTest::newRow("full") << 100 << false << true << "100%"
                              << "rgb(0, 255, 153)";
    }

    // The report comes blocking-queued from another thread: the emitter returns only once the
    // header shows it.
    void batteryFromTheLibraryThread()
    {
        QFETCH(int, level);
        QFETCH(bool, charging);
        QFETCH(bool, percentText);
        QFETCH(QString, text);
        QFETCH(QString, chunkColour);

        QString shownText;
        QThread* library = QThread::create([&] {
            emit PostMsg::instance()->SigBattery(charging, level, percentText);
            // Read right after the emit returns on the library thread: with a blocking-queued
            // connection the GUI thread has already set the label, so this is the shown text and
            // not an older one.
            shownText = child<QLabel>("label_2")->text();
        });
        library->start();
        // QTRY_VERIFY keeps the GUI event loop running, which the blocking-queued call needs; a
        // plain wait on the thread would block both threads.
        QTRY_VERIFY(library->isFinished());
        delete library;

        QCOMPARE(shownText, text);
        QCOMPARE(child<QProgressBar>("progressBar")->value(), level);
        QVERIFY(child<QProgressBar>("progressBar")->styleSheet().contains(chunkColour));
        // The charging mark is visible exactly when the report says charging.
        QCOMPARE(child<QLabel>("label")->isVisibleTo(dialog), charging);
    }

    // Opened, a device shows no battery until it reports one (a switched-off mouse never does).
    void batteryUnknownUntilReported()
    {
        // A device with no battery report yet hides the bar and its text.
        emit PostMsg::instance()->SigSelectMouseInfo(DeviceAllInfo());
        QVERIFY(!child<QProgressBar>("progressBar")->isVisibleTo(dialog));
        QVERIFY(!child<QLabel>("label_2")->isVisibleTo(dialog));
        QThread* library = QThread::create([] { emit PostMsg::instance()->SigBattery(false, 42, true); });
        library->start();
        QTRY_VERIFY(library->isFinished());
        delete library;
        QVERIFY(child<QProgressBar>("progressBar")->isVisibleTo(dialog));
        // The first report after selection shows both again, here 42 with its percent sign.
        QCOMPARE(child<QLabel>("label_2")->text(), QStringLiteral("42%"));
    }

    void recordingDisablesThePageButtons_data()
    {
        QTest::addColumn<QList<int>>("reports");
        QTest::addColumn<bool>("enabled");
        // 0 locks the page buttons; in these rows only 1 unlocks them, and 2 after 0 or -1 alone
        // change nothing.
        QTest::newRow("started") << QList<int>{0} << false;
        QTest::newRow("started, then unknown") << QList<int>{0, 2} << false;
        QTest::newRow("stopped") << QList<int>{0, 1} << true;
        QTest::newRow("unknown only") << QList<int>{-1} << true;
    }

    void recordingDisablesThePageButtons()
    {
        QFETCH(QList<int>, reports);
        QFETCH(bool, enabled);
        for (int report : reports)
            emit PostMsg::instance()->SigStartRecord(report);
        for (const char* name : PageButtonNames)
            QVERIFY2(child(name)->isEnabled() == enabled, name);
        // The arrow, minimise and close buttons stay usable while recording.
        for (const char* name : {"UpArrow", "MinButton", "CloseButton"})
            QVERIFY2(child(name)->isEnabled(), name);
        // Stopping the recording leaves the next row and later test functions unlocked.
        emit PostMsg::instance()->SigStartRecord(1);
    }

    void escapeAndF12StayInTheWindow()
    {
        topWindow->keys.clear();
        QTest::keyClick(stack()->currentWidget(), Qt::Key_Escape);
        QTest::keyClick(dialog, Qt::Key_F12);
        QTest::keyClick(dialog, Qt::Key_Space);
        QTest::keyClick(dialog, Qt::Key_Return);
        // Escape sent to the page and F12 sent to the dialog stop in the window; Space and Return
        // reach the top window, in that order.
        QCOMPARE(topWindow->keys, QList<int>({Qt::Key_Space, Qt::Key_Return}));
    }

    // A session pass asking for the wait while it runs joins that wait: the one wait dialog is
    // never run inside its own event loop.
    void aSecondWaitJoinsTheRunningOne()
    {
        // Offline, the wait takes the path that finishWait can end at once.
        SessionOnline = false;
        RecursionWatch watch;
        int opened = 0;
        testsupport::onNextModal([&](QWidget* wait) {
            ++opened;
            // A second request made while the first wait's modal loop runs; it must join that
            // wait, not open another.
            emit PostMsg::instance()->SigUpDataParam(0);
            finishWait(wait);
        });
        emit PostMsg::instance()->SigUpDataParam(0);
        // One modal run only, and Qt logged no recursive dialog call.
        QCOMPARE(opened, 1);
        QVERIFY(!watch.seen());
        QVERIFY(!waitDialog()->isVisible());
    }

    // Asked for while the update dialog is shown, the wait runs only once that has closed.
    void noWaitOverTheUpdateDialog()
    {
        SessionOnline = false;
        UpDateRepair* update = EnsureUpDateRepairDialog();
        update->show();
        QVERIFY(QTest::qWaitForWindowExposed(update));
        emit PostMsg::instance()->SigUpDataParam(0);
        // While the update dialog is visible, the request does not show the wait.
        QVERIFY(!waitDialog()->isVisible());

        bool updateShown = true;
        // Registered after the request, so it catches the wait that appears once the update dialog
        // closes, and records whether that dialog was still visible then.
        testsupport::onNextModal([&](QWidget* wait) {
            updateShown = update->isVisible();
            finishWait(wait);
        });
        update->close();
        // QTRY because the deferred wait runs from the event loop after the close.
        QTRY_VERIFY(!updateShown);
        QTRY_VERIFY(!waitDialog()->isVisible());
    }

    // Closing the window keeps the device's snapshot. One that cannot be written (a full disk, a
    // linked snapshot folder) keeps the old file, and the notice says that only the offline copy
    // failed, and why; the language file's text is taken when there is one.
    void closingKeepsTheSnapshotOrTellsWhy_data()
    {
        QTest::addColumn<bool>("linked");
        QTest::addColumn<QString>("languageText");
        QTest::newRow("full disk") << false << QString();
        QTest::newRow("linked folder") << true << QString();
        QTest::newRow("language file") << false << QString::fromUtf8("Копия не сохранена в %1: %2.");
    }

    void closingKeepsTheSnapshotOrTellsWhy()
    {
        QFETCH(bool, linked);
        QFETCH(QString, languageText);
        const QString name = QStringLiteral("Device_CID2A_MID11.bin");
        const QString folder = platform::userDataDir() + QStringLiteral("/Device_Info");
        const QByteArray old("old snapshot");
        std::unique_ptr<testsupport::LinkedFolder> link;
        if (linked) {
            link =
                std::make_unique<testsupport::LinkedFolder>(folder, QMap<QString, QByteArray>{{name, old}});
            QVERIFY(link->isValid());
        } else {
            QDir(folder).removeRecursively();
            QVERIFY(QDir().mkpath(folder));
            QVERIFY(testsupport::writeFile(folder + QLatin1Char('/') + name, old));
            // Every flush reports failure, as on a full disk, so the old file must survive.
            platform::setWriteFlushFault([](const QString&) { return true; });
        }
        if (!languageText.isEmpty())
            MouseOffLineLanguageTable.appendRow({QString(), QString(), QString(), languageText});
        // Runs on every exit, also when a check fails early, so the write hook, the snapshot name
        // and the language table are cleared for later tests.
        const auto restore = qScopeGuard([] {
            platform::setWriteFlushFault({});
            SnapshotFileName.set(QString());
            MouseOffLineLanguageTable.clear();
        });
        SnapshotFileName.set(name);
        QString told;
        // The notice is modal inside the close click; its text is taken and it is closed so the
        // click returns.
        testsupport::onNextModal([&](QWidget* notice) {
            told = qobject_cast<ExeIsRun*>(notice)->labelText();
            notice->close();
        });
        QTest::mouseClick(child("CloseButton"), Qt::LeftButton);

        const QString reason = linked ? folder + " is a symbolic link; it is not written through"
                                      : QStringLiteral("the disk is full");
        const QString text = languageText.isEmpty()
                                 ? QStringLiteral("The offline copy of the device's settings could not be "
                                                  "saved to %1: %2. The device keeps its settings.")
                                 : languageText;
        // %1 is the snapshot's full path, %2 the reason chosen above.
        QCOMPARE(told, text.arg(folder + QLatin1Char('/') + name, reason));
        if (linked)
            QCOMPARE(link->changes(), QString());
        else
            QCOMPARE(testsupport::readFile(folder + QLatin1Char('/') + name), old);
    }

    void minimiseAsksTheTopWindow()
    {
        QSignalSpy spy(PostMsg::instance(), &PostMsg::SigChangeSize);
        QTest::mouseClick(child("MinButton"), Qt::LeftButton);
        QCOMPARE(spy.count(), 1);
        // One size request, with 0 as its argument.
        QCOMPARE(spy.first().first().toInt(), 0);
    }
};

// QTEST_MAIN creates the application and runs the slots; the moc include is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestDialog)
#include "TestDialog.moc"
