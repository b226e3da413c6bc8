#ifndef MACRONAME_H
#define MACRONAME_H

#include <QByteArray>
#include <QString>

// The one rule for macro names. A name becomes a file name in the macro folder and the name field
// of a device macro record, so it never holds "/", "\", "..", a leading dot or a control
// character, is not blank and fits 30 bytes in the local 8-bit encoding. Creating, renaming and
// importing macros, names read from the device and the button page all go through it.
namespace MacroName {

constexpr int MaxBytes = 30;

// What the name field keeps of typed text: unsafe characters removed, then the trailing-blank
// rule (a blank typed at the end removes every blank), then the byte limit.
QString clean(const QString& text);
// Whether text may name a macro as it stands.
bool isValid(const QString& text);
// The local 8-bit bytes of text, cut at a whole character to at most maxBytes.
QByteArray localBytes(const QString& text, int maxBytes = MaxBytes);

} // namespace MacroName

#endif
