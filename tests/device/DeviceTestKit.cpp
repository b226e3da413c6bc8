#include "DeviceTestKit.h"

#include "BlockingEmit.h"
#include "BrennicControl.h"
#include "ButtonPageState.h"
#include "ConfigStore.h"
#include "DeviceDiscovery.h"
#include "DeviceRecords.h"
#include "DeviceReports.h"
#include "FlashData.h"
#include "PostMsg.h"
#include "SensorPageState.h"
#include "SessionState.h"
#include "Shell.h"
#include "TestSupport.h"
#include "Worker.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>

namespace devicetest {

namespace {

QByteArray catalogue()
{
    QStringList lines{
        "[Option]",
        "DeviceTotal=3",
        "CID=" + testsupport::encodedList({"42"}),
        "VID=" + testsupport::encodedList({"7F3A"}),
        "USB_PID=" + testsupport::encodedList({"F101", "F201"}),
        "Wireless_PID=" + testsupport::encodedList({"F110"}),
        "Wireless2_PID=" + testsupport::encodedList({"F120"}),
        "Wireless4_PID=" + testsupport::encodedList({"F140"}),
        "Wireless8_PID=" + testsupport::encodedList({"F180"}),
        "ShowBatteryValue=1",
        "[Drive1]",
        "MID=17",
        "Sensor=" + testsupport::encodedList({"3395"}),
        "Adveanced=1, 2",
    };
    for (int i = 1; i <= 14; ++i)
        lines << QStringLiteral("KeyParam%1=%2, 1, 0").arg(i).arg(i == 3 ? "0x05" : "0x01");
    lines << "[Drive2]"
          << "MID=18"
          << "Adveanced=0, -1";
    for (int i = 1; i <= 14; ++i)
        lines << QStringLiteral("KeyParam%1=0x01, 1, 0").arg(i);
    lines << "[Drive3]"
          << "MID=17";
    return lines.join('\n').toUtf8() + '\n';
}

} // namespace

void prepareFolders()
{
    testsupport::freshUserFolders();
    static QTemporaryDir appFolder;
    QDir().mkpath(appFolder.path() + "/usersetting");
    QFile file(appFolder.path() + "/usersetting/Config.ini");
    file.open(QIODevice::WriteOnly);
    file.write(catalogue());
    file.close();
    qputenv("MOUSECFG_APP_DIR", QFile::encodeName(appFolder.path()));
}

void resetSession()
{
    brennic::control::resetWorld();
    FlashData.set(FlashDataMap{});
    FlashDataDevice.set(QByteArray());
    SessionDevicePath.set(QByteArray());
    CurrentDevice.set(DeviceAllInfo{});
    SetCurrentDevicePath(QByteArray());
    LoadSnapshotName.set(QString());
    SnapshotFileName.set(QString());
    for (auto* flag :
         {&DeviceOnline, &LastStartOnline, &SessionOnline, &OfflineMode, &ApplyingParams, &ReReadRequested,
          &WorkerStartRequested, &ClearRecordsAfterReset, &SkipDongleQueryOnce})
        *flag = false;
    OnlinePollEnabled = true;
    DeviceSessionActive = 0;
    SessionRestartRequested = false;
    ButtonUiLoading = false;
    UiLoading = false;
    ButtonPageFilled = false;
    SensorPageFilled = false;
    std::memset(DongleRGBValue, 0, sizeof(DongleRGB));
    brennic::control::clearCallLog();
}

QByteArray bytesOf(const FlashDataMap& image)
{
    return QByteArray(reinterpret_cast<const char*>(&image), sizeof image);
}

FlashDataMap imageOf(const QByteArray& bytes)
{
    FlashDataMap image{};
    std::memcpy(&image, bytes.constData(), std::min<size_t>(size_t(bytes.size()), sizeof image));
    return image;
}

FlashDataMap patternImage(int seed)
{
    QByteArray bytes(sizeof(FlashDataMap), 0);
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 7 + 3 + seed) % 251 + 1);
    FlashDataMap image = imageOf(bytes);
    image.dpiLevelCount = 5;
    image.currentDpiLevel = 2;
    return image;
}

DeviceAllInfo listedDevice(const QString& id)
{
    ListedDevices.clear();
    ListedDevicesCopy.clear();
    EnumerateListedDevices(ConfigStore::instance()->value("Option", "VID"), DeviceSearchPids());
    const QString path = brennic::control::pathOf(id);
    for (const DeviceAllInfo& device : ListedDevices) {
        if (device.DevicePath == path)
            return device;
    }
    return DeviceAllInfo{};
}

