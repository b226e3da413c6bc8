/*
 * Works out a FirmwareCheck for one listed device from the catalogue's CID and MID, the registry's
 * mouse version and the images in the bin folder. The mouse search always runs once a version is
 * known. The receiver search runs only when the device has a receiver class and that class names a
 * model, or is the always-searched class. Both searches leave their choice in the image holders,
 * where the update and repair flows take it.
 */
#include "FirmwareCheck.h"

#include "ConfigStore.h"
#include "FirmwareHeader.h"
#include "FirmwareRegistry.h"
#include "FirmwareSearch.h"
#include "ReceiverClass.h"

namespace {

// The receiver class whose image is searched even when the catalogue names no model for it.
constexpr const char* AlwaysSearchedReceiverKey = "DM";

} // namespace

FirmwareCheck FirmwareCheck::of(const DeviceAllInfo& device, UnnamedReceiver unnamed)
{
    ConfigStore* catalogue = ConfigStore::instance();
    const QString section = ConfigStore::modelSection(device.ModelIndex);
    const QString cidText = catalogue->value(QStringLiteral("Option"), QStringLiteral("CID"));
    const QString midText = catalogue->value(section, QStringLiteral("MID"));

    FirmwareCheck check;
    const QString mouseVersion = FirmwareRegistry::readMouseVersion(cidText, midText);
    // An empty version means none was recorded for this CID and MID; returning here leaves both
    // differ flags false and no holder touched.
    check.mouseVersionKnown = !mouseVersion.isEmpty();
    if (!check.mouseVersionKnown)
        return check;

    const int cid = cidText.toInt();
    const int mid = midText.toInt();
    check.mouseDiffers =
        FindFirmwareFile(FirmwareKindMouse, mouseVersion,
                         catalogue->value(section, QString::fromLatin1(MouseFirmwareKey)), cid, mid);

    // A device without a receiver class (on a cable, or not identified) has no receiver image.
    const ReceiverClass* receiver = ReceiverClassOf(device.DeviceType);
    if (!receiver)
        return check;
    const QString receiverModel = catalogue->value(section, QString::fromLatin1(receiver->firmwareKey));
    // With no catalogue model, only the class whose key equals AlwaysSearchedReceiverKey is
    // searched, and only when the caller asked for SearchedIf1kHz; it is then searched with the
    // empty model name.
    const bool searched = !receiverModel.isEmpty() ||
                          (unnamed == UnnamedReceiver::SearchedIf1kHz &&
                           QLatin1String(receiver->firmwareKey) == QLatin1String(AlwaysSearchedReceiverKey));
    // The && short-circuits: an unsearched receiver never calls FindRepairFirmwareFile, so
    // RepairFirmwareImage keeps what it held before.
    check.receiverDiffers = searched && FindRepairFirmwareFile(FirmwareKindReceiver, device.DongleVersion,
                                                               receiverModel, cid, mid);
    return check;
}
