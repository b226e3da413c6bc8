#include "UpgradeRun.h"

#include "FirmwareRegistry.h"
#include "SteppableTimer.h"
#include "ThreadHandOver.h"
#include "UpgradeMessage.h"

#include <QCoreApplication>
#include <QEvent>

namespace {
// How long the library itself waits for the device.
constexpr int LibraryTimeoutMs = 10000;
} // namespace

UpgradeRun::UpgradeRun(std::function<UpgradeFailure()> failure, QObject* parent)
    : QObject(parent), Failure(std::move(failure)), Silence(new SteppableTimer(this))
{
    connect(Silence, &SteppableTimer::timeout, this, [this] {
        if (Awaited)
            finish(false);
    });
}

UpgradeRun::~UpgradeRun() = default;

bool UpgradeRun::start(const QByteArray& image, UpgradeCallback callback, int silenceMs)
{
    Image = image;
    if (Image.isEmpty()) {
        finish(false);
        return false;
    }
    Awaited = true;
    Silence->setInterval(silenceMs);
    Silence->start();
    const unsigned char started = UsbUpgrade_Start(reinterpret_cast<const unsigned char*>(Image.constData()),
                                                   Image.size(), callback, LibraryTimeoutMs);
    if (started == 0) {
        finish(false);
        return false;
    }
    return true;
}

void UpgradeRun::stopWatch()
{
    Silence->stop();
}

void UpgradeRun::post(const unsigned char* message)
{
    if (!message)
        return;
    {
        std::lock_guard<std::mutex> lock(QueueMutex);
        Queued.push_back({message[0], message[1], message[2]});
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
    std::deque<std::array<unsigned char, 3>> messages;
    {
        std::lock_guard<std::mutex> lock(QueueMutex);
        messages.swap(Queued);
    }
    for (const auto& bytes : messages)
        handle(bytes);
    return true;
}

void UpgradeRun::handle(const std::array<unsigned char, 3>& bytes)
{
    if (!Awaited)
        return;
    const UpgradeMessage message = UpgradeMessage::decode(bytes.data());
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
    Awaited = false;
    const UpgradeFailure failure = Failure();
    if (success) {
        const UpdateFailRecord record = FirmwareRegistry::readUpdateFailRecord();
        if (record.valid && record.kind == failure.kind)
            FirmwareRegistry::removeUpdateFailInfo();
        emit finished(true);
        return;
    }
    emit finished(false);
    FirmwareRegistry::writeUpdateFailInfo(failure.kind, failure.receiverClass, failure.cid, failure.mid);
}
