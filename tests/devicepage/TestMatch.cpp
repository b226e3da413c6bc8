#include "BrennicControl.h"
#include "DevicePageKit.h"
#include "DeviceRecords.h"
#include "LanguageTable.h"
#include "Match.h"
#include "PostMsg.h"
#include "SessionState.h"
#include "Shell.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

using namespace devicepagetest;
using namespace testsupport;
namespace control = brennic::control;

class TestMatch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void pairingSucceeds();
    void receiverRefusesPairing();
    void receiverRefusesTheSession();
    void receiverVanishesDuringRequest();
    void escapeEndsRequest_data();
    void escapeEndsRequest();
    void closeButtonWaitsForRequest();
    void pressDuringRequestResends();
    void spaceStartsOneAttempt();
    void reportsThatAreNotFinalChangeNothing_data();
    void reportsThatAreNotFinalChangeNothing();
    void wiredDeviceCannotPair();
    void textsFitInBothLanguages_data();
    void textsFitInBothLanguages();
    void sessionEndedWhilePairingIsNotRestored();

private:
    void openReceiver();
    QPushButton* startButton(Match& dialog);
    void showAndWaitReady(Match& dialog);
    static void askStatusOften();
    void press(Match& dialog);
    QString lastStartPath();
};

void TestMatch::initTestCase()
{
    preparePairingFolders();
}

void TestMatch::init()
{
    resetPairing();
}

void TestMatch::openReceiver()
{
    const DeviceAllInfo receiver = listedDevice("r1");
    QVERIFY(!receiver.DevicePath.isEmpty());
    openDevice(receiver);
}

QPushButton* TestMatch::startButton(Match& dialog)
{
    return dialog.findChild<QPushButton*>("MatchButton");
}

void TestMatch::showAndWaitReady(Match& dialog)
{
    // The button is enabled by the form; pairing is allowed from the first 100 ms device check.
    QSignalSpy checks(UsbCheckTimer.data(), &QTimer::timeout);
    dialog.InitPairDialog();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTRY_VERIFY(checks.count() >= 1);
    QVERIFY(startButton(dialog)->isEnabled());
}

// The receiver's status is asked for every 100 ms instead of every second: an attempt's end is
// seen sooner, in the same order.
void TestMatch::askStatusOften()
{
    PairPollTimer->setInterval(100);
}

void TestMatch::press(Match& dialog)
{
    startButton(dialog)->click();
}

QString TestMatch::lastStartPath()
{
    const QStringList starts = control::callLog().filter("UsbServerC_Start(");
    return starts.isEmpty() ? QString() : starts.last();
}

void TestMatch::pairingSucceeds()
{
    control::setPairingOutcome(control::PairingOutcome::Success);
    openReceiver();
    // With a device open the open device is paired, whatever the device page chose.
    PairFromDevicePage = true;
    SelectedDevice = DeviceAllInfo{};
    SelectedDevice.DevicePath = "elsewhere";
    HubRecorder hub;
    Match dialog;
    showAndWaitReady(dialog);
    askStatusOften();

    press(dialog);
    QVERIFY(PairingActive);
    QCOMPARE(DeviceSessionActive.load(), 0);
    QVERIFY(SessionSuspended);
    QVERIFY(lastStartPath().contains(control::pathOf("r1")));
    QCOMPARE(callsTo("UsbServer_EnterDonglePairOnlyCid"), 1);
    QVERIFY(control::callLog().contains("UsbServer_EnterDonglePairOnlyCid(42)"));
    QVERIFY(PairPollTimer->isActive() && PairTextTimer->isActive());

    QTRY_COMPARE_WITH_TIMEOUT(startButton(dialog)->text(), QString("Paired"), 4000);
    QCOMPARE(PairResult.load(), 2);
    QVERIFY(!PairingActive);
    QCOMPARE(DeviceSessionActive.load(), 1);
    QVERIFY(!SessionSuspended);
    QVERIFY(!PairPollTimer->isActive() && !PairTextTimer->isActive());
    // The configuration window's USB callback is registered again (it runs at once).
    QVERIFY(lastCallTo("StartUsbChanged") > lastCallTo("UsbServer_EnterDonglePairOnlyCid"));
    QVERIFY(hub.ints("SigSetver").contains(4));

    // Disabled by the success, enabled again by the 100 ms check; a press then does nothing.
    QTRY_VERIFY(startButton(dialog)->isEnabled());
    press(dialog);
    QCOMPARE(callsTo("UsbServer_EnterDonglePairOnlyCid"), 1);
    QCOMPARE(startButton(dialog)->text(), QString("Paired"));
}

