#ifndef FIRMWARESEARCH_H
#define FIRMWARESEARCH_H

#include "FirmwareImageHolder.h"

#include <QString>

// Image searches over <appdir>/bin/*.bin. An image qualifies when its header names the kind,
// the CID and MID (low 8 bits) and the model exactly, and its version text differs from the
// device's ("v" removed, compared as text); with an empty device version every matching image
// qualifies. Files are read in name order ignoring case and the last qualifying image wins.
// Files shorter than a header or that cannot be read are passed over.

// The image chosen by the last FindFirmwareFile search; the update flow uploads it.
extern FirmwareImageHolder ChosenFirmwareImage;
// The image chosen by the last FindRepairFirmwareFile search; the repair flow uploads it.
extern FirmwareImageHolder RepairFirmwareImage;
// Config.ini Option/CID as a number, as the last IsNewFirmwareAvailable read it.
extern int ConfiguredCid;
// Drive<n>/MID of the current device's model as a number, as the update engine read it last.
extern int ConfiguredMid;

// True when an image qualifies; ChosenFirmwareImage is emptied first and then holds it.
bool FindFirmwareFile(int kind, QString deviceVersion, QString model, int cid, int mid);
// The same search for the repair flow; keeps its choice in RepairFirmwareImage.
bool FindRepairFirmwareFile(int kind, QString deviceVersion, QString model, int cid, int mid);
// The same search, keeping nothing; false at once for a device whose version is unknown.
bool ProbeFirmwareFile(int kind, QString deviceVersion, QString model, int cid, int mid);

// 1 when an image other than the device's version exists for the current device's model:
// kind 210 asks about the mouse, any other kind about the receiver of receiverClass (1, 2, 4
// or 8; any other class gives 0 without a search). Stores the configured CID in ConfiguredCid.
int IsNewFirmwareAvailable(int kind, QString deviceVersion, int receiverClass);

// The Config.ini key (in section Drive<n>) naming the firmware model of a mouse (kind 210) or of
// a receiver of the given class; empty for a class that does not exist.
QString FirmwareModelKey(int kind, int receiverClass);

#endif
