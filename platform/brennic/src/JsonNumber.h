#ifndef BRENNIC_JSONNUMBER_H
#define BRENNIC_JSONNUMBER_H

#include <QJsonValue>
#include <QtGlobal>

namespace brennic {

// A JSON number that is a whole number from min to max. The range is checked on the double,
// as a 64-bit value, before any conversion: a value out of range (or NaN) is never converted.
inline bool wholeNumber(const QJsonValue& value, qint64 min, qint64 max, qint64* out)
{
    if (!value.isDouble())
        return false;
    const double number = value.toDouble();
    if (!(number >= double(min) && number <= double(max)))
        return false;
    const qint64 whole = qint64(number);
    if (double(whole) != number)
        return false;
    *out = whole;
    return true;
}

} // namespace brennic

#endif
