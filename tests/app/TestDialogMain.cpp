// The program's main road through the real windows, against the emulated device: start-up, the
// device page, opening the mouse, the full read and the wait dialog, the first snapshot, the back
// arrow, the offline notice, the keys and the shutdown.
#include "BrennicControl.h"
#include "DeviceRecords.h"
#include "DeviceReports.h"
#include "DialogChange.h"
#include "DialogMain.h"
#include "ExeIsRun.h"
#include "FieldSetters.h"
#include "FirmwareRegistry.h"
#include "FirmwareUpdateState.h"
#include "FlashData.h"
#include "FormSetting.h"
#include "LanguageTable.h"
#include "LibraryShutdown.h"
#include "Macro.h"
#include "MacroSettingsStore.h"
#include "Match.h"
#include "Paths.h"
#include "PostMsg.h"
#include "RegistryStore.h"
#include "RepairView.h"
#include "SessionState.h"
#include "Shell.h"
#include "TestSupport.h"
#include "UpDataParam.h"
#include "UpDateRepair.h"
#include "UpdateEngine.h"
#include "UpgradeRun.h"
#include "UsbChanges.h"
#include "Variant.h"
#include "WholeFile.h"
#include "Worker.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressBar>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSemaphore>
#include <QSpinBox>
#include <QStackedWidget>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <algorithm>
#include <atomic>

namespace control = brennic::control;
using namespace testsupport;

namespace {

const QString SnapshotName = QStringLiteral("Device_CID2A_MID11.bin");
constexpr int SnapshotFileSize = 10432;
// The wait dialog waits for the pages (its first wait ends at once in these tests).
constexpr int WaitDialogTimeoutMs = 12000;

// The wait dialog's first wait, which lets the session's read start, is not spent here.
void expireAtOnce(QTimer* timer, int)
{
    timer->start(0);
}

QString snapshotPath()
{
    return platform::userDataDir() + QStringLiteral("/Device_Info/") + SnapshotName;
}

QString installerKeyPath()
{
    return QStringLiteral("Software/%1/%1/%1").arg(ProductName);
}

// Counts how often a widget was shown and hidden; a modal dialog is only visible inside its
// own event loop, which a test sees only from inside.
class VisibilityCounter : public QObject
{
public:
    int shown = 0;
    int hidden = 0;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            ++shown;
        else if (event->type() == QEvent::Hide)
            ++hidden;
        return QObject::eventFilter(watched, event);
    }
};

QByteArray scenarioWithReceiverVersion(const QString& version)
{
    return world({receiver("r1", 4, "m1", QStringLiteral("\"model\": 1, \"version\": \"%1\"").arg(version))},
                 {mouse("m1", 1)});
}

// The program's window, whose shutdown a test can hold back: a way out that should have been refused
// then fails its check instead of ending the test program.
class WindowUnderTest : public DialogMain
{
public:
    bool shutDownHeld = false;
    int shutDownsHeld = 0;

protected:
    void ShutDown() override
    {
        if (shutDownHeld)
            ++shutDownsHeld;
        else
            DialogMain::ShutDown();
    }
};

} // namespace

class TestDialogMain : public QObject
{
    Q_OBJECT

private:
    WindowUnderTest* window = nullptr;
    VisibilityCounter waitDialogVisibility;
    std::atomic<int> buttonPageImages{0};
    QList<int> sleepSeconds;

    QStackedWidget* mainStack() const { return window->findChild<QStackedWidget*>("stackedWidgetMain"); }
    QToolButton* deviceButton() const { return window->findChild<QToolButton*>("btn0"); }
    template <typename T = QToolButton> T* configChild(const char* name) const
    {
        return window->findChild<QWidget*>("Dialog")->findChild<T*>(name);
    }

    // Clicks the listed device and waits until the wait dialog of the session's read has closed.
    void openDeviceAndWaitForRead()
    {
        QTRY_VERIFY(deviceButton());
        const int shownBefore = waitDialogVisibility.shown;
        QTest::mouseClick(deviceButton(), Qt::LeftButton);
        QCOMPARE(mainStack()->currentIndex(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(waitDialogVisibility.shown > shownBefore, WaitDialogTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(waitDialogVisibility.hidden, waitDialogVisibility.shown,
                                  WaitDialogTimeoutMs);
    }

    // The configuration window of the listed mouse, opened unless it is current: each test function
    // also runs alone.
    void showConfigurationWindow()
    {
        if (!window->isVisible()) {
            window->showNormal();
            QVERIFY(QTest::qWaitForWindowExposed(window));
        }
        if (mainStack()->currentIndex() != 1)
            openDeviceAndWaitForRead();
    }

    // The tray menu's exit; the menu is built when the window first goes to the notification area.
    QAction* trayExit()
    {
        const auto menus = [this] {
            return window->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly);
        };
        if (menus().isEmpty()) {
            emit PostMsg::instance()->SigChangeSize(2);
            window->showNormal();
        }
        return menus().isEmpty() ? nullptr : menus().last()->actions().last();
    }

    // The button page's macro entries, hidden fillers left out.
    QList<QToolButton*> macroEntries() const
    {
        QList<QToolButton*> entries;
        for (QToolButton* entry :
             configChild<QScrollArea>("scrollArea_7")->widget()->findChildren<QToolButton*>()) {
            if (!entry->isHidden())
                entries << entry;
        }
        return entries;
    }

    QStringList checkedMacroRows() const
    {
        QStringList rows;
        for (const QToolButton* entry : macroEntries()) {
            if (entry->isChecked())
                rows << entry->text();
        }
        return rows;
    }

    QStringList macroRows() const
    {
        QStringList rows;
        for (const QToolButton* entry : macroEntries())
            rows << entry->text();
        return rows;
    }

    void rememberMouseVersion(const QString& version)
    {
        const QString name = FirmwareRegistry::mouseVersionName("42", "17");
        platform::RegistryStore registry(FirmwareRegistry::keyPath());
        if (version.isEmpty())
            registry.remove(name);
        else
            registry.setValue(name, version);
    }

    // Leaves the program one way and returns the text of the notice that refuses it, which is closed.
    // The shutdown is held back meanwhile: a way out that is not refused returns a text of its own.
    QString noticeOnLeaving(const QString& way)
    {
        QString text;
        QTimer watch;
        watch.setInterval(0);
        connect(&watch, &QTimer::timeout, [&] {
            if (auto* notice = qobject_cast<ExeIsRun*>(QApplication::activeModalWidget())) {
                text = notice->labelText();
                notice->close();
                watch.stop();
            }
        });
        watch.start();
        const int shutDowns = window->shutDownsHeld;
        window->shutDownHeld = true;
        const auto release = qScopeGuard([this] { window->shutDownHeld = false; });
        if (way == "close") // the window manager's close: the window's X, Alt+F4
            window->close();
        else if (way == "tray")
            trayExit()->trigger();
        else if (way == "page button")
            window->findChild<DialogChange*>()->findChild<QToolButton*>("CloseButton")->click();
        else
            configChild("CloseButton")->click();
        // No notice leaves the text empty, which the caller compares.
        static_cast<void>(
            QTest::qWaitFor([&] { return !text.isEmpty() || window->shutDownsHeld != shutDowns; }));
        if (window->shutDownsHeld != shutDowns)
            return QStringLiteral("(not refused: the program shut down)");
        return text;
    }

    // The class of the dialog Space on the device page opens, which is then closed. An update offer
    // the device's version report may have opened before is not the key's doing: it is closed first.
    QString dialogOnSpace()
    {
        if (UpDateRepairDialog)
            UpDateRepairDialog->close();
        QString shown;
        testsupport::onNextModal([&shown](QWidget* modal) {
            shown = QString::fromLatin1(modal->metaObject()->className());
            modal->close();
        });
        QTest::keyClick(window, Qt::Key_Space);
        return shown;
    }

    // The settings page's update of an out-of-date receiver (the shipped image is newer), ready in
    // its dialog over the open device; the library holds the write it starts until it is released.
    // The update steps once per tick of its check timer: ticks without delay here.
    void readyReceiverUpdate()
    {
        if (mainStack()->currentIndex() != 0) {
            QTest::mouseClick(configChild("UpArrow"), Qt::LeftButton);
            QCOMPARE(mainStack()->currentIndex(), 0);
        }
        QVERIFY(control::resetWorld(scenarioWithReceiverVersion("1.02")));
        QTRY_COMPARE(ListedDevices.size(), 1);
        QTRY_COMPARE(ListedDevices.first().DongleVersion, QStringLiteral("v1.02"));
        openDeviceAndWaitForRead();
        control::setUpgradeOutcome(control::UpgradeOutcome::NeverFinish);
        auto* settings = window->findChild<FormSetting*>();
        settings->SlotLabelText(0, QStringLiteral("v1.02"));
        settings->SlotUpdateFrame(true);
        QCOMPARE(RepairView::view(), RepairView::View::Ready);
        DongleCheckTimer->setInterval(0);
    }

private slots:
    void initTestCase()
    {
        testsupport::freshUserFolders();
        control::resetWorld();
        platform::RegistryStore(installerKeyPath()).setValue("LanguageIndex", 1);

        UpDataParam::Waits waits = UpDataParam::RealWaits();
        waits.arm = &expireAtOnce;
        UpDataParam::setDefaultWaits(waits);

        // As main does, minus the single-instance check.
        PrepareUserFolders();
        window = new WindowUnderTest();
        ScaleWidgetFonts(window, FontScaleFactor());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));

        // The configuration window and its wait dialog follow the first paint.
        QTRY_VERIFY(topLevelOfClass("UpDataParam"));
        QWidget* waitDialog = topLevelOfClass("UpDataParam");
        waitDialog->installEventFilter(&waitDialogVisibility);
        PostMsg* hub = PostMsg::instance();
        connect(
            hub, &PostMsg::SigUpDataLightUIButton, this, [this] { ++buttonPageImages; },
            Qt::DirectConnection);
        connect(hub, &PostMsg::SigLightToFrom, this, [this](int seconds) { sleepSeconds << seconds; });
    }

