#ifndef FIRMWAREREGISTRY_H
#define FIRMWAREREGISTRY_H

#include <QString>

// Values the firmware flows keep under the product's "Mouse Drive Test" registry key.
namespace FirmwareRegistry {

// "Software/<product>/<product>/Mouse Drive Test".
QString keyPath();

// Name of the record of a failed upgrade: "<kind>,<class>,<CID>,<MID>".
QString updateFailInfoName();
// Name of the mouse version cache: "MouseVer" + CID text + MID text as Config.ini holds them.
QString mouseVersionName(const QString& cidText, const QString& midText);

// The record text, empty when there is none.
QString readUpdateFailInfo();
void writeUpdateFailInfo(int kind, int receiverClass, int cid, int mid);
void removeUpdateFailInfo();

// The recorded mouse version text, empty when there is none.
QString readMouseVersion(const QString& cidText, const QString& midText);
void writeMouseVersion(const QString& cidText, const QString& midText, const QString& version);

} // namespace FirmwareRegistry

#endif
