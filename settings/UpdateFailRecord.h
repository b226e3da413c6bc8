#ifndef UPDATEFAILRECORD_H
#define UPDATEFAILRECORD_H

#include <QString>

// The registry record of a failed upgrade as the update engine reads it: "<kind>,<class>,<CID>,<MID>".
// Only a text of exactly four fields is a record; a field that is not a number reads as 0.
struct UpdateFailRecord
{
    bool valid = false;
    int kind = 0;
    QString receiverClass; // compared as text: "1", "2", "4" or "8"
    int cid = 0;
    int mid = 0;

    static UpdateFailRecord parse(const QString& text);
};

#endif
