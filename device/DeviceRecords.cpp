/*
 * Defines the device lists and receiver product-id lists the pages share, and fills the product
 * ids and version texts from the catalogue's Option section.
 */
#include "DeviceRecords.h"

#include "ConfigStore.h"
#include "ReceiverClass.h"

QList<DeviceAllInfo> ListedDevices;
QList<DeviceAllInfo> ListedDevicesCopy;
DeviceAllInfo SelectedDevice;
QList<DeviceAllInfo> DeviceList;
int ModelTotal = 0;

QStringList WirelessPidList;
QStringList Wireless2PidList;
QStringList Wireless4PidList;
QStringList Wireless8PidList;

namespace {

QStringList nonEmptyItems(const QString& key)
{
    QStringList items = ConfigStore::instance()->valueList(QStringLiteral("Option"), key);
    items.removeAll(QString());
    return items;
}

} // namespace

void ReadWirelessPidLists()
{
    // Each receiver class's list is overwritten with its key's Option list, empty items included,
    // unlike DeviceSearchPids.
    for (const ReceiverClass& receiver : ReceiverClasses())
        *receiver.pidList = ConfigStore::instance()->valueList(QStringLiteral("Option"), receiver.pidKey);
}

QStringList DeviceSearchPids()
{
    QStringList pids = nonEmptyItems(QStringLiteral("USB_PID"));
    for (const ReceiverClass& receiver : ReceiverClasses())
        pids += nonEmptyItems(QString::fromLatin1(receiver.pidKey));
    return pids;
}

QString VersionText(int version)
{
    // The int is reinterpreted as unsigned before the shift, so its upper 24 bits become the major
    // and its low byte the minor.
    return VersionText(uint32_t(version) >> 8, uint8_t(version & 0xFF));
}

QString VersionText(uint32_t major, uint8_t minor)
{
    // The minor is written in hex and padded to two digits: 10 gives "0A" and 5 gives "05".
    const QString minorText = QString::number(minor, 16).toUpper().rightJustified(2, QLatin1Char('0'));
    return QStringLiteral("v%1.%2").arg(QString::number(major), minorText);
}
