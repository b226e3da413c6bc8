// A firmware update that fails, repaired from its failure dialog through the real windows against
// the emulated device: the session ends, the dialog stays over the device page and shows the
// repair's check, its progress and its result; Escape leaves a running write alone. Built for both
// programs: the second runs in its own model's world and in Russian.
#include "BrennicControl.h"
#include "DeviceRecords.h"
#include "DialogMain.h"
#include "ExeIsRun.h"
#include "FirmwareHeader.h"
#include "FirmwareRegistry.h"
#include "FirmwareUpdateState.h"
#include "LanguageTable.h"
#include "PostMsg.h"
#include "RegistryStore.h"
#include "SessionState.h"
#include "Shell.h"
#include "TestSupport.h"
#include "UpDataParam.h"
#include "UpDateRepair.h"
#include "UpdateEngine.h"
#include "UpgradeRun.h"
#include "Variant.h"
#include "WholeFile.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace control = brennic::control;
using namespace testsupport;

namespace {

constexpr int WaitDialogTimeoutMs = 12000;
constexpr int UpgradeTimeoutMs = 20000;
// The pace of the emulated write and of the update's steps in this test.
constexpr int QuickUpgradeStepMs = 5;
constexpr int QuickCheckIntervalMs = 5;

// Entries of the language tables the dialog shows.
constexpr int NoDeviceEntry = 2;        // AutoRepair
constexpr int SameDeviceEntry = 3;      // AutoRepair
constexpr int ReadyUpdateEntry = 12;    // AutoRepair
constexpr int RecordNotSavedEntry = 13; // AutoRepair
constexpr int RepairEntry = 4;          // AutoRepair: the caption of a button that starts a repair
constexpr int ErrorEntry = 7;           // AutoRepair
constexpr int UpdatingEntry = 0;        // Progress
constexpr int SucceededEntry = 1;       // Progress
constexpr int FailedEntry = 2;          // Progress
constexpr int RepairDeviceEntry = 2;    // DialogChange

void expireAtOnce(QTimer* timer, int)
{
    timer->start(0);
}

bool secondProgram()
{
    return ProductName == QLatin1String("Tarnel");
}

// Counts the hides of the widget it watches.
class HideCounter : public QObject
{
public:
    int hidden = 0;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide)
            ++hidden;
        return QObject::eventFilter(watched, event);
    }
};

// Presses Escape on the dialog as its bar first shows a write's progress: the write still runs
// then, however short the emulated write's steps are. What the dialog showed is kept for the test.
class EscapeAtFirstProgress : public QObject
{
public:
    explicit EscapeAtFirstProgress(QDialog* dialog)
    {
        auto* bar = dialog->findChild<QProgressBar*>("progressBar_2");
        connect(bar, &QProgressBar::valueChanged, this, [this, dialog, bar](int value) {
            if (pressed || value <= 0 || !bar->isVisible())
                return;
            pressed = true;
            writing = UpgradeRun::anyAwaited();
            message = dialog->findChild<QLabel*>("ToolText_2")->text();
            QTest::keyClick(dialog, Qt::Key_Escape);
            stayed = dialog->isVisible();
        });
    }

    bool pressed = false;
    bool writing = false; // a write was running as Escape was pressed
    QString message;      // the dialog's message then
    bool stayed = false;  // the dialog stayed in view
};

// Collects the texts of the notices that only tell, closing each as it shows.
class NoticeCollector : public QObject
{
public:
    QStringList texts;

    NoticeCollector()
    {
        watch.setInterval(0);
        connect(&watch, &QTimer::timeout, this, [this] {
            if (auto* notice = qobject_cast<ExeIsRun*>(QApplication::activeModalWidget())) {
                texts << notice->labelText();
                notice->close();
            }
        });
        watch.start();
    }

private:
    QTimer watch;
};

} // namespace

class TestFailedUpdateRepair : public QObject
{
    Q_OBJECT

private:
    DialogMain* window = nullptr;

    QStackedWidget* mainStack() const { return window->findChild<QStackedWidget*>("stackedWidgetMain"); }
    QToolButton* deviceButton() const { return window->findChild<QToolButton*>("btn0"); }
    static UpDateRepair* dialog() { return UpDateRepairDialog; }
    static QToolButton* startButton() { return dialog()->findChild<QToolButton*>("NewHong_2"); }
    static QProgressBar* bar() { return dialog()->findChild<QProgressBar*>("progressBar_2"); }
    static QString message() { return dialog()->findChild<QLabel*>("ToolText_2")->text(); }
    static QString text(const LanguageTable& table, int entry) { return table.text(CurrentLanguage, entry); }

