// The end of a session through the real windows, against the emulated device: the receiver
// unplugged while a dialog of the configuration window is open closes it with the session, and no
// offline notice comes over the device page then or after the receiver is back. Hidden in the
// notification area, a re-read shows no wait dialog. While the library refuses the session, a change
// is told and the notice stays until the session opens.
#include "BrennicControl.h"
#include "DialogMain.h"
#include "FlashData.h"
#include "Macro.h"
#include "MacroExport.h"
#include "Match.h"
#include "Paths.h"
#include "PostMsg.h"
#include "SessionState.h"
#include "Shell.h"
#include "TestSupport.h"
#include "UpDataParam.h"
#include "UpDateRepair.h"
#include "Worker.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace control = brennic::control;
using namespace testsupport;

namespace {

constexpr int WaitDialogTimeoutMs = 12000;
// How long a dialog is given to close after the receiver has gone, before the test closes it.
constexpr int SessionEndTimeoutMs = 5000;

void expireAtOnce(QTimer* timer, int)
{
    timer->start(0);
}

void neverExpire(QTimer*, int) {}

void noHold(int) {}

int armed = 0;

void countArm(QTimer*, int)
{
    ++armed;
}

UpDataParam::Waits waitsArmedBy(void (*arm)(QTimer*, int))
{
    UpDataParam::Waits waits = UpDataParam::RealWaits();
    waits.hold = &noHold;
    waits.arm = arm;
    return waits;
}

// Counts the widgets of one class shown anywhere in the program; with closeThem, each is closed as
// soon as it shows, so that a notice the test does not expect cannot hold the run.
class ShowCounter : public QObject
{
public:
    ShowCounter(const char* className, bool closeThem) : ClassName(className), CloseThem(closeThem) {}

    int shown = 0;
    // Left to the test while a test answers these widgets itself.
    bool counting = true;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (counting && event->type() == QEvent::Show && watched->isWidgetType() &&
            watched->inherits(ClassName)) {
            ++shown;
            if (CloseThem)
                QTimer::singleShot(0, watched, [watched] { static_cast<QWidget*>(watched)->close(); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    const char* ClassName;
    bool CloseThem;
};

} // namespace

class TestSessionEnd : public QObject
{
    Q_OBJECT

private:
    DialogMain* window = nullptr;
    ShowCounter offlineNotices{"MouseOffLine", true};
    ShowCounter waitDialogs{"UpDataParam", false};

    QStackedWidget* mainStack() const { return window->findChild<QStackedWidget*>("stackedWidgetMain"); }
    QToolButton* deviceButton() const { return window->findChild<QToolButton*>("btn0"); }
    QWidget* configWindow() const { return window->findChild<QWidget*>("Dialog"); }
    QWidget* page(const char* className) const
    {
        for (QWidget* child : configWindow()->findChildren<QWidget*>()) {
            if (child->inherits(className))
                return child;
        }
        return nullptr;
    }
    UpDataParam* waitDialog() const { return qobject_cast<UpDataParam*>(topLevelOfClass("UpDataParam")); }

    // A key pressed and released at the top window, as the window system delivers it.
    void typeKey(int key) const
    {
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, key, Qt::NoModifier);
            QCoreApplication::sendEvent(window->windowHandle(), &event);
        }
    }

    static QStringList rowTexts(const QListWidget* list)
    {
        QStringList texts;
        for (int row = 0; row < list->count(); ++row)
            texts << list->item(row)->text();
        return texts;
    }

    // Clicks the listed device and waits until the session's read has ended; false when it failed,
    // and the test function then returns.
    [[nodiscard]] bool openDevice()
    {
        openDeviceAndWait();
        return !QTest::currentTestFailed();
    }

