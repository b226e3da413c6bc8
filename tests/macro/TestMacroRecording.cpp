// Recording a macro from the keys typed into the program's windows: rows and delays, keys held,
// the 70-key limit, stopping and leaving the configuration window.
#include "ExeIsRun.h"
#include "Macro.h"
#include "MacroTestKit.h"
#include "PostMsg.h"
#include "TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <memory>

using macrotest::notationOf;
using macrotest::sendKey;
using macrotest::typeKey;

// Each test slot drives one Macro page through its buttons and key events, then checks the
// resulting rows in notation form and the state of the page's controls.
class TestMacroRecording : public QObject
{
    Q_OBJECT

private:
    // Rebuilt in init and destroyed in cleanup, so no rows, held keys or recording count carry
    // over from one test slot to the next.
    std::unique_ptr<Macro> page;

    // Every control is reached by object name through this lookup, so renaming a widget in the
    // page breaks the tests that use it.
    template <typename T> T* child(const char* name) const
    {
        return testsupport::namedChild<T>(page.get(), name);
    }
    // Holds the rows of the chosen macro; notationOf turns them into the compact form the tests
    // compare, such as "A+ 10 A-".
    QListWidget* events() const { return child<QListWidget>("listWidgetKey"); }

    // Sends a press without its release, so a test can leave a key held when the limit is reached.
    void press(int key) { sendKey(page.get(), QEvent::KeyPress, key); }
    void release(int key) { sendKey(page.get(), QEvent::KeyRelease, key); }
    // Clicking the buttons, not calling slots, also checks that the buttons are wired as a user
    // would use them.
    void start() { QTest::mouseClick(child<QPushButton>("StartRecord"), Qt::LeftButton); }
    void stop() { QTest::mouseClick(child<QPushButton>("StopRecord"), Qt::LeftButton); }
    // The fixed delay of 10 ms, so that every delay row reads the same.
    void useFixedDelay() { QTest::mouseClick(child<QCheckBox>("DefaultDelay"), Qt::LeftButton); }

    // Types count clicks of A; each makes two key rows.
    void clickA(int count)
    {
        // Each typed key adds a press row and a release row, with delays between them, so n clicks
        // give 4n-1 rows: 35 clicks give 70 key rows and 69 delays, 139 rows in all.
        for (int i = 0; i < count; ++i)
            typeKey(page.get(), Qt::Key_A);
    }

    // Answers the limit notice and tells which notice it was.
    void expectLimitNotice(QString* shown)
    {
        // The handler is set before the keys are typed, because the notice comes up during the
        // typing; its class name lets the caller tell the limit notice from any other.
        macrotest::onNextDialog([shown](QDialog* dialog) {
            *shown = QString::fromLatin1(dialog->metaObject()->className());
            QTest::mouseClick(dialog->findChild<QToolButton*>("NewHong"), Qt::LeftButton);
        });
    }

private slots:
    void initTestCase()
    {
        testsupport::freshUserFolders();
        macrotest::loadLanguages();
    }

    // MacroRecording is a global flag that outlives each page, so it is cleared both here and in
    // cleanup.
    void init()
    {
        MacroRecording = false;
        macrotest::emptyMacroFolder();
        // Writes one macro file; the check below confirms it reads back as "Tab+ 10 Tab-".
        macrotest::writeMacroFile("m", "1\n0x2B 1 0\n10ms\n0x2B 1 1\n");
        page.reset(new Macro);
        page->show();
        // The clicks that follow need an exposed window to land on.
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        auto* list = child<QListWidget>("listWidgetHong");
        // Chooses the first macro, which starting a recording needs; startingNeedsAChosenMacro
        // clears this choice again.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        QCOMPARE(notationOf(events()), QString("Tab+ 10 Tab-"));
    }

    void cleanup()
    {
        page.reset();
        MacroRecording = false;
    }

