#ifndef UPDATETESTKIT_H
#define UPDATETESTKIT_H

#include "DeviceAllInfo.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// What the update engine's tests set up around the settings page: the images in the application
// folder's bin, a world of devices with the listed and the open one, quick check timers.
namespace updatetest {

struct Image
{
    int kind;      // 210 mouse, 211 receiver
    QString model; // VK-M1, VK-D4, ...
    QString name;  // file name in bin
    int major = 1;
    int minor = 4;
};

// Replaces <appdir>/bin by a folder holding exactly these images (CID 42, MID 17).
void useImages(const QList<Image>& images);

// A fresh world from scenario (empty: the built-in default); DeviceList holds the listed ids in
// order and the open device is current (empty: the first listed). Labels are the page's business.
void useWorld(const QByteArray& scenario, const QStringList& listed, const QString& current = QString());

// The eight lines the library logged for its last upgrade.
QStringList libraryLog();

} // namespace updatetest

#endif