void TestMatch::receiverRefusesPairing()
{
    control::setPairingOutcome(control::PairingOutcome::Failure);
    openReceiver();
    Match dialog;
    showAndWaitReady(dialog);
    askStatusOften();

    press(dialog);
    QTRY_COMPARE_WITH_TIMEOUT(startButton(dialog)->text(), QString("Pairing failed"), 4000);
    QCOMPARE(PairResult.load(), 3);
    QVERIFY(!PairingActive);
    QCOMPARE(DeviceSessionActive.load(), 1);
    QVERIFY(!SessionSuspended);
    QVERIFY(startButton(dialog)->isEnabled());

    // A failed attempt may be tried again.
    press(dialog);
    QCOMPARE(callsTo("UsbServer_EnterDonglePairOnlyCid"), 2);
    QCOMPARE(PairResult.load(), 1);
    QVERIFY(PairingActive);
    QCOMPARE(DeviceSessionActive.load(), 0);
}

// A receiver that refuses the pairing session fails the attempt at once: nothing is asked of it.
void TestMatch::receiverRefusesTheSession()
{
    control::setPairingOutcome(control::PairingOutcome::Success);
    openReceiver();
    Match dialog;
    showAndWaitReady(dialog);

    control::setCallFails(control::FailingCall::SessionStart, true);
    press(dialog);
    control::setCallFails(control::FailingCall::SessionStart, false);
    QCOMPARE(startButton(dialog)->text(), QString("Pairing failed"));
    QCOMPARE(PairResult.load(), 3);
    QVERIFY(!PairingActive);
    QCOMPARE(callsTo("UsbServer_EnterDonglePairOnlyCid"), 0);
    QVERIFY(startButton(dialog)->isEnabled());
}

// The shortcut clicks on the press; the focused button must not click again on the release.
void TestMatch::spaceStartsOneAttempt()
{
    control::setPairingOutcome(control::PairingOutcome::NoAnswer);
    openReceiver();
    Match dialog;
    showAndWaitReady(dialog);
    startButton(dialog)->setFocus();
    QTRY_VERIFY(startButton(dialog)->hasFocus());

    QTest::keyClick(startButton(dialog), Qt::Key_Space);
    QTRY_COMPARE(callsTo("UsbServer_EnterDonglePairOnlyCid"), 1);
    // The first dot of the animation comes 500 ms after the last start, long after the shortcut's
    // own delayed click.
    QTRY_COMPARE(startButton(dialog)->text(), QString("Pairing."));
    QCOMPARE(callsTo("UsbServer_EnterDonglePairOnlyCid"), 1);
}

void TestMatch::receiverVanishesDuringRequest()
{
    control::setPairingOutcome(control::PairingOutcome::NoAnswer);
    openReceiver();
    HubRecorder hub;
    Match dialog;
    showAndWaitReady(dialog);
    askStatusOften();

    press(dialog);
    QVERIFY(control::plug("r1", false));
    // No report will come: the next poll misses the receiver and ends the attempt itself.
    QTRY_COMPARE_WITH_TIMEOUT(PairResult.load(), 3, 3000);
    QCOMPARE(startButton(dialog)->text(), QString("Pairing failed"));
    QVERIFY(!PairingActive);
    QVERIFY(!PairPollTimer->isActive() && !PairTextTimer->isActive());
    QVERIFY(!SessionSuspended);
    // The session was given back, and the configuration window's callback, registered again,
    // finds the device gone and returns to the device page.
    QVERIFY(lastCallTo("StartUsbChanged") >= 0);
    QVERIFY(hub.count("SigChangeMainDialog") > 0);
    QCOMPARE(hub.ints("SigChangeMainDialog").first(), 0);
}