    void startTakesTheInstallerLanguage()
    {
        QCOMPARE(CurrentLanguage, 1);
        QCOMPARE(MacroSettingsStore::instance()->value("Language", "Language"), QString("1"));
        QVERIFY(!platform::RegistryStore(installerKeyPath()).contains("LanguageIndex"));
    }

    // Every window carries the program's mark, the notification icon's picture.
    void windowIconIsTheProgramsMark()
    {
        const QImage shown = QApplication::windowIcon().pixmap(32, 32).toImage();
        QVERIFY(!shown.isNull());
        const QImage mark = QIcon(platform::programMarkPath()).pixmap(32, 32).toImage();
        QCOMPARE(shown, mark);
    }

    void devicePageListsTheMouse()
    {
        QCOMPARE(window->windowTitle(), ProductName);
        QCOMPARE(mainStack()->currentIndex(), 0);
        QTRY_VERIFY(deviceButton());
    }

    // Placed before it is shown: the window manager keeps the position instead of choosing one
    // that Qt does not learn.
    void windowIsPlacedBeforeShown()
    {
        QVERIFY(window->testAttribute(Qt::WA_Moved));
        const QRect area = window->screen()->availableGeometry();
        QCOMPARE(window->pos(), QPoint(area.x() + qMax(0, (area.width() - window->width()) / 2),
                                       area.y() + qMax(0, (area.height() - window->height()) / 2)));
    }

    void dragMovesByThePointersTravel_data()
    {
        QTest::addColumn<QPoint>("grab");
        QTest::addColumn<QPoint>("travel");
        QTest::newRow("top area") << QPoint(500, 5) << QPoint(40, 25);
        QTest::newRow("top-left pixel") << QPoint(0, 0) << QPoint(0, 0);
    }

