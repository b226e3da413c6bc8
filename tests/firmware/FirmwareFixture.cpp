/*
 * Builds a throwaway application folder for firmware tests: the constructor points
 * MOUSECFG_APP_DIR at a temporary directory, writes usersetting/Config.ini and creates an empty
 * bin/. Tests then put images in bin/ with writeImage or writeRaw, read them back with fileBytes,
 * and empty or delete bin/ with resetBin and removeBin.
 */
#include "FirmwareFixture.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

FirmwareFixture::FirmwareFixture()
{
    // The variable is set before the config is written, so code that reads it finds this folder.
    qputenv("MOUSECFG_APP_DIR", QFile::encodeName(dir.path()));
    QDir(dir.path()).mkpath(QStringLiteral("usersetting"));
    writeConfig();
    resetBin();
}

void FirmwareFixture::resetBin()
{
    removeBin();
    QDir(dir.path()).mkpath(QStringLiteral("bin"));
}

void FirmwareFixture::removeBin()
{
    QDir bin(binDir());
    // Make children readable again so a test that locked one out can clean up.
    for (const QFileInfo& info : bin.entryInfoList(QDir::Files | QDir::System | QDir::Hidden)) {
        // Links are skipped so no file outside bin/ reached through one gets its permissions
        // changed.
        if (!info.isSymLink())
            QFile::setPermissions(info.absoluteFilePath(), QFile::ReadOwner | QFile::WriteOwner);
    }
    bin.removeRecursively();
}

QByteArray FirmwareFixture::imageBytes(const Image& image, const QString& tag)
{
    // The header is 728 zero bytes with version at 16, kind, cid and mid at 20 to 22, and up to 64
    // model bytes at 87; the default 1.5 stores 1 << 8 | 5 as bytes 05 01 00 00.
    QByteArray bytes(728, '\0');
    qToLittleEndian<quint32>(image.major << 8 | image.minor, bytes.data() + 16);
    bytes[20] = char(image.kind);
    bytes[21] = char(image.cid);
    bytes[22] = char(image.mid);
    const QByteArray model = image.model.toLocal8Bit().left(64);
    // Replacing with an equal length overwrites in place, so the header stays 728 bytes.
    bytes.replace(87, model.size(), model);
    return bytes + "body of " + tag.toUtf8();
}

QByteArray FirmwareFixture::writeImage(const QString& name, const Image& image)
{
    const QByteArray bytes = imageBytes(image, name);
    writeRaw(name, bytes);
    return bytes;
}

void FirmwareFixture::writeRaw(const QString& name, const QByteArray& bytes)
{
    QFile file(binDir() + QLatin1Char('/') + name);
    // A file that cannot be opened is skipped without error.
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

QByteArray FirmwareFixture::fileBytes(const QString& name) const
{
    QFile file(binDir() + QLatin1Char('/') + name);
    // A missing or unreadable file reads as empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void FirmwareFixture::writeConfig()
{
    QByteArray ini;
    // Values are stored base64-encoded: CID "42" is written as "NDI=".
    ini += "[Option]\nCID=" + QByteArray("42").toBase64() + "\nDeviceTotal=2\n";
    const struct
    {
        const char* section;
        const char* mid;
        const char* prefix;
        const char* mouse;
    } models[] = {{"Drive1", "17", "VK", "M1"}, {"Drive2", "18", "TN", "M2"}};
    // Each model gets its MID and five encoded names, e.g. Drive1 has MM of VK-M1 and DM of VK-D1.
    for (const auto& m : models) {
        const QByteArray prefix(m.prefix);
        ini += QByteArray("[") + m.section + "]\nMID=" + m.mid + "\n";
        ini += "MM=" + (prefix + "-" + m.mouse).toBase64() + "\n";
        ini += "DM=" + (prefix + "-D1").toBase64() + "\n";
        ini += "D2M=" + (prefix + "-D2").toBase64() + "\n";
        ini += "D4M=" + (prefix + "-D4").toBase64() + "\n";
        ini += "D8M=" + (prefix + "-D8").toBase64() + "\n";
    }
    QFile file(dir.path() + QStringLiteral("/usersetting/Config.ini"));
    if (file.open(QIODevice::WriteOnly))
        file.write(ini);
}
