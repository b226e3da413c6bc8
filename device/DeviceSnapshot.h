#ifndef DEVICESNAPSHOT_H
#define DEVICESNAPSHOT_H

#include "FlashDataMap.h"

#include <QString>
#include <cstdint>

// Snapshot files keep each model's last known image in <user>/Device_Info/<name>: one data-stream
// byte block (32-bit big-endian length 10428, then the image), 10432 bytes in all.

// "Device_CID<cc>_MID<mm>.bin" with CID (low byte) and MID (high byte) as two upper-case hex digits.
QString SnapshotFileNameFor(uint16_t cidMid);

// The path of the snapshot file called name.
QString SnapshotFilePath(const QString& name);

// Writes the snapshot atomically; false when it could not be written (callers may ignore it), with
// the writer's reason in reason (when given).
bool SaveDeviceSnapshot(QString name, const FlashDataMap& image, QString* reason = nullptr);

// Reads a snapshot into out. False, with out unchanged, when the file cannot be opened, the stream
// ends early or its block is not exactly one image. The DPI level fields come back clamped.
bool LoadDeviceSnapshot(QString name, FlashDataMap& out);

#endif
