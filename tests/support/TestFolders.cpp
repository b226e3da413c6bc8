/*
 * Helpers for the tests' files: a fresh per-user folder pair under a temporary folder, the current
 * and shipped application folders, the shipped language files, and whole-file writes and reads.
 */
#include "TestFolders.h"

#include "LanguageLoader.h"
#include "ProgramEnd.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace testsupport {

QString freshUserFolders()
{
    endThroughLibraryShutdown();
    // Only one temporary folder lives at a time. Deleting the previous QTemporaryDir removes it
    // and its contents before the next one is made.
    static QTemporaryDir* current = nullptr;
    delete current;
    current = new QTemporaryDir;
    const QString root = current->path();
    QDir().mkpath(root + "/data");
    QDir().mkpath(root + "/config");
    qputenv("XDG_DATA_HOME", QFile::encodeName(root + "/data"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(root + "/config"));
    return root;
}

QString appDir()
{
    return QString::fromLocal8Bit(qgetenv("MOUSECFG_APP_DIR"));
}

QString shippedAppDir()
{
    return QStringLiteral(SHIPPED_APP_DIR);
}

void loadShippedLanguages()
{
    LanguageLoader(shippedAppDir() + QStringLiteral("/Language")).LoadLanguageFiles();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // True only when the file opened and every byte was written; a short write returns false.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace testsupport
