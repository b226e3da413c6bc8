/*
 * Builds the update tests' surroundings: useImages writes a fresh bin folder of generated firmware
 * images, useWorld loads an emulated world, fills DeviceList and opens one device, and libraryLog
 * reads back the library's upgrade log. useWorld ends by emptying the call log, so later call
 * counts cover only the test's own steps.
 */
#include "UpdateTestKit.h"

#include "Brennic.h"
#include "BrennicControl.h"
#include "DeviceRecords.h"
#include "FirmwareImage.h"
#include "PageTestKit.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>

namespace updatetest {

void useImages(const QList<Image>& images)
{
    const QString bin = pagetest::appFolder() + QStringLiteral("/bin");
    // When bin is a link, this takes away the link itself and leaves its target alone, so the
    // recursive removal below only meets a real folder.
    QFile::remove(bin); // the shipped folder's link
    QDir(bin).removeRecursively();
    QDir().mkpath(bin);
    for (const Image& image : images) {
        testsupport::FirmwareImage file;
        file.kind = image.kind;
        file.model = image.model;
        file.major = quint32(image.major);
        // Only the low eight bits of minor are kept, so 260 would be written as 4.
        file.minor = quint8(image.minor);
        QFile out(bin + QLatin1Char('/') + image.name);
        if (!out.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(out.fileName()));
        // CID and MID keep the FirmwareImage defaults, and each body is the same filler, so images
        // differ only in their headers.
        out.write(file.bytes(QByteArray(256, '\x5a')));
    }
}

void useWorld(const QByteArray& scenario, const QStringList& listed, const QString& current)
{
    // Loading a world resets the emulator's timing; the test's own (quick upgrade steps) stays.
    const brennic::control::Timing timing = brennic::control::timing();
    testsupport::loadWorld(scenario);
    brennic::control::setTiming(timing);
    DeviceList.clear();
    for (const QString& id : listed)
        DeviceList << testsupport::listedDevice(id);
    // With both current and listed empty, open is empty and no device is opened.
    const QString open = current.isEmpty() ? listed.value(0) : current;
    if (!open.isEmpty())
        testsupport::openDevice(testsupport::listedDevice(open));
    brennic::control::clearCallLog();
}

QStringList libraryLog()
{
    QStringList lines;
    const char** logs = UsbUpgradeC_GetLogs();
    for (int i = 0; i < BRENNIC_UPGRADE_LOG_LINES; ++i)
        lines << QString::fromLatin1(logs[i]);
    return lines;
}

} // namespace updatetest
