#ifndef PLATFORM_SETTINGSFILE_H
#define PLATFORM_SETTINGSFILE_H

#include "WholeFile.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

// An INI file in QSettings' format (Config.ini, Macro.ini, registry.ini) read and written under the
// rules of the user's files. QSettings never opens the file itself: it is read once through the
// bounded reader and QSettings parses those bytes from an anonymous memory file, never from a
// folder (the system's temporary folder may be full or missing). Nor does QSettings write it: the
// values are written by QSettings to a scratch copy beside the file, which is read back, checked to
// give back every value, and handed to writeWholeFile. (QSettings' own write follows a link and, on
// a full disk, renames a short or empty file over the old one and reports no error.) The scratch
// copy carries a name of temporaryFileTemplate().
namespace platform {

// Values by their full key ("group/key").
using SettingsValues = QMap<QString, QVariant>;

enum class SettingsRead
{
    Missing, // no file: no values
    Read,
    Refused,  // there but no regular file of a sane size: no values, and it must not be replaced
    Unparsed, // read whole but no text (a NUL byte, bytes that are no UTF-8), or QSettings could
              // not be given the bytes (no memory for them) or found them malformed once every key
              // was read (a section left open, a line without "="): no values, and it must not be
              // replaced
};

// codec, when given, is set as QSettings' INI codec.
SettingsRead readSettingsFile(const QString& path, SettingsValues* values, const char* codec = nullptr);

// True when the format gives value back as it was written. With a codec QSettings' writer encodes
// a text one UTF-16 unit at a time and drops every surrogate: a character outside the Basic
// Multilingual Plane (an emoji) is lost.
bool settingsCanHold(const QVariant& value, const char* codec);

// Writes every value the format can hold; the keys of the others, which are left out of the file,
// go to notHeld when it is given. A value that cannot be held never keeps the others from the file.
// Values that make a file larger than readSettingsFile() takes are not written (sizeRefusal()).
WriteResult writeSettingsFile(const QString& path, const SettingsValues& values, const char* codec = nullptr,
                              QStringList* notHeld = nullptr);

} // namespace platform

#endif
