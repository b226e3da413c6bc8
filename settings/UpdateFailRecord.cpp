/*
 * Reads a failed upgrade's registry text: exactly four comma fields, such as "211,4,42,17", make a
 * valid record; any other count returns the default record, which is not valid.
 */
#include "UpdateFailRecord.h"

#include <QStringList>

UpdateFailRecord UpdateFailRecord::parse(const QString& text)
{
    UpdateFailRecord record;
    const QStringList fields = text.split(QLatin1Char(','));
    if (fields.size() != 4)
        return record;
    record.valid = true;
    record.kind = fields.at(0).toInt();
    record.receiverClass = fields.at(1);
    record.cid = fields.at(2).toInt();
    record.mid = fields.at(3).toInt();
    return record;
}
