#include "SingleStart.h"

#include "ExeIsRun.h"

#include <QCoreApplication>
#include <QFileInfo>

int RefusedStartExitCode(platform::SingleInstance& instance)
{
    using Result = platform::SingleInstance::Result;
    const Result result = instance.tryAcquire();
    if (result == Result::Acquired)
        return -1;
    ExeIsRun notice;
    if (result == Result::Failed) {
        const QString folder = QFileInfo(instance.lockFilePath()).absolutePath();
        qWarning("cannot start: %s cannot be written", qPrintable(folder));
        notice.ShowText(
            QCoreApplication::translate("SingleStart", "Cannot start: %1 cannot be written.").arg(folder));
    } else if (result == Result::Unusable) {
        notice.ShowText(QCoreApplication::translate("SingleStart", "Cannot start: %1 is not a lock file.")
                            .arg(instance.lockFilePath()));
    } else if (result == Result::StaleLockStays) {
        notice.ShowText(QCoreApplication::translate(
                            "SingleStart", "Cannot start: the stale lock file %1 cannot be removed: %2.")
                            .arg(instance.lockFilePath(), instance.failureReason()));
    } else if (result == Result::HeldElsewhere) {
        notice.ShowLockFileText(instance.lockFilePath());
    }
    notice.exec();
    return result == Result::HeldByOther || result == Result::HeldElsewhere ? 0 : 1;
}