    void dragMovesByThePointersTravel()
    {
        QFETCH(QPoint, grab);
        QFETCH(QPoint, travel);
        const QPoint start = window->pos();
        const QPoint from = window->mapToGlobal(grab);
        const QPoint to = from + QPoint(40, 25);
        QMouseEvent press(QEvent::MouseButtonPress, grab, from, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(window, &press);
        QMouseEvent move(QEvent::MouseMove, window->mapFromGlobal(to), to, Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(window, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, window->mapFromGlobal(to), to, Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(window, &release);
        QCOMPARE(window->pos(), start + travel);
        window->move(start);
    }

    // Qt opens the icon's context menu itself on a right click; the handler must not open it a
    // second time. Each hide builds the menu with the texts of the language current then.
    void trayMenuOpensOnceWithTheLatestTexts()
    {
        PostMsg* hub = PostMsg::instance();
        emit hub->SigChangeSize(2);
        window->showNormal();
        emit hub->SigAllLanguage(0);
        emit hub->SigChangeSize(2);
        const auto menus = [this] {
            return window->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly);
        };
        QTRY_COMPARE(menus().size(), 1);
        QStringList entries;
        for (const QAction* action : menus().first()->actions())
            entries << (action->isSeparator() ? QString("-") : action->text());
        QCOMPARE(entries, QStringList({"Show window", "-", "Exit"}));

        bool looked = false;
        bool popupOpened = false;
        QTimer::singleShot(0, this, [&] {
            looked = true;
            if (QWidget* popup = QApplication::activePopupWidget()) {
                popupOpened = true;
                popup->close();
            }
        });
        QVERIFY(
            QMetaObject::invokeMethod(window, "on_activatedSysTrayIcon",
                                      Q_ARG(QSystemTrayIcon::ActivationReason, QSystemTrayIcon::Context)));
        QTRY_VERIFY(looked);
        QVERIFY(!popupOpened);

        window->showNormal();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        emit hub->SigAllLanguage(1);
    }

    void escapeClosesNothing()
    {
        QTest::keyClick(window, Qt::Key_Escape);
        QTest::keyClick(deviceButton(), Qt::Key_Escape);
        QTest::keyClick(window, Qt::Key_F12);
        QVERIFY(window->isVisible());
        QCOMPARE(mainStack()->currentIndex(), 0);
    }

    void spaceOnDevicePageChecksFirmwareFirst_data()
    {
        QTest::addColumn<QString>("receiverVersion");
        QTest::addColumn<QString>("recordedMouseVersion");
        QTest::addColumn<QString>("dialog");

        QTest::newRow("no recorded mouse version") << "1.03"
                                                   << ""
                                                   << "Match";
        QTest::newRow("both up to date") << "1.03"
                                         << "v1.05"
                                         << "Match";
        QTest::newRow("mouse image differs") << "1.03"
                                             << "v1.04"
                                             << "UpDateWarning";
        QTest::newRow("receiver image differs") << "1.02"
                                                << "v1.05"
                                                << "ContainReset";
        QTest::newRow("both differ") << "1.02"
                                     << "v1.04"
                                     << "Match";
    }

    void spaceOnDevicePageChecksFirmwareFirst()
    {
        QFETCH(QString, receiverVersion);
        QFETCH(QString, recordedMouseVersion);
        QFETCH(QString, dialog);

        QVERIFY(control::resetWorld(scenarioWithReceiverVersion(receiverVersion)));
        rememberMouseVersion(recordedMouseVersion);
        // The device page lists the new world once its USB-change callback has run.
        QTRY_COMPARE(ListedDevices.size(), 1);
        QTRY_COMPARE(ListedDevices.first().DongleVersion, "v" + receiverVersion);

        control::clearCallLog();
        QCOMPARE(dialogOnSpace(), dialog);
        // Only pairing gives the data callback back to the session.
        QCOMPARE(callsAmong({"UsbServerC_Start"}).size(), dialog == "Match" ? 1 : 0);

        rememberMouseVersion(QString());
        control::resetWorld();
    }

    void spaceUpdateInTheChosenLanguage_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("update succeeds") << false;
        QTest::newRow("update fails") << true;
    }

    // The receiver update Space starts shows its result in the chosen language (Russian here), the
    // cancel button's caption too, which no view of this path sets.
    void spaceUpdateInTheChosenLanguage()
    {
        QFETCH(bool, fails);
        if (mainStack()->currentIndex() != 0) {
            QTest::mouseClick(configChild("UpArrow"), Qt::LeftButton);
            QCOMPARE(mainStack()->currentIndex(), 0);
        }
        QVERIFY(control::resetWorld(scenarioWithReceiverVersion("1.02")));
        if (fails)
            control::setUpgradeOutcome(control::UpgradeOutcome::FailAt, 40);
        rememberMouseVersion("v1.05");
        QTRY_COMPARE(ListedDevices.size(), 1);
        QTRY_COMPARE(ListedDevices.first().DongleVersion, QStringLiteral("v1.02"));

        QString message;
        QString cancel;
        bool cancelShown = false;
        testsupport::onNextModal([&](QWidget* question) {
            testsupport::onNextModal([&](QWidget* repair) {
                QVERIFY(QTest::qWaitFor([] { return RepairRunning.load(); }));
                QVERIFY(QTest::qWaitFor([] { return !RepairRunning.load(); }, 20000));
                message = repair->findChild<QLabel*>("ToolText_2")->text();
                auto* button = repair->findChild<QToolButton*>("NewHong");
                cancel = button->text();
                cancelShown = button->isVisible();
                repair->close();
            });
            QTest::mouseClick(question->findChild<QAbstractButton*>("OK"), Qt::LeftButton);
        });
        QTest::keyClick(window, Qt::Key_Space);
        QCOMPARE(message, ProgressLanguageTable.text(CurrentLanguage, fails ? 2 : 1));
        QVERIFY(cancelShown);
        QCOMPARE(cancel, AutoRepairLanguageTable.text(CurrentLanguage, 1));

        control::setUpgradeOutcome(control::UpgradeOutcome::Success);
        FirmwareRegistry::removeUpdateFailInfo();
        rememberMouseVersion(QString());
        control::resetWorld();
    }

    // Confirming the receiver update runs it in a repair dialog of its own; nothing is paired.
    void spaceConfirmedUpdatesTheReceiver()
    {
        QVERIFY(control::resetWorld(scenarioWithReceiverVersion("1.02")));
        rememberMouseVersion("v1.05");
        QTRY_COMPARE(ListedDevices.size(), 1);
        QTRY_COMPARE(ListedDevices.first().DongleVersion, QStringLiteral("v1.02"));
        control::clearCallLog();

        QString repairClass;
        QString repairMessage;
        bool writeStayed = false;
        testsupport::onNextModal([&](QWidget* question) {
            testsupport::onNextModal([&](QWidget* repair) {
                repairClass = QString::fromLatin1(repair->metaObject()->className());
                // Escape leaves the write alone.
                auto* bar = repair->findChild<QProgressBar*>("progressBar_2");
                QVERIFY(QTest::qWaitFor([bar] { return RepairRunning && bar->value() > 0; }));
                QTest::keyClick(repair, Qt::Key_Escape);
                writeStayed = repair->isVisible();
                QVERIFY(QTest::qWaitFor(
                    [] { return control::receiver("r1").version == 0x0103 && !RepairRunning; }));
                repairMessage = repair->findChild<QLabel*>("ToolText_2")->text();
                repair->close();
            });
            QTest::mouseClick(question->findChild<QAbstractButton*>("OK"), Qt::LeftButton);
        });
        QTest::keyClick(window, Qt::Key_Space);
        QCOMPARE(repairClass, QStringLiteral("UpDateRepair"));
        QVERIFY(writeStayed);
        QCOMPARE(repairMessage, ProgressLanguageTable.text(CurrentLanguage, 1));
        QCOMPARE(callsAmong({"UsbUpgrade_Start"}).size(), 1);
        QCOMPARE(callsAmong({"UsbServerC_Start"}).size(), 0);

        rememberMouseVersion(QString());
        control::resetWorld();
    }

    void exitIsRefusedDuringAWrite_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("window manager close (X, Alt+F4)") << "close";
        QTest::newRow("tray exit") << "tray";
        QTest::newRow("device page close button") << "page button";
    }

    // While the receiver's image is written, every way out of the program is refused with a notice;
    // the write goes on, and the program with it.
    void exitIsRefusedDuringAWrite()
    {
        QFETCH(QString, way);
        // Also when a check fails: the next row starts from the default world.
        const auto restore = qScopeGuard([this] {
            control::setUpgradeOutcome(control::UpgradeOutcome::Success);
            FirmwareRegistry::removeUpdateFailInfo();
            rememberMouseVersion(QString());
            control::resetWorld();
        });
        QVERIFY(control::resetWorld(scenarioWithReceiverVersion("1.02")));
        control::setUpgradeOutcome(control::UpgradeOutcome::NeverFinish);
        rememberMouseVersion("v1.05");
        QTRY_COMPARE(ListedDevices.size(), 1);
        QTRY_COMPARE(ListedDevices.first().DongleVersion, QStringLiteral("v1.02"));
        // The tray's menu is built when the window goes to the notification area.
        emit PostMsg::instance()->SigChangeSize(2);
        window->showNormal();
        control::clearCallLog();

        QString notice;
        bool writing = false;
        bool writeGoesOn = false;
        testsupport::onNextModal([&](QWidget* question) {
            testsupport::onNextModal([&](QWidget* repair) {
                writing = QTest::qWaitFor([] { return UpgradeRun::anyAwaited(); });
                notice = noticeOnLeaving(way);
                writeGoesOn = repair->isVisible() && UpgradeRun::anyAwaited();
                // Held once its last progress step is written.
                QVERIFY(QTest::qWaitFor([] { return control::releaseUpgrade(); }));
                QVERIFY(QTest::qWaitFor([] { return !UpgradeRun::anyAwaited(); }));
                repair->close();
            });
            QTest::mouseClick(question->findChild<QAbstractButton*>("OK"), Qt::LeftButton);
        });
        QTest::keyClick(window, Qt::Key_Space);

        QVERIFY(writing);
        QCOMPARE(notice, DialogMainLanguageTable.text(CurrentLanguage, 2));
        QVERIFY(writeGoesOn);
        QVERIFY(window->isVisible());
        QVERIFY(!LibraryShutDownBegun());
        QCOMPARE(callsAmong({"StopUsbChanged", "UsbServer_Exit"}), QStringList());
    }

