/*
 * Turns the application's key events into calls of one callback. Install puts the hook in as an
 * application-wide event filter. eventFilter takes each key event at its window and maps it to a
 * virtual-key code. A release with a time stamp is parked in pending until the next key event or
 * the single-shot timer decides it. report derives a message with messageOf, advances state with
 * nextState and calls KeyCallback. A QPointer guard lets the callback delete or uninstall the
 * hook.
 */
#include "KeyboardHook.h"

#include "VirtualKey.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

namespace {

// Virtual-key codes as virtualKeyOf yields them; messageOf compares the reported code against
// them.
constexpr int F10 = 0x79;
constexpr int LeftAlt = 0xA4;
constexpr int RightAlt = 0xA5;

} // namespace

KeyboardHook::KeyboardHook(Variant hookVariant, QObject* parent)
    : QObject(parent), variant(hookVariant), releaseTimer(new QTimer(this))
{
    // Single-shot: a parked release is reported once, ReleaseWaitMs after it arrived, unless the
    // next key event settles it first.
    releaseTimer->setSingleShot(true);
    releaseTimer->setInterval(ReleaseWaitMs);
    connect(releaseTimer, &QTimer::timeout, this, &KeyboardHook::reportPendingRelease);
}

KeyboardHook::~KeyboardHook()
{
    Uninstall();
}

void KeyboardHook::Install()
{
    QCoreApplication* app = QCoreApplication::instance();
    // Without an application no filter goes in and installed stays false, so a later Install can
    // still succeed.
    if (installed || !app)
        return;
    app->installEventFilter(this);
    installed = true;
}

void KeyboardHook::Uninstall()
{
    // A parked release is dropped unreported, and its timer is stopped even when the hook was
    // never installed.
    pending.held = false;
    releaseTimer->stop();
    if (!installed)
        return;
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
    installed = false;
}

KeyboardHook::Message KeyboardHook::messageOf(int keyCode, bool press, Qt::KeyboardModifiers modifiers)
{
    // An Alt key's own events count as typed while Alt is held.
    const bool altHeld = (modifiers & Qt::AltModifier) || keyCode == LeftAlt || keyCode == RightAlt;
    // F10 is a system key on its own. Alt+A gives SysKeyDown, while Ctrl+Alt+A gives KeyDown.
    const bool system = keyCode == F10 || (altHeld && !(modifiers & Qt::ControlModifier));
    if (system)
        return press ? Message::SysKeyDown : Message::SysKeyUp;
    return press ? Message::KeyDown : Message::KeyUp;
}

KeyboardHook::State KeyboardHook::nextState(Variant variant, State state, int keyCode, Message message)
{
    // repeat is compared before lastKeyCode moves on. Pressing A twice gives repeat false, then
    // true; a KeyUp resets lastKeyCode to 0, so the next press never counts as a repeat.
    state.repeat = keyCode == state.lastKeyCode;
    state.lastKeyCode = keyCode;
    switch (message) {
    case Message::KeyDown:
        state.down = true;
        break;
    case Message::KeyUp:
        state.down = false;
        state.repeat = false;
        state.lastKeyCode = 0;
        break;
    case Message::SysKeyDown:
        // The key-dialog variant leaves down as it was, but lastKeyCode and repeat still follow
        // the system event.
        if (variant == Variant::Page)
            state.down = true;
        break;
    case Message::SysKeyUp:
        if (variant == Variant::Page)
            state.down = false;
        break;
    }
    return state;
}

bool KeyboardHook::report(int keyCode, bool press, Qt::KeyboardModifiers modifiers)
{
    state = nextState(variant, state, keyCode, messageOf(keyCode, press, modifiers));
    // The callback may replace itself, remove the hook or run a modal dialog.
    const auto callback = KeyCallback;
    if (!callback)
        return true;
    // False when the callback deleted the hook or uninstalled it, so callers stop handling the
    // event.
    const QPointer<KeyboardHook> self(this);
    callback(keyCode, state.down, state.repeat);
    return self && installed;
}

bool KeyboardHook::reportPendingRelease()
{
    // Runs from the timer or from eventFilter; stopping the timer first keeps the same release
    // from being reported twice.
    releaseTimer->stop();
    if (!pending.held)
        return true;
    pending.held = false;
    return report(pending.keyCode, false, pending.modifiers);
}

bool KeyboardHook::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // A key event passes the filter at its window and again at each widget it is delivered to.
    if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || !watched->isWindowType())
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    const bool press = type == QEvent::KeyPress;
    if (!press && key->isAutoRepeat())
        return false;
    const int code = platform::virtualKeyOf(*key);
    if (pending.held) {
        // The same code with the same time stamp is X11's repeat pair, so the parked release is
        // discarded.
        if (press && code == pending.keyCode && key->timestamp() == pending.timestamp) {
            // The release began a repeat pair: only the press counts.
            pending.held = false;
            releaseTimer->stop();
            report(code, press, key->modifiers());
            return false;
        }
        // The hook went away inside the callback, so the new event is not reported.
        if (!reportPendingRelease())
            return false;
    }
    // A release with stamp 0 cannot be matched to a press, so it is reported at once.
    if (!press && key->timestamp() != 0) {
        pending = {true, code, key->modifiers(), key->timestamp()};
        releaseTimer->start();
        return false;
    }
    report(code, press, key->modifiers());
    return false;
}
