#include "HubRecorder.h"

#include "DeviceAllInfo.h"
#include "PostMsg.h"
#include "ThreadHandOver.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>

#include <deque>
#include <memory>
#include <mutex>
#include <vector>

namespace testsupport {

namespace {

// An emission handed over from another thread.
const QEvent::Type HandedOverEvent = QEvent::Type(QEvent::User + 1);

} // namespace

// Receives the recorder's hub signals directly, in the emitting thread, so that the arguments are
// read while the emitter still holds them. An emission of the recorder's own thread is recorded at
// once; one of another thread is queued under the lock and a bare event posted to the recorder, as
// Qt would post its queued call. It outlives its recorder (a late emission finds it detached), so
// no emitting thread can call into a freed object.
class HubTap : public QObject
{
public:
    explicit HubTap(HubRecorder* owner) : recorder(owner) {}

    // Receives the connected signals (there is no moc-generated slot to call).
    int qt_metacall(QMetaObject::Call call, int id, void** arguments) override
    {
        // The tap itself reached this thread through Qt's connection list.
        HandOverAcquire(this);
        id = QObject::qt_metacall(call, id, arguments);
        if (id < 0 || call != QMetaObject::InvokeMetaMethod)
            return id;
        const std::lock_guard<std::mutex> lock(mutex);
        if (id >= watched.size())
            return id - watched.size();
        if (!recorder)
            return -1;
        const QMetaMethod& method = watched.at(id);
        HubRecorder::Emission emission{QString::fromLatin1(method.name()), {}};
        for (int i = 0; i < method.parameterCount(); ++i)
            emission.arguments << QVariant(method.parameterType(i), arguments[i + 1]);
        if (QThread::currentThread() == recorder->thread()) {
            recorder->emissions << emission;
        } else {
            // Posted under the lock: the recorder's destructor takes it before Qt drops its events.
            pending.push_back(std::move(emission));
            auto* posted = new QEvent(HandedOverEvent);
            HandOverRelease(this);
            QCoreApplication::postEvent(recorder, posted);
        }
        return -1;
    }

    std::mutex mutex;
    HubRecorder* recorder;
    QList<QMetaMethod> watched;
    // Emissions of other threads, in the order their events were posted.
    std::deque<HubRecorder::Emission> pending;
};

namespace {

// Taps are never freed: an emitting thread may still be inside one whose recorder is gone.
std::vector<std::unique_ptr<HubTap>>& taps()
{
    static std::vector<std::unique_ptr<HubTap>> kept;
    return kept;
}

} // namespace

HubRecorder::HubRecorder(const QStringList& signalNames) : tap(new HubTap(this))
{
    taps().emplace_back(tap);
    PostMsg* hub = PostMsg::instance();
    const QMetaObject& meta = PostMsg::staticMetaObject;
    QList<int> signalIndexes;
    {
        const std::lock_guard<std::mutex> lock(tap->mutex);
        for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
            const QMetaMethod method = meta.method(i);
            if (method.methodType() != QMetaMethod::Signal)
                continue;
            if (!signalNames.isEmpty() && !signalNames.contains(QString::fromLatin1(method.name())))
                continue;
            tap->watched.append(method);
            signalIndexes.append(i);
        }
    }
    if (signalIndexes.size() < signalNames.size())
        qFatal("HubRecorder: a named signal is not a hub signal: %s", qPrintable(signalNames.join(' ')));
    HandOverRelease(tap); // before an emitting thread can reach it
    const int firstSlot = QObject::staticMetaObject.methodCount();
    for (int n = 0; n < signalIndexes.size(); ++n)
        QMetaObject::connect(hub, signalIndexes.at(n), tap, firstSlot + n, Qt::DirectConnection, nullptr);
}

HubRecorder::~HubRecorder()
{
    QObject::disconnect(PostMsg::instance(), nullptr, tap, nullptr);
    const std::lock_guard<std::mutex> lock(tap->mutex);
    tap->recorder = nullptr;
    tap->pending.clear();
}

bool HubRecorder::event(QEvent* event)
{
    // Before the event is looked at: it may be one the tap made on another thread.
    HandOverAcquire(tap);
    if (event->type() != HandedOverEvent)
        return QObject::event(event);
    const std::lock_guard<std::mutex> lock(tap->mutex);
    if (!tap->pending.empty()) {
        emissions << tap->pending.front();
        tap->pending.pop_front();
    }
    return true;
}

QString HubRecorder::textOf(const QVariant& value)
{
    if (value.userType() == qMetaTypeId<DeviceAllInfo>())
        return value.value<DeviceAllInfo>().DevicePath;
    if (value.userType() == qMetaTypeId<FlashDataMap>())
        return QStringLiteral("image");
    if (value.userType() == qMetaTypeId<DongleRGB*>())
        return QStringLiteral("rgb");
    return value.toString();
}

QStringList HubRecorder::emitted() const
{
    QStringList out;
    for (const Emission& emission : emissions) {
        QStringList arguments;
        for (const QVariant& argument : emission.arguments)
            arguments << textOf(argument);
        out << emission.signalName + QLatin1Char('(') + arguments.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    return out;
}

QStringList HubRecorder::among(const QStringList& signalNames) const
{
    QStringList out;
    for (const QString& text : emitted()) {
        if (signalNames.contains(text.section(QLatin1Char('('), 0, 0)))
            out << text;
    }
    return out;
}

QList<HubRecorder::Emission> HubRecorder::emissionsOf(const QString& signalName) const
{
    QList<Emission> out;
    for (const Emission& emission : emissions) {
        if (emission.signalName == signalName)
            out << emission;
    }
    return out;
}

int HubRecorder::count(const QString& signalName) const
{
    return emissionsOf(signalName).size();
}

QList<int> HubRecorder::ints(const QString& signalName) const
{
    QList<int> out;
    for (const Emission& emission : emissionsOf(signalName))
        out << emission.arguments.value(0).toInt();
    return out;
}

QList<FlashDataMap> HubRecorder::images(const QString& signalName) const
{
    QList<FlashDataMap> out;
    for (const Emission& emission : emissionsOf(signalName))
        out << emission.arguments.value(0).value<FlashDataMap>();
    return out;
}

QList<QStringList> HubRecorder::texts(const QString& signalName) const
{
    QList<QStringList> out;
    for (const Emission& emission : emissionsOf(signalName)) {
        QStringList arguments;
        for (const QVariant& argument : emission.arguments)
            arguments << textOf(argument);
        out << arguments;
    }
    return out;
}

void HubRecorder::clear()
{
    emissions.clear();
}

} // namespace testsupport
