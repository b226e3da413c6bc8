/*
 * Turns key events from the page's keyboard hook into rows of the page's event list. start()
 * installs the hook and resets the key count, held keys and first-event flag. take() then adds a
 * delay row and a key row for each event it takes, and stop() removes the hook. The global
 * MacroRecording flag is set in start() and cleared in stop(), and take() checks it before
 * anything else. When the key rows reach MaxKeys, take() removes the presses still held and ends
 * the recording itself.
 */
#include "MacroRecorder.h"

#include "KeyboardHook.h"
#include "MacroEventList.h"
#include "MacroFile.h"
#include "MacroKeyTable.h"

#include <QListWidget>
#include <limits>

bool MacroRecording = false;

// A recording clears the list and makes at most one delay row per key row: its macro file reads back
// whole.
static_assert(2 * MacroRecorder::MaxKeys <= MacroFile::MaxEvents, "a recording fits a macro file");

MacroRecorder::MacroRecorder(QListWidget* eventList, MacroEventList* eventRows, QObject* hookParent)
    : list(eventList), rows(eventRows), hook(new KeyboardHook(KeyboardHook::Variant::Page, hookParent))
{
}

void MacroRecorder::start(KeyCallback onKey)
{
    keyCount = 0;
    hook->Install();
    hook->KeyCallback = std::move(onKey);
    MacroRecording = true;
    firstEvent = true;
    heldKeys.clear();
}

bool MacroRecorder::take(int keyCode, bool down, int fixedDelayMs)
{
    if (!MacroRecording) {
        timer.start();
        return false;
    }
    if (down) {
        // A press of a key already held is the keyboard's own repeat. It makes neither a delay row
        // nor a key row, and the timer keeps running from the first press.
        if (heldKeys.contains(keyCode))
            return false;
        heldKeys.insert(keyCode);
    } else {
        heldKeys.remove(keyCode);
    }

    if (firstEvent)
        firstEvent = false;
    else
        appendDelay(fixedDelayMs < 0 ? timer.elapsed() : fixedDelayMs);
    timer.start();

    const MacroKeyTable::Key* key = MacroKeyTable::keyOfVirtualKey(keyCode);
    if (!key) {
        // The delay row stays; the next key follows it directly.
        firstEvent = true;
        return false;
    }
    ++keyCount;
    appendKey(key->kind, key->code, down);
    if (keyCount < MaxKeys)
        return false;
    dropCutOffPresses();
    stop();
    return true;
}

void MacroRecorder::stop()
{
    hook->Uninstall();
    MacroRecording = false;
    keyCount = 0;
    heldKeys.clear();
}

void MacroRecorder::appendKey(int kind, int code, bool press)
{
    QListWidgetItem* item = rows->newKeyRow(kind, code, press);
    list->addItem(item);
    list->setCurrentItem(item);
}

void MacroRecorder::appendDelay(qint64 milliseconds)
{
    // Clamped to the quint32 range so the cast cannot wrap. A negative time gives 0.
    const qint64 bounded = qBound<qint64>(0, milliseconds, std::numeric_limits<quint32>::max());
    list->addItem(rows->newDelayRow(quint32(bounded)));
    // Selects the row just before the new delay row, which is the key row the delay follows.
    list->setCurrentRow(list->count() - 2);
}

void MacroRecorder::dropCutOffPresses()
{
    // For each key still held, only its newest press row is removed, searching from the end. Its
    // earlier presses and releases stay.
    for (const int held : qAsConst(heldKeys)) {
        const MacroKeyTable::Key* key = MacroKeyTable::keyOfVirtualKey(held);
        if (!key)
            continue;
        for (int row = list->count() - 1; row >= 0; --row) {
            const QListWidgetItem* item = list->item(row);
            if (!MacroEventList::isDelay(item) && MacroEventList::isPress(item) &&
                MacroEventList::kindOf(item) == key->kind && MacroEventList::codeOf(item) == key->code) {
                rows->removeKeyRow(row);
                break;
            }
        }
    }
}