void TestMatch::escapeEndsRequest_data()
{
    QTest::addColumn<bool>("deviceOpen");
    QTest::newRow("configuration window") << true;
    QTest::newRow("device page") << false;
}

void TestMatch::escapeEndsRequest()
{
    QFETCH(bool, deviceOpen);
    control::setPairingOutcome(control::PairingOutcome::NoAnswer);
    if (deviceOpen) {
        openReceiver();
    } else {
        SelectedDevice = listedDevice("r1");
        PairFromDevicePage = true;
    }
    HubRecorder hub;
    Match dialog;
    QSignalSpy checks(UsbCheckTimer.data(), &QTimer::timeout);
    dialog.InitPairDialog();
    bool pressed = false;
    testsupport::onNextModal([&](QWidget* modal) {
        QTRY_VERIFY(checks.count() >= 1); // pairing is allowed from the first device check
        startButton(dialog)->click();
        pressed = PairingActive;
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    QTimer::singleShot(5000, &dialog, &QDialog::accept); // never hang on a failed escape
    dialog.exec();

    QVERIFY(pressed);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!PairingActive);
    QVERIFY(!SessionSuspended);
    QVERIFY(!PairPollTimer->isActive() && !PairTextTimer->isActive() && !UsbCheckTimer->isActive());
    QVERIFY(lastCallTo("StartUsbChanged") > lastCallTo("UsbServer_EnterDonglePairOnlyCid"));
    // The configuration window's callback announces itself with SigSetver(4) when it is called at
    // registration; the device page's does not.
    QCOMPARE(DeviceSessionActive.load(), deviceOpen ? 1 : 0);
    QCOMPARE(hub.ints("SigSetver").contains(4), deviceOpen);
}

void TestMatch::closeButtonWaitsForRequest()
{
    control::setPairingOutcome(control::PairingOutcome::NoAnswer);
    openReceiver();
    Match dialog;
    showAndWaitReady(dialog);
    auto* close = dialog.findChild<QAbstractButton*>("CloseButton");

    press(dialog);
    close->click();
    QVERIFY(dialog.isVisible());
    QVERIFY(PairingActive);
    QCOMPARE(callsTo("StartUsbChanged"), 0);

    QVERIFY(control::injectEvent(6, 0, QByteArray(1, 2)));
    QTRY_COMPARE(PairResult.load(), 3);
    close->click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(DeviceSessionActive.load(), 1);
    QVERIFY(!UsbCheckTimer->isActive());
    QVERIFY(callsTo("StartUsbChanged") >= 1);
}

void TestMatch::pressDuringRequestResends()
{
    control::setPairingOutcome(control::PairingOutcome::NoAnswer);
    openReceiver();
    Match dialog;
    showAndWaitReady(dialog);

    press(dialog);
    QTRY_VERIFY(PairPollTimer->remainingTime() < 600);
    press(dialog);
    QCOMPARE(callsTo("UsbServerC_Start"), 2);
    QCOMPARE(callsTo("UsbServer_EnterDonglePairOnlyCid"), 2);
    QVERIFY(PairingActive);
    QVERIFY(PairPollTimer->remainingTime() > 800); // the poll starts over
    // The session suspended by the first press is still the one to restore.
    QVERIFY(SessionSuspended);
    QCOMPARE(DeviceSessionActive.load(), 0);
}

void TestMatch::reportsThatAreNotFinalChangeNothing_data()
{
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<QByteArray>("payload");
    QTest::newRow("still pairing") << control::reportHeader(6, 0, 0, 1) << QByteArray(1, 1);
    QTest::newRow("unknown status") << control::reportHeader(6, 0, 0, 1) << QByteArray(1, 7);
    QTest::newRow("other event") << control::reportHeader(5, 0, 0, 1) << QByteArray(1, 3);
    QTest::newRow("one-byte header") << QByteArray(1, 6) << QByteArray(1, 3);
    QTest::newRow("no payload") << control::reportHeader(6, 0, 0, 0) << QByteArray();
}

void TestMatch::reportsThatAreNotFinalChangeNothing()
{
    QFETCH(QByteArray, header);
    QFETCH(QByteArray, payload);
    control::setPairingOutcome(control::PairingOutcome::NoAnswer);
    openReceiver();
    Match dialog;
    showAndWaitReady(dialog);

    press(dialog);
    QVERIFY(control::injectReport(header, payload));
    // The report has been handled once the library is idle; what it posted to this thread is
    // delivered now.
    QVERIFY(control::waitIdle());
    QCoreApplication::sendPostedEvents();
    QVERIFY(PairingActive);
    QCOMPARE(PairResult.load(), 1);
    QCOMPARE(DeviceSessionActive.load(), 0);
    QVERIFY(PairPollTimer->isActive());
    QVERIFY(startButton(dialog)->text().startsWith("Pairing") &&
            startButton(dialog)->text() != QString("Pairing failed"));
}

void TestMatch::textsFitInBothLanguages_data()
{
    QTest::addColumn<int>("row");
    QTest::newRow("English") << 0;
    QTest::newRow("Russian") << 1;
}

// The wired notice wraps within the dialog; every button text fits the button at its designed
// size, so no state is drawn smaller than the others.
void TestMatch::textsFitInBothLanguages()
{
    QFETCH(int, row);
    CurrentLanguage = 0;
    Match dialog;
    const QFont designed = startButton(dialog)->font();
    emit PostMsg::instance()->SigAllLanguage(row);

    const QLabel* notice = dialog.findChild<QLabel*>("label");
    const QRect wrapped =
        QFontMetrics(notice->font())
            .boundingRect(QRect(0, 0, notice->width(), 1000), Qt::TextWordWrap, notice->text());
    QVERIFY(notice->wordWrap());
    QVERIFY2(wrapped.height() <= notice->height(), qPrintable(notice->text()));
    QVERIFY(notice->geometry().bottom() < startButton(dialog)->geometry().top());

    const int room = startButton(dialog)->width() - 12;
    for (int entry = 2; entry <= 5; ++entry) {
        const QString text = MatchLanguageTable.text(row, entry);
        QVERIFY2(!text.isEmpty() && QFontMetrics(designed).horizontalAdvance(text) <= room, qPrintable(text));
    }
    CurrentLanguage = 0;
    emit PostMsg::instance()->SigAllLanguage(0);
}

void TestMatch::wiredDeviceCannotPair()
{
    resetPairing(R"({"receivers": [], "mice": [{"id": "m1", "cable": 2}]})");
    const DeviceAllInfo cable = listedDevice("m1");
    QVERIFY(cable.Wired);
    openDevice(cable);
    Match dialog;
    QSignalSpy checks(UsbCheckTimer.data(), &QTimer::timeout);
    dialog.InitPairDialog();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTRY_VERIFY(checks.count() >= 1);

    QVERIFY(!startButton(dialog)->isEnabled());
    QCOMPARE(testsupport::disabledLookFault(startButton(dialog)), QString());
    QVERIFY(dialog.findChild<QLabel*>("label")->isVisible());
    QVERIFY(!dialog.findChild<QTextEdit*>("textEdit")->isVisible());
    QMetaObject::invokeMethod(&dialog, "on_MatchButton_clicked");
    QCOMPARE(callsTo("UsbServer_EnterDonglePairOnlyCid"), 0);
    QCOMPARE(PairResult.load(), 0);
}

void TestMatch::sessionEndedWhilePairingIsNotRestored()
{
    control::setPairingOutcome(control::PairingOutcome::NoAnswer);
    openReceiver();
    HubRecorder hub;
    Match dialog;
    showAndWaitReady(dialog);
    press(dialog);
    QVERIFY(SessionSuspended);

    // The top window returns to the device page while the dialog is open: that session is over.
    DeviceSessionActive = 0;
    emit PostMsg::instance()->SigMainPageChange();
    QTest::keyClick(&dialog, Qt::Key_Escape);

    QVERIFY(!dialog.isVisible());
    QCOMPARE(DeviceSessionActive.load(), 0);
    QVERIFY(lastCallTo("StartUsbChanged") > lastCallTo("UsbServer_EnterDonglePairOnlyCid"));
    QVERIFY(!hub.ints("SigSetver").contains(4));
}

QTEST_MAIN(TestMatch)
#include "TestMatch.moc"
