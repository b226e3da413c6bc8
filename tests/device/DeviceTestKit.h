#ifndef DEVICETESTKIT_H
#define DEVICETESTKIT_H

#include "DeviceAllInfo.h"
#include "FlashDataMap.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class Worker;

namespace devicetest {

// A fresh per-user folder and an application folder holding the test catalogue: three models,
// Drive1 (MID 17: KeyParam3 is a key sequence, long range and receiver light defaults 1 and 2),
// Drive2 (MID 18: no key sequence) and Drive3 (MID 17 again). Call before anything reads the catalogue.
void prepareFolders();

// The emulated default world, every session flag at its start value, no image.
void resetSession();

// The image bytes as a byte array, and back.
QByteArray bytesOf(const FlashDataMap& image);
FlashDataMap imageOf(const QByteArray& bytes);
// A recognisable image: every byte different from its neighbours, a valid level count and level.
FlashDataMap patternImage(int seed = 0);

// What discovery lists for a device id of the emulated world ("r1", "m1" by cable, ...).
DeviceAllInfo listedDevice(const QString& id);

// The one session object of a test program: like the program's, it lives until the process ends.
Worker& sessionWorker();
// Puts the session object back to how its construction leaves it (no pass running).
void resetWorker(Worker& worker);

// Opens a device as the device page and the configuration window do: selects it on the hub, points
// CurrentDevicePath at it, marks the session active and starts a pass.
void openDevice(Worker& worker, const DeviceAllInfo& device);

// Waits for the pass to end while the event loop delivers what it emits to the pages.
bool waitForPass(Worker& worker, int timeoutMs = 5000);

// Library calls of the call log whose text starts with name.
int callsTo(const QString& name);

// Stands in for the pages: takes every signal the session and the reports emit, with the
// connection kinds the pages use.
class PageStandIn : public QObject
{
    Q_OBJECT
public:
    PageStandIn();

    QList<FlashDataMap> buttonImages;  // SigUpDataLightUIButton
    QList<FlashDataMap> lightImages;   // SigUpDataLightLight
    QList<FlashDataMap> sensorImages;  // SigUpDataLightSensor
    QList<FlashDataMap> dpiLedImages;  // SigUpDataDPILed
    QList<int> reportRates, dpiLevels; // SigUpDataReportRate, SigUpDataDPI
    QList<int> paramKinds;             // SigUpDataParam
    QList<int> offlineKinds;           // SigMouseOffLineo
    QList<int> setverKinds;            // SigSetver
    QList<QList<int>> configUi;        // SigUpDataConfigUI
    QList<QList<int>> batteries;       // SigBattery
    QList<int> rgbModes;               // SigRGBValue (byte 0 at delivery)
    QList<bool> longRange;             // SigLongRangeMode
    int forms = 0, formResets = 0, closeOffline = 0;
    QStringList order; // names of the image and form signals in arrival order

    // Sets the pages' filled flags as the real pages do when they have shown an image.
    bool fillPages = true;

    void clear();
};

} // namespace devicetest

#endif