    void typedKeysBecomeRowsWithDelays()
    {
        QSignalSpy recording(PostMsg::instance(), &PostMsg::SigStartRecord);
        useFixedDelay();
        child<QSpinBox>("DelayTime")->setValue(10);
        start();
        QVERIFY(MacroRecording);
        QVERIFY(child<QPushButton>("StopRecord")->isVisible());
        QVERIFY(!child<QPushButton>("StartRecord")->isVisible());
        QVERIFY(!child<QComboBox>("ChooseEvent")->isEnabled());
        QVERIFY(!child<QListWidget>("listWidgetHong")->isEnabled());
        QVERIFY(!child<QSpinBox>("DelayTime")->isVisible());
        // Starting empties the row list before any key arrives.
        QCOMPARE(events()->count(), 0);

        typeKey(page.get(), Qt::Key_A);
        typeKey(page.get(), Qt::Key_B);
        stop();

        QCOMPARE(notationOf(events()), QString("A+ 10 A- 10 B+ 10 B-"));
        QCOMPARE(events()->item(1)->text(), QString("10ms"));
        QVERIFY(!MacroRecording);
        QVERIFY(child<QToolButton>("Save")->isEnabled());
        QVERIFY(child<QComboBox>("ChooseEvent")->isEnabled());
        QVERIFY(child<QSpinBox>("DelayTime")->isVisible());
        QVERIFY(page->eventsChanged());
        // The start signal fires twice: with 0 when recording starts and with 1 when it stops.
        QCOMPARE(recording.size(), 2);
        QCOMPARE(recording.at(0).at(0).toInt(), 0);
        QCOMPARE(recording.at(1).at(0).toInt(), 1);

        // Stopped, the page takes no keys.
        typeKey(page.get(), Qt::Key_C);
        // Still 7 rows: two keys of two rows each plus three delays.
        QCOMPARE(events()->count(), 7);
    }

    void measuredDelaysAreWholeMilliseconds()
    {
        start();
        typeKey(page.get(), Qt::Key_A);
        stop();
        QCOMPARE(events()->count(), 3);
        // With no fixed delay the row holds the measured time, in whole milliseconds with no
        // fraction.
        QVERIFY(events()->item(1)->text().contains(QRegularExpression("^\\d+ms$")));
    }

    void startingNeedsAChosenMacro()
    {
        auto* list = child<QListWidget>("listWidgetHong");
        // Row -1 leaves no macro chosen, so start shows the ExeIsRun notice and recording never
        // begins.
        list->setCurrentRow(-1);
        QString text;
        macrotest::onNextDialog([&text](QDialog* dialog) {
            text = qobject_cast<ExeIsRun*>(dialog)->labelText();
            dialog->close();
        });
        start();
        QCOMPARE(text, QString("Select a macro first"));
        QVERIFY(!MacroRecording);
        QVERIFY(!child<QPushButton>("StopRecord")->isVisible());
    }

    // A press is dropped only while its key is held: the keyboard's repeats go, a new press of the
    // last key stays.
    void heldKeys_data()
    {
        // In each token the letter picks the key; "+" is a press, "-" a release and "*" an
        // auto-repeated press.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("rows");
        QTest::newRow("overlapping keys, then B again") << "A+ B+ A- B- B+ B-"
                                                        << "A+ 10 B+ 10 A- 10 B- 10 B+ 10 B-";
        QTest::newRow("auto-repeat of a held key") << "A+ A* A* A-"
                                                   << "A+ 10 A-";
        // V is sent as Qt::Key_VolumeUp, which leaves no row at all.
        QTest::newRow("a key outside the table") << "A+ A- V+ V- B+ B-"
                                                 << "A+ 10 A- 10 B+ 10 B-";
        // A release with no recorded press before it is still kept as a row.
        QTest::newRow("release of a key pressed before") << "C- A+ A-"
                                                         << "C- 10 A+ 10 A-";
    }

    void heldKeys()
    {
        QFETCH(QString, typed);
        QFETCH(QString, rows);
        const QHash<QChar, int> keys = {
            {'A', Qt::Key_A}, {'B', Qt::Key_B}, {'C', Qt::Key_C}, {'V', Qt::Key_VolumeUp}};
        useFixedDelay();
        start();
        for (const QString& token : typed.split(' ')) {
            const int key = keys.value(token.at(0));
            const QChar action = token.at(1);
            // The last argument marks the event as auto-repeat only for "*" tokens.
            sendKey(page.get(), action == '-' ? QEvent::KeyRelease : QEvent::KeyPress, key, action == '*');
        }
        stop();
        QCOMPARE(notationOf(events()), rows);
    }

