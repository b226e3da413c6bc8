#include "SingleStart.h"

#include "ExeIsRun.h"

#include <QCoreApplication>
#include <QFileInfo>

int RefusedStartExitCode(platform::SingleInstance& instance)
{
    const platform::SingleInstance::Result result = instance.tryAcquire();
    if (result == platform::SingleInstance::Result::Acquired)
        return -1;
    ExeIsRun notice;
    if (result == platform::SingleInstance::Result::Failed) {
        const QString folder = QFileInfo(instance.lockFilePath()).absolutePath();
        qWarning("cannot start: %s cannot be written", qPrintable(folder));
        notice.ShowText(
            QCoreApplication::translate("SingleStart", "Cannot start: %1 cannot be written.").arg(folder));
    }
    notice.exec();
    return result == platform::SingleInstance::Result::HeldByOther ? 0 : 1;
}