    void openingReadsTheDevice()
    {
        QVERIFY(!QFile::exists(snapshotPath()));
        buttonPageImages = 0;
        sleepSeconds.clear();

        openDeviceAndWaitForRead();

        const QByteArray deviceImage = control::deviceImage("m1");
        QCOMPARE(bytesOf(FlashData.copy()), deviceImage);
        QVERIFY(buttonPageImages >= 1);
        QVERIFY(sleepSeconds.contains(uchar(deviceImage.at(8)) * 10));

        QFile snapshot(snapshotPath());
        QVERIFY(snapshot.open(QIODevice::ReadOnly));
        const QByteArray bytes = snapshot.readAll();
        QCOMPARE(bytes.size(), SnapshotFileSize);
        QCOMPARE(bytes.left(4), QByteArray::fromHex("000028bc"));
        QCOMPARE(bytes.mid(4), deviceImage);
    }

    // The wait an opening starts can end before the opening pass does (on a loaded machine): the
    // wait then shows the mouse the pass found online, and never calls it offline. The pass is
    // held right after it announced the mouse until the wait has decided and waits for the pages.
    void openingWaitEndingBeforeItsPassSeesTheMouseOnline()
    {
        showConfigurationWindow();
        QTest::mouseClick(configChild("UpArrow"), Qt::LeftButton);
        QCOMPARE(mainStack()->currentIndex(), 0);
        SessionOnline = false; // as at a start: no pass has found the mouse yet
        auto* waitDialog = static_cast<UpDataParam*>(topLevelOfClass("UpDataParam"));
        const UpDataParam::Waits waits = waitDialog->waits;
        static QSemaphore decided;
        decided.acquire(decided.available());
        waitDialog->waits.waitWithEvents = [](int ms) {
            decided.release();
            UpDataParam::RealWaits().waitWithEvents(ms);
        };
        Worker::setAnnouncedHook([] { static_cast<void>(decided.tryAcquire(1, WaitDialogTimeoutMs)); });
        const auto restore = qScopeGuard([waitDialog, waits] {
            Worker::setAnnouncedHook({});
            waitDialog->waits = waits;
            decided.release();
        });
        const QSignalSpy offline(PostMsg::instance(), &PostMsg::SigMouseOffLineo);

        openDeviceAndWaitForRead();

        QCOMPARE(offline.count(), 0);
        QVERIFY(!OfflineMode);
        QVERIFY(SessionOnline);
        QCOMPARE(bytesOf(FlashData.copy()), control::deviceImage("m1"));
    }

    // The fresh emulated mouse: six DPI levels with 800 DPI current, 1000 Hz.
    void sensorPageShowsTheMouse()
    {
        showConfigurationWindow();
        QTest::mouseClick(configChild("SensorButton"), Qt::LeftButton);
        auto* page = configChild<QStackedWidget>("stackedWidgetDialog")->currentWidget();
        QCOMPARE(page->metaObject()->className(), "Sensor");
        QCOMPARE(page->size(), QSize(883, 605));
        QStringList shownLevels;
        for (const char* name : {"BlueButton", "BrightRedButton", "RedButton", "YellowButton", "GreenButton",
                                 "PurpleButton", "LightBlueButton", "LightYellowButton"}) {
            auto* level = page->findChild<QToolButton*>(name);
            if (level->isVisible())
                shownLevels << level->text() + (level->isChecked() ? "*" : "");
        }
        QCOMPARE(shownLevels, QStringList({"400", "800*", "1600", "3200", "6400", "8000"}));
        QVERIFY(page->findChild<QToolButton*>("Button1000HZ")->isChecked());
        QTest::mouseClick(configChild("ButtonMain"), Qt::LeftButton);
    }

    // A change the answering device refuses is told as a refusal, over a page that already shows
    // what the device holds, and starts no re-read.
    void refusedChangeIsToldOverTheKeptValue_data()
    {
        QTest::addColumn<QString>("pageButton");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("shown"); // a spin box, or a check box read as 0 or 1
        QTest::addColumn<bool>("longRange");
        QTest::newRow("DPI +") << "SensorButton"
                               << "AddLevelA"
                               << "spinBoxA" << false;
        // The fresh mouse's light bar is full red: "+" would change nothing.
        QTest::newRow("R -") << "LightsButton"
                             << "ReduceR"
                             << "RSpinBox" << false;
        QTest::newRow("long range") << "FormSetting"
                                    << "checkBox_2"
                                    << "checkBox_2" << true;
    }

    void refusedChangeIsToldOverTheKeptValue()
    {
        showConfigurationWindow();
        QFETCH(QString, pageButton);
        QFETCH(QString, control);
        QFETCH(QString, shown);
        QFETCH(bool, longRange);
        QTest::mouseClick(configChild(qPrintable(pageButton)), Qt::LeftButton);
        QWidget* page = configChild<QStackedWidget>("stackedWidgetDialog")->currentWidget();
        const auto valueShown = [page, shown] {
            if (auto* box = page->findChild<QCheckBox*>(shown))
                return int(box->isChecked());
            return page->findChild<QSpinBox*>(shown)->value();
        };
        const int held = valueShown();
        const QByteArray deviceImage = control::deviceImage("m1");
        const int waitsBefore = waitDialogVisibility.shown;
        control::setCallFails(longRange ? control::FailingCall::LongRange : control::FailingCall::ImageUpdate,
                              true);

        QString notice;
        QString text;
        int shownWithNotice = -1;
        testsupport::onNextModal([&](QWidget* modal) {
            notice = QString::fromLatin1(modal->metaObject()->className());
            if (auto* told = qobject_cast<ExeIsRun*>(modal))
                text = told->labelText();
            shownWithNotice = valueShown();
            modal->close();
        });
        page->findChild<QAbstractButton*>(control)->click();
        QTRY_VERIFY(!notice.isEmpty());
        control::setCallFails(longRange ? control::FailingCall::LongRange : control::FailingCall::ImageUpdate,
                              false);

        QCOMPARE(notice, QString("ExeIsRun"));
        const QString expected = CurrentLanguage == 1 ? QString::fromUtf8("Устройство не приняло изменение.")
                                                      : QString("The device did not take the change.");
        QCOMPARE(text, expected);
        QCOMPARE(shownWithNotice, held);
        QCOMPARE(valueShown(), held);
        QCOMPARE(control::deviceImage("m1"), deviceImage);
        QVERIFY(!SessionRestartRequested);
        QVERIFY(!OfflineMode);
        QVERIFY(noModalDuring([] { QMetaObject::invokeMethod(OnlinePollTimer, "timeout"); }));
        QCOMPARE(waitDialogVisibility.shown, waitsBefore);
        QTest::mouseClick(configChild("ButtonMain"), Qt::LeftButton);
    }

