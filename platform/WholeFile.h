#ifndef PLATFORM_WHOLEFILE_H
#define PLATFORM_WHOLEFILE_H

#include <QByteArray>
#include <QString>
#include <functional>

// The one writer of the user's files (macros, snapshots, exports, Macro.ini, registry.ini, the
// autostart entry, the update log). A file is replaced whole or not at all: the bytes go to a
// temporary file beside the target (QSaveFile), which is flushed and synced with each result
// checked before it is renamed over the target. On any failure the temporary file is dropped and
// the old file stays byte-identical. A target that is a symbolic link is refused, never followed,
// and so is a target below a linked folder inside the user's own folders (UserFolder.h).
namespace platform {

struct WriteResult
{
    bool ok = false;
    // Why the file was not written, for the user's notice; empty when ok.
    QString error;

    explicit operator bool() const { return ok; }
};

WriteResult writeWholeFile(const QString& path, const QByteArray& bytes);

// Creates path as an empty file when nothing stands there (O_CREAT|O_EXCL: follows no link, replaces
// nothing, not even a file that appears meanwhile; nothing inside a linked folder, UserFolder.h).
// False when it could not be created and still does not exist.
bool createEmptyFileIfMissing(const QString& path);

// True when path, or its last component, is a symbolic link (dangling or not).
bool isSymbolicLink(const QString& path);

// Tests only: when set and it answers true for a path, the flush of that path's write fails as a
// full disk would. Pass an empty function to clear it.
void setWriteFlushFault(std::function<bool(const QString& path)> fault);

// Removes the temporaries a killed write left in folder: regular files named "<name>.XXXXXX" (six
// letters or digits, as QSaveFile and the settings' scratch copies name them) for which isOwnName(name)
// is true. Links, folders and other names are left alone. Returns the number removed.
int removeStaleTemporaries(const QString& folder, const std::function<bool(const QString& name)>& isOwnName);

} // namespace platform

#endif
