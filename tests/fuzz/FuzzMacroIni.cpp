// Fuzz target of the user's Macro.ini: any bytes read without a crash, a value written is read back
// as written, and it reaches the file whatever else the file held.
#include "FuzzSupport.h"
#include "MacroSettingsStore.h"
#include "Paths.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::folder();
    QDir().mkpath(platform::userDataDir());
    fuzz::writeFile(platform::userDataDir() + "/Macro.ini", fuzz::bytes(data, size));
    MacroSettingsStore::reload();
    MacroSettingsStore* store = MacroSettingsStore::instance();
    const QString language = store->value("Language", "Language");
    fuzz::require(language == store->value("Language", "Language"), "a value reads the same twice");
    store->value("Macro1", "Repeat");
    store->setValue("FuzzCheck", "Value", QStringLiteral("seven"));
    fuzz::require(store->value("FuzzCheck", "Value") == QLatin1String("seven"), "a value written reads back");
    const bool taken = !store->refused() && !store->unparsed();
    MacroSettingsStore::reload();
    if (taken)
        fuzz::require(MacroSettingsStore::instance()->value("FuzzCheck", "Value") == QLatin1String("seven"),
                      "no other value keeps a value written from the file");
    MacroSettingsStore::reload();
    return 0;
}