    void batteryReportReachesTheHeader_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("charging");
        QTest::addColumn<QString>("chunkColour");

        QTest::newRow("15 is low") << 15 << false << "rgb(152, 43, 34)";
        QTest::newRow("16 is not") << 16 << true << "rgb(0, 255, 153)";
    }

    void batteryReportReachesTheHeader()
    {
        showConfigurationWindow();
        QFETCH(int, level);
        QFETCH(bool, charging);
        QFETCH(QString, chunkColour);

        QVERIFY(control::setBattery("m1", level, charging));
        auto* bar = configChild<QProgressBar>("progressBar");
        QTRY_COMPARE(bar->value(), level);
        QVERIFY(bar->styleSheet().contains(chunkColour));
        QCOMPARE(configChild<QLabel>("label_2")->text(), QString::number(level) + "%");
        QCOMPARE(configChild<QLabel>("label")->isVisibleTo(window), charging);
    }

    void recordingLocksThePageButtons()
    {
        showConfigurationWindow();
        QTest::mouseClick(configChild("SensorButton"), Qt::LeftButton);
        QCOMPARE(configChild<QStackedWidget>("stackedWidgetDialog")->currentIndex(), 1);
        QTest::keyClick(configChild<QStackedWidget>("stackedWidgetDialog")->currentWidget(), Qt::Key_Escape);
        QVERIFY(window->isVisible());

        MacroRecording = true;
        emit PostMsg::instance()->SigStartRecord(0);
        for (const char* name : {"ButtonMain", "SensorButton", "MacroButton", "LightsButton", "FormSetting"})
            QVERIFY2(!configChild(name)->isEnabled(), name);
        for (const char* name : {"UpArrow", "MinButton", "CloseButton"})
            QVERIFY2(configChild(name)->isEnabled(), name);

        // The update offer the device's version report may have opened is not the key's doing.
        if (UpDateRepairDialog)
            UpDateRepairDialog->close();
        QString shown;
        const QPointer<QTimer> watch = testsupport::onNextModal(
            [&shown](QWidget* modal) {
                shown = QString::fromLatin1(modal->metaObject()->className());
                modal->close();
            },
            300);
        QTest::keyClick(window, Qt::Key_Space);
        QTRY_VERIFY(watch.isNull()); // the watch has run out
        QVERIFY2(shown.isEmpty(), qPrintable(shown));
    }

    // Leaving through the back arrow ends the recording and brings the next device up on the
    // button page.
    void backArrowReturnsToTheDevicePage()
    {
        showConfigurationWindow();
        control::clearCallLog();

        QTest::mouseClick(configChild("UpArrow"), Qt::LeftButton);

        QCOMPARE(mainStack()->currentIndex(), 0);
        QVERIFY(!MacroRecording);
        for (const char* name : {"ButtonMain", "SensorButton", "MacroButton", "LightsButton", "FormSetting"})
            QVERIFY2(configChild(name)->isEnabled(), name);
        QVERIFY(configChild("ButtonMain")->isChecked());
        QCOMPARE(configChild<QStackedWidget>("stackedWidgetDialog")->currentIndex(), 0);
        QCOMPARE(DeviceSessionActive.load(), 0);
        QCOMPARE(callsAmong({"UsbServer_SetPCDriverStatus", "UsbServer_Exit", "StartUsbChanged"}),
                 QStringList({"UsbServer_SetPCDriverStatus(0)", "UsbServer_Exit()", "UsbServer_Exit()",
                              "StartUsbChanged(callback, 600)"}));

        // The device page's callback follows the receiver again.
        QTRY_VERIFY(deviceButton());
        QVERIFY(control::plug("r1", false));
        QTRY_VERIFY(!deviceButton());
        QVERIFY(control::plug("r1", true));
        QTRY_VERIFY(deviceButton());
        QCOMPARE(mainStack()->currentIndex(), 0);
    }

    // Opening the device and the Space key on the device page ask for the cable alike: the
    // receiver's image is offered over the radio, the mouse's waits for the cable.
    void openingAndSpaceAgreeOnTheCable_data()
    {
        QTest::addColumn<QString>("receiverVersion");
        QTest::addColumn<QString>("mouseVersion");
        QTest::addColumn<QString>("spaceDialog");
        QTest::addColumn<bool>("offered"); // opening offers the update, or asks for the cable

        QTest::newRow("receiver out of date") << "1.02"
                                              << "1.05"
                                              << "ContainReset" << true;
        QTest::newRow("mouse out of date") << "1.03"
                                           << "1.04"
                                           << "UpDateWarning" << false;
    }

    void openingAndSpaceAgreeOnTheCable()
    {
        QFETCH(QString, receiverVersion);
        QFETCH(QString, mouseVersion);
        QFETCH(QString, spaceDialog);
        QFETCH(bool, offered);

        QVERIFY(control::resetWorld(
            world({receiver("r1", 4, "m1", QStringLiteral("\"version\": \"%1\"").arg(receiverVersion))},
                  {mouse("m1", 1, QStringLiteral("\"version\": \"%1\"").arg(mouseVersion))})));
        rememberMouseVersion("v" + mouseVersion);
        QTRY_COMPARE(ListedDevices.size(), 1);
        QTRY_COMPARE(ListedDevices.first().DongleVersion, "v" + receiverVersion);
        QCOMPARE(dialogOnSpace(), spaceDialog);

        openDeviceAndWaitForRead();
        QTRY_VERIFY(UpDateRepairDialog && UpDateRepairDialog->isVisible());
        auto* start = UpDateRepairDialog->findChild<QToolButton*>("NewHong_2");
        const QString message = UpDateRepairDialog->findChild<QLabel*>("ToolText_2")->text();
        QCOMPARE(start->isEnabled(), offered);
        QCOMPARE(message, offered ? AutoRepairLanguageTable.text(CurrentLanguage, 12)
                                  : FormSettingLanguageTable.text(CurrentLanguage, 24));

        QTest::mouseClick(UpDateRepairDialog->findChild<QToolButton*>("NewHong"), Qt::LeftButton);
        QVERIFY(!UpDateRepairDialog->isVisible());
        QTest::mouseClick(configChild("UpArrow"), Qt::LeftButton);
        QCOMPARE(mainStack()->currentIndex(), 0);
        rememberMouseVersion(QString());
        control::resetWorld();
    }

    // A notice told over the open device (the record of the mouse's version not written: the
    // configuration folder is full) is closed with its OK while the update dialog (here: the mouse's
    // image waits for its cable), opened after it, shows; it says why in the chosen language.
    void aNoticeClosesUnderTheUpdateDialogOpenedAfterIt()
    {
        QVERIFY(control::resetWorld(world({receiver("r1", 4, "m1", "\"version\": \"1.03\"")},
                                          {mouse("m1", 1, "\"version\": \"1.04\"")})));
        rememberMouseVersion("v1.04");
        QTRY_COMPARE(ListedDevices.size(), 1);
        QTRY_COMPARE(ListedDevices.first().DongleVersion, QString("v1.03"));
        openDeviceAndWaitForRead();
        QTRY_VERIFY(UpDateRepairDialog && UpDateRepairDialog->isVisible());
        QTest::mouseClick(UpDateRepairDialog->findChild<QToolButton*>("NewHong"), Qt::LeftButton);
        QVERIFY(!UpDateRepairDialog->isVisible());

        const QString registry = platform::RegistryStore::filePath();
        platform::setWriteFlushFault([registry](const QString& target) { return target == registry; });
        QString told;
        bool updateAsked = false;
        bool closed = false;
        bool bothShown = false;
        QTimer watch;
        watch.setInterval(0);
        connect(&watch, &QTimer::timeout, [&] {
            auto* notice = qobject_cast<ExeIsRun*>(topLevelOfClass("ExeIsRun"));
            if (!notice || !notice->isVisible())
                return;
            if (!updateAsked) {
                updateAsked = true;
                emit PostMsg::instance()->SigUpdateFrame(true); // the settings page offers the update
            }
            if (!UpDateRepairDialog->isVisible())
                return;
            watch.stop();
            bothShown = true;
            told = notice->labelText();
            auto* ok = notice->findChild<QAbstractButton*>("NewHong");
            QTest::mouseClick(notice->windowHandle(), Qt::LeftButton, {},
                              ok->mapTo(notice, ok->rect().center()));
            closed = !notice->isVisible();
            if (!closed)
                notice->close();
        });
        watch.start();
        FirmwareRegistry::writeMouseVersion("42", "17", "v1.04"); // as the version report does
        QTRY_VERIFY(bothShown);
        platform::setWriteFlushFault({});
        QVERIFY(closed);
        QCOMPARE(told, DialogMainLanguageTable.text(CurrentLanguage, 3).arg(registry, "the disk is full"));
        QVERIFY(told.startsWith(QString::fromUtf8("Не удалось сохранить настройки")));

        QVERIFY(UpDateRepairDialog->isVisible());
        QTest::mouseClick(UpDateRepairDialog->findChild<QToolButton*>("NewHong"), Qt::LeftButton);
        QVERIFY(!UpDateRepairDialog->isVisible());
        QTest::mouseClick(configChild("UpArrow"), Qt::LeftButton);
        QCOMPARE(mainStack()->currentIndex(), 0);
        RepairView::close(); // an offer still waiting is not the next test's
        rememberMouseVersion(QString());
        control::resetWorld();
    }

    void macroListKeepsTheEntriesOfListedMacros_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("listed");
        const QStringList kept{"Jump", "Run"};
        QTest::newRow("nothing") << "none" << kept;
        QTest::newRow("a macro's events") << "events" << kept;
        QTest::newRow("a file that is no macro") << "other" << kept;
        QTest::newRow("a macro added") << "add" << QStringList({"Jump", "Run", "Walk"});
        QTest::newRow("a macro removed") << "remove" << QStringList({"Jump"});
        QTest::newRow("a macro renamed") << "rename" << QStringList({"Jump", "Sprint"});
    }

    // Each opening lists the macro folder again; the button page keeps the entries of the macros
    // still listed and makes entries only for new names.
    void macroListKeepsTheEntriesOfListedMacros()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, listed);
        if (mainStack()->currentIndex() != 0) // a failed row
            QTest::mouseClick(configChild("UpArrow"), Qt::LeftButton);
        const QString folder = platform::userDataDir() + QStringLiteral("/usersetting/MacroPage");
        const QByteArray macro("1\n0x04 1 0\n10ms\n0x04 1 1\n");
        QVERIFY(QDir(folder).removeRecursively() && QDir().mkpath(folder));
        QVERIFY(writeFile(folder + "/Jump.ini", macro) && writeFile(folder + "/Run.ini", macro));
        openDeviceAndWaitForRead();
        QCOMPARE(macroRows(), QStringList({"Jump", "Run"}));
        QTest::mouseClick(configChild("UpArrow"), Qt::LeftButton);
        QMap<QString, QPointer<QToolButton>> entries;
        for (QToolButton* entry : macroEntries())
            entries.insert(entry->text(), entry);

        if (change == "events")
            QVERIFY(writeFile(folder + "/Run.ini", "2\n0x05 1 0\n20ms\n0x05 1 1\n"));
        else if (change == "other")
            QVERIFY(writeFile(folder + "/Notes.txt", "Jump, then run"));
        else if (change == "add")
            QVERIFY(writeFile(folder + "/Walk.ini", macro));
        else if (change == "remove")
            QVERIFY(QFile::remove(folder + "/Run.ini"));
        else if (change == "rename")
            QVERIFY(QFile::rename(folder + "/Run.ini", folder + "/Sprint.ini"));
        openDeviceAndWaitForRead();

        QCOMPARE(macroRows(), listed);
        for (auto entry = entries.cbegin(); entry != entries.cend(); ++entry)
            QCOMPARE(entry.value().isNull(), !listed.contains(entry.key()));
        for (QToolButton* entry : macroEntries()) {
            if (entries.contains(entry->text()))
                QCOMPARE(entry, entries.value(entry->text()).data());
        }
        QTest::mouseClick(configChild("UpArrow"), Qt::LeftButton);
        QCOMPARE(mainStack()->currentIndex(), 0);
    }

    // A macro made on the macro page and chosen for a button, renamed there, then the button page's
    // icon: the list built again checks the new name and stands where choosing the button puts it.
    void heldMacroRenamedOnTheMacroPage()
    {
        if (mainStack()->currentIndex() != 0) // a failed test
            QTest::mouseClick(configChild("UpArrow"), Qt::LeftButton);
        const QString folder = platform::userDataDir() + QStringLiteral("/usersetting/MacroPage");
        const QByteArray macro("1\n0x04 1 0\n10ms\n0x04 1 1\n");
        QVERIFY(QDir(folder).removeRecursively() && QDir().mkpath(folder));
        for (int number = 0; number < 20; ++number) {
            if (number != 12)
                QVERIFY(writeFile(folder + QStringLiteral("/m%1.ini").arg(number, 3, 10, QLatin1Char('0')),
                                  macro));
        }
        openDeviceAndWaitForRead();
        QTest::mouseClick(configChild("MacroButton"), Qt::LeftButton);
        auto* macroPage = window->findChild<Macro*>();
        const auto answerName = [](const QString& name) {
            onNextModal([name](QWidget* question) {
                question->findChild<QLineEdit*>("lineEdit")->setText(name);
                question->findChild<QAbstractButton*>("NewHong")->click();
            });
        };
        answerName("m012");
        QTest::mouseClick(macroPage->findChild<QToolButton*>("NewHong"), Qt::LeftButton);
        // Its events, as a recording saves them.
        QVERIFY(writeFile(folder + "/m012.ini", macro));
        QTest::mouseClick(configChild("ButtonMain"), Qt::LeftButton);
        QTest::mouseClick(configChild("TopMusic"), Qt::LeftButton);
        QTest::mouseClick(configChild("DPI_10"), Qt::LeftButton);
        const QList<QToolButton*> entries = macroEntries();
        const auto held = std::find_if(entries.cbegin(), entries.cend(),
                                       [](const QToolButton* entry) { return entry->text() == "m012"; });
        QVERIFY(held != entries.cend());
        QTest::mouseClick(*held, Qt::LeftButton);
        QTest::mouseClick(configChild("TopMusic"), Qt::LeftButton);
        QCOMPARE(checkedMacroRows(), QStringList{"m012"});
        const QString label = configChild("TopMusic")->text();

        QTest::mouseClick(configChild("MacroButton"), Qt::LeftButton);
        answerName("m012r");
        QVERIFY(QMetaObject::invokeMethod(macroPage, "RenameMacro"));
        QTest::mouseClick(configChild("ButtonMain"), Qt::LeftButton);

        QCOMPARE(configChild("TopMusic")->text(), label.chopped(4) + "m012r");
        QCOMPARE(checkedMacroRows(), QStringList{"m012r"});
        const QScrollBar* bar = configChild<QScrollArea>("scrollArea_7")->verticalScrollBar();
        const int shown = bar->value();
        QVERIFY(shown > 0);
        QTest::mouseClick(configChild("TopMusic"), Qt::LeftButton);
        QCOMPARE(bar->value(), shown);
        QCOMPARE(checkedMacroRows(), QStringList{"m012r"});
        QTest::mouseClick(configChild("UpArrow"), Qt::LeftButton);
        QCOMPARE(mainStack()->currentIndex(), 0);
    }

    void offlineNoticeUntilTheMouseAnswers()
    {
        openDeviceAndWaitForRead();
        QVERIFY(control::setPower("m1", false));

        const int imagesBefore = buttonPageImages;
        const int waitsBefore = waitDialogVisibility.shown;
        QString notice;
        testsupport::onNextModal([&notice](QWidget* modal) {
            notice = QString::fromLatin1(modal->metaObject()->className());
            control::setPower("m1", true);
            // The online poll's next tick, now.
            QMetaObject::invokeMethod(OnlinePollTimer, "timeout");
        });
        // The notice runs inside the setter's offline report and is closed by the online poll.
        QVERIFY(!SetSleepTime(6));
        QCOMPARE(notice, QString("MouseOffLine"));

        QTRY_VERIFY_WITH_TIMEOUT(waitDialogVisibility.shown > waitsBefore, WaitDialogTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(waitDialogVisibility.hidden, waitDialogVisibility.shown,
                                  WaitDialogTimeoutMs);
        QVERIFY(buttonPageImages > imagesBefore);
        QCOMPARE(bytesOf(FlashData.copy()), control::deviceImage("m1"));
    }

    void minimiseAndRestore()
    {
        showConfigurationWindow();
        control::clearCallLog();
        QTest::mouseClick(configChild("MinButton"), Qt::LeftButton);
        QCOMPARE(callsAmong({"UsbServer_SetPCDriverStatus"}), QStringList{"UsbServer_SetPCDriverStatus(0)"});
        QVERIFY(window->isHidden() || window->isMinimized());

        window->showNormal();
        QVERIFY(window->isVisible());
        if (!QSystemTrayIcon::isSystemTrayAvailable())
            QCOMPARE(callsAmong({"UsbServer_SetPCDriverStatus"}),
                     QStringList({"UsbServer_SetPCDriverStatus(0)", "UsbServer_SetPCDriverStatus(1)"}));
    }

    void trayIconShowsTheWindow_data()
    {
        QTest::addColumn<int>("reason");
        QTest::addColumn<QStringList>("calls");
        const QStringList back{"UsbServer_SetPCDriverStatus(1)"};
        QTest::newRow("left click") << int(QSystemTrayIcon::Trigger) << back;
        QTest::newRow("double click") << int(QSystemTrayIcon::DoubleClick) << QStringList();
        QTest::newRow("middle click") << int(QSystemTrayIcon::MiddleClick) << QStringList();
    }

    // While the configuration window is current, a left click tells the library the host is back.
    void trayIconShowsTheWindow()
    {
        showConfigurationWindow();
        QFETCH(int, reason);
        QFETCH(QStringList, calls);
        QCOMPARE(mainStack()->currentIndex(), 1);
        window->hide();
        control::clearCallLog();
        QVERIFY(QMetaObject::invokeMethod(
            window, "on_activatedSysTrayIcon",
            Q_ARG(QSystemTrayIcon::ActivationReason, QSystemTrayIcon::ActivationReason(reason))));
        QCOMPARE(callsAmong({"UsbServer_SetPCDriverStatus"}), calls);
        QCOMPARE(window->isVisible(), reason != QSystemTrayIcon::MiddleClick);
        window->showNormal();
    }

    // Hidden in the notification area no window of the program is shown: a dialog that closes
    // then (the wait dialog of a session pass, a notice that ends by itself) must not end the
    // program. Run under the application's own loop, which is where Qt quits on the last window.
    void aDialogClosingInTheTrayLeavesTheProgramRunning()
    {
        struct QuitWatch : QObject
        {
            bool asked = false;
            bool eventFilter(QObject* watched, QEvent* event) override
            {
                asked = asked || (watched == qApp && event->type() == QEvent::Quit);
                return false;
            }
        } watch;
        qApp->installEventFilter(&watch);
        window->hide();
        QTimer::singleShot(0, window, [this] {
            auto* dialog = new QDialog(window);
            dialog->setAttribute(Qt::WA_DeleteOnClose);
            dialog->show();
            dialog->close();
            // Posted after any quit the close asked for.
            QMetaObject::invokeMethod(
                qApp, [] { QCoreApplication::exit(7); }, Qt::QueuedConnection);
        });
        QCoreApplication::exec();
        qApp->removeEventFilter(&watch);
        QVERIFY(!watch.asked);
        window->showNormal();
    }

    // Closing the configuration window while the settings page's update writes is refused before
    // the offline snapshot is saved: one click, one notice, nothing written.
    void closeDuringAnUpdateIsRefusedFirst()
    {
        readyReceiverUpdate();
        if (QTest::currentTestFailed())
            return;
        emit PostMsg::instance()->SigUpdateStart();
        QTRY_VERIFY_WITH_TIMEOUT(UpgradeRun::anyAwaited(), WaitDialogTimeoutMs);

        // Every write fails, as on a full disk: a snapshot tried would be told as well.
        int writes = 0;
        platform::setWriteFlushFault([&writes](const QString&) {
            ++writes;
            return true;
        });
        QStringList notices;
        QTimer watch;
        watch.setInterval(0);
        connect(&watch, &QTimer::timeout, [&notices] {
            if (auto* notice = qobject_cast<ExeIsRun*>(QApplication::activeModalWidget())) {
                notices << notice->labelText();
                notice->close();
            }
        });
        watch.start();
        configChild("CloseButton")->click();
        watch.stop();
        platform::setWriteFlushFault({});
        QCOMPARE(notices, QStringList{DialogMainLanguageTable.text(CurrentLanguage, 2)});
        QCOMPARE(writes, 0);
        QVERIFY(UpgradeRun::anyAwaited());
        QVERIFY(window->isVisible());

        QVERIFY(QTest::qWaitFor([] { return control::releaseUpgrade(); }));
        QTRY_VERIFY(!UpgradeRun::anyAwaited());
        QTRY_VERIFY(!UpdateBusy);
        RepairView::close();
        control::setUpgradeOutcome(control::UpgradeOutcome::Success);
        FirmwareRegistry::removeUpdateFailInfo();
        QTest::mouseClick(configChild("UpArrow"), Qt::LeftButton);
        QCOMPARE(mainStack()->currentIndex(), 0);
        control::resetWorld();
    }

    void exitIsRefusedDuringAnUpdate_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("configuration window close button") << "button";
        QTest::newRow("window manager close (X, Alt+F4)") << "close";
        QTest::newRow("tray exit") << "tray";
    }

    // The settings page's update of the receiver: while its image is written, the configuration
    // window's ways out are refused as well, and no shut-down step follows.
    void exitIsRefusedDuringAnUpdate()
    {
        QFETCH(QString, way);
        // Also when a check fails: the update ends and the next row starts from the default world.
        const auto restore = qScopeGuard([] {
            if (UpgradeRun::anyAwaited()) {
                static_cast<void>(QTest::qWaitFor([] { return control::releaseUpgrade(); }));
                static_cast<void>(QTest::qWaitFor([] { return !UpgradeRun::anyAwaited() && !UpdateBusy; }));
            }
            RepairView::close();
            control::setUpgradeOutcome(control::UpgradeOutcome::Success);
            FirmwareRegistry::removeUpdateFailInfo();
            control::resetWorld();
        });
        QVERIFY(trayExit()); // the tray's menu is built before the library's calls are looked at
        if (!window->isVisible()) {
            window->showNormal();
            QVERIFY(QTest::qWaitForWindowExposed(window));
        }
        readyReceiverUpdate();
        if (QTest::currentTestFailed())
            return;
        control::clearCallLog();
        emit PostMsg::instance()->SigUpdateStart();
        QVERIFY(UpdateBusy);
        QTRY_VERIFY_WITH_TIMEOUT(UpgradeRun::anyAwaited(), WaitDialogTimeoutMs);

        QCOMPARE(noticeOnLeaving(way), DialogMainLanguageTable.text(CurrentLanguage, 2));
        QVERIFY(UpgradeRun::anyAwaited());
        QVERIFY(window->isVisible());
        QVERIFY(!LibraryShutDownBegun());
        QCOMPARE(callsAmong({"UsbServer_SetPCDriverStatus", "StopUsbChanged", "UsbServer_Exit"}),
                 QStringList());

        QVERIFY(QTest::qWaitFor([] { return control::releaseUpgrade(); })); // once its last step is written
        QTRY_VERIFY(!UpgradeRun::anyAwaited());
        QTRY_VERIFY(!UpdateBusy);
    }

    void closingShutsDown_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<bool>("snapshot");
        const QStringList configWindowCalls{"UsbServer_SetPCDriverStatus(0)", "StopUsbChanged()",
                                            "UsbServer_Exit()"};
        QTest::newRow("close button") << "button" << configWindowCalls << true;
        QTest::newRow("window manager") << "close" << configWindowCalls << true;
        // The tray's exit saves no snapshot, and ends the program the same way.
        QTest::newRow("tray exit") << "tray" << QStringList({"StopUsbChanged()", "UsbServer_Exit()"})
                                   << false;
    }

    // A close the window manager asks for takes the close button's way: snapshot, then shut-down.
    // After it, whatever opens a library session again, no report of the device reaches the program.
    void closingShutsDown()
    {
        QFETCH(QString, way);
        QFETCH(QStringList, calls);
        QFETCH(bool, snapshot);
        ReopenDeviceLibraryForTests(); // an earlier row shut it down
        QAction* exitAction = trayExit();
        QVERIFY(exitAction);
        if (!window->isVisible()) {
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
        }
        if (mainStack()->currentIndex() != 1)
            openDeviceAndWaitForRead();
        QFile::remove(snapshotPath());
        rememberMouseVersion(QString());
        control::clearCallLog();

        // The shut-down ends the application's loop; a loop left running would be a hang.
        QTimer::singleShot(0, window, [this, way, exitAction] {
            if (way == "close")
                window->close();
            else if (way == "tray")
                exitAction->trigger();
            else
                QTest::mouseClick(configChild("CloseButton"), Qt::LeftButton);
        });
        QCOMPARE(QCoreApplication::exec(), 0);

        QTRY_VERIFY(!window->isVisible());
        QVERIFY(LibraryShutDownBegun());
        QCOMPARE(callsAmong({"UsbServer_SetPCDriverStatus", "StopUsbChanged", "UsbServer_Exit"}), calls);
        QFile file(snapshotPath());
        QCOMPARE(file.open(QIODevice::ReadOnly), snapshot);
        if (snapshot)
            QCOMPARE(file.readAll().mid(4), control::deviceImage("m1"));

        HubRecorder hub;
        const QByteArray image = bytesOf(FlashData.copy());
        const QByteArray path = QByteArray(CurrentDevicePath.load());
        QVERIFY(UsbServerC_Start(path.constData(), path.constData(), OnDeviceData));
        UsbServer_ReadVersion();
        UsbServer_ReadBatteryLevel();
        UsbServer_ReadAllFlashData();
        QVERIFY(control::waitIdle());
        QCoreApplication::processEvents();
        QCOMPARE(hub.among({"SigSetver", "SigBattery", "SigUpDataLightUIButton", "SigUpDataLightLight",
                            "SigUpDataLightSensor", "SigForm", "SigUpDataDPILed", "SigUpDataConfigUI"}),
                 QStringList());
        QCOMPARE(bytesOf(FlashData.copy()), image);
        QCOMPARE(platform::RegistryStore(FirmwareRegistry::keyPath())
                     .value(FirmwareRegistry::mouseVersionName("42", "17"))
                     .toString(),
                 QString());

        const int pairResult = PairResult;
        QVERIFY(UsbServerC_Start(path.constData(), path.constData(), OnPairReport));
        QVERIFY(control::injectReport(control::reportHeader(6, 0, 0, 1), QByteArray(1, '\x03')));
        QVERIFY(control::waitIdle());
        QCoreApplication::processEvents();
        QCOMPARE(PairResult.load(), pairResult);
        QCOMPARE(hub.among({"SigButtonEnable", "SigTimerStop"}), QStringList());
        UsbServer_Exit();

        // The USB-change callbacks, registered again, are called at once: they list nothing.
        control::clearCallLog();
        StartUsbChanged(OnUsbChangedDevicePage, UsbChangedInterval);
        StartUsbChanged(OnUsbChanged, UsbChangedInterval);
        StopUsbChanged();
        QCOMPARE(
            callsAmong({"UsbFinderC_FindHidDevicesByDeviceId", "UsbFinderC_FindHidDevicesByDefaultDeviceId"}),
            QStringList());
    }
};

QTEST_MAIN(TestDialogMain)
#include "TestDialogMain.moc"
