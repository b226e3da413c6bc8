// Fuzz target of registry.ini: any bytes read without a crash, a value written reads back as
// written and the values the file held stay.
#include "FuzzSupport.h"
#include "Paths.h"
#include "RegistryStore.h"
#include "SettingsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::folder();
    const QString path = platform::userConfigDir() + "/registry.ini";
    QDir().mkpath(platform::userConfigDir());
    fuzz::writeFile(path, fuzz::bytes(data, size));
    platform::SettingsValues before;
    platform::readSettingsFile(path, &before);
    platform::RegistryStore store(QStringLiteral("Software/Fuzz/Check"));
    store.value(QStringLiteral("MouseVer4217"));
    store.setValue(QStringLiteral("Value"), QStringLiteral("seven"));
    fuzz::require(store.value(QStringLiteral("Value")).toString() == QLatin1String("seven"),
                  "a value written reads back");
    platform::SettingsValues after;
    platform::readSettingsFile(path, &after);
    for (auto entry = before.cbegin(); entry != before.cend(); ++entry) {
        // A key QSettings gives no value for (empty, or with an empty part such as "a//b") holds
        // nothing to keep.
        if (entry.value().isValid() && entry.key() != QLatin1String("Software/Fuzz/Check/Value"))
            fuzz::require(after.contains(entry.key()), "a value the file held stays");
    }
    return 0;
}
