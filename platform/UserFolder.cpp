/*
 * Decides whether a path the program writes in the user's folders passes through a symbolic link,
 * and makes folders only when it does not. For each covered folder that holds the path, the
 * components below a starting point are tested one by one with isSymbolicLink(). The path's own
 * last component is tested by linkRefusal().
 */
#include "UserFolder.h"

#include "AutostartEntry.h"
#include "Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QVector>

namespace platform {

namespace {

struct CoveredFolder
{
    QString folder;
    // Links are counted from here on: the folder itself, or the one that holds it.
    QString countedFrom;
};

QVector<CoveredFolder> coveredFolders()
{
    const QString autostart = QDir::cleanPath(QFileInfo(AutostartEntry::filePath()).absolutePath());
    // The data and configuration folders are counted from themselves, so they may be links; the
    // autostart folder is counted from its parent, so it is tested too.
    return {{QDir::cleanPath(userDataDir()), QDir::cleanPath(userDataDir())},
            {QDir::cleanPath(userConfigDir()), QDir::cleanPath(userConfigDir())},
            {autostart, QFileInfo(autostart).absolutePath()}};
}

// The first folder between a covered folder and path that is a symbolic link, or an empty string.
QString linkedFolderOnTheWay(const QString& path)
{
    const QString cleanPath = QDir::cleanPath(path);
    for (const CoveredFolder& covered : coveredFolders()) {
        if (!cleanPath.startsWith(covered.folder + QLatin1Char('/')))
            continue;
        const QStringList folders = cleanPath.mid(covered.countedFrom.size() + 1).split(QLatin1Char('/'));
        QString folder = covered.countedFrom;
        // The last component is path itself and is left to linkRefusal(). For countedFrom C and
        // path C/a/b, only C/a is tested.
        for (int i = 0; i + 1 < folders.size(); ++i) {
            folder += QLatin1Char('/') + folders.at(i);
            if (isSymbolicLink(folder))
                return folder;
        }
    }
    return QString();
}

} // namespace

QString linkRefusal(const QString& path)
{
    if (isSymbolicLink(path))
        return QStringLiteral("%1 is a symbolic link; it is not written through").arg(path);
    const QString folder = linkedFolderOnTheWay(path);
    if (!folder.isEmpty())
        return QStringLiteral("%1 is a symbolic link; nothing is written through it").arg(folder);
    return QString();
}

WriteResult makeUserFolder(const QString& folder)
{
    const QString refused = linkRefusal(folder);
    if (!refused.isEmpty())
        return WriteResult::failed(refused);
    if (!QDir().mkpath(folder))
        return WriteResult::failed(QStringLiteral("the folder %1 could not be made").arg(folder));
    return {true, QString()};
}

} // namespace platform
