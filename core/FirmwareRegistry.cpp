#include "FirmwareRegistry.h"

#include "PostMsg.h"
#include "RegistryStore.h"
#include "Variant.h"

#include <QMutex>
#include <QMutexLocker>
#include <QStringList>

UpdateFailRecord UpdateFailRecord::parse(const QString& text)
{
    UpdateFailRecord record;
    const QStringList fields = text.split(QLatin1Char(','));
    if (fields.size() != 4)
        return record;
    record.valid = true;
    record.kind = fields.at(0).toInt();
    record.receiverClass = fields.at(1);
    record.cid = fields.at(2).toInt();
    record.mid = fields.at(3).toInt();
    return record;
}

namespace {

// A failed write keeps the old file and is told, as a failed Macro.ini write is.
void tellIfNotWritten(const platform::WriteResult& written)
{
    if (!written)
        emit PostMsg::instance()->SigSettingsNotWritten(platform::RegistryStore::filePath(), written.error);
}

// A failure record that could not be written: the run that saw the failure keeps it, so that the
// failed device can still be repaired before the program ends.
QMutex UnsavedRecordMutex;
QString UnsavedRecord; // under UnsavedRecordMutex

QString unsavedRecord()
{
    QMutexLocker lock(&UnsavedRecordMutex);
    return UnsavedRecord;
}

void keepUnsavedRecord(const QString& record)
{
    QMutexLocker lock(&UnsavedRecordMutex);
    UnsavedRecord = record;
}

} // namespace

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
    const QString unsaved = unsavedRecord();
    if (!unsaved.isEmpty())
        return unsaved;
    return platform::RegistryStore(keyPath()).value(updateFailInfoName()).toString();
}

UpdateFailRecord readUpdateFailRecord()
{
    return UpdateFailRecord::parse(readUpdateFailInfo());
}

void writeUpdateFailInfo(int kind, int receiverClass, int cid, int mid)
{
    const QString record = QStringLiteral("%1,%2,%3,%4")
                               .arg(QString::number(kind), QString::number(receiverClass),
                                    QString::number(cid), QString::number(mid));
    const platform::WriteResult written =
        platform::RegistryStore(keyPath()).setValue(updateFailInfoName(), record);
    keepUnsavedRecord(written ? QString() : record);
    if (!written)
        emit PostMsg::instance()->SigUpdateRecordNotSaved(platform::RegistryStore::filePath(), written.error);
}

void removeUpdateFailInfo()
{
    keepUnsavedRecord(QString());
    platform::RegistryStore registry(keyPath());
    if (registry.contains(updateFailInfoName()))
        tellIfNotWritten(registry.remove(updateFailInfoName()));
}

QString readMouseVersion(const QString& cidText, const QString& midText)
{
    return platform::RegistryStore(keyPath()).value(mouseVersionName(cidText, midText)).toString();
}

// Written at each opening of a device, for the program's own use: told apart from a user's save.
void writeMouseVersion(const QString& cidText, const QString& midText, const QString& version)
{
    const platform::WriteResult written =
        platform::RegistryStore(keyPath()).setValue(mouseVersionName(cidText, midText), version);
    if (!written)
        emit PostMsg::instance()->SigRecordNotWritten(platform::RegistryStore::filePath(), written.error);
}

} // namespace FirmwareRegistry
