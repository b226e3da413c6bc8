#include "MacroFile.h"

#include "MacroKeyTable.h"

#include <QFile>
#include <QFileInfo>

namespace {

MacroFile::Event keyEvent(const QStringList& fields)
{
    MacroFile::Event event;
    event.release = fields.at(2) == QLatin1String("1\n");
    int code = 0;
    const int type = fields.at(1).toInt();
    if (MacroKeyTable::CodeOfHex(fields.at(0), type, &code)) {
        event.kind = type;
        event.code = code;
    } else {
        event.kind = MacroKeyTable::KeyboardKind;
        event.code = 0;
    }
    return event;
}

MacroFile::Event delayEvent(QString field)
{
    MacroFile::Event event;
    event.delay = true;
    field.remove(QLatin1Char('\n'));
    field.remove(QLatin1String("ms"));
    event.delayMs = field.trimmed().toUInt();
    return event;
}

bool isDirection(const QString& field)
{
    return field == QLatin1String("0\n") || field == QLatin1String("1\n");
}

} // namespace

MacroFile::Content MacroFile::read(QIODevice& device)
{
    Content content;
    bool first = true;
    while (!device.atEnd()) {
        const QString line = QString::fromUtf8(device.readLine());
        const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (first) {
            first = false;
            content.hasRepeatLine = true;
            content.repeat = fields.isEmpty() ? 0 : fields.first().trimmed().toInt();
            continue;
        }
        if (fields.size() == 3 && isDirection(fields.at(2)))
            content.events.append(keyEvent(fields));
        else if (fields.size() == 1)
            content.events.append(delayEvent(fields.first()));
    }
    return content;
}

bool MacroFile::read(const QString& path, Content* content)
{
    // Only regular files: a folder cannot be read and a pipe would block the page.
    if (!QFileInfo(path).isFile())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    *content = read(file);
    return true;
}
