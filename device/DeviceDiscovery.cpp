/*
 * Turns the HID paths the USB finder returns into device records and classifies them against the
 * configuration catalogue. identify asks a device for its CID/MID word, splits it into a low-byte
 * CID and a high-byte MID, and looks for a model section with that MID when the catalogue's CID
 * matches. Which record fields get filled depends on the outcome. EnumerateListedDevices and
 * IdentifyListedDevice feed the shared listed-device lists, IdentifyDevice turns the same outcome
 * into a result code for the configuration window, and RefreshDeviceState rewrites one listed
 * entry from a status read.
 */
#include "DeviceDiscovery.h"

#include "Brennic.h"
#include "ConfigStore.h"
#include "DeviceRecords.h"
#include "ReceiverClass.h"
#include "ThreadHandOver.h"

#include <cstring>

namespace {

// A device that has not reported CID or MID after nine questions is taken as unknown; a tenth
// answer is asked for but never trusted.
constexpr int MaxInfoCalls = 10;

enum class Outcome
{
    Unknown,
    NoCatalogue,
    Matched,
    OtherMid,
    OtherCid
};

struct InfoAnswer
{
    bool known = false;
    DeviceIdInfo info{};
};

// A nonzero word on call 3 sets known and stops the loop. If calls 1 to 9 all return zero, the
// tenth answer is kept for its type, but known stays false even when its word is nonzero.
InfoAnswer askDeviceInfo(const QByteArray& path)
{
    InfoAnswer answer;
    for (int call = 1; call <= MaxInfoCalls; ++call) {
        answer.info = UsbFinderC_GetDeviceInfo(path.constData());
        if (call == MaxInfoCalls)
            break;
        if (answer.info.cidMid != 0) {
            answer.known = true;
            break;
        }
    }
    return answer;
}

int catalogueInt(const QString& section, const QString& key)
{
    return ConfigStore::instance()->value(section, key).toInt();
}

// Returns the zero-based section of the first model whose MID matches, or -1. It gives -1 when the
// catalogue CID differs from cid, when no section matches, or when total is 0 or less.
int matchingModel(uint8_t cid, uint8_t mid, int total)
{
    if (catalogueInt(QStringLiteral("Option"), QStringLiteral("CID")) != cid)
        return -1;
    for (int n = 1; n <= total; ++n) {
        if (catalogueInt(ConfigStore::modelSection(n - 1), QStringLiteral("MID")) == mid)
            return n - 1;
    }
    return -1;
}

Outcome identify(DeviceAllInfo& record, const QByteArray& path)
{
    const InfoAnswer answer = askDeviceInfo(path);
    const int total = catalogueInt(QStringLiteral("Option"), QStringLiteral("DeviceTotal"));
    // An unknown device keeps its type's wired flag and gets a ModelIndex equal to the total, the
    // value that marks an unidentified record; CidMid and DeviceType are left as they were.
    if (!answer.known) {
        record.Wired = IsWiredType(answer.info.type);
        record.ModelIndex = total;
        return Outcome::Unknown;
    }
    // A cidMid of 0x1234 gives CID 0x34 and MID 0x12.
    const uint8_t cid = answer.info.cidMid & 0xFF;
    const uint8_t mid = answer.info.cidMid >> 8;
    const int model = matchingModel(cid, mid, total);
    if (model >= 0) {
        record.Wired = IsWiredType(answer.info.type);
        record.CidMid = answer.info.cidMid;
        record.DeviceType = answer.info.type;
        record.ModelIndex = model;
        return Outcome::Matched;
    }
    // When the catalogue has no model sections, an unmatched record is left untouched and reported
    // as NoCatalogue, which the listing drops.
    if (total <= 0)
        return Outcome::NoCatalogue;
    record.Wired = IsWiredType(answer.info.type);
    record.ModelIndex = total;
    // The catalogue CID is read again here to tell another maker's device from an unlisted model
    // of ours.
    const bool ourCid = catalogueInt(QStringLiteral("Option"), QStringLiteral("CID")) == cid;
    return ourCid ? Outcome::OtherMid : Outcome::OtherCid;
}

// The device's release number; -1 when the library could not read it.
int releaseNumber(const char* path)
{
    UsbDeviceAttribute attribute;
    std::memset(&attribute, 0, sizeof attribute);
    if (!UsbFinderC_GetUsbDeviceAttribute(path, &attribute))
        return -1;
    return attribute.releaseNumber;
}

} // namespace

