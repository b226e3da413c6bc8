/*
 * Builds the setting the pairing tests run in. prepareFolders writes a throwaway application
 * folder with a two-model catalogue, copied pictures and, on request, firmware images, and then
 * points MOUSECFG_APP_DIR at it. resetSession puts the emulated world and every global session
 * flag back to its start value. listedDevice and openDevice repeat the page's enumeration and its
 * opening of a device, callsTo and lastCallTo read the emulated library's call log, and the image
 * helpers move a FlashDataMap to raw bytes and back. HubRecorder keeps what arrives on the hub's
 * signals. Call prepareFolders before anything reads the catalogue, and resetSession before each
 * test.
 */
#include "PairingTestKit.h"

#include "BrennicControl.h"
#include "ButtonPageState.h"
#include "ConfigStore.h"
#include "DeviceDiscovery.h"
#include "DeviceRecords.h"
#include "DeviceReports.h"
#include "DeviceSnapshot.h"
#include "FirmwareUpdateState.h"
#include "FlashData.h"
#include "LanguageTable.h"
#include "Match.h"
#include "PostMsg.h"
#include "SensorPageState.h"
#include "SessionState.h"
#include "Shell.h"
#include "TestSupport.h"
#include "UpDataParam.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>

namespace pairingtest {

namespace {

// Folder of the current run. prepareFolders deletes it and creates a new one, and deleting a
// QTemporaryDir removes its folder, so each call starts from an empty application folder.
QTemporaryDir* appTemp = nullptr;

// Catalogue as INI text: an Option section with colours and id lists, then one Drive section for
// each of the DeviceTotal models. Every list value goes through testsupport::encodedList.
QByteArray catalogue()
{
    const QStringList lines{
        "[Option]",
        "LabelColor=230,232,238",
        "ButtonColor=232,234,238",
        "DeviceTotal=2",
        "CID=" + testsupport::encodedList({"42"}),
        "VID=" + testsupport::encodedList({"7F3A"}),
        "USB_PID=" + testsupport::encodedList({"F101", "F201"}),
        "Wireless_PID=" + testsupport::encodedList({"F110"}),
        "Wireless2_PID=" + testsupport::encodedList({"F120"}),
        "Wireless4_PID=" + testsupport::encodedList({"F140"}),
        "Wireless8_PID=" + testsupport::encodedList({"F180"}),
        "[Drive1]",
        "MID=17",
        "MM=" + testsupport::encodedList({"VK-M1"}),
        "DM=" + testsupport::encodedList({"VK-D1"}),
        "D2M=" + testsupport::encodedList({"VK-D2"}),
        "D4M=" + testsupport::encodedList({"VK-D4"}),
        "D8M=" + testsupport::encodedList({"VK-D8"}),
        "Sensor=" + testsupport::encodedList({"3395"}),
        "DPIMaxGrade=8",
        "[Drive2]",
        "MID=18",
        "MM=" + testsupport::encodedList({"TN-M2"}),
        "D4M=" + testsupport::encodedList({"TN-D4"}),
        "Sensor=" + testsupport::encodedList({"3950"}),
        "DPIMaxGrade=5",
    };
    // A final newline follows the joined lines, so the last key ends its line like the others.
    return lines.join('\n').toUtf8() + '\n';
}

void copyFirmware(const QString& target)
{
    // bin/ is created even when the shipped folder holds no .bin files.
    QDir().mkpath(target);
    const QDir shipped(QStringLiteral(SHIPPED_FIRMWARE_DIR));
    for (const QString& name : shipped.entryList({"*.bin"}, QDir::Files))
        QFile::copy(shipped.filePath(name), target + '/' + name);
}

void copyPictures(const QString& from, const QString& to)
{
    // Only the PNGs of these two picture subfolders are copied; any other picture folder stays
    // absent from the test folder.
    for (const QString& folder : {QStringLiteral("WarningDialog"), QStringLiteral("Setting")}) {
        const QDir source(from + "/Picture/" + folder);
        QDir().mkpath(to + "/Picture/" + folder);
        for (const QString& name : source.entryList({"*.png"}, QDir::Files))
            QFile::copy(source.filePath(name), to + "/Picture/" + folder + '/' + name);
    }
}

void fillLanguageTables()
{
    // Each table is cleared before its single row is added, so repeated calls leave exactly one
    // row: row 0, which matches CurrentLanguage = 0 set at the end of prepareFolders.
    MatchLanguageTable.clear();
    MatchLanguageTable.appendRow({"Pairing works only in wireless mode", "Put the mouse into pairing mode.",
                                  "Pair", "Pairing", "Pairing failed", "Paired"});
    UpDataParamLanguageTable.clear();
    UpDataParamLanguageTable.appendRow({"Reading the device settings", "Applying the imported settings"});
}

} // namespace

void prepareFolders(bool withFirmware)
{
    // The built application folder the test was started with: its pictures are copied.
    static const QString shippedApp = testsupport::appDir();
    // Fresh user folders come first, then the application folder is replaced, written, filled and
    // exported, in that order.
    testsupport::freshUserFolders();
    delete appTemp;
    appTemp = new QTemporaryDir;
    QDir().mkpath(appTemp->path() + "/usersetting");
    QFile file(appTemp->path() + "/usersetting/Config.ini");
    file.open(QIODevice::WriteOnly);
    file.write(catalogue());
    file.close();
    copyPictures(shippedApp, appTemp->path());
    if (withFirmware)
        copyFirmware(appTemp->path() + "/bin");
    // The variable is set only after the catalogue, pictures and firmware are in place.
    qputenv("MOUSECFG_APP_DIR", QFile::encodeName(appTemp->path()));
    fillLanguageTables();
    CurrentLanguage = 0;
}

QString appFolder()
{
    return appTemp ? appTemp->path() : QString();
}

void resetSession(const QByteArray& scenario)
{
    // No USB-change callback of an earlier test may run in this one.
    StopUsbChanged();
    // An empty scenario selects the no-argument resetWorld, the default world. A scenario that
    // resetWorld rejects stops the whole run with qFatal and the error text.
    if (scenario.isEmpty()) {
        brennic::control::resetWorld();
    } else {
        QString error;
        if (!brennic::control::resetWorld(scenario, &error))
            qFatal("bad scenario: %s", qPrintable(error));
    }
    // Only the pairing delay (150 ms) and timeout (600 ms) are set; every other field keeps what a
    // default-constructed Timing holds.
    brennic::control::Timing timing;
    timing.pairDelayMs = 150;
    timing.pairTimeoutMs = 600;
    brennic::control::setTiming(timing);
    FlashData.set(FlashDataMap{});
    FlashDataDevice.set(QByteArray());
    SessionDevicePath.set(QByteArray());
    CurrentDevice.set(DeviceAllInfo{});
    SetCurrentDevicePath(QByteArray());
    LoadSnapshotName.set(QString());
    SnapshotFileName.set(QString());
    DeviceList.clear();
    ListedDevices.clear();
    ListedDevicesCopy.clear();
    SelectedDevice = DeviceAllInfo{};
    // Nine flags are cleared through pointers. OnlinePollEnabled, set next, is the only flag that
    // starts true.
    for (auto* flag : {&DeviceOnline, &LastStartOnline, &SessionOnline, &OfflineMode, &ApplyingParams,
                       &ReReadRequested, &WorkerStartRequested, &PairingActive, &SessionSuspended})
        *flag = false;
    OnlinePollEnabled = true;
    UpdateBusy = 0;
    DeviceSessionActive = 0;
    SessionRestartRequested = false;
    ButtonUiLoading = false;
    UiLoading = false;
    ButtonPageFilled = false;
    SensorPageFilled = false;
    PairResult = 0;
    PairFromDevicePage = false;
    ImportInProgress = 0;
    WorkerThread = nullptr;
    // The log is cleared last, so calls made by resetWorld or setTiming above are not counted by
    // callsTo or lastCallTo.
    brennic::control::clearCallLog();
}

// Enumerates afresh with the catalogue's VID and the search PIDs. It then refreshes entries in
// list order until one has the path the emulated world gives for id, so entries after the match
// are left unrefreshed. An unknown id yields a default-constructed DeviceAllInfo.
DeviceAllInfo listedDevice(const QString& id)
{
    ListedDevices.clear();
    ListedDevicesCopy.clear();
    EnumerateListedDevices(ConfigStore::instance()->value("Option", "VID"), DeviceSearchPids());
    const QString path = brennic::control::pathOf(id);
    for (int i = 0; i < ListedDevices.size(); ++i) {
        RefreshDeviceState(i);
        if (ListedDevices.at(i).DevicePath == path)
            return ListedDevices.at(i);
    }
    return DeviceAllInfo{};
}

void openDevice(const DeviceAllInfo& device)
{
    // Sets the current device, both snapshot names, which come from the device's CidMid, and the
    // path as Latin-1, then marks a session active.
    CurrentDevice.set(device);
    LoadSnapshotName.set(SnapshotFileNameFor(device.CidMid));
    SnapshotFileName.set(SnapshotFileNameFor(device.CidMid));
    SetCurrentDevicePath(device.DevicePath.toLatin1());
    DeviceSessionActive = 1;
}

int callsTo(const QString& name)
{
    int count = 0;
    for (const QString& call : brennic::control::callLog()) {
        // The name must be followed by '(', so callsTo("UsbServerC_Start") does not count calls
        // whose name merely starts with that text.
        if (call.startsWith(name + '('))
            ++count;
    }
    return count;
}

int lastCallTo(const QString& name)
{
    const QStringList log = brennic::control::callLog();
    // Searches from the end. The result indexes the log as it stands now, so comparing two
    // lastCallTo results tells which call came later.
    for (int i = log.size() - 1; i >= 0; --i) {
        if (log.at(i).startsWith(name + '('))
            return i;
    }
    return -1;
}

QByteArray bytesOf(const FlashDataMap& image)
{
    // A copy of the object's raw bytes, sizeof(FlashDataMap) long, padding included.
    return QByteArray(reinterpret_cast<const char*>(&image), sizeof image);
}

FlashDataMap imageOf(const QByteArray& bytes)
{
    FlashDataMap image{};
    // A shorter array fills only the leading bytes and leaves the rest zero; a longer one is cut
    // at sizeof(FlashDataMap).
    std::memcpy(&image, bytes.constData(), std::min<size_t>(size_t(bytes.size()), sizeof image));
    return image;
}

FlashDataMap patternImage(int seed, int levelCount)
{
    QByteArray bytes(sizeof(FlashDataMap), 0);
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 13 + 5 + seed) % 249 + 1);
    FlashDataMap image = imageOf(bytes);
    image.dpiLevelCount = uint8_t(levelCount);
    image.currentDpiLevel = 1;
    return image;
}

