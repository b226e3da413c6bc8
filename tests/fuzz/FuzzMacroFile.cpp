// Fuzz target of the macro file readers: any bytes read as a macro file give events whose kind and
// code are a row of the key table (or the empty name), and a device record whose name and event
// count stay within their fields; never a crash. A file read whole loses nothing when the page
// writes back what it read: the written text reads whole, as the same repeat value and events.
#include "FuzzSupport.h"
#include "MacroFile.h"
#include "MacroKeyTable.h"

#include <QBuffer>
#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

MacroFile::Content readText(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::ReadOnly | QIODevice::Text))
        std::abort();
    return MacroFile::read(buffer);
}

// What a text says, line by line: its fields without blanks and line ends (a last line without
// one says what it says with one); line 1 and the delays by their values, a blank line as "0ms".
QList<QStringList> saidBy(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::ReadOnly | QIODevice::Text))
        std::abort();
    QList<QStringList> lines;
    while (!buffer.atEnd()) {
        const QString line = QString::fromUtf8(buffer.readLine());
        if (lines.isEmpty()) {
            lines << QStringList({QString::number(line.trimmed().toInt())});
            continue;
        }
        QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (QString& field : fields) {
            field.remove(QLatin1Char('\n'));
            // A delay by its value: "004ms" says what "4ms" says.
            bool number = false;
            const uint delay = field.endsWith(QLatin1String("ms")) ? field.chopped(2).toUInt(&number) : 0;
            if (number && !field.startsWith(QLatin1Char('+')))
                field = QString::number(delay) + QLatin1String("ms");
        }
        fields.erase(std::remove_if(fields.begin(), fields.end(),
                                    [](const QString& field) { return field.trimmed().isEmpty(); }),
                     fields.end());
        // A blank line is an empty delay.
        lines << (fields.isEmpty() ? QStringList({QStringLiteral("0ms")}) : fields);
    }
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), int(size));
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    const MacroFile::Content content = MacroFile::read(buffer);
    for (const MacroFile::Event& event : content.events) {
        if (event.delay)
            continue;
        const bool emptyName = event.kind == MacroKeyTable::KeyboardKind && event.code == 0;
        int code = 0;
        if (!emptyName && !MacroKeyTable::CodeOfHex(MacroKeyTable::HexText(event.code), event.kind, &code))
            std::abort();
    }
    if (content.whole && content.hasRepeatLine) {
        const MacroFile::Content again =
            readText(MacroFile::text(QString::number(content.repeat), content.events));
        fuzz::require(again.whole, "a whole file written back reads whole");
        fuzz::require(again.repeat == content.repeat && again.events == content.events,
                      "a whole file written back reads the same");
        fuzz::require(saidBy(MacroFile::text(QString::number(content.repeat), content.events)) ==
                          saidBy(bytes),
                      "a whole file written back says what it said");
    }
    fuzz::require(!content.whole || content.hasRepeatLine || content.events.isEmpty(),
                  "events come after a repeat line");
    QBuffer again(&bytes);
    if (!again.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    const MacroRecord record = MacroFile::readRecord(again, QStringLiteral("Macro1"));
    if (record.count > 70 || record.nameLength != 6)
        std::abort();
    return 0;
}
