// Fuzz target of registry.ini: any bytes read without a crash; a file the reader does not take whole
// (no text, or malformed once every key is read) stays byte for byte; otherwise a value written
// reads back as written, the file written is taken whole, and the values the file held stay, each
// under the key QSettings gives it back by.
#include "FuzzSupport.h"
#include "Paths.h"
#include "RegistryStore.h"
#include "SettingsFile.h"

namespace {
// The name QSettings stores a key under: empty parts ("a//b", "a/", "/a") drop out. A file's "a/"
// comes back as "a" once the store has written it.
QString storedKey(const QString& key)
{
    return key.split(QLatin1Char('/'), Qt::SkipEmptyParts).join(QLatin1Char('/'));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::folder();
    const QString path = platform::userConfigDir() + "/registry.ini";
    QDir().mkpath(platform::userConfigDir());
    const QByteArray bytes = fuzz::bytes(data, size);
    fuzz::writeFile(path, bytes);
    platform::SettingsValues before;
    const platform::SettingsRead read = platform::readSettingsFile(path, &before);
    platform::RegistryStore store(QStringLiteral("Software/Fuzz/Check"));
    store.value(QStringLiteral("MouseVer4217"));
    const bool written = store.setValue(QStringLiteral("Value"), QStringLiteral("seven")).ok;
    if (read == platform::SettingsRead::Unparsed) {
        QFile file(path);
        fuzz::require(!written && file.open(QIODevice::ReadOnly) && file.readAll() == bytes,
                      "an unparsed file stays");
        return 0;
    }
    fuzz::require(store.value(QStringLiteral("Value")).toString() == QLatin1String("seven"),
                  "a value written reads back");
    platform::SettingsValues after;
    fuzz::require(platform::readSettingsFile(path, &after) == platform::SettingsRead::Read,
                  "a file written is taken whole");
    for (auto entry = before.cbegin(); entry != before.cend(); ++entry) {
        // A key QSettings gives no value for holds nothing to keep.
        const QString key = storedKey(entry.key());
        if (entry.value().isValid() && key != QLatin1String("Software/Fuzz/Check/Value"))
            fuzz::require(after.contains(key), "a value the file held stays");
    }
    return 0;
}