HubRecorder::HubRecorder(bool pages)
{
    PostMsg* hub = PostMsg::instance();
    // Every connection uses the recorder as its context, so it ends when the recorder is
    // destroyed. order logs only the offline, lightA, sensorB, buttonC and formB signals, in their
    // order of arrival.
    connect(hub, &PostMsg::SigSetver, this, [this](int kind) { setver << kind; });
    connect(hub, &PostMsg::SigMouseOffLineo, this, [this](int kind) {
        offline << kind;
        order << QStringLiteral("offline%1").arg(kind);
    });
    connect(hub, &PostMsg::SigChangeMainDialog, this, [this](int index) { mainDialog << index; });
    connect(hub, &PostMsg::SigLabelTextB, this, [this](const QString& version, const QString& newer) {
        labelTextB << QStringList{version, newer};
    });
    connect(hub, &PostMsg::SigCheckUpdate, this, [this]() { ++checkUpdate; });
    connect(hub, &PostMsg::SigUpDataLightUIA, this, [this](const FlashDataMap& image) {
        lightA << image;
        order << "lightA";
    });
    connect(hub, &PostMsg::SigUpDataSensorUIB, this, [this](const FlashDataMap& image) {
        sensorB << image;
        order << "sensorB";
    });
    connect(hub, &PostMsg::SigUpDataButtonUIC, this, [this](const FlashDataMap& image) {
        buttonC << image;
        order << "buttonC";
    });
    connect(hub, &PostMsg::SigFormB, this, [this]() {
        ++formB;
        order << "formB";
    });
    // Without pages, the two page signals get no receiver from the recorder.
    if (!pages)
        return;
    // A blocking queued connection makes the emitting thread wait until the slot has run in the
    // recorder's thread, so the filled flag is already set when the emit returns. An emit from the
    // recorder's own thread would wait forever.
    const auto bq = Qt::BlockingQueuedConnection;
    connect(
        hub, &PostMsg::SigUpDataLightUIButton, this,
        [this](const FlashDataMap&) {
            ++fullReadImages;
            ButtonPageFilled = true;
        },
        bq);
    connect(
        hub, &PostMsg::SigUpDataLightSensor, this, [](const FlashDataMap&) { SensorPageFilled = true; }, bq);
}

} // namespace pairingtest
