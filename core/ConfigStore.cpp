/*
 * Serves Config.ini from one map filled once when the store is made; a refused or unparsed file
 * leaves the map empty, so every lookup reads empty. instance() creates the store lazily and
 * reload() drops it, both under ConfigStoreMutex. value and valueList take the same mutex around
 * read(), and colour and item build on valueList.
 */
#include "ConfigStore.h"

#include "Paths.h"

#include "RegularFile.h"
#include "SettingsFile.h"

#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>

// Guards Instance and every read of a store's values and flags.
QMutex ConfigStoreMutex;

namespace {

ConfigStore* Instance = nullptr;

// Compared by exact name, whatever the section. Never destroyed: the device library's thread may
// still read the store while the process exits.
const QSet<QString>& encodedKeys()
{
    static const QSet<QString>& keys = *new QSet<QString>{
        QStringLiteral("MM"),
        QStringLiteral("DM"),
        QStringLiteral("D2M"),
        QStringLiteral("D4M"),
        QStringLiteral("D8M"),
        QStringLiteral("Sensor"),
        QStringLiteral("CID"),
        QStringLiteral("VID"),
        QStringLiteral("USB_PID"),
        QStringLiteral("Wireless_PID"),
        QStringLiteral("Wireless2_PID"),
        QStringLiteral("Wireless4_PID"),
        QStringLiteral("Wireless8_PID"),
    };
    return keys;
}

// Base64 decoding is lenient: characters outside the alphabet are skipped.
QString decoded(const QString& text)
{
    // Invalid UTF-8 is replaced rather than rejected; then every newline and space is removed, so
    // decoded text "12 34\n" becomes "1234".
    QString plain = QString::fromUtf8(QByteArray::fromBase64(text.toUtf8()));
    plain.remove(QLatin1Char('\n'));
    plain.remove(QLatin1Char(' '));
    return plain;
}

} // namespace

// At most one flag is set: Missing and Refused set refusedFile, Unparsed sets unparsedFile, and
// any other outcome leaves both false.
ConfigStore::ConfigStore()
    : filePath(platform::appDir() + QStringLiteral("/usersetting/Config.ini")), decodeEncodedKeys(1)
{
    // A catalogue that is not a regular file of a sane size is not read: QSettings would block on
    // a pipe or load all of an endless file.
    const platform::SettingsRead read = platform::readSettingsFile(filePath, &values, "UTF-8");
    unparsedFile = read == platform::SettingsRead::Unparsed;
    refusedFile = read == platform::SettingsRead::Missing || read == platform::SettingsRead::Refused;
    if (refusedFile)
        qWarning("ConfigStore: %s is missing or not a readable file; every setting reads as empty",
                 qPrintable(filePath));
    if (unparsedFile)
        qWarning("ConfigStore: %s could not be parsed; every setting reads as empty", qPrintable(filePath));
}

bool ConfigStore::refused()
{
    QMutexLocker lock(&ConfigStoreMutex);
    return refusedFile;
}

bool ConfigStore::unparsed()
{
    QMutexLocker lock(&ConfigStoreMutex);
    return unparsedFile;
}

QString ConfigStore::modelSection(int modelIndex)
{
    return QStringLiteral("Drive%1").arg(modelIndex + 1);
}

ConfigStore* ConfigStore::instance()
{
    QMutexLocker lock(&ConfigStoreMutex);
    // Created on the first call only; the held mutex makes racing first calls share a single
    // store.
    if (!Instance)
        Instance = new ConfigStore;
    return Instance;
}

void ConfigStore::reload()
{
    QMutexLocker lock(&ConfigStoreMutex);
    // Any pointer from an earlier instance() dangles after this.
    delete Instance;
    Instance = nullptr;
}

QVariant ConfigStore::read(const QString& section, const QString& key)
{
    // A missing key gives an invalid QVariant, which reads as an empty string or an empty list.
    return values.value(section + QLatin1Char('/') + key);
}

QString ConfigStore::value(QString section, QString key)
{
    QMutexLocker lock(&ConfigStoreMutex);
    const QString text = read(section, key).toString();
    // Nothing in this class changes decodeEncodedKeys from 1, so the listed keys are always
    // decoded.
    if (decodeEncodedKeys == 1 && encodedKeys().contains(key))
        return decoded(text);
    return text;
}

QStringList ConfigStore::valueList(QString section, QString key)
{
    QMutexLocker lock(&ConfigStoreMutex);
    // A plain string value gives a one-item list; each item is then decoded on its own.
    QStringList items = read(section, key).toStringList();
    if (decodeEncodedKeys == 1 && encodedKeys().contains(key)) {
        for (QString& item : items)
            item = decoded(item);
    }
    return items;
}

QString ConfigStore::colour(QString section, QString key, QString fallback)
{
    const QStringList items = valueList(section, key);
    // Example: "255,0" falls back; "10,20,30,40" gives "10,20,30", the fourth item dropped.
    if (items.size() < 3) {
        qWarning("Config.ini: %s/%s is not a colour; using %s", qPrintable(section), qPrintable(key),
                 qPrintable(fallback));
        return fallback;
    }
    return items.mid(0, 3).join(QLatin1Char(','));
}

QString ConfigStore::item(QString section, QString key, int index, QString fallback)
{
    const QStringList items = valueList(section, key);
    // index is checked on both sides because QStringList::at does no bounds check of its own in a
    // release build.
    if (index < 0 || index >= items.size()) {
        qWarning("Config.ini: %s/%s has no item %d", qPrintable(section), qPrintable(key), index);
        return fallback;
    }
    return items.at(index);
}
