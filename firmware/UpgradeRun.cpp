#include "UpgradeRun.h"

#include "FirmwareHeader.h"
#include "FirmwareRegistry.h"
#include "LibraryShutdown.h"
#include "SteppableTimer.h"
#include "ThreadHandOver.h"
#include "UpgradeMessage.h"

#include <QCoreApplication>
#include <QEvent>
#include <QtGlobal>
#include <memory>
#include <utility>

namespace {
// How long the library itself waits for the device.
constexpr int LibraryTimeoutMs = 10000;

// The library's callback has no context pointer: each started run gets one of these entry points,
// which reaches the run through its context. An entry is taken again only after the library sent
// the finished message of the run that held it, so no message of an earlier run reaches a later one.
// The library sends one for every start, a refused one too (Brennic.h): that frees the entry.
struct RunContext
{
    UpgradeRun* owner;
    std::uint64_t run;
    QByteArray image; // the library reads it until its finished message
};

constexpr int EntryCount = 16;
struct EntryTable
{
    std::mutex mutex;
    std::array<std::shared_ptr<const RunContext>, EntryCount> entries; // under mutex
    int next = 0;                                                      // under mutex
};

// Never freed: a finished message frees its entry also when it comes while static objects are
// being destroyed.
EntryTable& entryTable()
{
    static EntryTable* const table = new EntryTable;
    return *table;
}

// The runs awaiting their end (GUI thread).
int AwaitedRuns = 0;

// The failure record names the device kind, receiver class, CID and MID this run writes.
bool recordNames(const UpdateFailRecord& record, const UpgradeFailure& run)
{
    if (!record.valid || record.kind != run.kind || record.cid != run.cid || record.mid != run.mid)
        return false;
    return run.kind != FirmwareKindReceiver || record.receiverClass == QString::number(run.receiverClass);
}

// A message reaches its run only while callbacks are admitted; a finished message frees its entry
// also after the shutdown began, so that the entry can serve again.
void deliver(int entry, const unsigned char* message)
{
    const LibraryCallback callback;
    if (!message)
        return;
    const bool finished = UpgradeMessage::decode(message).type == UpgradeMessage::Finished;
    std::shared_ptr<const RunContext> context;
    {
        EntryTable& table = entryTable();
        std::lock_guard<std::mutex> lock(table.mutex);
        if (callback.admitted())
            context = table.entries[entry];
        // After its finished message the library reads the run's image no more and sends nothing.
        if (finished)
            table.entries[entry].reset();
    }
    if (context)
        context->owner->post(context->run, message);
}

template <std::size_t Entry> void entryPoint(const unsigned char* message)
{
    deliver(int(Entry), message);
}

template <std::size_t... Entry>
constexpr std::array<UpgradeCallback, EntryCount> entryPoints(std::index_sequence<Entry...>)
{
    return {&entryPoint<Entry>...};
}

constexpr std::array<UpgradeCallback, EntryCount> EntryPoints =
    entryPoints(std::make_index_sequence<EntryCount>());

// The entry point of a free entry, now holding context; null when the library still holds every one.
UpgradeCallback takeEntry(std::shared_ptr<const RunContext> context)
{
    EntryTable& table = entryTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    for (int tried = 0; tried < EntryCount; ++tried) {
        const int entry = (table.next + tried) % EntryCount;
        if (table.entries[entry])
            continue;
        table.entries[entry] = std::move(context);
        table.next = (entry + 1) % EntryCount; // the entry freed last is taken last
        return EntryPoints[entry];
    }
    return nullptr;
}
} // namespace

int BootDevicesFor(const QByteArray& image)
{
    int count = 0;
    if (UsbUpgradeC_FindBootDevices(reinterpret_cast<const unsigned char*>(image.constData()), image.size(),
                                    &count) < 0)
        return -1;
    return count;
}

UpgradeRun::UpgradeRun(std::function<UpgradeFailure()> failure, QObject* parent)
    : QObject(parent), Failure(std::move(failure)), Silence(new SteppableTimer(this))
{
    connect(Silence, &SteppableTimer::timeout, this, [this] {
        if (Awaited)
            finish(false);
    });
}

UpgradeRun::~UpgradeRun()
{
    setAwaited(false);
}

bool UpgradeRun::anyAwaited()
{
    return AwaitedRuns > 0;
}

void UpgradeRun::setAwaited(bool awaited)
{
    if (awaited != Awaited)
        AwaitedRuns += awaited ? 1 : -1;
    Awaited = awaited;
}

bool UpgradeRun::start(const QByteArray& image, int silenceMs)
{
    ++Run;
    Image = image;
    if (Image.isEmpty()) {
        finish(false);
        return false;
    }
    auto context = std::make_shared<const RunContext>(RunContext{this, Run, Image});
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(context->image.constData());
    const UpgradeCallback callback = takeEntry(context);
    if (!callback) {
        qWarning("Firmware upgrade not started: the device library has not ended %d earlier upgrades",
                 EntryCount);
        finish(false);
        return false;
    }
    // The library writes a device that waits in boot mode before a running one: a run that finds
    // one writes it, and only such a run may repair the device its record names.
    const UpgradeFailure target = Failure();
    WritesFailedDevice =
        recordNames(FirmwareRegistry::readUpdateFailRecord(), target) && BootDevicesFor(Image) > 0;
    setAwaited(true);
    Silence->setInterval(silenceMs);
    Silence->start();
    if (UsbUpgrade_Start(bytes, Image.size(), callback, LibraryTimeoutMs) == 0) {
        finish(false);
        return false;
    }
    return true;
}

void UpgradeRun::stopWatch()
{
    Silence->stop();
}

void UpgradeRun::post(std::uint64_t run, const unsigned char* message)
{
    if (!message)
        return;
    {
        std::lock_guard<std::mutex> lock(QueueMutex);
        Queued.push_back({run, {message[0], message[1], message[2]}});
    }
    auto* posted = new QEvent(QEvent::User);
    HandOverRelease(this);
    QCoreApplication::postEvent(this, posted);
}

bool UpgradeRun::event(QEvent* event)
{
    HandOverAcquire(this);
    if (event->type() != QEvent::User)
        return QObject::event(event);
    std::deque<Message> messages;
    {
        std::lock_guard<std::mutex> lock(QueueMutex);
        messages.swap(Queued);
    }
    for (const Message& message : messages)
        handle(message);
    return true;
}

// A message of an ended run is dropped, also when a later run awaits its own.
void UpgradeRun::handle(const Message& queued)
{
    if (!Awaited || queued.run != Run)
        return;
    const UpgradeMessage message = UpgradeMessage::decode(queued.bytes.data());
    switch (message.type) {
    case UpgradeMessage::Progress:
        Silence->start();
        emit progress(message.percent);
        break;
    case UpgradeMessage::Finished:
        finish(message.success);
        break;
    case UpgradeMessage::Ignored:
        break;
    }
}

// A slot of finished may start the next run: the record is settled before a success is told and
// read before a failure is told.
void UpgradeRun::finish(bool success)
{
    Silence->stop();
    setAwaited(false);
    const UpgradeFailure failure = Failure();
    if (success) {
        // The record goes once the device it names has been written: a run that wrote a running
        // device, or that left a device waiting in boot mode for the image, keeps it.
        if (WritesFailedDevice && BootDevicesFor(Image) == 0)
            FirmwareRegistry::removeUpdateFailInfo();
        emit finished(true);
        return;
    }
    emit finished(false);
    FirmwareRegistry::writeUpdateFailInfo(failure.kind, failure.receiverClass, failure.cid, failure.mid);
}
