/*
 * Gives each test its own application folder in a temporary directory and points MOUSECFG_APP_DIR
 * at it on construction. Config.ini, pictures and bin images are written there on request.
 * Pictures and firmware are copied from shippedAppDir, and generated images get a body naming
 * their file, so tests can tell which file was read.
 */
#include "AppFolder.h"

#include "TestFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace testsupport {

AppFolder::AppFolder()
{
    // usersetting is made before the environment points the program here, so Config.ini can be
    // written at once.
    QDir(dir.path()).mkpath(QStringLiteral("usersetting"));
    qputenv("MOUSECFG_APP_DIR", QFile::encodeName(dir.path()));
}

void AppFolder::writeCatalogue(const Catalogue& catalogue)
{
    writeCatalogue(catalogue.text());
}

void AppFolder::writeCatalogue(const QByteArray& text)
{
    if (!writeFile(dir.path() + QStringLiteral("/usersetting/Config.ini"), text))
        qFatal("cannot write the test catalogue in %s", qPrintable(dir.path()));
}

void AppFolder::copyPictures(const QStringList& folders)
{
    for (const QString& folder : folders) {
        const QDir source(shippedAppDir() + QStringLiteral("/Picture/") + folder);
        const QString target = dir.path() + QStringLiteral("/Picture/") + folder;
        QDir().mkpath(target);
        // A missing source folder lists nothing, leaving an empty target folder.
        for (const QString& name : source.entryList({QStringLiteral("*.png")}, QDir::Files))
            QFile::copy(source.filePath(name), target + QLatin1Char('/') + name);
    }
}

bool AppFolder::copyFirmware(const QString& pattern)
{
    const QDir shipped(shippedAppDir() + QStringLiteral("/bin"));
    QDir().mkpath(binDir());
    const QStringList names = shipped.entryList({pattern}, QDir::Files);
    bool copied = !names.isEmpty();
    for (const QString& name : names)
        copied = QFile::copy(shipped.filePath(name), binDir() + QLatin1Char('/') + name) && copied;
    return copied;
}

void AppFolder::resetBin()
{
    removeBin();
    QDir(dir.path()).mkpath(QStringLiteral("bin"));
}

void AppFolder::removeBin()
{
    QDir bin(binDir());
    // Children made unreadable by a test are made readable again, so that they can go.
    for (const QFileInfo& info : bin.entryInfoList(QDir::Files | QDir::System | QDir::Hidden)) {
        if (!info.isSymLink())
            QFile::setPermissions(info.absoluteFilePath(), QFile::ReadOwner | QFile::WriteOwner);
    }
    bin.removeRecursively();
}

QByteArray AppFolder::writeImage(const QString& name, const FirmwareImage& image)
{
    const QByteArray bytes = image.bytes(bodyFor(name));
    writeBinFile(name, bytes);
    return bytes;
}

void AppFolder::writeBinFile(const QString& name, const QByteArray& bytes)
{
    writeFile(binDir() + QLatin1Char('/') + name, bytes);
}

QByteArray AppFolder::binFile(const QString& name) const
{
    return readFile(binDir() + QLatin1Char('/') + name);
}

QByteArray AppFolder::bodyFor(const QString& name)
{
    // For "a.bin" the body is "body of a.bin".
    return "body of " + name.toUtf8();
}

} // namespace testsupport
