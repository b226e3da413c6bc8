// Fuzz target of the language files: any bytes as every language file load without a crash; each
// row holds at least its closing entry, and loading the same files again gives the same tables.
#include "FuzzSupport.h"
#include "LanguageLoader.h"
#include "LanguageTable.h"

#include <QList>

namespace {

QList<QList<QStringList>> loadTables(const QString& folder)
{
    for (const LanguageLoader::Element& element : LanguageLoader::elements())
        element.table->clear();
    LanguageLoader(folder).LoadLanguageFiles();
    QList<QList<QStringList>> tables;
    for (const LanguageLoader::Element& element : LanguageLoader::elements()) {
        QList<QStringList> rows;
        for (int r = 0; r < element.table->rowCount(); ++r)
            rows.append(element.table->row(r));
        tables.append(rows);
    }
    return tables;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString folder = fuzz::folder() + "/app/Language";
    const QByteArray text = fuzz::bytes(data, size);
    for (const char* name : {"/0-English.xml", "/4-Russia.xml", "/Net.xml"})
        fuzz::writeFile(folder + QLatin1String(name), text);
    const QList<QList<QStringList>> first = loadTables(folder);
    for (const QList<QStringList>& rows : first) {
        for (const QStringList& row : rows)
            fuzz::require(!row.isEmpty(), "a row holds its closing entry");
    }
    fuzz::require(loadTables(folder) == first, "the same files give the same tables");
    return 0;
}
