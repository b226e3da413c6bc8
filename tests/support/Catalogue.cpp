/*
 * Builds Config.ini text for tests: sections keep the order they were first set in, and keys stay
 * in order within them.
 */
#include "Catalogue.h"

namespace testsupport {

QString encodedList(const QStringList& items)
{
    QStringList out;
    for (const QString& item : items)
        out << QString::fromLatin1(item.toUtf8().toBase64());
    return out.join(QStringLiteral(", "));
}

Catalogue Catalogue::withTestIds()
{
    const QString option = QStringLiteral("Option");
    Catalogue catalogue;
    catalogue.encoded(option, "CID", {"42"})
        .encoded(option, "VID", {"7F3A"})
        .encoded(option, "USB_PID", {"F101", "F201"})
        .encoded(option, "Wireless_PID", {"F110"})
        .encoded(option, "Wireless2_PID", {"F120"})
        .encoded(option, "Wireless4_PID", {"F140"})
        .encoded(option, "Wireless8_PID", {"F180"});
    return catalogue;
}

Catalogue& Catalogue::set(const QString& section, const QString& key, const QString& value)
{
    for (auto& entry : sections) {
        // A key set twice is appended again, not replaced, so both lines appear in the text.
        if (entry.first == section) {
            entry.second.append({key, value});
            return *this;
        }
    }
    sections.append({section, Keys{{key, value}}});
    return *this;
}

Catalogue& Catalogue::encoded(const QString& section, const QString& key, const QStringList& items)
{
    return set(section, key, encodedList(items));
}

QByteArray Catalogue::text() const
{
    QStringList lines;
    for (const auto& section : sections) {
        lines << QLatin1Char('[') + section.first + QLatin1Char(']');
        for (const auto& key : section.second)
            lines << key.first + QLatin1Char('=') + key.second;
    }
    // The text always ends in a newline, even when no section was set.
    return lines.join(QLatin1Char('\n')).toUtf8() + '\n';
}

} // namespace testsupport
