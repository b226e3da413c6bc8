/*
 * Builds and edits the rows of a QListWidget as a macro's event list, keeping the key, delay, key,
 * … alternation described in the header. Every key row stores kind and code under item data roles
 * and its direction as the item type. Delay rows store milliseconds under DelayRole, and isDelay
 * tells them apart by that role alone, since they are also given PressType. The insert and remove
 * methods compute target rows from currentRow() and count(). hasRoomFor must be asked before an
 * insertion, because the insert methods themselves never check MaxRows.
 */
#include "MacroEventList.h"

#include "MacroKeyTable.h"
#include "PictureFile.h"

#include <QListWidget>

namespace {

// Whether a key goes last, as delay then key: no current row, one row, or the last row current.
bool goesLast(int current, int count)
{
    // Example: with rows [K0, D, K1], current 2 is the last row, so insertKey appends the delay
    // and then the key.
    return current < 0 || count == 1 || current == count - 1;
}

} // namespace

// The three icons are read once here and shared by every row this object creates.
MacroEventList::MacroEventList(QListWidget* rows, const QString& iconFolder)
    : list(rows), pressIcon(platform::readIcon(iconFolder + QStringLiteral("MacroDown.png"))),
      releaseIcon(platform::readIcon(iconFolder + QStringLiteral("MacroUp.png"))),
      delayIcon(platform::readIcon(iconFolder + QStringLiteral("MacroTime.png")))
{
}

QListWidgetItem* MacroEventList::newKeyRow(int kind, int code, bool press) const
{
    auto* item = new QListWidgetItem(press ? pressIcon : releaseIcon, QString(), nullptr,
                                     press ? PressType : ReleaseType);
    setKey(item, kind, code);
    return item;
}

QListWidgetItem* MacroEventList::newDelayRow(quint32 milliseconds) const
{
    // PressType is given only because the constructor needs a type; callers test isDelay before
    // isPress.
    auto* item = new QListWidgetItem(delayIcon, QString(), nullptr, PressType);
    setDelay(item, milliseconds);
    return item;
}

bool MacroEventList::isDelay(const QListWidgetItem* item)
{
    return item->data(DelayRole).isValid();
}

bool MacroEventList::isPress(const QListWidgetItem* item)
{
    return item->type() == PressType;
}

int MacroEventList::kindOf(const QListWidgetItem* item)
{
    return item->data(KindRole).toInt();
}

int MacroEventList::codeOf(const QListWidgetItem* item)
{
    return item->data(CodeRole).toInt();
}

quint32 MacroEventList::delayOf(const QListWidgetItem* item)
{
    return item->data(DelayRole).toUInt();
}

void MacroEventList::setKey(QListWidgetItem* item, int kind, int code) const
{
    item->setData(KindRole, kind);
    item->setData(CodeRole, code);
    item->setText(MacroKeyTable::NameOfEvent(kind, code));
}

// Presses search forward and releases search backward, skipping delays and other keys. The first
// row of the same key decides the result: it is the partner only if its direction is opposite.
int MacroEventList::partnerOf(int row) const
{
    const QListWidgetItem* item = list->item(row);
    if (!item || isDelay(item))
        return -1;
    const bool press = isPress(item);
    const int step = press ? 1 : -1;
    for (int other = row + step; other >= 0 && other < list->count(); other += step) {
        const QListWidgetItem* candidate = list->item(other);
        if (isDelay(candidate) || kindOf(candidate) != kindOf(item) || codeOf(candidate) != codeOf(item))
            continue;
        // The same key again in the same direction: this row's partner is not in the list.
        return isPress(candidate) != press ? other : -1;
    }
    return -1;
}

void MacroEventList::setKeyOfPair(QListWidgetItem* item, int kind, int code) const
{
    // The partner is found before setKey changes this row's kind and code, because the search
    // compares against them.
    const int partner = partnerOf(list->row(item));
    setKey(item, kind, code);
    if (partner >= 0)
        setKey(list->item(partner), kind, code);
}

void MacroEventList::setDelay(QListWidgetItem* item, quint32 milliseconds) const
{
    item->setData(DelayRole, milliseconds);
    item->setText(QString::number(milliseconds) + QStringLiteral("ms"));
}

void MacroEventList::renameMouseRows() const
{
    for (int row = 0; row < list->count(); ++row) {
        QListWidgetItem* item = list->item(row);
        // Only the text changes; the stored kind and code stay as they are.
        if (!isDelay(item) && kindOf(item) == MacroKeyTable::MouseKind)
            item->setText(MacroKeyTable::MouseButtonName(codeOf(item)));
    }
}

void MacroEventList::insertRows(int row, const QList<QListWidgetItem*>& items)
{
    // Each item goes one row below the previous one, so the list keeps the order given.
    for (QListWidgetItem* item : items)
        list->insertItem(row++, item);
}

