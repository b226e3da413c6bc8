#include "HubRecorder.h"

#include "DeviceAllInfo.h"
#include "PostMsg.h"

namespace testsupport {

HubRecorder::HubRecorder(const QStringList& signalNames)
{
    PostMsg* hub = PostMsg::instance();
    const QMetaObject& meta = PostMsg::staticMetaObject;
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        if (method.methodType() != QMetaMethod::Signal)
            continue;
        if (!signalNames.isEmpty() && !signalNames.contains(QString::fromLatin1(method.name())))
            continue;
        const int slot = QObject::staticMetaObject.methodCount() + watched.size();
        watched.append(method);
        QMetaObject::connect(hub, i, this, slot, Qt::AutoConnection, nullptr);
    }
    if (watched.size() < signalNames.size())
        qFatal("HubRecorder: a named signal is not a hub signal: %s", qPrintable(signalNames.join(' ')));
}

int HubRecorder::qt_metacall(QMetaObject::Call call, int id, void** arguments)
{
    id = QObject::qt_metacall(call, id, arguments);
    if (id < 0 || call != QMetaObject::InvokeMetaMethod)
        return id;
    if (id < watched.size()) {
        const QMetaMethod& method = watched.at(id);
        Emission emission{QString::fromLatin1(method.name()), {}};
        for (int i = 0; i < method.parameterCount(); ++i)
            emission.arguments << QVariant(method.parameterType(i), arguments[i + 1]);
        emissions << emission;
    }
    return id - watched.size();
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
