// Fuzz target of the user's Macro.ini: any bytes read without a crash, a value written is read back
// as written, and it reaches the file whatever else the file held; a file not taken stays byte for
// byte.
#include "FuzzSupport.h"
#include "MacroSettingsStore.h"
#include "Paths.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::folder();
    QDir().mkpath(platform::userDataDir());
    const QString path = platform::userDataDir() + "/Macro.ini";
    const QByteArray bytes = fuzz::bytes(data, size);
    fuzz::writeFile(path, bytes);
    MacroSettingsStore::reload();
    MacroSettingsStore* store = MacroSettingsStore::instance();
    const QString language = store->value("Language", "Language");
    fuzz::require(language == store->value("Language", "Language"), "a value reads the same twice");
    store->value("Macro1", "Repeat");
    store->setValue("FuzzCheck", "Value", QStringLiteral("seven"));
    fuzz::require(store->value("FuzzCheck", "Value") == QLatin1String("seven"), "a value written reads back");
    const bool taken = !store->refused() && !store->unparsed();
    MacroSettingsStore::reload();
    if (taken) {
        fuzz::require(MacroSettingsStore::instance()->value("FuzzCheck", "Value") == QLatin1String("seven"),
                      "no other value keeps a value written from the file");
    } else {
        QFile file(path);
        fuzz::require(file.open(QIODevice::ReadOnly) && file.readAll() == bytes, "a file not taken stays");
    }
    MacroSettingsStore::reload();
    return 0;
}
