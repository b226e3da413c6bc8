#ifndef FIRMWARECHECK_H
#define FIRMWARECHECK_H

#include "DeviceAllInfo.h"

// What the shipped firmware images say about a listed device before it is opened or paired: the
// mouse version the version report recorded for its model, and its receiver's version, each
// compared with the images in <appdir>/bin. The searches keep what they find for the update and
// repair flows (FindFirmwareFile, FindRepairFirmwareFile).
struct FirmwareCheck
{
    // How a receiver whose class has no image model in the catalogue is treated.
    enum class UnnamedReceiver
    {
        NotSearched,    // it counts as not differing
        SearchedIf1kHz, // a 1 kHz receiver is searched with the empty model all the same
    };

    bool mouseVersionKnown = false; // the registry holds a mouse version for the model
    bool mouseDiffers = false;      // a shipped mouse image differs from that version
    bool receiverDiffers = false;   // a shipped receiver image differs from the receiver's version

    // Without a recorded mouse version nothing is searched.
    static FirmwareCheck of(const DeviceAllInfo& device, UnnamedReceiver unnamed);
};

#endif
