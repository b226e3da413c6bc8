#ifndef PLATFORM_SETTINGSFILE_H
#define PLATFORM_SETTINGSFILE_H

#include "WholeFile.h"

#include <QMap>
#include <QString>
#include <QVariant>

// An INI file in QSettings' format (Macro.ini, registry.ini) read and written under the rules of
// the user's files. QSettings opens the file only after the bounded reader's check, and never
// writes it: the values are written by QSettings to a scratch copy beside the file, read back and
// handed to writeWholeFile. (QSettings' own write follows a link and, on a full disk, renames an
// empty file over the old one and reports no error.)
namespace platform {

// Values by their full key ("group/key").
using SettingsValues = QMap<QString, QVariant>;

enum class SettingsRead
{
    Missing, // no file: no values
    Read,
    Refused // there but no regular file of a sane size: no values, and it must not be replaced
};

// codec, when given, is set as QSettings' INI codec (it affects the writing only).
SettingsRead readSettingsFile(const QString& path, SettingsValues* values, const char* codec = nullptr);
WriteResult writeSettingsFile(const QString& path, const SettingsValues& values, const char* codec = nullptr);

} // namespace platform

#endif
