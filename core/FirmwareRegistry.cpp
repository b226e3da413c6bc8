#include "FirmwareRegistry.h"

#include "RegistryStore.h"
#include "Variant.h"

namespace FirmwareRegistry {

QString keyPath()
{
    return QStringLiteral("Software/%1/%1/Mouse Drive Test").arg(ProductName);
}

QString updateFailInfoName()
{
    return QStringLiteral("UpdateFailInfo");
}

QString mouseVersionName(const QString& cidText, const QString& midText)
{
    return QStringLiteral("MouseVer") + cidText + midText;
}

QString readUpdateFailInfo()
{
    return platform::RegistryStore(keyPath()).value(updateFailInfoName()).toString();
}

void writeUpdateFailInfo(int kind, int receiverClass, int cid, int mid)
{
    const QString record = QStringLiteral("%1,%2,%3,%4").arg(kind).arg(receiverClass).arg(cid).arg(mid);
    platform::RegistryStore(keyPath()).setValue(updateFailInfoName(), record);
}

void removeUpdateFailInfo()
{
    platform::RegistryStore(keyPath()).remove(updateFailInfoName());
}

QString readMouseVersion(const QString& cidText, const QString& midText)
{
    return platform::RegistryStore(keyPath()).value(mouseVersionName(cidText, midText)).toString();
}

void writeMouseVersion(const QString& cidText, const QString& midText, const QString& version)
{
    platform::RegistryStore(keyPath()).setValue(mouseVersionName(cidText, midText), version);
}

} // namespace FirmwareRegistry