    // A 4 kHz receiver and its mouse, on its cable or over the radio, the one named older a version
    // behind the shipped image (receiver 1.03, mouse 1.05): opening the device offers its update.
    static QByteArray olderFirmware(const QString& older, bool cable)
    {
        const int model = secondProgram() ? 2 : 1;
        const bool mouseOlder = older == QLatin1String("m1");
        QString mouseFields = QStringLiteral("\"version\": \"%1\"").arg(mouseOlder ? "1.04" : "1.05");
        if (cable)
            mouseFields += QStringLiteral(", \"cable\": 2");
        const QString receiverFields =
            QStringLiteral("\"model\": %1, \"version\": \"%2\"").arg(model).arg(mouseOlder ? "1.03" : "1.02");
        return world({receiver("r1", 4, "m1", receiverFields)}, {mouse("m1", model, mouseFields)});
    }

    // Two receivers of one class and model, each with its mouse: r1 a version behind the shipped
    // image, r2 up to date and not plugged in.
    static QByteArray twoReceiversOfAClass()
    {
        const int model = secondProgram() ? 2 : 1;
        const QString fields = QStringLiteral("\"model\": %1, \"version\": \"%2\"");
        return world(
            {receiver("r1", 4, "m1", fields.arg(model).arg("1.02")),
             receiver("r2", 4, "m2",
                      fields.arg(model).arg("1.03") + ", \"plugged\": false, \"address\": [58, 127, 9]")},
            {mouse("m1", model, "\"version\": \"1.05\""), mouse("m2", model, "\"version\": \"1.05\"")});
    }

    QAbstractButton* wrench() const { return window->findChild<QPushButton*>("Repair"); }

    static bool mouseId(const QString& id) { return id == QLatin1String("m1"); }
    static int versionOf(const QString& id)
    {
        return mouseId(id) ? control::mouse(id).version : control::receiver(id).version;
    }
    static bool inBootMode(const QString& id)
    {
        return mouseId(id) ? control::mouse(id).bootMode : control::receiver(id).bootMode;
    }

    // Opens the one listed device and waits for the update the opening offers.
    void openUpdate(const QString& older, bool cable)
    {
        loadListedAfresh(olderFirmware(older, cable));
        openListedUpdate(cable);
    }

    // A world listed anew: the device page lists nothing in between, so that the listing waited for
    // is this world's (the start's world has a receiver too).
    static void loadListedAfresh(const QByteArray& scenario)
    {
        QVERIFY(control::resetWorld(world({}, {})));
        QTRY_VERIFY(ListedDevices.isEmpty());
        QVERIFY(control::resetWorld(scenario));
        // Loading resets the emulated write's pace: short steps, which the test does not wait out.
        control::Timing quick = control::timing();
        quick.upgradeStepMs = QuickUpgradeStepMs;
        control::setTiming(quick);
    }

