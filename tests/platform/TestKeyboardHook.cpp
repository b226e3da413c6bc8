// The keyboard hook: its flag rule, and the key events it takes from the program's windows.
#include "KeyboardHook.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

using Hook = KeyboardHook;
using Message = KeyboardHook::Message;
using Variant = KeyboardHook::Variant;

// Registered so Message and Variant can be data columns fetched with QFETCH.
Q_DECLARE_METATYPE(Message)
Q_DECLARE_METATYPE(Variant)

namespace {

// One call of the hook's callback: key code, whether the key is down, and whether it counts as a
// repeat; operator== lets lists of them be compared with QCOMPARE.
struct Report
{
    int code;
    bool down;
    bool repeat;
    bool operator==(const Report& other) const
    {
        return code == other.code && down == other.down && repeat == other.repeat;
    }
};

// A step of a sequence: the key, press or release, and what the hook is to report.
struct Step
{
    int code;
    Message message;
    bool down;
    bool repeat;
};

// Key codes as messageOf and nextState take them; the sent events use Qt::Key values, and reports
// come back in these codes, as the report lists show.
constexpr int A = 0x41;
constexpr int B = 0x42;
constexpr int LAlt = 0xA4;
constexpr int F10 = 0x79;

// sendEvent delivers at once to the QWindow, so the event enters at the window, where the hook
// watches, before Qt passes it on to the focused widget.
void send(QWindow* window, QEvent::Type type, int key, const QString& text = QString(),
          bool autoRepeat = false, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent event(type, key, modifiers, text, autoRepeat);
    QCoreApplication::sendEvent(window, &event);
}

// A key event with the window system's time stamp.
void sendAt(QWindow* window, QEvent::Type type, int key, ulong timestamp)
{
    QKeyEvent event(type, key, Qt::NoModifier, QString());
    event.setTimestamp(timestamp);
    QCoreApplication::sendEvent(window, &event);
}

} // namespace

Q_DECLARE_METATYPE(Step)

class TestKeyboardHook : public QObject
{
    Q_OBJECT

private:
    QWidget* window = nullptr;
    QLineEdit* field = nullptr;
    QList<Report> reports;

    QWindow* handle() const { return window->windowHandle(); }
    // Every test routes the callback into reports; the lambda captures this, so the hook must not
    // outlive the test object.
    void record(Hook& hook)
    {
        hook.KeyCallback = [this](int code, bool down, bool repeat) {
            reports << Report{code, down, repeat};
        };
    }

private slots:
    // The window is shown and exposed so windowHandle returns a QWindow, and the line edit takes
    // focus so window-level key events reach it.
    void initTestCase()
    {
        window = new QWidget;
        field = new QLineEdit(window);
        (new QVBoxLayout(window))->addWidget(field);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        field->setFocus();
    }

    void cleanupTestCase() { delete window; }

    void init()
    {
        reports.clear();
        field->clear();
    }

    // messageOf turns a key, press or release, and modifiers into a message: F10 and keys with Alt
    // alone give the system kind, Ctrl together with Alt gives the plain kind, and an Alt key's
    // own release is a system one even with no modifiers left.
    void messages_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("press");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<Message>("expected");

