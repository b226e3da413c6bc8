// The key-combination dialog: capture through its keyboard hook, the 2000 ms rule, OK's count.
#include "GroupKey.h"
#include "LanguageTable.h"
#include "PageTestKit.h"
#include "TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QWindow>

namespace {

// Maps play's step names to Qt keys; a name missing here gives 0, which play reports as a failure.
// Checkbox names such as Alt need no entry, because ok clicks those boxes instead of typing them.
const QHash<QString, int> QtKeys = {
    {"A", Qt::Key_A},          {"B", Qt::Key_B},          {"C", Qt::Key_C},         {"D", Qt::Key_D},
    {"F", Qt::Key_F},          {"5", Qt::Key_5},          {"F5", Qt::Key_F5},       {"Del", Qt::Key_Delete},
    {"Esc", Qt::Key_Escape},   {"F12", Qt::Key_F12},      {"Shift", Qt::Key_Shift}, {"Ctrl", Qt::Key_Control},
    {"Win", Qt::Key_Super_L},  {"Tab", Qt::Key_Tab},      {"Space", Qt::Key_Space}, {"Left", Qt::Key_Left},
    {"Vol", Qt::Key_VolumeUp}, {"Enter", Qt::Key_Return}, {"F10", Qt::Key_F10},
};

// Key events reach the dialog's window as the window system delivers them.
void sendKey(QWidget* widget, QEvent::Type type, int key, bool autoRepeat = false)
{
    // No modifiers and no text are sent, so the dialog has to name the key from its code alone.
    QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
    // The event is sent to the QWindow rather than the widget, so it takes the same path as a key
    // from the window system, where the dialog's hook captures it.
    QCoreApplication::sendEvent(widget->window()->windowHandle(), &event);
}

QLineEdit* fieldOf(QWidget* dialog)
{
    return dialog->findChild<QLineEdit*>("lineEdit");
}

void click(QWidget* dialog, const char* name)
{
    QTest::mouseClick(dialog->findChild<QToolButton*>(name), Qt::LeftButton);
}

// A shown dialog on a clock the test moves.
struct Shown
{
    GroupKey dialog;
    // The time in milliseconds; the start value is arbitrary, and play's "+n" steps move it
    // forward.
    qint64 now = 100000;

    Shown()
    {
        // The dialog reads the time through Clock, so the 2000 ms rule depends only on play's
        // steps, not on real time.
        dialog.Clock = [this] { return now; };
        dialog.show();
    }

    // "A" types A; "A~" holds A until it repeats; "+2001" lets 2001 ms pass.
    void play(const QStringList& steps)
    {
        for (const QString& step : steps) {
            if (step.startsWith('+')) {
                now += step.mid(1).toLongLong();
                continue;
            }
            // A held key sends a second press with autoRepeat set before its release.
            const bool held = step.endsWith('~');
            const int key = QtKeys.value(held ? step.chopped(1) : step);
            // A step that is not in QtKeys fails here, with the step's text as the message.
            QVERIFY2(key, qPrintable(step));
            sendKey(&dialog, QEvent::KeyPress, key);
            if (held)
                sendKey(&dialog, QEvent::KeyPress, key, true);
            sendKey(&dialog, QEvent::KeyRelease, key);
        }
    }

    // fieldOf takes a non-const pointer, hence the cast; the field is only read.
    QString field() const { return fieldOf(const_cast<GroupKey*>(&dialog))->text(); }
};

} // namespace

