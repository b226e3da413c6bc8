#ifndef BUTTONMACROSYNC_H
#define BUTTONMACROSYNC_H

#include "FlashDataMap.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

// Keeps the device buttons' macro slots and the macro files in step as the button page assigns,
// shows, saves, renames and deletes macros. No widget: the page passes its recorded codes and
// labels, and shows what comes back.
namespace ButtonMacroSync {

// The device buttons, in selection order, whose recorded type is a macro and whose label (by
// device index, NULs ignored) is label.
QList<int> holdersOf(const QVector<int>& types, const QStringList& labels, const QString& label);

// Replaces the macro file of name with the one line text; a name without a path writes nothing.
// Runs inside a blocking fill, where no notice may open: a failed write keeps the old file and is
// warned about.
bool writeRepeatLine(const QString& name, const QString& text);
// A macro a device button holds keeps a file: the device's repeat is written only where no file of
// that name holds events yet, and never over a file that cannot be read (MacroFile::unreadable).
// False for a name that could leave the macro folder or hide its file.
bool keepFileOf(const QString& name, int repeat);

// Sends the macro file of name to button, its repeat as the macro page reads it
// (MacroFile::repeatOf); code gets the code sent. False when the file could not be read
// (MacroFile::LoadMacroFile: nothing is sent of a file that is unreadable) or the device refused.
bool assign(int button, const QString& name, ButtonCode* code);

// What a button gets when the macro it holds is deleted, from the model's Config.ini key lists
// (KeyParam1..6 for device buttons 0..5).
struct Fallback
{
    enum Kind
    {
        DefaultEntry,  // the button's default entry of the function list
        MultimediaKey, // keyByte
        Combination,   // keys
        Nothing
    };
    Kind kind = Nothing;
    int keyByte = 0;
    QString keys;
    // The macro's key record goes too, unless a key default replaces it.
    bool clearsRecord() const { return kind == DefaultEntry || kind == Nothing; }
};
Fallback fallbackOf(int button, const QString& section);

// Clears the key records of buttons in one write of the image; with no holder the image goes only
// when the device answers.
void clearKeyRecords(const QList<int>& buttons, bool anyHolder);
// Sends the repeat of name's file (MacroFile::repeatOf) to each holder with the codes and record the
// device has.
void sendRepeat(const QString& name, const QList<int>& holders);
// Writes newName into each holder's macro record.
void sendName(const QString& newName, const QList<int>& holders);
// Asks the macro page to send the events of name to each holder.
void requestEvents(const QString& name, const QList<int>& holders);

} // namespace ButtonMacroSync

#endif
