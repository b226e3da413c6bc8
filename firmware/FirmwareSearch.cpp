#include "FirmwareSearch.h"

#include "ConfigStore.h"
#include "FirmwareHeader.h"
#include "Paths.h"
#include "ReceiverClass.h"
#include "SessionState.h"

#include <QDebug>
#include <QDir>
#include <QFile>

FirmwareImageHolder ChosenFirmwareImage;
FirmwareImageHolder RepairFirmwareImage;
int ConfiguredCid = 0;
int ConfiguredMid = 0;

namespace {

// The header of file, or false when it cannot be read or is too short to hold one.
bool readHeader(QFile& file, FirmwareHeader* header)
{
    if (!file.open(QIODevice::ReadOnly)) {
        qDebug() << "firmware: cannot open" << file.fileName() << file.errorString();
        return false;
    }
    if (!FirmwareHeader::fromBytes(file.read(FirmwareHeader::Size), header)) {
        qDebug() << "firmware: no complete header in" << file.fileName();
        return false;
    }
    return true;
}

// The common search; keepIn (may be null) receives the bytes of each qualifying image.
bool searchImages(int kind, const QString& deviceVersion, const QString& model, int cid, int mid,
                  FirmwareImageHolder* keepIn)
{
    if (keepIn)
        keepIn->clear();
    const QDir binDir(platform::appDir() + QStringLiteral("/bin"));
    if (!binDir.exists())
        return false;
    const QString reference = QString(deviceVersion).remove(QLatin1Char('v'));
    const QFileInfoList files =
        binDir.entryInfoList({QStringLiteral("*.bin")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    bool found = false;
    for (const QFileInfo& info : files) {
        QFile file(info.absoluteFilePath());
        FirmwareHeader header;
        if (!readHeader(file, &header) || !header.matches(kind, model, cid, mid))
            continue;
        if (!deviceVersion.isEmpty() && header.versionText().mid(1) == reference)
            continue;
        if (keepIn) {
            file.seek(0);
            const QByteArray image = file.readAll();
            if (file.error() != QFileDevice::NoError || image.size() < FirmwareHeader::Size) {
                qDebug() << "firmware: cannot read" << file.fileName() << file.errorString();
                continue;
            }
            keepIn->replace(image);
        }
        found = true;
    }
    return found;
}

} // namespace

bool FindFirmwareFile(int kind, QString deviceVersion, QString model, int cid, int mid)
{
    return searchImages(kind, deviceVersion, model, cid, mid, &ChosenFirmwareImage);
}

bool FindRepairFirmwareFile(int kind, QString deviceVersion, QString model, int cid, int mid)
{
    return searchImages(kind, deviceVersion, model, cid, mid, &RepairFirmwareImage);
}

bool ProbeFirmwareFile(int kind, QString deviceVersion, QString model, int cid, int mid)
{
    if (deviceVersion.isEmpty())
        return false;
    return searchImages(kind, deviceVersion, model, cid, mid, nullptr);
}

QString FirmwareModelKey(int kind, int receiverClass)
{
    if (kind == FirmwareKindMouse)
        return QString::fromLatin1(MouseFirmwareKey);
    for (const ReceiverClass& entry : ReceiverClasses()) {
        if (entry.kHz == receiverClass)
            return QString::fromLatin1(entry.firmwareKey);
    }
    return QString();
}

int IsNewFirmwareAvailable(int kind, QString deviceVersion, int receiverClass)
{
    const QString key = FirmwareModelKey(kind, receiverClass);
    if (key.isEmpty())
        return 0;
    ConfigStore* config = ConfigStore::instance();
    const int modelIndex = CurrentDevice.read([](const DeviceAllInfo& device) { return device.ModelIndex; });
    const QString section = ConfigStore::modelSection(modelIndex);
    const QString model = config->value(section, key);
    const int mid = config->value(section, QStringLiteral("MID")).toInt();
    ConfiguredCid = config->value(QStringLiteral("Option"), QStringLiteral("CID")).toInt();
    return ProbeFirmwareFile(kind, deviceVersion, model, ConfiguredCid, mid) ? 1 : 0;
}
