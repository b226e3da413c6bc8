#ifndef PLATFORM_WHOLEFILE_H
#define PLATFORM_WHOLEFILE_H

#include <QByteArray>
#include <QString>
#include <functional>

// The one writer of the user's files (macros, snapshots, exports, Macro.ini, registry.ini, the
// autostart entry, the update log). A file is replaced whole or not at all: the bytes go to a
// temporary file beside the target, named by temporaryFileTemplate() so that a start removes what a
// killed write leaves, which is written and synced with each result checked before it is renamed
// over the target. On any failure the temporary file is removed and the old file stays
// byte-identical. A target that is a symbolic link is refused, never followed,
// and so is a target below a linked folder inside the user's own folders (UserFolder.h).
namespace platform {

struct WriteResult
{
    bool ok = false;
    // Why the file was not written, for the user's notice; empty when ok.
    QString error;

    explicit operator bool() const { return ok; }
    // A failed write, for this reason.
    static WriteResult failed(const QString& reason) { return {false, reason}; }
};

WriteResult writeWholeFile(const QString& path, const QByteArray& bytes);

// The same for a file the program reads back through the bounded reader (RegularFile.h), which
// takes at most maxReadBytes of it: bytes it would refuse are not written, for sizeRefusal()'s
// reason.
WriteResult writeWholeFile(const QString& path, const QByteArray& bytes, qint64 maxReadBytes);

// Why a file of size bytes is not written when the program reads at most maxReadBytes of it; empty
// when it would be read.
QString sizeRefusal(qint64 size, qint64 maxReadBytes);

// Why about `bytes` could not be written beside path, for a writer that gives no cause (QSettings):
// the room for them is asked of the file system, which answers a full disk, a quota or a file size
// limit. Without such an answer, that the file could not be written whole.
QString roomFailure(const QString& path, qint64 bytes);

// Creates path as an empty file when nothing stands there (O_CREAT|O_EXCL: follows no link, replaces
// nothing, not even a file that appears meanwhile; nothing inside a linked folder, UserFolder.h).
// False when it could not be created and still does not exist.
bool createEmptyFileIfMissing(const QString& path);

// True when path, or its last component, is a symbolic link (dangling or not).
bool isSymbolicLink(const QString& path);

// Tests only: when set and it answers true for a path, the write of that path fails after its bytes
// as a full disk would. Pass an empty function to clear it.
void setWriteFlushFault(std::function<bool(const QString& path)> fault);

// The writer's system calls on its temporary file.
enum class WriterCall
{
    Open,   // open(O_CREAT|O_EXCL|O_NOFOLLOW) of a fresh name
    Chmod,  // fchmod to the replaced file's mode
    Sync,   // fsync
    Close,  // close
    Rename, // rename over the target
};

// Tests only: when set, called just before each of those calls with the temporary's name. A
// non-zero errno it returns fails that call with it; a sync or a close is made all the same, as its
// error comes after its work (a close ends its descriptor whatever it answers), the others are not.
// Pass an empty function to clear it.
void setWriterCallHook(std::function<int(WriterCall call, const QString& temporary)> hook);

// A QTemporaryFile template beside path for a temporary the program names itself (the writer's and
// the settings' scratch copy): "<folder>/.<name>.<product>-tmp.XXXXXX", a name no user would choose.
QString temporaryFileTemplate(const QString& path);

// True for the names such a temporary and what a killed QSettings write on it leaves behind: the
// temporary itself, its ".XXXXXX" copy and its ".lock".
bool isOwnTemporaryName(const QString& fileName);

// Removes the temporaries a killed program left in folder: regular files for which
// isOwnTemporaryName() is true. Links, folders and every other name are left alone. Returns the
// number removed.
int removeStaleTemporaries(const QString& folder);

} // namespace platform

#endif
