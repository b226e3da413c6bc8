/*
 * Searches the images in the bin folder for ones that fit a device, keeping the last fit in one of
 * two holders. The three public searches differ only in which holder they fill, or none, and in
 * how the probe treats an unknown version. IsNewFirmwareAvailable looks up the current device's
 * model key, model and MID in the catalogue and asks the probe.
 */
#include "FirmwareSearch.h"

#include "ConfigStore.h"
#include "FirmwareHeader.h"
#include "Paths.h"
#include "ReceiverClass.h"
#include "RegularFile.h"
#include "SessionState.h"

#include <QDebug>
#include <QDir>
#include <QFile>

FirmwareImageHolder ChosenFirmwareImage;
FirmwareImageHolder RepairFirmwareImage;
int ConfiguredCid = 0;
int ConfiguredMid = 0;

namespace {

// The image in path and its header, or false when it is not a regular file of a sane size or is
// too short to hold a header.
bool readImage(const QString& path, QByteArray* image, FirmwareHeader* header)
{
    // Only the file's first Size bytes go to the header parser; the whole file is what a
    // qualifying search keeps.
    if (!platform::readRegularFile(path, platform::MaxFirmwareFileBytes, image)) {
        qDebug() << "firmware: cannot read" << path;
        return false;
    }
    if (!FirmwareHeader::fromBytes(image->left(FirmwareHeader::Size), header)) {
        qDebug() << "firmware: no complete header in" << path;
        return false;
    }
    return true;
}

// The common search; keepIn (may be null) receives the bytes of each qualifying image.
bool searchImages(int kind, const QString& deviceVersion, const QString& model, int cid, int mid,
                  FirmwareImageHolder* keepIn)
{
    // Clearing first means a search that finds nothing leaves the holder empty, so first() then
    // returns an empty array, not an older choice.
    if (keepIn)
        keepIn->clear();
    const QDir binDir(platform::appDir() + QStringLiteral("/bin"));
    if (!binDir.exists())
        return false;
    // remove drops every 'v', while versionText().mid(1) drops only the first character: a device
    // at "v1.05" and a header whose text is "v1.05" both give "1.05", so that image is passed
    // over.
    const QString reference = QString(deviceVersion).remove(QLatin1Char('v'));
    const QFileInfoList files =
        binDir.entryInfoList({QStringLiteral("*.bin")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    bool found = false;
    for (const QFileInfo& info : files) {
        QByteArray image;
        FirmwareHeader header;
        if (!readImage(info.absoluteFilePath(), &image, &header) || !header.matches(kind, model, cid, mid))
            continue;
        // With an empty device version this test never skips, so every matching image qualifies.
        if (!deviceVersion.isEmpty() && header.versionText().mid(1) == reference)
            continue;
        // Each later qualifying file replaces the earlier one, so after the loop the holder has
        // the last in name order.
        if (keepIn)
            keepIn->replace(image);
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
    // Unlike the two keeping searches, an unknown version gives false here instead of letting
    // every matching image qualify.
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
    // An unknown receiver class gives an empty key: 0 with no search, and ConfiguredCid keeps its
    // old value.
    if (key.isEmpty())
        return 0;
    ConfigStore* config = ConfigStore::instance();
    // The model index is read from CurrentDevice at the moment of the call, so the answer follows
    // whichever device is current then.
    const int modelIndex = CurrentDevice.read([](const DeviceAllInfo& device) { return device.ModelIndex; });
    const QString section = ConfigStore::modelSection(modelIndex);
    const QString model = config->value(section, key);
    const int mid = config->value(section, QStringLiteral("MID")).toInt();
    // Written on every call that passes the key check, whatever the probe then finds.
    ConfiguredCid = config->value(QStringLiteral("Option"), QStringLiteral("CID")).toInt();
    return ProbeFirmwareFile(kind, deviceVersion, model, ConfiguredCid, mid) ? 1 : 0;
}
