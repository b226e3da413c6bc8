#ifndef MACROEVENTLIST_H
#define MACROEVENTLIST_H

#include "MacroFile.h"

#include <QIcon>
#include <QString>

class QListWidget;
class QListWidgetItem;

// The rows of the macro page's event list. A key row carries its event kind and code as item data
// and its direction as the item type (0 press, 1 release); a delay row carries its milliseconds.
// Texts are derived from the data: a key's name, or "<n>ms". The list alternates key row, delay
// row, ..., key row, every delay being the time from the key before it to the key after it; the
// insert and delete operations keep that form.
class MacroEventList
{
public:
    enum Role
    {
        KindRole = Qt::UserRole + 1,
        CodeRole,
        DelayRole
    };
    static constexpr int PressType = 0;
    static constexpr int ReleaseType = 1;
    // Delay rows that come with an inserted key or click.
    static constexpr quint32 InsertedDelayMs = 10;
    // Rows the list holds at most: the events of a macro file.
    static constexpr int MaxRows = MacroFile::MaxEvents;

    enum Insertion
    {
        KeyInsertion,
        ClickInsertion,
        DelayInsertion
    };

    // icons: the folder of MacroDown.png, MacroUp.png and MacroTime.png.
    MacroEventList(QListWidget* list, const QString& iconFolder);

    QListWidgetItem* newKeyRow(int kind, int code, bool press) const;
    QListWidgetItem* newDelayRow(quint32 milliseconds) const;

    static bool isDelay(const QListWidgetItem* item);
    static bool isPress(const QListWidgetItem* item);
    static int kindOf(const QListWidgetItem* item);
    static int codeOf(const QListWidgetItem* item);
    static quint32 delayOf(const QListWidgetItem* item);

    // Whether the rows that insertion adds at the current row keep the list within MaxRows.
    bool hasRoomFor(Insertion insertion) const;

    // A key row and, to keep the alternation, a delay row near the current row: after the current
    // key's delay, after a current delay, or last (delay, key) without one; into an empty list the
    // key alone. The current row stays the same item.
    void insertKey(int kind, int code, bool press);
    // Press, release and their delays for a mouse button, placed as insertKey places a key.
    void insertMouseClick(int bit);
    // Sets the delay before the current key row (inserting one between two keys), or replaces the
    // current delay; the changed row becomes current. Nothing happens on the first row: false.
    bool insertDelay(quint32 milliseconds);
    // Removes the current row with its partner: the delay before it (last row, delay rows), or the
    // delay after it (other key rows); a first delay row goes alone. A list of fewer than four rows
    // is cleared whatever is current. The row after the removed ones becomes current. False when
    // nothing was removed.
    bool removeCurrent();
    // Removes a key row and merges the delays around it into one.
    void removeKeyRow(int row);

    void setKey(QListWidgetItem* item, int kind, int code) const;
    // Gives a key row another key, and its partner too, so that every key the macro presses it
    // also releases. The partner of a press is the next row of its key when that is a release; of
    // a release, the row of its key before it when that is a press.
    void setKeyOfPair(QListWidgetItem* item, int kind, int code) const;
    // The partner row of the key row at row, -1 when it has none.
    int partnerOf(int row) const;
    void setDelay(QListWidgetItem* item, quint32 milliseconds) const;
    // Gives the mouse rows the current language's names.
    void renameMouseRows() const;

private:
    void insertRows(int row, const QList<QListWidgetItem*>& items);
    // Where a key and its delay go; delayFirst when the delay precedes it.
    int insertionPoint(bool* delayFirst) const;

    QListWidget* list;
    QIcon pressIcon;
    QIcon releaseIcon;
    QIcon delayIcon;
};

#endif
