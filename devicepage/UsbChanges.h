#ifndef USBCHANGES_H
#define USBCHANGES_H

#include "DeviceAllInfo.h"

#include <QString>
#include <QStringList>

// The configuration window's USB-change callback: lists the supported devices again into
// DeviceList, keeps CurrentDevice and CurrentDevicePath on the open device, follows the mouse from
// its receiver to its cable, returns to the device page when the device is gone and tells the
// settings page whether newer firmware exists. Called by the library on the GUI thread.
void OnUsbChanged();

// Finds every device of vid under each product id into DeviceList (the caller empties it first).
void EnumerateDevices(QString vid, QStringList pids);

// What identification adds while a device is open, once record matched a catalogue model: its
// online state and receiver address, and CurrentDevice refreshed when record is the open device.
void ApplySessionIdentification(DeviceAllInfo& record, const char* path);

// Makes a listed device current (when it answers) and starts a session pass.
void SelectDevice(DeviceAllInfo device);

#endif
