#ifndef PLATFORM_SETTINGSFILE_H
#define PLATFORM_SETTINGSFILE_H

#include "WholeFile.h"

#include <QMap>
#include <QString>
#include <QVariant>

// An INI file in QSettings' format (Macro.ini, registry.ini) read and written under the rules of
// the user's files. QSettings never opens the file itself: it is read once through the bounded
// reader and QSettings parses a copy of those bytes in the system's temporary folder. Nor does QSettings
// write it: the values are written by QSettings to a scratch copy beside the file, which is read back,
// checked to give back every value, and handed to writeWholeFile. (QSettings' own write follows a link and,
// on a full disk, renames a short or empty file over the old one and reports no error.) The copies carry the
// names of temporaryFileTemplate().
namespace platform {

// Values by their full key ("group/key").
using SettingsValues = QMap<QString, QVariant>;

enum class SettingsRead
{
    Missing, // no file: no values
    Read,
    Refused // there but no regular file of a sane size, or it could not be parsed (no room for the
            // copy): no values, and it must not be replaced
};

// codec, when given, is set as QSettings' INI codec.
SettingsRead readSettingsFile(const QString& path, SettingsValues* values, const char* codec = nullptr);
WriteResult writeSettingsFile(const QString& path, const SettingsValues& values, const char* codec = nullptr);

} // namespace platform

#endif
