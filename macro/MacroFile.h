#ifndef MACROFILE_H
#define MACROFILE_H

#include <QString>
#include <QVector>

class QIODevice;

// The per-macro text file: line 1 the repeat value, then one line per event, a key line
// "<hex code> <kind> <0 press|1 release>" or a delay line "<n>ms".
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
    };

    struct Content
    {
        // False for an empty file: the repeat controls then stay as they are.
        bool hasRepeatLine = false;
        // The first field of line 1 as a decimal number; 0 when it is none or the line is blank.
        int repeat = 0;
        QVector<Event> events;
    };

    // Reads an open text-mode device to its end. Lines are split at spaces, empty fields dropped:
    // three fields make a key line, whose direction must be exactly "0" or "1" followed by the line
    // end; one field a delay line (its number before "ms", 0 when none); other lines are skipped.
    static Content read(QIODevice& device);
    // Reads a regular file; false when it is missing, not a regular file or cannot be opened.
    static bool read(const QString& path, Content* content);
};

#endif
