/*
 * Tests the Progress notice by calling its SlotProgress with a percentage and a state code, then
 * reading the caption, the bar and the OK button. It also checks which PostMsg signals each button
 * emits, depending on the state and the global UpdateBusy flag, and that Return presses OK once it
 * is shown. Last, it checks that SigCloseProgress hides the dialog only while UpdateBusy is zero.
 */
#include "FirmwareUpdateState.h"
#include "LanguageTable.h"
#include "PostMsg.h"
#include "Progress.h"
#include "TestSupport.h"

#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace testsupport;

// The inert progress notice: its states and where its buttons lead.
class TestProgress : public QObject
{
    Q_OBJECT

private:
    // Expected in-progress caption: language entry (0,0), then ": ", the number and "%". For
    // example, caption(37) ends in ": 37%".
    static QString caption(int percent)
    {
        return ProgressLanguageTable.text(0, 0) + QStringLiteral(": ") + QString::number(percent) + "%";
    }

private slots:
    void initTestCase()
    {
        freshUserFolders();
        loadShippedLanguages();
        // Language 0 makes the table's text(0, …) match what the dialog shows.
        CurrentLanguage = 0;
    }

    void states_data()
    {
        // Column names must match the QFETCH and QTEST names below, so this spelling stays.
        QTest::addColumn<int>("schedue");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("bar");
        QTest::addColumn<bool>("okShown");

        QTest::newRow("progress") << 37 << 0 << caption(37) << 37 << false;
        QTest::newRow("failure") << 40 << 1 << ProgressLanguageTable.text(0, 2) << 40 << true;
        // Finished forces the bar to 100 even though 0 is passed; reset (state 4) shows 0 although
        // 60 is passed.
        QTest::newRow("finished") << 0 << 2 << ProgressLanguageTable.text(0, 1) << 100 << true;
        QTest::newRow("reset") << 60 << 4 << caption(0) << 0 << false;
        // An unknown state still sets the bar to the given 55, while the label is expected to read
        // caption(1).
        QTest::newRow("unknown state moves the bar") << 55 << 7 << caption(1) << 55 << false;
    }

    void states()
    {
        QFETCH(int, schedue);
        QFETCH(int, state);
        Progress dialog;
        // A child only reports isVisible() true when its window is shown, so the OK check needs
        // this.
        dialog.show();
        dialog.SlotProgress(schedue, state);
        QTEST(dialog.findChild<QLabel*>("label")->text(), "label");
        QTEST(dialog.findChild<QProgressBar*>("progressBar_2")->value(), "bar");
        QTEST(dialog.findChild<QToolButton*>("NewHong")->isVisible(), "okShown");
    }

    // After a failure both buttons go back to the device page; otherwise they let the update go on.
    void buttonsLeadOnOrBack_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("busy");
        QTest::addColumn<int>("back");
        QTest::addColumn<int>("continued");
        QTest::addColumn<bool>("closed");

        QTest::newRow("failure, OK") << 1 << "NewHong" << 0 << 1 << 0 << true;
        QTest::newRow("failure, close") << 1 << "CloseButton" << 0 << 1 << 0 << true;
        QTest::newRow("finished, OK") << 2 << "NewHong" << 0 << 0 << 1 << true;
        QTest::newRow("busy: close does nothing") << 2 << "CloseButton" << 1 << 0 << 0 << false;
        QTest::newRow("busy: OK still works") << 2 << "NewHong" << 1 << 0 << 1 << true;
    }

    void buttonsLeadOnOrBack()
    {
        QFETCH(int, state);
        QFETCH(QString, button);
        QFETCH(int, busy);
        Progress dialog;
        dialog.show();
        dialog.SlotProgress(50, state);
        // Set after SlotProgress so it affects only the button press. It is cleared before the
        // QTEST checks, because a failing check returns early and would leave it set for later
        // tests.
        UpdateBusy = uint8_t(busy);
        // The spies start after SlotProgress, so they count only what the button emits.
        QSignalSpy back(PostMsg::instance(), &PostMsg::SigChangeMainDialog);
        QSignalSpy continued(PostMsg::instance(), &PostMsg::SigContinue);
        // Calls the auto-connected private slot by name instead of clicking the button.
        QMetaObject::invokeMethod(&dialog,
                                  button == "NewHong" ? "on_NewHong_clicked" : "on_CloseButton_clicked");
        UpdateBusy = 0;
        QTEST(back.size(), "back");
        QTEST(continued.size(), "continued");
        QTEST(!dialog.isVisible(), "closed");
    }

    void returnPressesOkOnceShown()
    {
        Progress dialog;
        dialog.show();
        // Key events reach the dialog only once its window is active.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        dialog.SlotProgress(0, 2);
        QSignalSpy continued(PostMsg::instance(), &PostMsg::SigContinue);
        QTest::keyClick(&dialog, Qt::Key_Return);
        // QTRY_COMPARE polls in case the signal arrives through the event loop.
        QTRY_COMPARE(continued.size(), 1);
    }

    void closeSignalRespectsTheUpdate()
    {
        Progress dialog;
        dialog.show();
        // While busy, the close signal must leave the dialog shown.
        UpdateBusy = 1;
        emit PostMsg::instance()->SigCloseProgress();
        QVERIFY(dialog.isVisible());
        UpdateBusy = 0;
        emit PostMsg::instance()->SigCloseProgress();
        QVERIFY(!dialog.isVisible());
    }
};

QTEST_MAIN(TestProgress)
#include "TestProgress.moc"
