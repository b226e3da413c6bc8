#ifndef MACROFILE_H
#define MACROFILE_H

#include "FlashDataMap.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

class QIODevice;

// The per-macro text file <user>/usersetting/MacroPage/<name>.ini: line 1 the repeat value, then
// one line per event, a key line "<hex code> <kind> <0 press|1 release>" or a delay line "<n>ms".
// Also the conversion between an event list and the 592-byte macro record of a device button.
//
// The button page uses: names() for its macro list, LoadMacroFile() and ReadMacroRepeat() to give
// a button a macro, pathOf(), read() and write() to put a device macro's repeat line into its file.
// Names go through MacroName (widgets/MacroName.h): a name it refuses has no path and no file.
class MacroFile
{
public:
    struct Event
    {
        bool delay = false;
        // Key events: kind and code of a row of the key table (a pair in no row reads as the
        // empty name: kind 1, code 0).
        int kind = 0;
        int code = 0;
        bool release = false;
        // Delay events.
        quint32 delayMs = 0;

        static Event key(int kind, int code, bool release);
        static Event pause(quint32 milliseconds);
        bool operator==(const Event& other) const;
    };

    struct Content
    {
        // False for an empty file: the repeat controls then stay as they are.
        bool hasRepeatLine = false;
        // The first field of line 1 as a decimal number; 0 when it is none or the line is blank.
        int repeat = 0;
        QVector<Event> events;
        // False when a line was not taken as it stands (line 1 no number; a line skipped, a key the
        // table does not know, a delay that is no "<milliseconds>ms", bytes that are no text) or the
        // reading stopped at MaxEvents with lines left: written back, the file would lose what it
        // holds. A blank line is an empty delay, written back as "0ms"; a last line without its line
        // end is read as the same line with one.
        bool whole = true;
        // The first line not taken, counted from 1 with the repeat line; 0 when the file is whole.
        int firstLineNotTaken = 0;
        // That line follows MaxEvents events: the file holds more than a macro does.
        bool pastMaxEvents = false;
    };

    // Why a file is not read whole: the first line not taken (0 when the file could not be read at
    // all: not a regular file, over its size bound) and whether it lies past MaxEvents events.
    struct Refusal
    {
        int line = 0;
        bool pastMaxEvents = false;
    };

    // Repeat values of line 1 with a mode of their own; others are counts (1 to 250 written).
    static constexpr int RepeatUntilReleased = 254;
    static constexpr int RepeatUntilClicked = 255;
    static constexpr int RepeatThirdMode = 253;
    static constexpr int MaxRepeatCount = 250;
    // The repeat a button is given for a value of line 1, as the macro page shows and saves it: a
    // mode's value or a count of 1 to MaxRepeatCount as it stands, 1 for any other value.
    static int repeatOf(int value);
    // Events a macro holds at most: the reader takes no more, and the page's import, inserts and
    // recording never make more, so that every file the program writes reads back whole. The 70 keys
    // of a device macro with their delays fit many times over.
    static constexpr int MaxEvents = 1000;

    // <user>/usersetting/MacroPage
    static QString folder();
    // folder()/<name>.ini; empty for a name MacroName::isValid refuses.
    static QString pathOf(const QString& name);
    // Whether something (a file, a folder, a dangling link) takes the file name of name.
    static bool taken(const QString& name);
    // The macros of the folder: regular *.ini files whose names pass MacroName::isValid, by name
    // ignoring case, each less its final ".ini". A missing folder gives none.
    static QStringList names();

    // Reads an open text-mode device to its end. Lines are split at spaces, empty fields dropped:
    // three fields make a key line, whose direction must be exactly "0" or "1" followed by the line
    // end (or the end of the file); one field a delay line (its number before "ms", 0 when none);
    // other lines are skipped. At most MaxEvents events are read. Content::whole tells whether every
    // line was taken.
    static Content read(QIODevice& device);
    // Reads a regular file; false when it is missing, not a regular file or over its bound, cannot
    // be opened or is not read whole (Content::whole, bytes that are no text included): what it
    // holds would not be shown whole. refusal, when given, learns why.
    static bool read(const QString& path, Content* content, Refusal* refusal = nullptr);
    // Whether the file of name is there (no folder) but read() refuses it, and why. Such a file is
    // the user's and is never replaced by what the page showed in its place.
    static bool unreadable(const QString& name, Refusal* refusal = nullptr);

    // The event lines of events, each ended by "\n".
    static QByteArray eventLines(const QVector<Event>& events);
    // Line 1 (repeat and "\n") and the event lines.
    static QByteArray text(const QString& repeat, const QVector<Event>& events);
    // Replaces the file with bytes as one whole (platform::writeWholeFile): on failure, a link in
    // its place included, the old file stays and error says why.
    static bool write(const QString& path, const QByteArray& bytes, QString* error = nullptr);

    // A device record of an event list, the one record both pages send: the name's local 8-bit bytes
    // (at most 30, cut at a whole character), then each key with the delay after it, at most 70
    // events. Delays in a row add up; a key right after a key follows it with no delay; delays
    // before the first key are the delay of an empty first event. The count is the events plus one
    // empty event when the list ends with a delay, 0 for an empty list. A list that alternates key,
    // delay, ..., key gives key 2k and delay 2k + 1 as event k.
    static MacroRecord toRecord(const QString& name, const QVector<Event>& events);
    // The name of a record: its bytes up to the first zero, at most 30, in the local encoding.
    static QString nameOf(const MacroRecord& record);
    // The events of a record as an event list: key, delay, ..., key; the last delay is not kept.
    // A kind and code in no row of the key table read as the empty name.
    static QVector<Event> eventsOf(const MacroRecord& record);

    // Renames the regular file of oldName to newName's; false when there is none or it failed.
    static bool rename(const QString& oldName, const QString& newName);
    // Removes the file of name; a file already gone is removed. False when the removal failed.
    static bool remove(const QString& name);

    // Gives a macro a device button holds (its record and repeat) a file: a file that holds events is
    // the user's macro and stays; otherwise the file gets the record's events and its own repeat
    // line, or repeat when it has none. False, warned about, for a name that cannot name a file, a
    // file that cannot be read and a failed write.
    static bool takeDeviceMacro(const MacroRecord& record, int repeat);

    // The button page's reader of a macro file: toRecord() of the events read() takes from the file
    // of macro name; ok is true when the file was read. While UiReady is clear, for a name without a
    // file and for a file read() refuses (unreadable(): the button would get it in part), ok is
    // false and the record all zero. button plays no part.
    static MacroRecord LoadMacroFile(const QString& name, int button, bool* ok);
    // toRecord() of the events read() takes from an open text-mode device, whole or not.
    static MacroRecord readRecord(QIODevice& device, const QString& name);
    // The first field of line 1 of macro name's file without its line end; "0" when there is no
    // file, no line or no field.
    static QString ReadMacroRepeat(const QString& name);
};

#endif