Worker& sessionWorker()
{
    static Worker* worker = [] {
        auto* session = new Worker(nullptr);
        WorkerThread = session; // as the button page does
        return session;
    }();
    return *worker;
}

void resetWorker(Worker& worker)
{
    waitForPass(worker);
    worker.StartedPath.clear();
    worker.StartedType = 0;
    CurrentDevicePath = worker.PlaceholderPath;
    WorkerStartRequested = true;
    ReReadThrottle.update([](QElapsedTimer& clock) { clock.start(); });
}

void openDevice(Worker& worker, const DeviceAllInfo& device)
{
    emit PostMsg::instance()->SigSelectMouseInfo(device);
    SetCurrentDevicePath(device.DevicePath.toLatin1());
    WorkerStartRequested = true;
    DeviceSessionActive = 1;
    worker.start();
}

bool waitForPass(Worker& worker, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (worker.isRunning() && clock.elapsed() < timeoutMs)
        QTest::qWait(5);
    return worker.wait(0);
}

int callsTo(const QString& name)
{
    int count = 0;
    for (const QString& call : brennic::control::callLog()) {
        if (call.startsWith(name + '('))
            ++count;
    }
    return count;
}

PageStandIn::PageStandIn()
{
    // Blocking-queued receivers take their arguments by reference and mark the hand-over, so that
    // the ThreadSanitizer build sees it (see ConnectBlocking).
    ConnectBlocking(&PostMsg::SigUpDataLightUIButton, this, [this](const FlashDataMap& image) {
        BlockingSlotScope scope;
        buttonImages << image;
        order << "button";
        if (fillPages)
            ButtonPageFilled = true;
    });
    ConnectBlocking(&PostMsg::SigUpDataLightLight, this, [this](const FlashDataMap& image) {
        BlockingSlotScope scope;
        lightImages << image;
        order << "light";
    });
    ConnectBlocking(&PostMsg::SigUpDataLightSensor, this, [this](const FlashDataMap& image) {
        BlockingSlotScope scope;
        sensorImages << image;
        order << "sensor";
        if (fillPages)
            SensorPageFilled = true;
    });
    ConnectBlocking(&PostMsg::SigForm, this, [this]() {
        BlockingSlotScope scope;
        ++forms;
        order << "form";
    });
    ConnectBlocking(&PostMsg::SigFormReset, this, [this]() {
        BlockingSlotScope scope;
        ++formResets;
        order << "reset";
    });
    ConnectBlocking(&PostMsg::SigUpDataDPILed, this, [this](const FlashDataMap& image) {
        BlockingSlotScope scope;
        dpiLedImages << image;
    });
    ConnectBlocking(&PostMsg::SigUpDataReportRate, this, [this](const int& rate) {
        BlockingSlotScope scope;
        reportRates << rate;
    });
    ConnectBlocking(&PostMsg::SigUpDataDPI, this, [this](const int& level) {
        BlockingSlotScope scope;
        dpiLevels << level;
    });
    ConnectBlocking(&PostMsg::SigUpDataConfigUI, this,
                    [this](const int& count, const int& index, const bool& on) {
                        BlockingSlotScope scope;
                        configUi << QList<int>{count, index, int(on)};
                    });
    ConnectBlocking(&PostMsg::SigBattery, this,
                    [this](const bool& charging, const int& level, const bool& text) {
                        BlockingSlotScope scope;
                        batteries << QList<int>{int(charging), level, int(text)};
                    });
    ConnectBlocking(&PostMsg::SigRGBValue, this, [this](DongleRGB* const& rgb) {
        BlockingSlotScope scope;
        rgbModes << rgb->mode;
    });
    ConnectBlocking(&PostMsg::SigLongRangeMode, this, [this](const bool& on) {
        BlockingSlotScope scope;
        longRange << on;
    });
    PostMsg* hub = PostMsg::instance();
    connect(hub, &PostMsg::SigUpDataParam, this, [this](int kind) { paramKinds << kind; });
    connect(hub, &PostMsg::SigMouseOffLineo, this, [this](int kind) { offlineKinds << kind; });
    connect(hub, &PostMsg::SigSetver, this, [this](int kind) { setverKinds << kind; });
    connect(hub, &PostMsg::SigCloseOffOnline, this, [this]() { ++closeOffline; });
}

void PageStandIn::clear()
{
    for (auto* images : {&buttonImages, &lightImages, &sensorImages, &dpiLedImages})
        images->clear();
    for (auto* values : {&reportRates, &dpiLevels, &paramKinds, &offlineKinds, &setverKinds, &rgbModes})
        values->clear();
    configUi.clear();
    batteries.clear();
    longRange.clear();
    order.clear();
    forms = formResets = closeOffline = 0;
}

} // namespace devicetest
