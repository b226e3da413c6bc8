#ifndef FLASHDATA_H
#define FLASHDATA_H

#include "FlashDataMap.h"
#include "LockedState.h"

#include <QByteArray>
#include <functional>

// The configuration image of the open device: the last one read from, imported into or sent to it.
// Written from the library's thread (full read, reports) and from the GUI thread (setters, import).
extern LockedState<FlashDataMap> FlashData;

// The library path of the device whose image FlashData holds; empty while it holds no image of the
// open device. A full read and an accepted import set it, opening a device clears it.
extern LockedState<QByteArray> FlashDataDevice;

// True when FlashData holds the image of the device that is open now (CurrentDevicePath).
bool FlashDataBelongsToCurrentDevice();

// Keeps the level count within 1..8 and the current DPI level within the counted entries, so that
// nothing indexes past the eight entries an image has.
void ClampDpiLevels(FlashDataMap& image);

// The setters' way of changing the device: when the open device answers and FlashData is its image,
// apply change to FlashData and send the whole image (true). Otherwise nothing is written (false)
// and, unless a page is filling itself, the user is told: SigMouseOffLineo(0) when the mouse does not
// answer. When the library refuses the image, FlashData stays as it was, the pages are shown it again
// (queued SigUpDataLightUIA, SigUpDataSensorUIB, SigUpDataButtonUIC) and then SigDeviceRefused tells.
bool SendFlashDataChange(const std::function<void(FlashDataMap&)>& change);

// The same check without a change: true when SendFlashDataChange would send; otherwise it reports
// the device offline as SendFlashDataChange does.
bool FlashDataDeviceAnswers();

// An accepted import: image is sent to the open device and, when the library takes it, becomes its
// FlashData (true). When the library refuses it, FlashData stays as it was (false).
bool ReplaceFlashData(const FlashDataMap& image);

#endif