    void openDeviceAndWait()
    {
        // A wait still running takes the session's request in: no wait dialog would show.
        QVERIFY(!waitDialog()->waiting());
        QTRY_VERIFY(deviceButton());
        const int shownBefore = waitDialogs.shown;
        QTest::mouseClick(deviceButton(), Qt::LeftButton);
        QCOMPARE(mainStack()->currentIndex(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(waitDialogs.shown > shownBefore, WaitDialogTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(!waitDialog()->isVisible(), WaitDialogTimeoutMs);
    }

    // Ticks the online poll and waits until the pass it started has ended and been taken back.
    static void tickPollAndWaitForPass()
    {
        const int starts = callsAmong({"UsbServerC_Start"}).size();
        QVERIFY(QMetaObject::invokeMethod(OnlinePollTimer, "timeout"));
        QTRY_VERIFY(callsAmong({"UsbServerC_Start"}).size() > starts && !WorkerThread->isRunning());
        bool delivered = false;
        QMetaObject::invokeMethod(
            OnlinePollTimer, [&delivered] { delivered = true; }, Qt::QueuedConnection);
        QTRY_VERIFY(delivered);
    }

    // Unplugs the receiver while modal is open and waits for the session's end to close it. A modal
    // that stays open is closed by close, as the user would, so that the run goes on: false then.
    static bool closesWhenUnplugged(QWidget* modal, const std::function<void()>& close)
    {
        control::plug("r1", false);
        const bool closed = QTest::qWaitFor([modal] { return !modal->isVisible(); }, SessionEndTimeoutMs);
        if (!closed)
            close();
        return closed;
    }

    // The device page with no dialog over it, now and once the receiver is back.
    void devicePageAloneAfterReplug()
    {
        QCOMPARE(mainStack()->currentIndex(), 0);
        QVERIFY(control::plug("r1", true));
        QTRY_VERIFY(deviceButton());
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(offlineNotices.shown, 0);
        QCOMPARE(mainStack()->currentIndex(), 0);
    }

private slots:
    void initTestCase()
    {
        freshUserFolders();
        control::resetWorld();
        UpDataParam::setDefaultWaits(waitsArmedBy(&expireAtOnce));
        PrepareUserFolders();
        // Listed by the macro page as it is built.
        QVERIFY(writeFile(platform::userDataDir() + "/usersetting/MacroPage/m.ini", "1\n"));
        window = new DialogMain();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTRY_VERIFY(waitDialog());
        qApp->installEventFilter(&offlineNotices);
        qApp->installEventFilter(&waitDialogs);
    }

    void init()
    {
        offlineNotices.shown = 0;
        QTRY_COMPARE(mainStack()->currentIndex(), 0);
        control::plug("r1", true);
    }

    // Puts back what a test changes, also when it failed half-way: the window out of the
    // notification area, the online poll running, the waits, and no wait left running.
    void cleanup()
    {
        MacroExport::setFileChooser({});
        UpDataParam::setDefaultWaits(waitsArmedBy(&expireAtOnce));
        if (!window->isVisible() || window->isMinimized())
            window->showNormal();
        if (!OnlinePollTimer->isActive())
            OnlinePollTimer->start();
        control::plug("r1", true);
        UpDataParam* wait = waitDialog();
        wait->waits = UpDataParam::DefaultWaits();
        // A wait armed by a test's own arm may never end by itself: its time is up now.
        if (wait->waiting())
            wait->StartApplyTimer();
        QTRY_VERIFY(!wait->waiting());
        QTRY_VERIFY(!QApplication::activeModalWidget());
        // A test that failed inside the configuration window leaves it for the next one.
        if (mainStack()->currentIndex() == 1)
            QTest::mouseClick(configWindow()->findChild<QAbstractButton*>("UpArrow"), Qt::LeftButton);
    }

    void keyCombinationDialogClosesWithTheSession()
    {
        if (!openDevice())
            return;
        bool closed = false;
        QString dialog;
        onNextModal([&](QWidget* modal) {
            dialog = QString::fromLatin1(modal->metaObject()->className());
            closed = closesWhenUnplugged(modal, [modal] {
                QTest::mouseClick(modal->findChild<QAbstractButton*>("NewHong"), Qt::LeftButton);
            });
        });
        QVERIFY(QMetaObject::invokeMethod(page("Buttoninterface"), "on_DPI_8_clicked"));
        QCOMPARE(dialog, QString("GroupKey"));
        QVERIFY(closed);
        devicePageAloneAfterReplug();
    }

    void importWaitClosesWithTheSession()
    {
        if (!openDevice())
            return;
        // The import's wait ends only with the session here.
        UpDataParam::setDefaultWaits(waitsArmedBy(&neverExpire));
        const QString file = platform::userDataDir() + QStringLiteral("/import.bin");
        MacroExport::setFileChooser([file](QWidget*, bool) { return file; });
        bool closed = false;
        QString dialog;
        onNextModal([&](QWidget* modal) {
            dialog = QString::fromLatin1(modal->metaObject()->className());
            closed = closesWhenUnplugged(modal, [modal] { static_cast<QDialog*>(modal)->reject(); });
        });
        QTest::mouseClick(configWindow()->findChild<QAbstractButton*>("ImportData"), Qt::LeftButton);
        QCOMPARE(dialog, QString("UpDataParam"));
        QVERIFY(closed);
        devicePageAloneAfterReplug();
    }

    // The attempt fails as the receiver goes; the pairing dialog closes with the session, and the
    // settings page that ran it tells no device offline.
    void pairingDialogClosesWithTheSession()
    {
        if (!openDevice())
            return;
        bool closed = false;
        onNextModal([&](QWidget* modal) {
            QVERIFY(UsbCheckTimer);
            QVERIFY(QMetaObject::invokeMethod(UsbCheckTimer, "timeout"));
            QTest::mouseClick(modal->findChild<QAbstractButton*>("MatchButton"), Qt::LeftButton);
            QVERIFY(PairingActive);
            closed = closesWhenUnplugged(modal, [modal] { static_cast<QDialog*>(modal)->reject(); });
        });
        QTest::mouseClick(configWindow()->findChild<QAbstractButton*>("FormSetting"), Qt::LeftButton);
        QTest::mouseClick(page("FormSetting")->findChild<QAbstractButton*>("pushButton_2"), Qt::LeftButton);
        QVERIFY(closed);
        QVERIFY(!PairingActive);
        devicePageAloneAfterReplug();
    }

    // A wait asked for while the update dialog is up runs once that closes; when the session's end
    // closes it, no wait is left to come over the device page.
    void deferredWaitEndsWithTheSession()
    {
        if (!openDevice())
            return;
        UpDateRepair* update = EnsureUpDateRepairDialog();
        update->show();
        QVERIFY(QTest::qWaitForWindowExposed(update));
        emit PostMsg::instance()->SigUpDataParam(0);
        QVERIFY(!waitDialog()->isVisible());
        const int shownBefore = waitDialogs.shown;

        QVERIFY(control::plug("r1", false));
        QTRY_COMPARE(mainStack()->currentIndex(), 0);
        QVERIFY(!update->isVisible());
        // Queued after anything the update dialog's closing queued.
        bool delivered = false;
        QMetaObject::invokeMethod(
            this, [&delivered] { delivered = true; }, Qt::QueuedConnection);
        QTRY_VERIFY(delivered);
        QCOMPARE(waitDialogs.shown, shownBefore);
        devicePageAloneAfterReplug();
    }

    // The receiver unplugged while a macro is recorded ends the recording as the back arrow does:
    // the next session's page buttons work, and keys typed after the end go into no macro.
    void recordingEndsWithTheSession()
    {
        if (!openDevice())
            return;
        QTest::mouseClick(configWindow()->findChild<QAbstractButton*>("MacroButton"), Qt::LeftButton);
        QWidget* macroPage = page("Macro");
        auto* macros = macroPage->findChild<QListWidget*>("listWidgetHong");
        auto* events = macroPage->findChild<QListWidget*>("listWidgetKey");
        QCOMPARE(configWindow()->findChild<QStackedWidget*>("stackedWidgetDialog")->currentWidget(),
                 macroPage);
        QCOMPARE(macros->item(0)->text(), QString("m"));
        QTest::mouseClick(macros->viewport(), Qt::LeftButton, {},
                          macros->visualItemRect(macros->item(0)).center());
        QTest::mouseClick(macroPage->findChild<QAbstractButton*>("StartRecord"), Qt::LeftButton);
        QVERIFY(MacroRecording);
        typeKey(Qt::Key_A);
        const QStringList recorded = rowTexts(events);
        QCOMPARE(recorded.size(), 3);

        QVERIFY(control::plug("r1", false));
        QTRY_COMPARE(mainStack()->currentIndex(), 0);
        QVERIFY(!MacroRecording);
        typeKey(Qt::Key_B);
        QVERIFY(control::plug("r1", true));
        if (!openDevice())
            return;
        typeKey(Qt::Key_C);

        for (const char* name : {"ButtonMain", "SensorButton", "MacroButton", "LightsButton", "FormSetting"})
            QVERIFY2(configWindow()->findChild<QAbstractButton*>(name)->isEnabled(), name);
        QTest::mouseClick(configWindow()->findChild<QAbstractButton*>("MacroButton"), Qt::LeftButton);
        QCOMPARE(configWindow()->findChild<QStackedWidget*>("stackedWidgetDialog")->currentWidget(),
                 macroPage);
        QVERIFY(macroPage->findChild<QAbstractButton*>("StartRecord")->isVisible());
        QVERIFY(macros->isEnabled());
        QCOMPARE(rowTexts(events), recorded);
        QCOMPARE(recorded.first(), QString("A"));
        QCOMPARE(recorded.last(), QString("A"));
        QTest::mouseClick(configWindow()->findChild<QAbstractButton*>("UpArrow"), Qt::LeftButton);
    }

    // A late report of an offline mouse finds no device open on the device page: no notice.
    void offlineReportWithoutAnOpenDeviceShowsNothing()
    {
        QCOMPARE(mainStack()->currentIndex(), 0);
        emit PostMsg::instance()->SigMouseOffLineo(0);
        QCOMPARE(offlineNotices.shown, 0);
    }

    // The mouse's profile button while the window is in the notification area: the device is read
    // again without a wait dialog on the desktop, and a second request joins the running wait.
    void hiddenWindowReadsWithoutAWaitDialog()
    {
        if (!openDevice())
            return;
        // Ticked by the test: the poll's own tick would take the restart request the test waits for.
        OnlinePollTimer->stop();
        QTest::mouseClick(configWindow()->findChild<QAbstractButton*>("MinButton"), Qt::LeftButton);
        QVERIFY(window->isHidden() || window->isMinimized());
        UpDataParam* wait = waitDialog();
        const UpDataParam::Waits kept = wait->waits;
        armed = 0;
        wait->waits.arm = &countArm;
        // A wait dialog that shows all the same is counted and closed at once: the test fails on it
        // instead of waiting on a modal that no one ends.
        ShowCounter shownWaits{"UpDataParam", true};
        qApp->installEventFilter(&shownWaits);
        bool asked = false;
        // Queued after the configuration window's own receiver of the request.
        const QMetaObject::Connection request = connect(
            PostMsg::instance(), &PostMsg::SigUpDataParam, this, [&asked] { asked = true; },
            Qt::QueuedConnection);
        const auto restore = qScopeGuard([&] {
            disconnect(request);
            wait->waits = kept;
        });
        control::clearCallLog();
        ReReadThrottle.forget();

        QVERIFY(control::switchProfile("m1", 2));
        QTRY_VERIFY(SessionRestartRequested);
        QVERIFY(QMetaObject::invokeMethod(OnlinePollTimer, "timeout"));
        QTRY_VERIFY_WITH_TIMEOUT(asked, WaitDialogTimeoutMs);
        disconnect(request);
        QCOMPARE(shownWaits.shown, 0);
        QCOMPARE(armed, 1);
        emit PostMsg::instance()->SigUpDataParam(1);
        QCOMPARE(shownWaits.shown, 0);
        QCOMPARE(armed, 1);
        // The wait's time is up.
        if (wait->WaitForPages)
            QVERIFY(QMetaObject::invokeMethod(wait, "onTimeupDestroy"));

        QVERIFY(!wait->WaitForPages);
        QCOMPARE(callsAmong({"UsbServer_ReadAllFlashData"}).size(), 1);
        QCOMPARE(bytesOf(FlashData.copy()), control::deviceImage("m1", 2));
        window->showNormal();
        QTest::mouseClick(configWindow()->findChild<QAbstractButton*>("UpArrow"), Qt::LeftButton);
    }

    // A macro made on the macro page is offered on the button page of every later session: the
    // device opened again after the back arrow or after the receiver came back.
    void macrosAreOfferedInTheNextSession_data()
    {
        QTest::addColumn<bool>("unplug");
        QTest::addColumn<QString>("name");
        QTest::newRow("back arrow") << false << "m1";
        QTest::newRow("receiver unplugged") << true << "m2";
    }

    void macrosAreOfferedInTheNextSession()
    {
        QFETCH(bool, unplug);
        QFETCH(QString, name);
        if (!openDevice())
            return;
        QTest::mouseClick(configWindow()->findChild<QAbstractButton*>("MacroButton"), Qt::LeftButton);
        QWidget* macroPage = page("Macro");
        onNextModal([name](QWidget* modal) {
            QTest::keyClicks(modal->findChild<QLineEdit*>("lineEdit"), name);
            QTest::mouseClick(modal->findChild<QAbstractButton*>("NewHong"), Qt::LeftButton);
        });
        QTest::mouseClick(macroPage->findChild<QAbstractButton*>("NewHong"), Qt::LeftButton);
        QTest::mouseClick(macroPage->findChild<QAbstractButton*>("Save"), Qt::LeftButton);
        const QString file = platform::userDataDir() + "/usersetting/MacroPage/" + name + ".ini";
        QVERIFY(QFileInfo::exists(file));
        if (unplug) {
            QVERIFY(control::plug("r1", false));
            QTRY_COMPARE(mainStack()->currentIndex(), 0);
            QVERIFY(control::plug("r1", true));
        } else {
            QTest::mouseClick(configWindow()->findChild<QAbstractButton*>("UpArrow"), Qt::LeftButton);
        }

        if (!openDevice())
            return;
        QWidget* buttons = page("Buttoninterface");
        QCOMPARE(configWindow()->findChild<QStackedWidget*>("stackedWidgetDialog")->currentWidget(), buttons);
        QTest::mouseClick(buttons->findChild<QAbstractButton*>("TopMusic"), Qt::LeftButton);
        QVERIFY(noModalDuring([buttons] {
            QTest::mouseClick(buttons->findChild<QAbstractButton*>("DPI_10"), Qt::LeftButton);
        }));
        auto* choices = buttons->findChild<QStackedWidget*>("stackedWidget_2");
        QCOMPARE(choices->currentWidget()->objectName(), QString("page_5"));
        QStringList offered;
        for (QAbstractButton* entry : choices->currentWidget()->findChildren<QAbstractButton*>()) {
            if (entry->isVisibleTo(choices) && entry->isEnabled())
                offered << entry->text();
        }
        QVERIFY2(offered.contains(name), qPrintable(offered.join(',')));
        QVERIFY(QFile::remove(file));
        QTest::mouseClick(configWindow()->findChild<QAbstractButton*>("UpArrow"), Qt::LeftButton);
    }

    // The library refuses the device's session: the window shows the stored values, and a change
    // is told by the offline notice, which stays while the poll's restarts are refused and closes
    // once one opens the session. The change itself reaches nothing.
    void changeWithoutASessionIsTold_data()
    {
        QTest::addColumn<QString>("controlName");
        QTest::newRow("DPI +") << "AddLevelA";
        QTest::newRow("report rate") << "Button500HZ";
    }

    void changeWithoutASessionIsTold()
    {
        QFETCH(QString, controlName);
        if (!openDevice()) // the stored values: the snapshot of this read
            return;
        QTest::mouseClick(configWindow()->findChild<QAbstractButton*>("UpArrow"), Qt::LeftButton);
        OnlinePollTimer->stop(); // ticked by the test
        const auto restore = qScopeGuard([this] {
            control::setCallFails(control::FailingCall::SessionStart, false);
            offlineNotices.counting = true;
            OnlinePollTimer->start();
        });
        const QByteArray held = control::deviceImage("m1");
        control::setCallFails(control::FailingCall::SessionStart, true);
        control::clearCallLog();
        QTRY_VERIFY(deviceButton());
        QTest::mouseClick(deviceButton(), Qt::LeftButton);
        QCOMPARE(mainStack()->currentIndex(), 1);
        QTRY_VERIFY(SessionRestartRequested && OfflineMode && !WorkerThread->isRunning());
        QTest::mouseClick(configWindow()->findChild<QAbstractButton*>("SensorButton"), Qt::LeftButton);

        offlineNotices.counting = false;
        QString notice;
        bool staysWhileRefused = false;
        bool closesWithTheSession = false;
        onNextModal([&](QWidget* modal) {
            notice = QString::fromLatin1(modal->metaObject()->className());
            tickPollAndWaitForPass();
            tickPollAndWaitForPass();
            staysWhileRefused = modal->isVisible();
            control::setCallFails(control::FailingCall::SessionStart, false);
            QVERIFY(QMetaObject::invokeMethod(OnlinePollTimer, "timeout"));
            closesWithTheSession =
                QTest::qWaitFor([modal] { return !modal->isVisible(); }, SessionEndTimeoutMs);
            if (!closesWithTheSession)
                modal->close();
        });
        page("Sensor")->findChild<QAbstractButton*>(controlName)->click();
        QCOMPARE(notice, QString("MouseOffLine"));
        QVERIFY(staysWhileRefused);
        QVERIFY(closesWithTheSession);
        QTRY_VERIFY(FlashDataBelongsToCurrentDevice());
        QCOMPARE(control::deviceImage("m1"), held);
        QTRY_VERIFY_WITH_TIMEOUT(!waitDialog()->isVisible(), WaitDialogTimeoutMs);
        QTest::mouseClick(configWindow()->findChild<QAbstractButton*>("UpArrow"), Qt::LeftButton);
    }
};

QTEST_MAIN(TestSessionEnd)
#include "TestSessionEnd.moc"
