#include "SettingsFile.h"

#include "RegularFile.h"
#include "UserFolder.h"

#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryFile>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Closes a descriptor when it goes out of scope.
struct Descriptor
{
    int fd;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

bool writeAll(int fd, const QByteArray& bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

// Lets QSettings parse bytes already read. It opens only a file by name, so the bytes go to an
// anonymous memory file, named by its /proc link: no folder is written, none needs room. QSettings
// keeps files it parsed by name and takes one of the same size and time for unchanged, and
// descriptor numbers are reused: each file gets a modification time of its own. False when the
// bytes are no text (QSettings gives a NUL in a key or a section name back as a character, takes
// bytes that are no UTF-8 as replacement characters or as Latin-1, and its writer then puts
// something else in their place), could not be handed over, or QSettings found them malformed: it
// takes what it could and would write the rest away. QSettings parses a section's lines only as its
// keys are read, so only a section left unclosed is known before; a line without "=" is known after.
bool parseSettings(const QByteArray& bytes, const char* codec, SettingsValues* values)
{
    if (!isText(bytes))
        return false;
    static std::atomic<qint64> stamps{0};
    const Descriptor file{::memfd_create("settings", MFD_CLOEXEC)};
    if (file.fd < 0 || !writeAll(file.fd, bytes))
        return false;
    const timespec stamp{time_t(++stamps), 0};
    const timespec times[2] = {stamp, stamp};
    if (::futimens(file.fd, times) != 0)
        return false;
    // The name must lead to this file (a missing /proc would read as an empty file).
    const QString name = QStringLiteral("/proc/self/fd/%1").arg(file.fd);
    struct stat byDescriptor;
    struct stat byName;
    if (::fstat(file.fd, &byDescriptor) != 0 || ::stat(QFile::encodeName(name).constData(), &byName) != 0 ||
        byDescriptor.st_dev != byName.st_dev || byDescriptor.st_ino != byName.st_ino)
        return false;
    QSettings settings(name, QSettings::IniFormat);
    if (codec)
        settings.setIniCodec(codec);
    const QStringList keys = settings.allKeys();
    for (const QString& key : keys)
        values->insert(key, settings.value(key));
    return settings.status() == QSettings::NoError;
}

bool holdsSurrogate(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar unit) { return unit.isSurrogate(); });
}

QByteArray streamed(const QVariant& value)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << value;
    return bytes;
}

bool isList(const QVariant& value)
{
    return value.userType() == QMetaType::QStringList || value.userType() == QMetaType::QVariantList;
}

// True when read is what QSettings gives back for meant once written: the same type, or lists as
// text items (a one-item text list as its item, an empty one as no value), or numbers and flags as
// their text.
bool sameValue(const QVariant& meant, const QVariant& read)
{
    if (meant.userType() == read.userType())
        return meant == read || streamed(meant) == streamed(read);
    if (isList(meant))
        return meant.toStringList() == read.toStringList();
    return read.userType() == QMetaType::QString && meant.canConvert<QString>() &&
           meant.toString() == read.toString();
}

bool sameValues(const SettingsValues& meant, const SettingsValues& read)
{
    if (meant.size() != read.size())
        return false;
    for (auto entry = meant.cbegin(); entry != meant.cend(); ++entry) {
        const auto found = read.constFind(entry.key());
        if (found == read.cend() || !sameValue(entry.value(), found.value()))
            return false;
    }
    return true;
}

// A rough size of the file the values make: each key and its text on a line, and its group.
qint64 estimatedFileBytes(const SettingsValues& values)
{
    qint64 bytes = 0;
    for (auto entry = values.cbegin(); entry != values.cend(); ++entry) {
        const QVariant& value = entry.value();
        const QString text = isList(value) ? value.toStringList().join(QLatin1Char(',')) : value.toString();
        bytes += 2 * entry.key().toUtf8().size() + text.toUtf8().size() + 8;
    }
    return bytes;
}

} // namespace

SettingsRead readSettingsFile(const QString& path, SettingsValues* values, const char* codec)
{
    values->clear();
    struct stat info;
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return SettingsRead::Missing;
    // Read once, bounded: a pipe would block QSettings for good and an endless file fill the memory.
    QByteArray bytes;
    if (!readRegularFile(path, MaxSettingsFileBytes, &bytes))
        return SettingsRead::Refused;
    if (!parseSettings(bytes, codec, values)) {
        values->clear();
        return SettingsRead::Unparsed;
    }
    return SettingsRead::Read;
}

bool settingsCanHold(const QVariant& value, const char* codec)
{
    if (!codec)
        return true;
    switch (value.userType()) {
    case QMetaType::QString:
        return !holdsSurrogate(value.toString());
    case QMetaType::QStringList:
    case QMetaType::QVariantList: {
        const QVariantList items = value.toList();
        return std::all_of(items.cbegin(), items.cend(),
                           [codec](const QVariant& item) { return settingsCanHold(item, codec); });
    }
    default:
        return true;
    }
}

WriteResult writeSettingsFile(const QString& path, const SettingsValues& values, const char* codec,
                              QStringList* notHeld)
{
    if (notHeld)
        notHeld->clear();
    // Before the scratch copy: no value is written inside a linked folder's target.
    const QString refused = linkRefusal(path);
    if (!refused.isEmpty())
        return WriteResult::failed(refused);
    // Its folder is made as QSettings would have made it.
    const WriteResult folder = makeUserFolder(QFileInfo(path).absolutePath());
    if (!folder)
        return folder;
    // QSettings gives no cause for a copy it could not write: the room for one is asked instead.
    const auto notWritten = [&path, &values]() {
        return WriteResult::failed(roomFailure(path, estimatedFileBytes(values)));
    };
    QTemporaryFile scratch(temporaryFileTemplate(path));
    if (!scratch.open())
        return notWritten();
    scratch.close();
    // The values as QSettings holds them once set (its keys normalised).
    SettingsValues meant;
    {
        QSettings settings(scratch.fileName(), QSettings::IniFormat);
        if (codec)
            settings.setIniCodec(codec);
        for (auto entry = values.cbegin(); entry != values.cend(); ++entry) {
            if (settingsCanHold(entry.value(), codec))
                settings.setValue(entry.key(), entry.value());
            else if (notHeld)
                notHeld->append(entry.key());
        }
        settings.sync();
        if (settings.status() != QSettings::NoError)
            return notWritten();
        const QStringList keys = settings.allKeys();
        for (const QString& key : keys)
            meant.insert(key, settings.value(key));
    }
    // Never written: a file the reader would refuse at the next start.
    const QString tooLarge = sizeRefusal(QFileInfo(scratch.fileName()).size(), MaxSettingsFileBytes);
    if (!tooLarge.isEmpty())
        return WriteResult::failed(tooLarge);
    // QSettings renames a copy it wrote short (a full disk) into place and reports no error: only a
    // copy that gives back every value meant goes on to the writer.
    QByteArray bytes;
    SettingsValues read;
    if (!readRegularFile(scratch.fileName(), MaxSettingsFileBytes, &bytes) ||
        !parseSettings(bytes, codec, &read) || !sameValues(meant, read))
        return notWritten();
    return writeWholeFile(path, bytes);
}

} // namespace platform