    void recordingEndsAtTheLimit()
    {
        useFixedDelay();
        start();
        QString shown;
        expectLimitNotice(&shown);
        clickA(35);
        QCOMPARE(shown, QString("KeyNumberLimit"));
        // The notice comes on the 70th key row, which is the last release: 35 clicks, 139 rows.
        QCOMPARE(events()->count(), 139);
        // The flag is cleared at the limit, but the controls keep their recording state until stop
        // is clicked.
        QVERIFY(!MacroRecording);
        // Keys typed afterwards add nothing; the controls wait for the stop button.
        clickA(2);
        QCOMPARE(events()->count(), 139);
        QVERIFY(child<QPushButton>("StopRecord")->isVisible());
        QVERIFY(!child<QListWidget>("listWidgetHong")->isEnabled());
        stop();
        QVERIFY(child<QPushButton>("StartRecord")->isVisible());
        QVERIFY(child<QListWidget>("listWidgetHong")->isEnabled());
        QVERIFY(child<QComboBox>("ChooseEvent")->isEnabled());
    }

    // Keys still held when the limit ends the recording lose their presses; the delays around
    // each are joined.
    void noPressOutlivesTheLimit()
    {
        useFixedDelay();
        start();
        QString shown;
        expectLimitNotice(&shown);
        typeKey(page.get(), Qt::Key_B);
        press(Qt::Key_Shift);
        // B gives 2 key rows, the Shift press 1, the 33 clicks 66, and the C press makes 70, which
        // reaches the limit.
        clickA(33);
        press(Qt::Key_C);
        QCOMPARE(shown, QString("KeyNumberLimit"));

        // The Shift press is dropped, and its 10 ms delays on either side join into 20; the
        // trailing C press goes with its delay.
        QString expected = QStringLiteral("B+ 10 B- 20");
        for (int i = 0; i < 33; ++i)
            expected += (i ? QStringLiteral(" 10 ") : QStringLiteral(" ")) + QStringLiteral("A+ 10 A-");
        QCOMPARE(notationOf(events()), expected);
        QVERIFY(macrotest::alternates(events()));
        // Releases that come after the limit add no rows.
        release(Qt::Key_Shift);
        release(Qt::Key_C);
        QCOMPARE(notationOf(events()), expected);
        stop();
    }

    void leavingEndsTheRecording()
    {
        QSignalSpy recording(PostMsg::instance(), &PostMsg::SigStartRecord);
        useFixedDelay();
        start();
        typeKey(page.get(), Qt::Key_A);
        // Leaving the page in the middle of a recording stops it as the stop button does, keeping
        // the rows, but leaves Save disabled where stop enables it.
        emit PostMsg::instance()->SigSetMacroPage();

        QVERIFY(!MacroRecording);
        QCOMPARE(recording.last().at(0).toInt(), 1);
        QCOMPARE(notationOf(events()), QString("A+ 10 A-"));
        QVERIFY(child<QPushButton>("StartRecord")->isVisible());
        QVERIFY(!child<QPushButton>("StopRecord")->isVisible());
        QVERIFY(child<QSpinBox>("DelayTime")->isVisible());
        QVERIFY(child<QSpinBox>("NumberEdit")->isVisible());
        QVERIFY(child<QListWidget>("listWidgetHong")->isEnabled());
        QVERIFY(child<QComboBox>("ChooseEvent")->isEnabled());
        QVERIFY(!child<QToolButton>("Save")->isEnabled());
        typeKey(page.get(), Qt::Key_B);
        QCOMPARE(events()->count(), 3);

        // The next recording counts from zero.
        QString shown;
        expectLimitNotice(&shown);
        start();
        // 34 clicks make 68 key rows, so no notice yet; the two rows from B then make 70. The 2
        // rows left from the first recording are not counted.
        clickA(34);
        QVERIFY(shown.isEmpty());
        typeKey(page.get(), Qt::Key_B);
        QCOMPARE(shown, QString("KeyNumberLimit"));
        stop();
    }

    void leavingWhileIdleRestoresNothingButSave()
    {
        QSignalSpy recording(PostMsg::instance(), &PostMsg::SigStartRecord);
        child<QSpinBox>("NumberEdit")->setValue(3);
        QVERIFY(child<QToolButton>("Save")->isEnabled());
        // Even with no recording under way, leaving the page emits the start signal once with its
        // flag and disables Save, while the rows stay as they are.
        emit PostMsg::instance()->SigSetMacroPage();
        QVERIFY(!child<QToolButton>("Save")->isEnabled());
        QCOMPARE(recording.size(), 1);
        QCOMPARE(notationOf(events()), QString("Tab+ 10 Tab-"));
    }
};

// QTEST_MAIN builds the application and runs the private slots in order; the moc include is needed
// because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestMacroRecording)
#include "TestMacroRecording.moc"