bool MacroEventList::hasRoomFor(Insertion insertion) const
{
    const int count = list->count();
    const int current = list->currentRow();
    int added = 0;
    // These counts mirror insertKey and insertMouseClick. A delay adds a row only when insertDelay
    // would create one, that is, when the current row and the row before it are both keys.
    if (insertion == KeyInsertion)
        added = count == 0 ? 1 : 2;
    else if (insertion == ClickInsertion)
        added = count == 0 ? 3 : 4;
    else if (current > 0 && !isDelay(list->item(current)) && !isDelay(list->item(current - 1)))
        added = 1;
    return count + added <= MaxRows;
}

void MacroEventList::insertKey(int kind, int code, bool press)
{
    const int count = list->count();
    const int current = list->currentRow();
    QListWidgetItem* key = newKeyRow(kind, code, press);
    if (count == 0) {
        list->addItem(key);
        return;
    }
    QListWidgetItem* delay = newDelayRow(InsertedDelayMs);
    // Example: in [K0, D1, K1, D2, K2] with current 2, the new key and its 10 ms delay go at row
    // 4, giving [K0, D1, K1, D2, Knew, D10, K2].
    if (goesLast(current, count))
        insertRows(count, {delay, key});
    else if (current == 0)
        insertRows(2, {key, delay});
    else if (isDelay(list->item(current)))
        insertRows(current + 1, {key, delay});
    else
        insertRows(current + 2, {key, delay});
}

void MacroEventList::insertMouseClick(int bit)
{
    const int count = list->count();
    const int current = list->currentRow();
    const auto kind = MacroKeyTable::MouseKind;
    QListWidgetItem* press = newKeyRow(kind, bit, true);
    QListWidgetItem* release = newKeyRow(kind, bit, false);
    QListWidgetItem* between = newDelayRow(InsertedDelayMs);
    if (count == 0) {
        insertRows(0, {press, between, release});
        return;
    }
    QListWidgetItem* other = newDelayRow(InsertedDelayMs);
    if (goesLast(current, count))
        insertRows(count, {other, press, between, release});
    else if (current == 0)
        insertRows(2, {press, between, release, other});
    else if (isDelay(list->item(current)))
        insertRows(current + 1, {press, between, release, other});
    else
        insertRows(current + 1, {other, press, between, release});
}

bool MacroEventList::insertDelay(quint32 milliseconds)
{
    const int current = list->currentRow();
    // Row 0 has no key before it to hold a delay, so nothing is inserted there.
    if (current <= 0)
        return false;
    QListWidgetItem* item = list->item(current);
    if (isDelay(item)) {
        setDelay(item, milliseconds);
        return true;
    }
    QListWidgetItem* previous = list->item(current - 1);
    if (isDelay(previous)) {
        setDelay(previous, milliseconds);
        list->setCurrentItem(previous);
        return true;
    }
    QListWidgetItem* delay = newDelayRow(milliseconds);
    // Inserting at current pushes the current key down one row, leaving the new delay between the
    // two keys.
    list->insertItem(current, delay);
    list->setCurrentItem(delay);
    return true;
}

bool MacroEventList::removeCurrent()
{
    const int count = list->count();
    // With fewer than four rows, removing any one pair would break the alternation, so the whole
    // list is cleared.
    if (count < 4) {
        list->clear();
        return true;
    }
    const int current = list->currentRow();
    if (current < 0)
        return false;
    int first = current;
    int removed = 2;
    // A delay row at current > 0 goes together with the key before it. Example: in [K0, D1, K1,
    // D2, K2] with current 3, K1 and D2 are removed, giving [K0, D1, K2].
    if (current == count - 1 || (current > 0 && isDelay(list->item(current))))
        first = current - 1;
    else if (current == 0 && isDelay(list->item(current)))
        removed = 1;
    for (int i = 0; i < removed; ++i)
        delete list->takeItem(first);
    list->setCurrentRow(qMin(first, list->count() - 1));
    return true;
}

void MacroEventList::removeKeyRow(int row)
{
    const auto delayAt = [this](int at) {
        return at >= 0 && at < list->count() && isDelay(list->item(at)) ? list->item(at) : nullptr;
    };
    QListWidgetItem* before = delayAt(row - 1);
    QListWidgetItem* after = delayAt(row + 1);
    // Example: delays of 5 ms before and 7 ms after leave one 12 ms delay.
    if (before && after)
        setDelay(before, delayOf(before) + delayOf(after));
    // The row after is taken first, so that row still indexes the key.
    if (after)
        delete list->takeItem(row + 1);
    delete list->takeItem(row);
    if (before && !after)
        delete list->takeItem(row - 1);
}