    void openListedUpdate(bool cable = false)
    {
        QTRY_VERIFY(ListedDevices.size() == 1 && ListedDevices.first().Wired == cable && deviceButton());
        QTest::mouseClick(deviceButton(), Qt::LeftButton);
        QCOMPARE(mainStack()->currentIndex(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(dialog() && dialog()->isVisible(), WaitDialogTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(message(), text(AutoRepairLanguageTable, ReadyUpdateEntry),
                                  WaitDialogTimeoutMs);
    }

    // Starts the offered update, which fails at 40 %; Escape leaves its write alone.
    void failUpdate(const QString& older)
    {
        control::setUpgradeOutcome(control::UpgradeOutcome::FailAt, 40);
        EscapeAtFirstProgress escape(dialog());
        QTest::mouseClick(startButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(escape.pressed, UpgradeTimeoutMs);
        QVERIFY(escape.writing);
        QVERIFY(escape.stayed);
        QTRY_COMPARE_WITH_TIMEOUT(message(), text(ProgressLanguageTable, FailedEntry), UpgradeTimeoutMs);
        QCOMPARE(FirmwareRegistry::readUpdateFailRecord().kind,
                 mouseId(older) ? int(FirmwareKindMouse) : int(FirmwareKindReceiver));
        QVERIFY(inBootMode(older));
        QVERIFY(startButton()->isVisible());
        QVERIFY(startButton()->isEnabled());
        QCOMPARE(startButton()->text(), text(DialogChangeLanguageTable, RepairDeviceEntry));
        control::setUpgradeOutcome(control::UpgradeOutcome::Success);
    }

    // The repair's write runs in view, Escape leaves it alone, and its success is told there.
    void repairSucceedsInView(const QString& older, const HideCounter& hides,
                              const EscapeAtFirstProgress& escape)
    {
        QTRY_VERIFY_WITH_TIMEOUT(escape.pressed, UpgradeTimeoutMs);
        QVERIFY(escape.writing);
        QCOMPARE(escape.message, text(ProgressLanguageTable, UpdatingEntry));
        QVERIFY(escape.stayed);
        QTRY_COMPARE_WITH_TIMEOUT(message(), text(ProgressLanguageTable, SucceededEntry), UpgradeTimeoutMs);
        QCOMPARE(bar()->value(), 100);
        QCOMPARE(hides.hidden, 0);
        QCOMPARE(versionOf(older), mouseId(older) ? 0x0105 : 0x0103);
        QVERIFY(!inBootMode(older));
        QVERIFY(FirmwareRegistry::readUpdateFailInfo().isEmpty());
        QCOMPARE(mainStack()->currentIndex(), 0);
        // The result told, Escape closes the dialog (through the cancel button's shortcut, which
        // clicks it a moment later).
        QTest::keyClick(dialog(), Qt::Key_Escape);
        QTRY_VERIFY(!dialog()->isVisible());
    }

private slots:
    void initTestCase()
    {
        freshUserFolders();
        control::resetWorld();
        if (secondProgram())
            platform::RegistryStore(QStringLiteral("Software/%1/%1/%1").arg(ProductName))
                .setValue("LanguageIndex", 1);
        UpDataParam::Waits waits = UpDataParam::RealWaits();
        waits.arm = &expireAtOnce;
        UpDataParam::setDefaultWaits(waits);
        PrepareUserFolders();
        window = new DialogMain();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTRY_VERIFY(topLevelOfClass("UpDataParam"));
        QCOMPARE(CurrentLanguage, secondProgram() ? 1 : 0);
        DongleCheckTimer->setInterval(QuickCheckIntervalMs);
        MouseCheckTimer->setInterval(QuickCheckIntervalMs);
    }

    void cleanup()
    {
        platform::setWriteFlushFault({});
        control::setUpgradeOutcome(control::UpgradeOutcome::Success);
        control::setCallFails(control::FailingCall::BootSearch, false);
        QTRY_VERIFY_WITH_TIMEOUT(!RepairRunning && !UpdateBusy, UpgradeTimeoutMs);
        if (dialog() && dialog()->isVisible())
            dialog()->close();
        FirmwareRegistry::removeUpdateFailInfo();
        if (mainStack()->currentIndex() != 0)
            emit PostMsg::instance()->SigChangeMainDialog(0);
        // The next world is listed afresh.
        QVERIFY(control::resetWorld(world({}, {})));
        QTRY_VERIFY(ListedDevices.isEmpty());
    }

    void cleanupTestCase() { delete window; }

    void failedUpdateIsRepairedInView_data()
    {
        QTest::addColumn<QString>("older");
        QTest::addColumn<bool>("cable");
        QTest::newRow("receiver, mouse on its cable") << "r1" << true;
        // The receiver's image needs no cable, also in boot mode.
        QTest::newRow("receiver, mouse over the radio") << "r1" << false;
        // The mouse left in boot mode is written where it waits, known by its receiver.
        QTest::newRow("mouse on its cable") << "m1" << true;
    }

    // "Repair device" ends the session and repairs in the same dialog, which stays in view.
    void failedUpdateIsRepairedInView()
    {
        QFETCH(QString, older);
        QFETCH(bool, cable);
        openUpdate(older, cable);
        if (!QTest::currentTestFailed())
            failUpdate(older);
        if (QTest::currentTestFailed())
            return;

        HideCounter hides;
        dialog()->installEventFilter(&hides);
        EscapeAtFirstProgress escape(dialog());
        QTest::mouseClick(startButton(), Qt::LeftButton);
        QCOMPARE(mainStack()->currentIndex(), 0);
        QVERIFY(dialog()->isVisible());
        QVERIFY(RepairRunning);
        repairSucceedsInView(older, hides, escape);
        dialog()->removeEventFilter(&hides);
    }

    // A repair that cannot run yet says so in the dialog, with its button disabled; a USB change
    // that makes it possible (here the cable pulled out) offers it, and it runs there.
    void repairThatCannotRunWaitsInView()
    {
        openUpdate("r1", true);
        if (!QTest::currentTestFailed())
            failUpdate("r1");
        if (QTest::currentTestFailed())
            return;
        control::setCallFails(control::FailingCall::BootSearch, true);

        HideCounter hides;
        dialog()->installEventFilter(&hides);
        QTest::mouseClick(startButton(), Qt::LeftButton);
        QCOMPARE(mainStack()->currentIndex(), 0);
        QVERIFY(dialog()->isVisible());
        QCOMPARE(message(), text(AutoRepairLanguageTable, ErrorEntry));
        QVERIFY(!startButton()->isEnabled());
        QVERIFY(!RepairRunning);

        control::setCallFails(control::FailingCall::BootSearch, false);
        QVERIFY(control::plugCable("m1", 0));
        QTRY_COMPARE(message(), text(AutoRepairLanguageTable, ReadyUpdateEntry));
        QVERIFY(startButton()->isEnabled());
        QCOMPARE(startButton()->text(), text(AutoRepairLanguageTable, RepairEntry));
        EscapeAtFirstProgress escape(dialog());
        QTest::mouseClick(startButton(), Qt::LeftButton);
        QVERIFY(RepairRunning);
        repairSucceedsInView("r1", hides, escape);
        dialog()->removeEventFilter(&hides);
    }

    // The failed receiver away and a running one of its class in its place: the repair writes
    // nothing and keeps the record. Plugged back beside it, the failed one cannot be told apart for
    // the library; alone, it is repaired, and only then the record goes.
    void repairWritesOnlyTheFailedReceiver()
    {
        loadListedAfresh(twoReceiversOfAClass());
        openListedUpdate();
        if (!QTest::currentTestFailed())
            failUpdate("r1");
        if (QTest::currentTestFailed())
            return;
        const QString record = FirmwareRegistry::readUpdateFailInfo();
        QTest::mouseClick(dialog()->findChild<QToolButton*>("NewHong"), Qt::LeftButton);
        QTRY_COMPARE(mainStack()->currentIndex(), 0);
        QVERIFY(!dialog()->isVisible());

        QVERIFY(control::plug("r1", false));
        QVERIFY(control::plug("r2", true));
        QTRY_VERIFY(ListedDevices.size() == 1 && ListedDevices.first().DevicePath == control::pathOf("r2"));
        QTRY_VERIFY(wrench() && wrench()->isVisible());
        control::clearCallLog();
        QTest::mouseClick(wrench(), Qt::LeftButton);
        QTRY_VERIFY(dialog()->isVisible());
        QCOMPARE(message(), text(AutoRepairLanguageTable, NoDeviceEntry));
        QVERIFY(!startButton()->isEnabled());

        QVERIFY(control::plug("r1", true));
        QTRY_COMPARE(message(), text(AutoRepairLanguageTable, SameDeviceEntry));
        QVERIFY(!startButton()->isEnabled());
        QCOMPARE(callsAmong({"UsbUpgrade_Start"}), QStringList());
        QCOMPARE(FirmwareRegistry::readUpdateFailInfo(), record);

        QVERIFY(control::plug("r2", false));
        QTRY_COMPARE(message(), text(AutoRepairLanguageTable, ReadyUpdateEntry));
        HideCounter hides;
        dialog()->installEventFilter(&hides);
        EscapeAtFirstProgress escape(dialog());
        QTest::mouseClick(startButton(), Qt::LeftButton);
        repairSucceedsInView("r1", hides, escape);
        dialog()->removeEventFilter(&hides);
        QCOMPARE(callsAmong({"UsbUpgrade_Start"}).size(), 1);
        QVERIFY(!control::receiver("r2").bootMode);
    }

    // A failure whose record cannot be written (the configuration folder full) is told once, and
    // the run keeps it: "Repair device" repairs in view, and afterwards nothing is left to repair.
    void failureWhoseRecordIsNotSavedIsRepaired()
    {
        openUpdate("r1", false);
        if (QTest::currentTestFailed())
            return;
        const QString registry = platform::RegistryStore::filePath();
        platform::setWriteFlushFault([registry](const QString& path) { return path == registry; });
        NoticeCollector notices;
        failUpdate("r1");
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!platform::RegistryStore(FirmwareRegistry::keyPath())
                     .contains(FirmwareRegistry::updateFailInfoName()));
        QTRY_COMPARE(notices.texts.size(), 1);
        const QString told = text(AutoRepairLanguageTable, RecordNotSavedEntry);
        QVERIFY(!told.isEmpty());
        QVERIFY2(notices.texts.first().startsWith(told.section(QLatin1String("%1"), 0, 0) + registry + ": "),
                 qPrintable(notices.texts.first()));
        QVERIFY(notices.texts.first().endsWith(told.section(QLatin1String("%2"), 1)));

        HideCounter hides;
        dialog()->installEventFilter(&hides);
        EscapeAtFirstProgress escape(dialog());
        QTest::mouseClick(startButton(), Qt::LeftButton);
        QVERIFY(RepairRunning);
        repairSucceedsInView("r1", hides, escape);
        dialog()->removeEventFilter(&hides);
        platform::setWriteFlushFault({});
        QCOMPARE(notices.texts.size(), 1);
        QVERIFY(!FirmwareRegistry::readUpdateFailRecord().valid);
    }
};

QTEST_MAIN(TestFailedUpdateRepair)
#include "TestFailedUpdateRepair.moc"
