#ifndef REGULARFILE_H
#define REGULARFILE_H

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>

// Reading files that come from outside the program. Only a regular file of at most maxBytes is
// read: a folder, pipe or device could block the caller or never end, and an oversized file is
// refused before anything is allocated for it. A refusal is an ordinary "cannot read".
namespace platform {

// Caps of the files the program reads.
constexpr qint64 MaxSettingsFileBytes = 1 << 20;  // Config.ini, Macro.ini, macro files
constexpr qint64 MaxLanguageFileBytes = 4 << 20;  // Language/*.xml
constexpr qint64 MaxFirmwareFileBytes = 16 << 20; // bin/*.bin
constexpr qint64 MaxPictureFileBytes = 8 << 20;   // Picture/*/*.png the program opens itself

// True when path names a regular file (links followed) of at most maxBytes bytes.
bool isReadableRegularFile(const QString& path, qint64 maxBytes);

// The whole content of path when it is a regular file of at most maxBytes bytes. The file is
// opened without blocking and checked on the open descriptor, so a pipe put in its place between
// a check and the read is refused too.
bool readRegularFile(const QString& path, qint64 maxBytes, QByteArray* content);

// True for UTF-8 text without a NUL byte: what the program's own text files hold, and all that the
// readers of such files take.
bool isText(const QByteArray& bytes);

// Removes the regular files directly in folder for which isOld(last modification) is true. The
// folder is not entered when it is a link, and links, folders and other entries in it are left
// alone: nothing is removed outside the folder itself. Returns false when the folder cannot be
// opened; files that cannot be removed are warned about.
bool removeRegularFiles(const QString& folder, const std::function<bool(const QDateTime&)>& isOld);

} // namespace platform

#endif
