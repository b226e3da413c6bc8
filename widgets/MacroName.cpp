#include "MacroName.h"

#include <QRegularExpression>
#include <QTextCodec>

namespace {

const QRegularExpression& controlCharacter()
{
    static const QRegularExpression expression(QStringLiteral("\\p{Cc}"));
    return expression;
}

// Path separators and control characters never belong in a name, and runs of dots or a leading
// dot would turn it into a folder reference or a hidden file.
QString removeUnsafeCharacters(QString text)
{
    text.remove(QLatin1Char('/'));
    text.remove(QLatin1Char('\\'));
    text.remove(controlCharacter());
    while (text.contains(QLatin1String("..")))
        text.replace(QLatin1String(".."), QLatin1String("."));
    while (text.startsWith(QLatin1Char('.')))
        text.remove(0, 1);
    return text;
}

QString applyBlankRule(QString text)
{
    if (text.endsWith(QLatin1Char(' ')))
        text.remove(QLatin1Char(' '));
    return text;
}

// The longest leading part that fits maxBytes in the local 8-bit encoding, cut at a whole
// character (a surrogate pair is never split).
QString capToLocalBytes(const QString& text, int maxBytes)
{
    QTextCodec* codec = QTextCodec::codecForLocale();
    if (codec->fromUnicode(text).size() <= maxBytes)
        return text;
    int bytes = 0;
    int end = 0;
    while (end < text.size()) {
        const int length = (text.at(end).isHighSurrogate() && end + 1 < text.size()) ? 2 : 1;
        bytes += codec->fromUnicode(text.mid(end, length)).size();
        if (bytes > maxBytes)
            break;
        end += length;
    }
    return text.left(end);
}

} // namespace

namespace MacroName {

QString clean(const QString& text)
{
    return capToLocalBytes(applyBlankRule(removeUnsafeCharacters(text)), MaxBytes);
}

bool isValid(const QString& text)
{
    if (text.trimmed().isEmpty())
        return false;
    if (text.contains(QLatin1Char('/')) || text.contains(QLatin1Char('\\')) ||
        text.contains(QLatin1String("..")) || text.startsWith(QLatin1Char('.')) ||
        text.contains(controlCharacter()))
        return false;
    return QTextCodec::codecForLocale()->fromUnicode(text).size() <= MaxBytes;
}

QByteArray localBytes(const QString& text, int maxBytes)
{
    return QTextCodec::codecForLocale()->fromUnicode(capToLocalBytes(text, maxBytes));
}

} // namespace MacroName
