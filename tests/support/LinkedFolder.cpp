/*
 * Builds a symbolic link at the given path that points into a temporary folder, fills that target
 * with the given files, and then sets the target's modification time to a fixed moment. changes()
 * later compares four things against that setup: where the link points, the target's entry list,
 * each file's bytes and the target's time. It joins whatever differs into one text. In the
 * constructor, valid turns false at the first step that fails, and every later step is skipped.
 */
#include "LinkedFolder.h"

#include "TestFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <fcntl.h>
#include <sys/stat.h>

namespace testsupport {

namespace {

constexpr time_t SetBack = 978307200; // 2001-01-01 00:00:00 UTC

bool setModificationTime(const QString& folder)
{
    const struct timespec times[2] = {{SetBack, 0}, {SetBack, 0}};
    // The path given here is the temporary folder itself, so this sets the folder's own access and
    // modification times to SetBack.
    return ::utimensat(AT_FDCWD, QFile::encodeName(folder).constData(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

bool modifiedSince(const QString& folder)
{
    struct stat info;
    // A target that cannot be examined, for example because it was removed, counts as modified.
    if (::lstat(QFile::encodeName(folder).constData(), &info) != 0)
        return true;
    return info.st_mtim.tv_sec != SetBack || info.st_mtim.tv_nsec != 0;
}

} // namespace

LinkedFolder::LinkedFolder(const QString& linkPath, const QMap<QString, QByteArray>& targetFiles)
    : path(linkPath), files(targetFiles)
{
    const QFileInfo existing(path);
    // Whatever stands at the link path is cleared first, because QFile::link fails when an entry
    // with that name already exists.
    if (existing.isSymLink() || existing.isFile())
        QFile::remove(path);
    else if (existing.isDir())
        QDir(path).removeRecursively();
    QDir().mkpath(existing.absolutePath());
    valid = elsewhere.isValid() && QFile::link(elsewhere.path(), path);
    for (auto file = files.cbegin(); valid && file != files.cend(); ++file)
        valid = writeFile(elsewhere.path() + '/' + file.key(), file.value());
    // The time is set last: writing the files above changes the folder's time, so setting it
    // earlier would be overwritten.
    valid = valid && setModificationTime(elsewhere.path());
}

LinkedFolder::~LinkedFolder()
{
    if (QFileInfo(path).isSymLink())
        QFile::remove(path);
}

QString LinkedFolder::changes() const
{
    QStringList changed;
    // Either the resolved spelling or the plain spelling of the target is accepted as the link's
    // own target.
    if (QFile::symLinkTarget(path) != QFileInfo(elsewhere.path()).canonicalFilePath() &&
        QFile::symLinkTarget(path) != elsewhere.path())
        changed << QStringLiteral("the link was replaced");
    const QStringList entries =
        QDir(elsewhere.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    // An extra file, a missing file or a renamed file makes the two name lists differ.
    if (entries != QStringList(files.keys()))
        changed << QStringLiteral("the target holds %1").arg(entries.join(QStringLiteral(", ")));
    for (auto file = files.cbegin(); file != files.cend(); ++file) {
        if (readFile(elsewhere.path() + '/' + file.key()) != file.value())
            changed << QStringLiteral("%1 was changed").arg(file.key());
    }
    // This catches an entry that was made and then removed again, which the entry list alone no
    // longer shows.
    if (modifiedSince(elsewhere.path()))
        changed << QStringLiteral("an entry was made or removed in the target");
    return changed.join(QStringLiteral("; "));
}

} // namespace testsupport
