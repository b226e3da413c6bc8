#include "AutostartEntry.h"

#include "Paths.h"

#include "UserFolder.h"
#include "Variant.h"
#include "WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {

namespace {

// The system's reason for the entry's own write or removal ("Permission denied") names no file:
// the entry's path goes before it. A reason that names the entry already is kept as it is.
WriteResult entryFailure(const QString& path, const QString& reason)
{
    if (reason.contains(path))
        return WriteResult::failed(reason);
    return WriteResult::failed(QStringLiteral("%1: %2").arg(path, reason));
}

} // namespace

QString AutostartEntry::filePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/autostart/" +
           ProductName + ".desktop";
}

QString AutostartEntry::execLine(const QString& program)
{
    // Inside double quotes ", `, $ and \ take a backslash; the value's own escaping then doubles
    // every backslash, and % starts a field code unless doubled.
    QString quoted;
    for (const QChar c : program) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    quoted.replace('\\', QStringLiteral("\\\\"));
    quoted.replace('%', QStringLiteral("%%"));
    return '"' + quoted + '"';
}

WriteResult AutostartEntry::enable(const QString& program)
{
    const QString path = filePath();
    const WriteResult folder = makeUserFolder(QFileInfo(path).absolutePath());
    if (!folder) {
        qWarning("autostart entry not written: %s", qPrintable(folder.error));
        return folder;
    }
    const QString entry = QStringLiteral("[Desktop Entry]\n"
                                         "Type=Application\n"
                                         "Name=%1\n"
                                         "Exec=%2\n"
                                         "Icon=%3\n"
                                         "Terminal=false\n")
                              .arg(ProductName, execLine(program), programMarkPath());
    const WriteResult written = writeWholeFile(path, entry.toUtf8());
    if (written)
        return written;
    qWarning("autostart entry not written: %s", qPrintable(written.error));
    return entryFailure(path, written.error);
}

WriteResult AutostartEntry::disable()
{
    const QString path = filePath();
    if (!QFileInfo::exists(path) && !isSymbolicLink(path))
        return {true, QString()};
    // Not removed from a linked autostart folder's target.
    const QString refused = linkRefusal(QFileInfo(path).absolutePath());
    if (!refused.isEmpty()) {
        qWarning("autostart entry not removed: %s", qPrintable(refused));
        return WriteResult::failed(refused);
    }
    QFile entry(path);
    if (!entry.remove()) {
        qWarning("autostart entry not removed: %s", qPrintable(entry.errorString()));
        return entryFailure(path, entry.errorString());
    }
    return {true, QString()};
}

bool AutostartEntry::isEnabled()
{
    return QFileInfo::exists(filePath());
}

} // namespace platform
