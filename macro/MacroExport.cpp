/*
 * Reads and writes a macro in an exported format through QDataStream. The header holds three
 * fixed-width byte fields (magic, name and repeat), followed by an event count and one record per
 * row. A record holds the row text, the row icon and, for key rows, a direction string. Reading
 * turns text back into events through the key table or any language's mouse-button names, and it
 * skips icons by walking their PNG chunks. Anything malformed is refused, and a reason is left in
 * why. The file functions go through an in-memory buffer and whole-file reads and writes.
 * chooseFile shows a QFileDialog unless a chooser has been installed with setFileChooser.
 */
#include "MacroExport.h"

#include "LanguageTable.h"
#include "MacroKeyTable.h"
#include "MacroName.h"
#include "RegularFile.h"
#include "UpDataParam.h"
#include "WholeFile.h"

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtEndian>
#include <algorithm>
#include <array>

namespace {

// Pinned so that the QString, QIcon and QSize encodings stay the same whichever Qt version runs
// the program.
constexpr QDataStream::Version StreamVersion = QDataStream::Qt_5_9;
const QChar PressMark(0x3000);   // the bytes "0" NUL read as a string
const QChar ReleaseMark(0x3100); // "1" NUL
// Icons are small pictures; a larger one, or many, mark a damaged or foreign file.
constexpr int MaxIconEntries = 16;
constexpr quint32 MaxIconSide = 512;
constexpr qint64 MaxIconBytes = 256 * 1024;
// The first directory mouse-button name of the button page's language element.
constexpr int FirstMouseNameEntry = 4;

MacroExport::FileChooser& fileChooser()
{
    // Empty until setFileChooser is called; while it stays empty, chooseFile shows a dialog.
    static MacroExport::FileChooser chooser;
    return chooser;
}

// The text is cut to width and padded with NULs, so the length prefix that writeBytes writes
// always equals width. Example: "abc" with width 8 becomes length 8, then abc and five NULs.
void writeField(QDataStream& stream, const QByteArray& text, int width)
{
    QByteArray field = text.left(width);
    field.append(QByteArray(width - field.size(), '\0'));
    stream.writeBytes(field.constData(), uint(field.size()));
}

// A length other than width is refused. The text ends at the first NUL, or takes the whole field
// when there is none.
bool readField(QDataStream& stream, int width, QString* text)
{
    quint32 length = 0;
    stream >> length;
    if (stream.status() != QDataStream::Ok || length != quint32(width))
        return false;
    QByteArray field(width, '\0');
    if (stream.readRawData(field.data(), width) != width)
        return false;
    const int end = field.indexOf('\0');
    *text = QString::fromUtf8(end < 0 ? field : field.left(end));
    return true;
}

bool repeatAllowed(int value)
{
    // Repeat counts from 1 to MaxRepeatCount are accepted, as are the mode values from
    // RepeatThirdMode to RepeatUntilClicked.
    return (value >= 1 && value <= MacroFile::MaxRepeatCount) ||
           (value >= MacroFile::RepeatThirdMode && value <= MacroFile::RepeatUntilClicked);
}

// A mouse-button name of the current or of any loaded language.
bool mouseBitOfAnyLanguage(const QString& name, int* bit)
{
    constexpr MouseButton buttons[] = {MouseButton::Left, MouseButton::Right, MouseButton::Middle,
                                       MouseButton::Forward, MouseButton::Back};
    for (int row = 0; row < ButtoninterfaceLanguageTable.rowCount(); ++row) {
        // The five entries from FirstMouseNameEntry map, in order, onto the buttons array.
        for (int i = 0; i < 5; ++i) {
            const QString text = ButtoninterfaceLanguageTable.text(row, FirstMouseNameEntry + i);
            // Empty entries are skipped so that an empty text never matches.
            if (!text.isEmpty() && text == name) {
                *bit = MacroKeyTable::MouseButtonBit(buttons[i]);
                return true;
            }
        }
    }
    return false;
}

bool eventOfText(const QString& text, MacroFile::Event* event)
{
    int kind = 0;
    int code = 0;
    if (MacroKeyTable::EventOfName(text, &kind, &code)) {
        *event = MacroFile::Event::key(kind, code, false);
        return true;
    }
    if (mouseBitOfAnyLanguage(text, &code)) {
        *event = MacroFile::Event::key(MacroKeyTable::MouseKind, code, false);
        return true;
    }
    return false;
}

bool delayOfText(const QString& text, quint32* milliseconds)
{
    // One to ten digits followed by "ms" are accepted, and toUInt then rejects values beyond
    // quint32. Example: "250ms" gives 250, while "9999999999ms" fails.
    static const QRegularExpression delay(QStringLiteral("^([0-9]{1,10})ms$"));
    const QRegularExpressionMatch match = delay.match(text);
    bool ok = false;
    *milliseconds = match.hasMatch() ? match.captured(1).toUInt(&ok) : 0;
    return ok;
}

// CRC-32 of PNG chunks (ISO 3309, reflected, polynomial 0xEDB88320).
quint32 crc32(const QByteArray& bytes)
{
    // The table is built once, on the first call.
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes)
        crc = table[(crc ^ quint8(byte)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

bool isChunkType(const QByteArray& type)
{
    // Combined with the four bytes that head.mid(4) yields, this accepts only four-letter ASCII
    // chunk types.
    return std::all_of(type.begin(), type.end(),
                       [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

// Passes over the PNG picture ahead on device by walking its chunks: the signature, IHDR first with
// a small size, then each chunk's length, type and CRC up to IEND. Nothing is decompressed (an
// icon's compressed text could inflate far beyond the file), and at most MaxIconBytes are read.
bool skipPng(QIODevice* device)
{
    if (device->read(8) != QByteArray("\x89PNG\r\n\x1a\n", 8))
        return false;
    qint64 taken = 8;
    for (bool first = true;; first = false) {
        const QByteArray head = device->read(8);
        if (head.size() != 8)
            return false;
        const quint32 length = qFromBigEndian<quint32>(head.constData());
        const QByteArray type = head.mid(4);
        // Each chunk adds 12 bytes of length, type and CRC to its data; for example, a 13-byte
        // IHDR adds 25. The limit is checked before reading, so a huge declared length is refused
        // without being read.
        taken += 12 + qint64(length);
        // first != (type == "IHDR") requires IHDR as the first chunk and refuses it anywhere else.
        if (taken > MaxIconBytes || !isChunkType(type) || first != (type == "IHDR"))
            return false;
        const QByteArray data = device->read(length);
        const QByteArray crc = device->read(4);
        if (data.size() != int(length) || crc.size() != 4 ||
            qFromBigEndian<quint32>(crc.constData()) != crc32(type + data))
            return false;
        if (first) {
            // Width and height are big-endian values at offsets 0 and 4 of a 13-byte IHDR. Any
            // other length gives 0, which is refused.
            const quint32 width = length == 13 ? qFromBigEndian<quint32>(data.constData()) : 0;
            const quint32 height = length == 13 ? qFromBigEndian<quint32>(data.constData() + 4) : 0;
            if (width == 0 || height == 0 || width > MaxIconSide || height > MaxIconSide)
                return false;
        }
        if (type == "IEND")
            return length == 0;
    }
}

// An icon as the data stream holds one: no engine (a null icon), or the pixmap engine with a few
// small PNG pictures. Read only to be skipped (the page shows its own icons); anything else is
// refused.
bool skipIcon(QDataStream& stream)
{
    QString engine;
    stream >> engine;
    if (stream.status() != QDataStream::Ok)
        return false;
    // A null icon is stored as an empty engine name and nothing more.
    if (engine.isEmpty())
        return true;
    if (engine != QLatin1String("QPixmapIconEngine"))
        return false;
    qint32 entries = 0;
    stream >> entries;
    if (stream.status() != QDataStream::Ok || entries < 0 || entries > MaxIconEntries)
        return false;
    for (int i = 0; i < entries; ++i) {
        qint32 hasImage = 0;
        stream >> hasImage;
        if (stream.status() != QDataStream::Ok)
            return false;
        if (hasImage) {
            if (!skipPng(stream.device()))
                return false;
        }
        QString fileName;
        QSize size;
        quint32 mode = 0;
        quint32 state = 0;
        // Each entry ends with its file name, size, mode and state, whether or not it had an
        // image.
        stream >> fileName >> size >> mode >> state;
        if (stream.status() != QDataStream::Ok)
            return false;
    }
    return true;
}

bool readRecord(QDataStream& stream, MacroFile::Event* event, QString* why)
{
    QString text;
    stream >> text;
    if (stream.status() != QDataStream::Ok || !skipIcon(stream)) {
        *why = QStringLiteral("an event is damaged or cut short");
        return false;
    }
    // Text containing "ms" is a delay, which has no direction field; this mirrors write, which
    // adds the direction only to other rows.
    if (text.contains(QLatin1String("ms"))) {
        quint32 milliseconds = 0;
        if (!delayOfText(text, &milliseconds)) {
            *why = QStringLiteral("a delay is no number of milliseconds");
            return false;
        }
        *event = MacroFile::Event::pause(milliseconds);
        return true;
    }
    if (!eventOfText(text, event)) {
        *why = QStringLiteral("an event names no key");
        return false;
    }
    QString direction;
    stream >> direction;
    if (stream.status() != QDataStream::Ok || direction.size() != 1 ||
        (direction.at(0) != PressMark && direction.at(0) != ReleaseMark)) {
        *why = QStringLiteral("a key event is neither a press nor a release");
        return false;
    }
    event->release = direction.at(0) == ReleaseMark;
    return true;
}

} // namespace

namespace MacroExport {

bool write(QIODevice& device, const QString& name, int repeat, const QVector<Row>& rows)
{
    QDataStream stream(&device);
    stream.setVersion(StreamVersion);
    writeField(stream, QByteArray(ExportMagic), MagicField);
    writeField(stream, name.toUtf8(), NameField);
    writeField(stream, QByteArray::number(repeat), RepeatField);
    stream << qint32(rows.size());
    for (const Row& row : rows) {
        stream << row.text << row.icon;
        if (!row.text.contains(QLatin1String("ms")))
            stream << (row.event.release ? "1" : "0");
    }
    return stream.status() == QDataStream::Ok;
}

bool read(QIODevice& device, Macro* macro, QString* why)
{
    QDataStream stream(&device);
    stream.setVersion(StreamVersion);
    QString magic;
    QString name;
    QString repeat;
    // The checks run in file order: magic, header fields, name, repeat, count, records and then
    // the trailing data.
    if (!readField(stream, MagicField, &magic) || magic != QLatin1String(ExportMagic)) {
        *why = QStringLiteral("it is no exported macro");
        return false;
    }
    if (!readField(stream, NameField, &name) || !readField(stream, RepeatField, &repeat)) {
        *why = QStringLiteral("its header is damaged");
        return false;
    }
    if (!MacroName::isValid(name)) {
        *why = QStringLiteral("its macro name cannot name a file");
        return false;
    }
    // Only one to three plain digits are accepted, so the text is exactly the number that toInt
    // returns.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,3}$"));
    const int repeatValue = repeat.toInt();
    if (!digits.match(repeat).hasMatch() || !repeatAllowed(repeatValue)) {
        *why = QStringLiteral("its repeat value is not one the page knows");
        return false;
    }
    qint32 count = 0;
    stream >> count;
    if (stream.status() != QDataStream::Ok || count < 0) {
        *why = QStringLiteral("its event count is damaged");
        return false;
    }
    // Events collect in a local copy, so macro changes only when the whole file is accepted.
    Macro read;
    read.name = name;
    read.repeat = repeatValue;
    for (qint32 i = 0; i < count; ++i) {
        MacroFile::Event event;
        if (!readRecord(stream, &event, why))
            return false;
        read.events.append(event);
    }
    // Bytes left after the counted records make the file invalid.
    if (!stream.atEnd()) {
        *why = QStringLiteral("data follows the last event");
        return false;
    }
    *macro = read;
    return true;
}

bool writeFile(const QString& path, const QString& name, int repeat, const QVector<Row>& rows, QString* error)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Nothing touches the file unless the encoding succeeded. error then holds either the write
    // result's message or the encoding message.
    const platform::WriteResult written =
        write(buffer, name, repeat, rows)
            ? platform::writeWholeFile(path, bytes, platform::MaxSettingsFileBytes)
            : platform::WriteResult::failed(QStringLiteral("the macro could not be encoded"));
    *error = written.error;
    return bool(written);
}

bool readFile(const QString& path, Macro* macro, QString* why, bool* opened)
{
    // Opened once and checked on the open file: nothing can be put in its place after the check.
    QByteArray bytes;
    *opened = platform::readRegularFile(path, platform::MaxSettingsFileBytes, &bytes);
    // When the file cannot be opened, why is left unset and opened alone reports the failure.
    if (!*opened)
        return false;
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    return read(file, macro, why);
}

namespace {

// "ini" of "File(*.ini)"; "" when the filter names no single extension.
QString filterSuffix(const QString& filter)
{
    // Example: "File(*.ini)" gives "ini".
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([A-Za-z0-9]+)\\)"));
    const QRegularExpressionMatch match = pattern.match(filter);
    return match.hasMatch() ? match.captured(1) : QString();
}

} // namespace

QString withFilterSuffix(const QString& path, const QString& filter)
{
    const QString suffix = filterSuffix(filter);
    // The suffix is added only when the file name has no dot. Example: "macro" becomes
    // "macro.ini", while "a.b" and an empty path from a cancelled dialog stay as they are.
    if (path.isEmpty() || suffix.isEmpty() || QFileInfo(path).fileName().contains(QLatin1Char('.')))
        return path;
    return path + QLatin1Char('.') + suffix;
}

QString chooseFile(QWidget* parent, bool save, const QString& title, const QString& filter)
{
    QString chosen;
    if (fileChooser()) {
        // An installed chooser receives only the parent and the save flag; the filter still
        // supplies the suffix for saves.
        chosen = fileChooser()(parent, save);
    } else {
        QFileDialog dialog(parent, title, QDir::homePath(), filter);
        dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        // The dialog asks before replacing the file with the extension added.
        dialog.setDefaultSuffix(filterSuffix(filter));
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            chosen = dialog.selectedFiles().constFirst();
    }
    return save ? withFilterSuffix(chosen, filter) : chosen;
}

void setFileChooser(FileChooser chooser)
{
    // Installing an empty function makes chooseFile show the dialog again.
    fileChooser() = std::move(chooser);
}

} // namespace MacroExport
