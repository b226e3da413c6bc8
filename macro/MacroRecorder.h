#ifndef MACRORECORDER_H
#define MACRORECORDER_H

#include <QElapsedTimer>
#include <QSet>
#include <QtGlobal>
#include <functional>

class KeyboardHook;
class MacroEventList;
class QListWidget;
class QObject;

// True while a keyboard macro is being recorded; the top window then drops every key.
// GUI thread only.
extern bool MacroRecording;

// The recording of a macro from the keys typed into the program's windows, through the page's
// keyboard hook. Each key event taken becomes a key row at the end of the event list, after a delay
// row (the time since the event before, or a fixed delay) unless it comes first, until MaxKeys key
// rows. While a key is held its further presses (the keyboard's own repeats) are dropped; a key
// outside the key table makes no row, and the event after it no delay row. MacroRecording is set
// exactly while keys are taken.
class MacroRecorder
{
public:
    // Key rows a recording takes at most.
    static constexpr int MaxKeys = 70;
    using KeyCallback = std::function<void(int keyCode, bool down, bool repeat)>;

    // list and rows: the page's event list; hookParent owns the keyboard hook.
    MacroRecorder(QListWidget* list, MacroEventList* rows, QObject* hookParent);

    // Takes keys from now on: the hook hands each to onKey, which passes it to take().
    void start(KeyCallback onKey);
    // One key event; a fixedDelayMs below 0 measures the delay before it. True when its row was the
    // last the limit allows: the recording has ended then, without the presses whose release the
    // limit cut off (their keys would stay held when the macro plays).
    bool take(int keyCode, bool down, int fixedDelayMs);
    // Takes no key from now on: the hook is removed, MacroRecording cleared. Safe at any time.
    void stop();

private:
    void appendKey(int kind, int code, bool press);
    void appendDelay(qint64 milliseconds);
    void dropCutOffPresses();

    QListWidget* list;
    MacroEventList* rows;
    KeyboardHook* hook;
    // Keys pressed and not yet released in this recording: a press is dropped only while its key is
    // held.
    QSet<int> heldKeys;
    QElapsedTimer timer;
    // The next key event gets no delay row before it.
    bool firstEvent = false;
    int keyCount = 0;
};

#endif
