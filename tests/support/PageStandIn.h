#ifndef PAGESTANDIN_H
#define PAGESTANDIN_H

#include "FlashDataMap.h"

#include <QList>
#include <QObject>
#include <QStringList>

namespace testsupport {

// Stands in for the pages where a test runs the session without them: takes every signal the
// session and the reports emit, with the connection kinds the pages use (blocking queued for the
// session thread's hand-overs), and sets the pages' filled flags as they do.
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

} // namespace testsupport

#endif
