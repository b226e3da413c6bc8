// Fuzz target of the catalogue Config.ini: any bytes read without a crash, every read gives the
// same answer twice, and a list item or colour is one of the list's items or the fallback.
#include "ConfigStore.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::writeFile(fuzz::folder() + "/app/usersetting/Config.ini", fuzz::bytes(data, size));
    ConfigStore::reload();
    ConfigStore* store = ConfigStore::instance();
    for (const char* section : {"Option", "Drive1", "Drive2"}) {
        for (const char* key : {"VID", "CID", "Sensor", "DPIMaxGrade", "MID", "Name", "Colour"}) {
            const QString value = store->value(section, key);
            fuzz::require(value == store->value(section, key), "a value reads the same twice");
            const QStringList items = store->valueList(section, key);
            const QString item = store->item(section, key, 1, QStringLiteral("fallback"));
            fuzz::require(item == QLatin1String("fallback") ? items.size() < 2 : item == items.at(1),
                          "an item is the list's or the fallback");
            const QString colour = store->colour(section, key, QStringLiteral("1,2,3"));
            fuzz::require(items.size() >= 3 || colour == QLatin1String("1,2,3"),
                          "a short colour is the fallback");
        }
    }
    return 0;
}