class TestGroupKey : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { pagetest::setUp(); }
    void init() { CurrentLanguage = 0; }

    void keyNames_data()
    {
        QTest::addColumn<int>("virtualKey");
        QTest::addColumn<QString>("name");
        // The inputs are Windows virtual-key codes; the expected name is the one the field shows.
        QTest::newRow("letter") << 0x41 << "A";
        QTest::newRow("digit") << 0x30 << "0";
        QTest::newRow("keypad digit") << 0x60 << "Num0";
        QTest::newRow("keypad add") << 0x6B << "Num+";
        QTest::newRow("F12") << 0x7B << "F12";
        QTest::newRow("Print Screen") << 0x2C << "Screen";
        QTest::newRow("menu key") << 0x5D << "APPs";
        QTest::newRow("grave accent") << 0xC0 << "`";
        QTest::newRow("backslash") << 0xDC << "\\";
        QTest::newRow("left arrow") << 0x25 << QString::fromUtf8("\u2190");
        // Modifiers, Clear, F13 and unknown codes have no name, so pressing them adds nothing to
        // the field.
        QTest::newRow("left Ctrl") << 0xA2 << "";
        QTest::newRow("left Win") << 0x5B << "";
        QTest::newRow("Clear") << 0x0C << "";
        QTest::newRow("F13") << 0x7C << "";
        QTest::newRow("unknown") << 0xFF << "";
    }

    void keyNames()
    {
        QFETCH(int, virtualKey);
        QFETCH(QString, name);
        QCOMPARE(GroupKey::KeyNameOf(virtualKey), name);
    }

    void capture_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("field");
        QTest::newRow("three keys") << QStringList{"A", "B", "C"} << "A+B+C";
        // Up to three keys join; a fourth starts the combination over with itself alone.
        QTest::newRow("a fourth key begins anew") << QStringList{"A", "B", "C", "D"} << "D";
        QTest::newRow("same key twice") << QStringList{"A", "A", "B"} << "A+B";
        // An auto-repeat of the first key is not a new key, so B still joins.
        QTest::newRow("first key held") << QStringList{"A~", "B"} << "A+B";
        // A repeat of the third key restarts the combination with that key alone, just as pressing
        // it again does.
        QTest::newRow("third key held") << QStringList{"A", "B", "C~"} << "C";
        QTest::newRow("third key again") << QStringList{"A", "B", "C", "C"} << "C";
        // The time is measured from the first key: with A at 100000, B at 102001 is 2001 ms later
        // and starts anew, while B at 102000 still joins.
        QTest::newRow("after 2001 ms") << QStringList{"A", "+2001", "B"} << "B";
        QTest::newRow("at 2000 ms") << QStringList{"A", "+2000", "B"} << "A+B";
        // B joins at 1500 ms, but C comes 2100 ms after A, so the combination restarts even though
        // only 600 ms passed since B.
        QTest::newRow("2000 ms from the first key") << QStringList{"A", "+1500", "B", "+600", "C"} << "C";
        // 5 and F, whose names appear within F5, leave the field at F5.
        QTest::newRow("name inside another") << QStringList{"F5", "5", "F"} << "F5";
        QTest::newRow("modifier keys") << QStringList{"Shift", "Ctrl", "Win", "A"} << "A";
        // A nameless key is skipped without breaking the combination; as a fourth key it still
        // starts anew, which leaves the field empty.
        QTest::newRow("key without a name") << QStringList{"A", "Vol", "B"} << "A+B";
        QTest::newRow("nameless fourth key") << QStringList{"A", "B", "C", "Vol"} << "";
        QTest::newRow("Escape and F12") << QStringList{"Esc", "F12"} << "Esc+F12";
        QTest::newRow("Tab, Space, Enter") << QStringList{"Tab", "Space", "Enter"} << "Tab+Space+Enter";
        QTest::newRow("arrow") << QStringList{"Left"} << QString::fromUtf8("\u2190");
        // A system key counts as a key-down only while the previous plain key is still down.
        QTest::newRow("F10 after a release") << QStringList{"A", "F10", "B"} << "A+B";
    }

    // Keys go to the field through the hook; none of them ends the dialog or moves the focus.
    void capture()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, field);
        Shown shown;
        QVERIFY(QTest::qWaitForWindowActive(&shown.dialog));
        shown.play(steps);
        QCOMPARE(shown.field(), field);
        QVERIFY(shown.dialog.isVisible());
        QCOMPARE(QApplication::focusWidget(), fieldOf(&shown.dialog));
        const QList<QCheckBox*> boxes = shown.dialog.findChildren<QCheckBox*>();
        // There are four modifier boxes, and typing modifier keys ticks none of them.
        QCOMPARE(boxes.size(), 4);
        for (QCheckBox* box : boxes)
            QVERIFY(!box->isChecked());
    }

    void ok_data()
    {
        QTest::addColumn<QStringList>("checked");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<QString>("keyText");
        QTest::newRow("empty") << QStringList{} << QStringList{} << true << "";
        QTest::newRow("one key") << QStringList{} << QStringList{"F5"} << true << "F5";
        QTest::newRow("three keys") << QStringList{} << QStringList{"A", "B", "C"} << true << "A+B+C";
        // A single checked modifier with no typed key is enough for OK.
        QTest::newRow("modifier alone") << QStringList{"Win"} << QStringList{} << true << "Win";
        QTest::newRow("Ctrl+Alt+Del")
            << QStringList{"Alt", "Ctrl"} << QStringList{"Del"} << true << "Ctrl+Alt+Del";
        QTest::newRow("modifiers in fixed order")
            << QStringList{"Win", "Shift", "Alt"} << QStringList{} << true << "Shift+Alt+Win";
        // Checked boxes and typed keys count together; four items are refused.
        QTest::newRow("four modifiers")
            << QStringList{"Shift", "Ctrl", "Alt", "Win"} << QStringList{} << false << "";
        QTest::newRow("two modifiers, two keys")
            << QStringList{"Ctrl", "Alt"} << QStringList{"A", "B"} << false << "";
    }

    // More than three items: GroupMaxThree over the dialog, the keys dropped, the dialog still open
    // and still capturing.
    void ok()
    {
        QFETCH(QStringList, checked);
        QFETCH(QStringList, steps);
        QFETCH(bool, confirmed);
        QFETCH(QString, keyText);
        Shown shown;
        QVERIFY(QTest::qWaitForWindowExposed(&shown.dialog));
        for (const QString& name : checked)
            QTest::mouseClick(shown.dialog.findChild<QCheckBox*>(name), Qt::LeftButton, {}, QPoint(5, 8));
        shown.play(steps);

        QPoint noticeAt;
        // Records where the GroupMaxThree notice appeared and dismisses it with its NewHong
        // button.
        pagetest::ModalWatcher watcher([&](QDialog* notice) {
            noticeAt = notice->pos();
            QTest::mouseClick(notice->findChild<QToolButton*>("NewHong"), Qt::LeftButton);
        });
        click(&shown.dialog, "NewHong");
        QCOMPARE(shown.dialog.Confirmed, confirmed);
        QCOMPARE(shown.dialog.isVisible(), !confirmed);
        if (confirmed) {
            QCOMPARE(shown.dialog.KeyText, keyText);
            QVERIFY(watcher.seen.isEmpty());
            return;
        }
        QCOMPARE(watcher.seen, QStringList{"GroupMaxThree"});
        // The notice sits at the dialog's top-left corner in screen coordinates.
        QCOMPARE(noticeAt, shown.dialog.mapToGlobal(QPoint(0, 0)));
        // A refusal empties the field but leaves the checked boxes as they were.
        QCOMPARE(shown.field(), QString());
        for (const QString& name : checked)
            QVERIFY(shown.dialog.findChild<QCheckBox*>(name)->isChecked());
        // Capture still works after the refusal.
        shown.play({"D"});
        QCOMPARE(shown.field(), QString("D"));
    }

    void closing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancel") << "NewHong_2";
        QTest::newRow("close button") << "CloseButton";
        QTest::newRow("OK") << "NewHong";
        QTest::newRow("window close") << "close";
        QTest::newRow("done") << "done";
    }

    // However the dialog ends, its hook stops: later keys reach it no more.
    void closing()
    {
        QFETCH(QString, how);
        Shown shown;
        QVERIFY(QTest::qWaitForWindowExposed(&shown.dialog));
        shown.play({"A"});
        if (how == "close")
            shown.dialog.close();
        else if (how == "done")
            shown.dialog.done(QDialog::Accepted);
        else
            click(&shown.dialog, qPrintable(how));
        QVERIFY(!shown.dialog.isVisible());
        // Only OK confirms; Cancel, the close button, close() and done(Accepted) do not.
        QCOMPARE(shown.dialog.Confirmed, how == "NewHong");

        QWidget other;
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        // With the hook stopped, B goes only to the other window and the field keeps A.
        sendKey(&other, QEvent::KeyPress, Qt::Key_B);
        QCOMPARE(shown.field(), QString("A"));
    }

    // exec() ends with Rejected whatever the user did; the answer is in the members.
    void execResult()
    {
        GroupKey dialog;
        testsupport::onNextModal([](QWidget* modal) {
            // Escape is captured like any other key and does not close the dialog; only presses
            // are sent, with no releases.
            sendKey(modal, QEvent::KeyPress, Qt::Key_Escape);
            sendKey(modal, QEvent::KeyPress, Qt::Key_A);
            QTest::mouseClick(modal->findChild<QToolButton*>("NewHong"), Qt::LeftButton);
        });
        // exec returns Rejected after OK, so the result is read from Confirmed and KeyText.
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        QVERIFY(dialog.Confirmed);
        QCOMPARE(dialog.KeyText, QString("Esc+A"));
    }

    // A typed key never edits the field; text pasted through the context menu shows in upper case.
    void fieldEdits()
    {
        Shown shown;
        QVERIFY(QTest::qWaitForWindowActive(&shown.dialog));
        QLineEdit* field = fieldOf(&shown.dialog);
        // keyClicks sends the keys to the line edit directly, yet no typed text is inserted.
        QTest::keyClicks(field, "xy");
        QCOMPARE(field->text(), QString());
        QApplication::clipboard()->setText("ctrl+q");
        // Pasted text is shown in upper case.
        field->paste();
        QCOMPARE(field->text(), QString("CTRL+Q"));
    }
};

QTEST_MAIN(TestGroupKey)
#include "TestGroupKey.moc"