DeviceAllInfo DescribeFoundDevice(const QString& vid, const QString& pid, const char* path)
{
    DeviceAllInfo record;
    record.DevicePath = QString::fromLatin1(OwnCopy(path));
    record.Vid = vid;
    record.Pid = pid;
    const int release = releaseNumber(path);
    // When the release number cannot be read, DongleVersion keeps its default.
    if (release >= 0)
        record.DongleVersion = VersionText(release);
    record.Online = false;
    return record;
}

void EnumerateListedDevices(QString vid, QStringList pids)
{
    const QByteArray vidText = vid.toLatin1();
    for (const QString& pid : pids) {
        // count starts at 5 and is passed by address; the loop trusts whatever value it holds
        // after the call. A null array or a null entry yields no record.
        int count = 5;
        const char** paths = UsbFinderC_FindHidDevicesByDefaultDeviceId(vidText.constData(),
                                                                        pid.toLatin1().constData(), &count);
        for (int i = 0; paths && i < count; ++i) {
            if (!paths[i])
                continue;
            DeviceAllInfo record = DescribeFoundDevice(vid, pid, paths[i]);
            // Only NoCatalogue records are skipped. Unknown and unmatched devices are still
            // appended to both lists.
            if (!IdentifyListedDevice(record))
                continue;
            ListedDevices.append(record);
            ListedDevicesCopy.append(record);
        }
    }
}

bool IdentifyListedDevice(DeviceAllInfo& record)
{
    const QByteArray path = record.DevicePath.toLatin1();
    switch (identify(record, path)) {
    case Outcome::NoCatalogue:
        return false;
    case Outcome::Matched:
        // Only matched devices are asked whether they are online; the others stay offline as
        // DescribeFoundDevice left them.
        if (UsbFinderC_GetDeviceOnLine(path.constData()))
            record.Online = true;
        return true;
    default:
        return true;
    }
}

void RefreshDeviceState(int index)
{
    if (index < 0 || index >= ListedDevices.size())
        return;
    // The work is done on a copy that is written back to both lists, but to the copy list only
    // when it has an entry at this index.
    DeviceAllInfo record = ListedDevices.at(index);
    unsigned char status[BRENNIC_STATUS_BUFFER_SIZE] = {};
    record.Online = false;
    // A failed read leaves the device offline with the address it had.
    if (UsbFinderC_GetDeviceOnLineWithUsbAddress(record.DevicePath.toLatin1().constData(), status)) {
        // Status byte 6 equal to 1 marks the device online, and bytes 7 to 9 become its receiver
        // address.
        record.Online = status[6] == 1;
        record.DongleAddress = {status[7], status[8], status[9]};
    }
    ListedDevices[index] = record;
    if (index < ListedDevicesCopy.size())
        ListedDevicesCopy[index] = record;
}

int IdentifyDevice(DeviceAllInfo& record, const char* path)
{
    // A null path makes identify use the record's own DevicePath. NoCatalogue falls to the default
    // branch with Unknown, and unlike the listing no online read is made.
    switch (identify(record, path ? OwnCopy(path) : record.DevicePath.toLatin1())) {
    case Outcome::Matched:
        // The upkeep of CurrentDevice after a match (online state, receiver address, following the
        // open device) belongs to the configuration window's USB handling and is added there.
        return IdentifyMatched;
    case Outcome::OtherMid:
        return IdentifyOtherMid;
    case Outcome::OtherCid:
        return IdentifyOtherCid;
    default:
        return IdentifyUnknown;
    }
}
