/*
 * Every member takes the mutex, so a reader on another thread never sees a clear or replace half
 * done.
 */
#include "FirmwareImageHolder.h"

#include <QMutexLocker>

void FirmwareImageHolder::clear()
{
    QMutexLocker lock(&mutex);
    image.clear();
    // held is kept apart from the bytes: replacing with an empty array still counts as held.
    held = false;
}

void FirmwareImageHolder::replace(const QByteArray& bytes)
{
    QMutexLocker lock(&mutex);
    image = bytes;
    held = true;
}

bool FirmwareImageHolder::isEmpty() const
{
    QMutexLocker lock(&mutex);
    return !held;
}

QByteArray FirmwareImageHolder::first() const
{
    QMutexLocker lock(&mutex);
    return image;
}
