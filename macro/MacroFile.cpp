#include "MacroFile.h"

#include "ImageBounds.h"
#include "MacroKeyTable.h"
#include "MacroName.h"
#include "Paths.h"
#include "RegularFile.h"
#include "Shell.h"
#include "UserFolder.h"
#include "WholeFile.h"

#include <QBuffer>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cstring>
#include <limits>

namespace {

const QString Suffix = QStringLiteral(".ini");

// Kind and code of a key line's first two fields; a pair in no row of the table is the empty name.
void keyOfFields(const QString& hex, const QString& type, int* kind, int* code)
{
    const int typeValue = type.toInt();
    if (MacroKeyTable::CodeOfHex(hex, typeValue, code)) {
        *kind = typeValue;
        return;
    }
    *kind = MacroKeyTable::KeyboardKind;
    *code = 0;
}

MacroFile::Event keyEvent(const QStringList& fields)
{
    MacroFile::Event event;
    event.release = fields.at(2) == QLatin1String("1\n");
    keyOfFields(fields.at(0), fields.at(1), &event.kind, &event.code);
    return event;
}

quint32 delayOfField(QString field)
{
    field.remove(QLatin1Char('\n'));
    field.remove(QLatin1String("ms"));
    return field.trimmed().toUInt();
}

bool isDirection(const QString& field)
{
    return field == QLatin1String("0\n") || field == QLatin1String("1\n");
}

// The fields of a line, apart by spaces. A line of blanks, spaces and tabs in any mix, is one blank
// field: a blank line.
QStringList fieldsOf(const QString& line)
{
    if (line.trimmed().isEmpty())
        return {line};
    return line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Line 1 as the page writes it: a decimal repeat value, blanks around it.
bool isRepeatLine(const QString& line)
{
    static const QRegularExpression number(QStringLiteral("^[0-9]+$"));
    bool fits = false;
    const QString value = line.trimmed();
    value.toInt(&fits);
    return fits && number.match(value).hasMatch();
}

// An event line the reader takes as it stands, so that writing back what it read loses nothing: a
// key line of a key the table knows, its kind as the page writes it, "<milliseconds>ms", or a blank
// line (an empty delay, written back as "0ms").
bool isEventLine(const QStringList& fields)
{
    if (fields.size() == 3) {
        int code = 0;
        const int kind = fields.at(1).toInt();
        return isDirection(fields.at(2)) && QString::number(kind) == fields.at(1) &&
               MacroKeyTable::CodeOfHex(fields.at(0), kind, &code) &&
               MacroKeyTable::HexText(code) == fields.at(0);
    }
    if (fields.size() != 1)
        return false;
    if (fields.first().trimmed().isEmpty())
        return true;
    static const QRegularExpression delay(QStringLiteral("^([0-9]+)ms\n$"));
    const QRegularExpressionMatch match = delay.match(fields.first());
    bool fits = false;
    if (match.hasMatch())
        match.captured(1).toUInt(&fits);
    return fits;
}

bool inKeyTable(int kind, int code)
{
    int found = 0;
    return code >= 0 && code <= 0xFF &&
           MacroKeyTable::CodeOfHex(MacroKeyTable::HexText(code), kind, &found) && found == code;
}

// The next line of a text-mode device with its line end: the last line of a file may lack it and
// says what the same line with one says. text is false for bytes that are no text.
QString nextLine(QIODevice& device, bool* text = nullptr)
{
    QByteArray bytes = device.readLine();
    if (!bytes.endsWith('\n'))
        bytes += '\n';
    if (text)
        *text = platform::isText(bytes);
    return QString::fromUtf8(bytes);
}

// The bytes of a regular file of a sane size as a text-mode device: a folder cannot be read and a
// pipe would block the page.
bool openRegularFile(const QString& path, QByteArray* bytes, QBuffer* device)
{
    if (!platform::readRegularFile(path, platform::MaxSettingsFileBytes, bytes))
        return false;
    device->setBuffer(bytes);
    return device->open(QIODevice::ReadOnly | QIODevice::Text);
}

// Neither a rename nor a removal reaches into a linked macro folder's target.
bool outsideLinks(const char* action)
{
    const QString refused = platform::linkRefusal(MacroFile::folder());
    if (!refused.isEmpty())
        qWarning("macro file not %s: %s", action, qPrintable(refused));
    return refused.isEmpty();
}

} // namespace

MacroFile::Event MacroFile::Event::key(int kind, int code, bool release)
{
    Event event;
    event.kind = kind;
    event.code = code;
    event.release = release;
    return event;
}

MacroFile::Event MacroFile::Event::pause(quint32 milliseconds)
{
    Event event;
    event.delay = true;
    event.delayMs = milliseconds;
    return event;
}

bool MacroFile::Event::operator==(const Event& other) const
{
    if (delay != other.delay)
        return false;
    return delay ? delayMs == other.delayMs
                 : kind == other.kind && code == other.code && release == other.release;
}

int MacroFile::repeatOf(int value)
{
    const bool mode = value == RepeatUntilReleased || value == RepeatUntilClicked || value == RepeatThirdMode;
    return mode || (value >= 1 && value <= MaxRepeatCount) ? value : 1;
}

QString MacroFile::folder()
{
    return platform::userDataDir() + QStringLiteral("/usersetting/MacroPage");
}

QString MacroFile::pathOf(const QString& name)
{
    if (!MacroName::isValid(name))
        return QString();
    return folder() + QLatin1Char('/') + name + Suffix;
}

bool MacroFile::taken(const QString& name)
{
    const QFileInfo info(pathOf(name));
    return info.exists() || info.isSymLink();
}

QStringList MacroFile::names()
{
    const QStringList files = QDir(folder()).entryList({QStringLiteral("*.ini")},
                                                       QDir::Files | QDir::NoSymLinks | QDir::CaseSensitive,
                                                       QDir::Name | QDir::IgnoreCase);
    QStringList names;
    names.reserve(files.size());
    for (const QString& file : files) {
        const QString name = file.left(file.size() - Suffix.size());
        if (MacroName::isValid(name))
            names << name;
    }
    return names;
}

MacroFile::Content MacroFile::read(QIODevice& device)
{
    Content content;
    int number = 0;
    const auto notTaken = [&content, &number] {
        if (content.firstLineNotTaken == 0)
            content.firstLineNotTaken = number;
    };
    while (!device.atEnd() && content.events.size() < MaxEvents) {
        ++number;
        bool text = false;
        const QString line = nextLine(device, &text);
        const QStringList fields = fieldsOf(line);
        // A NUL byte would end the line's text early: "3<NUL>x" reads as "3".
        if (!text || !(number == 1 ? isRepeatLine(line) : isEventLine(fields)))
            notTaken();
        if (number == 1) {
            content.hasRepeatLine = true;
            content.repeat = fields.isEmpty() ? 0 : fields.first().trimmed().toInt();
            continue;
        }
        if (fields.size() == 3 && isDirection(fields.at(2)))
            content.events.append(keyEvent(fields));
        else if (fields.size() == 1)
            content.events.append(Event::pause(delayOfField(fields.first())));
    }
    if (!device.atEnd() && content.firstLineNotTaken == 0) {
        content.firstLineNotTaken = number + 1;
        content.pastMaxEvents = true;
    }
    content.whole = content.firstLineNotTaken == 0;
    return content;
}

namespace {

// The file at path as read() takes it: a regular file of a sane size, read whole. The device is left
// at its start.
bool openWhole(const QString& path, QByteArray* bytes, QBuffer* device, MacroFile::Content* content,
               MacroFile::Refusal* refusal = nullptr)
{
    if (!openRegularFile(path, bytes, device)) {
        if (refusal)
            *refusal = MacroFile::Refusal();
        return false;
    }
    *content = MacroFile::read(*device);
    if (refusal)
        *refusal = MacroFile::Refusal{content->firstLineNotTaken, content->pastMaxEvents};
    return content->whole && device->seek(0);
}

} // namespace

bool MacroFile::read(const QString& path, Content* content, Refusal* refusal)
{
    QByteArray bytes;
    QBuffer file;
    Content got;
    if (!openWhole(path, &bytes, &file, &got, refusal))
        return false;
    *content = got;
    return true;
}

bool MacroFile::unreadable(const QString& name, Refusal* refusal)
{
    // A folder in the file's place is no file of the user's; a write fails on it anyway.
    Content content;
    return taken(name) && !QFileInfo(pathOf(name)).isDir() && !read(pathOf(name), &content, refusal);
}

QByteArray MacroFile::eventLines(const QVector<Event>& events)
{
    QByteArray lines;
    for (const Event& event : events) {
        if (event.delay) {
            lines += QByteArray::number(event.delayMs) + "ms\n";
            continue;
        }
        lines += MacroKeyTable::HexText(event.code).toLatin1() + ' ' + QByteArray::number(event.kind) + ' ' +
                 (event.release ? "1\n" : "0\n");
    }
    return lines;
}

QByteArray MacroFile::text(const QString& repeat, const QVector<Event>& events)
{
    return repeat.toUtf8() + '\n' + eventLines(events);
}

bool MacroFile::write(const QString& path, const QByteArray& bytes, QString* error)
{
    const platform::WriteResult written =
        platform::writeWholeFile(path, bytes, platform::MaxSettingsFileBytes);
    if (!written && error)
        *error = written.error;
    return written.ok;
}

MacroRecord MacroFile::toRecord(const QString& name, const QVector<Event>& events)
{
    MacroRecord record;
    std::memset(&record, 0, sizeof record);
    QString bare = name;
    bare.remove(QChar(0));
    const QByteArray bytes = MacroName::localBytes(bare, ImageBounds::MacroNameCapacity);
    std::memcpy(record.name, bytes.constData(), size_t(bytes.size()));
    record.nameLength = quint8(bytes.size());

    // A key fills event k, the delays after it close it: delays in a row add up, a key after a key
    // closes that one with no delay. Delays before the first key close an empty event of their own.
    int k = 0;
    bool open = false;
    for (const Event& event : events) {
        if (event.delay) {
            const bool closes = open || k == 0;
            MacroEvent& target = record.events[closes ? k : k - 1];
            const quint32 room = std::numeric_limits<quint32>::max() - target.delayMs;
            target.delayMs += qMin(event.delayMs, room);
            if (closes) {
                open = false;
                ++k;
            }
            continue;
        }
        if (open)
            ++k;
        if (k == ImageBounds::MacroEventCapacity)
            break;
        MacroEvent& target = record.events[k];
        target.action = event.release ? 1 : 0;
        target.kind = quint8(event.kind);
        target.code = quint16(event.code);
        open = true;
    }
    // The event still open, or the empty one after a closing delay.
    record.count = events.isEmpty() ? 0 : quint8(qMin(k + 1, ImageBounds::MacroEventCapacity));
    return record;
}

QString MacroFile::nameOf(const MacroRecord& record)
{
    const int length = ImageBounds::macroNameLength(record);
    return QString::fromLocal8Bit(reinterpret_cast<const char*>(record.name), length);
}

QVector<MacroFile::Event> MacroFile::eventsOf(const MacroRecord& record)
{
    QVector<Event> events;
    const int count = ImageBounds::macroEventCount(record);
    for (int k = 0; k < count; ++k) {
        const MacroEvent& event = record.events[k];
        const bool known = inKeyTable(event.kind, event.code);
        events.append(Event::key(known ? event.kind : int(MacroKeyTable::KeyboardKind),
                                 known ? event.code : 0, event.action != 0));
        if (k + 1 < count)
            events.append(Event::pause(event.delayMs));
    }
    return events;
}

MacroRecord MacroFile::LoadMacroFile(const QString& name, int button, bool* ok)
{
    Q_UNUSED(button);
    MacroRecord record;
    std::memset(&record, 0, sizeof record);
    *ok = false;
    if (!UiReady)
        return record;
    QByteArray bytes;
    QBuffer file;
    Content content;
    // A file read() refuses would reach the button in part: keys it cannot name as the empty name,
    // lines it skips dropped.
    if (!openWhole(pathOf(name), &bytes, &file, &content))
        return record;
    *ok = true;
    return toRecord(name, content.events);
}

MacroRecord MacroFile::readRecord(QIODevice& device, const QString& name)
{
    return toRecord(name, read(device).events);
}

QString MacroFile::ReadMacroRepeat(const QString& name)
{
    QByteArray bytes;
    QBuffer file;
    if (!openRegularFile(pathOf(name), &bytes, &file) || file.atEnd())
        return QStringLiteral("0");
    const QString line = QString::fromUtf8(file.readLine());
    const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (line.isEmpty() || fields.isEmpty())
        return QStringLiteral("0");
    return QString(fields.first()).remove(QLatin1Char('\n'));
}

bool MacroFile::takeDeviceMacro(const MacroRecord& record, int repeat)
{
    const QString name = nameOf(record);
    if (!MacroName::isValid(name)) {
        qWarning() << "device macro" << name << "cannot name a file";
        return false;
    }
    const QString path = pathOf(name);
    Content existing;
    const bool exists = QFileInfo(path).exists() || QFileInfo(path).isSymLink();
    if (exists && !read(path, &existing)) {
        qWarning() << "macro file" << path << "cannot be read";
        return false;
    }
    if (!existing.events.isEmpty())
        return true;
    const QString repeatLine = existing.hasRepeatLine ? ReadMacroRepeat(name) : QString::number(repeat);
    QString error;
    if (!write(path, text(repeatLine, eventsOf(record)), &error)) {
        qWarning() << "device macro" << name << "not written:" << error;
        return false;
    }
    return true;
}

bool MacroFile::rename(const QString& oldName, const QString& newName)
{
    const QString oldPath = pathOf(oldName);
    return QFileInfo(oldPath).isFile() && outsideLinks("renamed") && QFile::rename(oldPath, pathOf(newName));
}

bool MacroFile::remove(const QString& name)
{
    const QString path = pathOf(name);
    const QFileInfo info(path);
    return !(info.exists() || info.isSymLink()) || (outsideLinks("removed") && QFile::remove(path));
}