        const int alt = Qt::AltModifier;
        const int ctrlAlt = Qt::AltModifier | Qt::ControlModifier;
        QTest::newRow("plain key") << A << true << 0 << Message::KeyDown;
        QTest::newRow("plain release") << A << false << 0 << Message::KeyUp;
        QTest::newRow("F10") << F10 << true << 0 << Message::SysKeyDown;
        QTest::newRow("F10 release") << F10 << false << 0 << Message::SysKeyUp;
        QTest::newRow("key with Alt") << A << true << alt << Message::SysKeyDown;
        QTest::newRow("release with Alt") << A << false << alt << Message::SysKeyUp;
        QTest::newRow("key with Ctrl+Alt") << A << true << ctrlAlt << Message::KeyDown;
        QTest::newRow("Alt itself") << LAlt << true << alt << Message::SysKeyDown;
        QTest::newRow("Alt released") << LAlt << false << 0 << Message::SysKeyUp;
        QTest::newRow("right Alt released") << 0xA5 << false << 0 << Message::SysKeyUp;
        QTest::newRow("Ctrl pressed while Alt held") << 0xA2 << true << ctrlAlt << Message::KeyDown;
    }

    void messages()
    {
        QFETCH(int, code);
        QFETCH(bool, press);
        QFETCH(int, modifiers);
        QFETCH(Message, expected);
        QCOMPARE(Hook::messageOf(code, press, Qt::KeyboardModifiers(modifiers)), expected);
    }

    void flags_data()
    {
        QTest::addColumn<Variant>("variant");
        QTest::addColumn<QVector<Step>>("steps");

        const auto down = Message::KeyDown;
        const auto up = Message::KeyUp;
        const auto sysDown = Message::SysKeyDown;
        const auto sysUp = Message::SysKeyUp;
        for (const Variant variant : {Variant::Page, Variant::KeyDialog}) {
            const char* name = variant == Variant::Page ? "page" : "key dialog";
            QTest::addRow("%s: holding A", name)
                << variant
                << QVector<Step>{{A, down, true, false}, {A, down, true, true}, {A, up, false, false}};
            // Traced: A down, B down, then A's release clears what was last pressed, so B pressed
            // again starts fresh with repeat false.
            QTest::addRow("%s: a release forgets the last key", name) << variant
                                                                      << QVector<Step>{{A, down, true, false},
                                                                                       {B, down, true, false},
                                                                                       {A, up, false, false},
                                                                                       {B, down, true, false},
                                                                                       {B, up, false, false}};
        }
        // Traced: Alt down, then again as a repeat; A with Alt is a new key; its system release
        // gives down false yet repeat true, A pressed again is a repeat, and Alt's release clears
        // both.
        QTest::newRow("page: system keys are reported as down and up")
            << Variant::Page << QVector<Step>{{LAlt, sysDown, true, false}, {LAlt, sysDown, true, true},
                                              {A, sysDown, true, false},    {A, sysUp, false, true},
                                              {A, sysDown, true, true},     {LAlt, sysUp, false, false}};
        // In this variant a system message leaves down as the step before had it: after A's
        // release Alt stays not down, and after B's press F10 and its release stay down, the
        // release marking a repeat.
        QTest::newRow("key dialog: system keys keep the down flag")
            << Variant::KeyDialog
            << QVector<Step>{{A, down, true, false},        {A, up, false, false},
                             {LAlt, sysDown, false, false}, {LAlt, sysDown, false, true},
                             {B, down, true, false},        {F10, sysDown, true, false},
                             {F10, sysUp, true, true},      {A, up, false, false}};
    }

    void flags()
    {
        QFETCH(Variant, variant);
        QFETCH(QVector<Step>, steps);
        // The test folds each step into a default-made State and checks both flags after every
        // step; the failure text gives the step's index and what was found.
        Hook::State state;
        for (int i = 0; i < steps.size(); ++i) {
            const Step& step = steps.at(i);
            state = Hook::nextState(variant, state, step.code, step.message);
            QVERIFY2(
                state.down == step.down && state.repeat == step.repeat,
                qPrintable(
                    QStringLiteral("step %1: down %2 repeat %3").arg(i).arg(state.down).arg(state.repeat)));
        }
    }

    // Each event reaches the callback once, where it enters its window, and still reaches the
    // focused widget.
    void reportsEachEventOnceAndSwallowsNothing()
    {
        Hook hook(Variant::Page);
        record(hook);
        // Installing twice must not register twice: each event is still reported once.
        hook.Install();
        hook.Install();

        send(handle(), QEvent::KeyPress, Qt::Key_A, "a");
        send(handle(), QEvent::KeyPress, Qt::Key_A, "a", true);
        send(handle(), QEvent::KeyRelease, Qt::Key_A, "a", true);
        send(handle(), QEvent::KeyRelease, Qt::Key_A, "a");

        // The repeated release is not reported, while both presses, first and repeated, are, and
        // both type into the field.
        QCOMPARE(reports, QList<Report>({{A, true, false}, {A, true, true}, {A, false, false}}));
        QCOMPARE(field->text(), QString("aa"));
    }

    // X11 repeats a held key as a release and a press of the same instant, not always marked as a
    // repeat: only the press counts. Other releases are reported when the next key comes, or soon.
    void repeatPairsOfTheWindowSystem()
    {
        Hook hook;
        record(hook);
        hook.Install();
        sendAt(handle(), QEvent::KeyPress, Qt::Key_A, 100);
        sendAt(handle(), QEvent::KeyRelease, Qt::Key_A, 700);
        sendAt(handle(), QEvent::KeyPress, Qt::Key_A, 700);
        sendAt(handle(), QEvent::KeyRelease, Qt::Key_A, 740);
        sendAt(handle(), QEvent::KeyPress, Qt::Key_A, 740);
        // Traced: the press at 100 is reported as new; each release and press sharing a stamp, at
        // 700 and at 740, yields a single repeat report.
        QCOMPARE(reports, QList<Report>({{A, true, false}, {A, true, true}, {A, true, true}}));

        sendAt(handle(), QEvent::KeyRelease, Qt::Key_A, 760);
        sendAt(handle(), QEvent::KeyPress, Qt::Key_B, 800);
        // The release at 760 has no press of the same stamp; it is reported only when B's press at
        // 800 arrives, just before it.
        QCOMPARE(reports.mid(3), QList<Report>({{A, false, false}, {B, true, false}}));

        sendAt(handle(), QEvent::KeyRelease, Qt::Key_B, 900);
        QCOMPARE(reports.size(), 5);
        // Right after B's release the count is still five; QTRY_COMPARE polls until the late
        // report comes.
        QTRY_COMPARE(reports.size(), 6);
        QCOMPARE(reports.last(), Report({B, false, false}));
    }

    void aHeldBackReleaseGoesWithTheHook()
    {
        Hook hook;
        record(hook);
        hook.Install();
        sendAt(handle(), QEvent::KeyPress, Qt::Key_A, 100);
        sendAt(handle(), QEvent::KeyRelease, Qt::Key_A, 200);
        // Uninstall drops A's held-back release, so it never appears, even after the hook is
        // installed again and B is pressed.
        hook.Uninstall();
        hook.Install();
        sendAt(handle(), QEvent::KeyPress, Qt::Key_B, 300);
        QCOMPARE(reports, QList<Report>({{A, true, false}, {B, true, false}}));
    }

    void eventsSentToAWidgetAloneAreNotReported()
    {
        Hook hook;
        record(hook);
        hook.Install();
        // keyClick sends to the widget itself, skipping the window, so the hook sees nothing while
        // the field still types.
        QTest::keyClick(field, Qt::Key_B);
        QVERIFY(reports.isEmpty());
        QCOMPARE(field->text(), QString("b"));
    }

    void nothingIsReportedWhenNotInstalled()
    {
        Hook hook;
        record(hook);
        hook.Uninstall();
        hook.Install();
        hook.Uninstall();
        hook.Uninstall();
        QVERIFY(!hook.IsInstalled());
        send(handle(), QEvent::KeyPress, Qt::Key_A, "a");
        QVERIFY(reports.isEmpty());

        {
            // A hook destroyed while installed must stop reporting: the release sent after its
            // scope ends reaches no callback.
            Hook gone;
            record(gone);
            gone.Install();
        }
        send(handle(), QEvent::KeyRelease, Qt::Key_A, "a");
        QVERIFY(reports.isEmpty());
    }

    // A callback may remove its hook and replace itself while it runs.
    void callbackMayUninstallAndReplaceItself()
    {
        Hook hook;
        int calls = 0;
        // The callback uninstalls its own hook and clears KeyCallback while running, so the
        // release that follows is not reported and calls stays at one.
        hook.KeyCallback = [&](int, bool, bool) {
            ++calls;
            hook.Uninstall();
            hook.KeyCallback = nullptr;
        };
        hook.Install();
        send(handle(), QEvent::KeyPress, Qt::Key_A, "a");
        send(handle(), QEvent::KeyRelease, Qt::Key_A, "a");
        QCOMPARE(calls, 1);
        QCOMPARE(field->text(), QString("a"));
    }
};

QTEST_MAIN(TestKeyboardHook)
#include "TestKeyboardHook.moc"
