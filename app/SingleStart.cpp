/*
 * Turns the result of taking the single-instance lock into the start's exit code, and shows one
 * modal notice for every result except a taken lock.
 */
#include "SingleStart.h"

#include "ExeIsRun.h"

#include <QCoreApplication>
#include <QFileInfo>

int RefusedStartExitCode(platform::SingleInstance& instance)
{
    using Result = platform::SingleInstance::Result;
    const Result result = instance.tryAcquire();
    // -1 is the value main reads as going on, since it ends the start on any result of 0 or more.
    if (result == Result::Acquired)
        return -1;
    ExeIsRun notice;
    if (result == Result::Failed) {
        const QString folder = QFileInfo(instance.lockFilePath()).absolutePath();
        qWarning("cannot start: %s cannot be written", qPrintable(folder));
        notice.ShowText(notice.refusalText(ExeIsRun::StartRefusal::NoFolder).arg(folder));
    } else if (result == Result::Unusable) {
        notice.ShowText(notice.refusalText(ExeIsRun::StartRefusal::NotLockFile).arg(instance.lockFilePath()));
    } else if (result == Result::StaleLockStays) {
        notice.ShowText(notice.refusalText(ExeIsRun::StartRefusal::StaleLock)
                            .arg(instance.lockFilePath(), instance.failureReason()));
    } else if (result == Result::HeldElsewhere) {
        notice.ShowLockFileText(instance.lockFilePath());
    }
    notice.exec();
    // HeldByOther sets no text here, and any result without a branch above ends with 1.
    return result == Result::HeldByOther || result == Result::HeldElsewhere ? 0 : 1;
}
