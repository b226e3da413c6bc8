#include "Messages.h"

#include "ThreadHandOver.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QString>
#include <QThread>

#include <atomic>
#include <deque>
#include <mutex>

namespace testsupport {

namespace {

const QEvent::Type RelayEvent = QEvent::Type(QEvent::User + 2);

struct Message
{
    QtMsgType type;
    QByteArray file;
    int line;
    QByteArray function;
    QByteArray category;
    QString text;
};

const char* orNull(const QByteArray& text)
{
    return text.isNull() ? nullptr : text.constData();
}

std::mutex PendingMutex;
std::deque<Message> Pending;
std::atomic<QtMessageHandler> TestLogger{nullptr};

// Lives on the GUI thread and hands the queued messages to QtTest's handler there.
class MessageRelay : public QObject
{
protected:
    bool event(QEvent* event) override
    {
        // Before the event is looked at: it may be one another thread made.
        HandOverAcquire(this);
        if (event->type() != RelayEvent)
            return QObject::event(event);
        std::deque<Message> messages;
        {
            const std::lock_guard<std::mutex> lock(PendingMutex);
            messages.swap(Pending);
        }
        const QtMessageHandler logger = TestLogger.load();
        for (const Message& message : messages) {
            const QMessageLogContext context(orNull(message.file), message.line, orNull(message.function),
                                             orNull(message.category));
            logger(message.type, context, message.text);
        }
        return true;
    }
};

// Made once on the GUI thread; never freed, as a thread may still log at exit.
std::atomic<MessageRelay*> Relay{nullptr};

void relayMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    MessageRelay* relay = Relay.load();
    const QtMessageHandler logger = TestLogger.load();
    if (type == QtFatalMsg || QThread::currentThread() == relay->thread()) {
        logger(type, context, text);
        return;
    }
    {
        const std::lock_guard<std::mutex> lock(PendingMutex);
        Pending.push_back({type, QByteArray(context.file), context.line, QByteArray(context.function),
                           QByteArray(context.category), text});
    }
    auto* posted = new QEvent(RelayEvent);
    HandOverRelease(relay);
    QCoreApplication::postEvent(relay, posted);
}

} // namespace

void logOtherThreadsOnGuiThread()
{
    if (Relay.load())
        return;
    const QtMessageHandler testLogger = qInstallMessageHandler(nullptr);
    if (!testLogger)
        return; // no test log to protect
    TestLogger.store(testLogger);
    Relay.store(new MessageRelay);
    qInstallMessageHandler(relayMessage);
}

} // namespace testsupport
