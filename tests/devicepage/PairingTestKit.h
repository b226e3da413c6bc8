#ifndef PAIRINGTESTKIT_H
#define PAIRINGTESTKIT_H

#include "DeviceAllInfo.h"
#include "FlashDataMap.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace pairingtest {

// A fresh per-user folder and an application folder of our own: a catalogue of two models,
// Drive1 (MID 17, sensor 3395, eight DPI levels) and Drive2 (MID 18, sensor 3950, five DPI
// levels), and, when withFirmware, the shipped firmware images in bin/. English texts in the
// pairing and wait dialogs' language tables. Call before anything reads the catalogue.
void prepareFolders(bool withFirmware = false);
QString appFolder();

// The emulated world from scenario (empty: the default world) and every session flag at its
// start value.
void resetSession(const QByteArray& scenario = QByteArray());

// What the device page lists for a device id of the emulated world ("r1", "m1" by cable, ...).
DeviceAllInfo listedDevice(const QString& id);

// Makes device the open device of the configuration window, as opening it does.
void openDevice(const DeviceAllInfo& device);

// Library calls whose text starts with name.
int callsTo(const QString& name);
// Index of the last call whose text starts with name, -1 when there is none.
int lastCallTo(const QString& name);

// The image bytes as a byte array, and back.
QByteArray bytesOf(const FlashDataMap& image);
FlashDataMap imageOf(const QByteArray& bytes);
// A recognisable image with levelCount DPI levels.
FlashDataMap patternImage(int seed, int levelCount = 5);

// Records what the dialogs and the USB-change callback tell the rest of the program through the
// hub; with pages set, it also stands in for the button and sensor pages (blocking queued, as the
// pages connect), setting their filled flags when an image arrives.
class HubRecorder : public QObject
{
    Q_OBJECT
public:
    explicit HubRecorder(bool pages = false);

    QList<int> setver, offline, mainDialog;
    QList<QStringList> labelTextB;
    int checkUpdate = 0;
    QList<FlashDataMap> lightA, sensorB, buttonC; // SigUpDataLightUIA, SigUpDataSensorUIB, SigUpDataButtonUIC
    int formB = 0;
    int fullReadImages = 0; // SigUpDataLightUIButton taken by the stand-in pages
    QStringList order;
};

} // namespace pairingtest

#endif
