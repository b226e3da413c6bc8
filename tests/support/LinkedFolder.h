#ifndef LINKEDFOLDER_H
#define LINKEDFOLDER_H

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// A folder replaced by a symbolic link to a folder elsewhere that holds files (name to bytes). The
// target's modification time is set back to a fixed moment, so that an entry made, renamed or
// removed there shows even when nothing is left of it (a scratch copy made and dropped again).
class LinkedFolder
{
public:
    explicit LinkedFolder(const QString& linkPath, const QMap<QString, QByteArray>& targetFiles = {});
    ~LinkedFolder(); // removes the link

    bool isValid() const { return valid; }
    QString target() const { return elsewhere.path(); }
    // What was changed through the link: entries made or removed in the target, a file's bytes, the
    // link itself replaced. Empty when nothing was.
    QString changes() const;

private:
    QString path;
    QTemporaryDir elsewhere;
    QMap<QString, QByteArray> files;
    bool valid = false;
};

} // namespace testsupport

#endif
