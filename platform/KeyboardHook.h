#ifndef PLATFORM_KEYBOARDHOOK_H
#define PLATFORM_KEYBOARDHOOK_H

#include <QObject>
#include <functional>

class QKeyEvent;
class QTimer;

// Hands every key press and release typed into a window of this program to one callback as
// (virtual-key code, down, repeat). Installed, it filters the application's events and takes
// each key event once, where it reaches its window; it never swallows an event, so the focused
// widget still gets the key. Auto-repeated releases are dropped, auto-repeated presses reported.
// X11 repeats a held key as a release and a press with the same time stamp, and Qt does not
// always mark that release: a release with a time stamp is therefore held back until the next key
// event shows whether it began such a pair, or for ReleaseWaitMs at most.
//
// repeat is true when the key code equals the previous event's since the last key release. The
// down flag follows the event, except for system keys (F10, or any key while Alt is held without
// Ctrl): the page variant reports them like other keys and keeps the last key over a system
// release, the key-dialog variant leaves the down flag as the event before set it.
class KeyboardHook : public QObject
{
public:
    enum class Variant
    {
        Page,
        KeyDialog
    };

    // How the event would reach a Windows hook.
    enum class Message
    {
        KeyDown,
        KeyUp,
        SysKeyDown,
        SysKeyUp
    };

    struct State
    {
        int lastKeyCode = 0;
        bool down = false;
        bool repeat = false;
    };

    // The longest a release is held back; the two events of a repeat pair come within a few ms.
    static constexpr int ReleaseWaitMs = 10;

    explicit KeyboardHook(Variant variant = Variant::Page, QObject* parent = nullptr);
    ~KeyboardHook() override;

    // Starts reporting; installing again while installed changes nothing.
    void Install();
    // Stops reporting; safe at any time, also when not installed.
    void Uninstall();
    bool IsInstalled() const { return installed; }

    // Called for every key event while installed (GUI thread). May be replaced at any time,
    // also from within a call.
    std::function<void(int keyCode, bool down, bool repeat)> KeyCallback;

    static Message messageOf(int keyCode, bool press, Qt::KeyboardModifiers modifiers);
    static State nextState(Variant variant, State state, int keyCode, Message message);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct PendingRelease
    {
        bool held = false;
        int keyCode = 0;
        Qt::KeyboardModifiers modifiers;
        ulong timestamp = 0;
    };

    // Updates the flags and calls the callback; false when the hook went away meanwhile.
    bool report(int keyCode, bool press, Qt::KeyboardModifiers modifiers);
    bool reportPendingRelease();

    const Variant variant;
    State state;
    bool installed = false;
    PendingRelease pending;
    QTimer* releaseTimer;
};

#endif
