#ifndef FIRMWAREREGISTRY_H
#define FIRMWAREREGISTRY_H

#include <QString>

// The record of a failed upgrade as the flows read it: "<kind>,<class>,<CID>,<MID>". Only a text
// of exactly four fields is a record; a field that is not a number reads as 0.
struct UpdateFailRecord
{
    bool valid = false;
    int kind = 0;
    QString receiverClass; // compared as text: "1", "2", "4" or "8"
    int cid = 0;
    int mid = 0;

    static UpdateFailRecord parse(const QString& text);
};

// Values the firmware flows keep under the product's "Mouse Drive Test" registry key. A write that
// fails is told through the hub: the failure record's by PostMsg::SigUpdateRecordNotSaved, the
// mouse version's (the program's own record) by PostMsg::SigRecordNotWritten, the others' by
// PostMsg::SigSettingsNotWritten.
namespace FirmwareRegistry {

// "Software/<product>/<product>/Mouse Drive Test".
QString keyPath();

// Name of the record of a failed upgrade: "<kind>,<class>,<CID>,<MID>".
QString updateFailInfoName();
// Name of the mouse version cache: "MouseVer" + CID text + MID text as Config.ini holds them.
QString mouseVersionName(const QString& cidText, const QString& midText);

// The record text, empty when there is none. A record whose write failed is the one read, until it
// is removed or a later one is written: the failure stays known for the rest of the run.
QString readUpdateFailInfo();
// The record as read by UpdateFailRecord::parse.
UpdateFailRecord readUpdateFailRecord();
void writeUpdateFailInfo(int kind, int receiverClass, int cid, int mid);
// Removes the record, also one kept for the run; the file is written only when it holds one.
void removeUpdateFailInfo();

// The recorded mouse version text, empty when there is none.
QString readMouseVersion(const QString& cidText, const QString& midText);
void writeMouseVersion(const QString& cidText, const QString& midText, const QString& version);

} // namespace FirmwareRegistry

#endif
