#ifndef LANGUAGELOADER_H
#define LANGUAGELOADER_H

#include "LanguageTable.h"

#include <QLatin1String>
#include <QString>
#include <QXmlStreamReader>
#include <vector>

// Reads the language files of <appdir>/Language into the 32 language tables, one row per file.
// A class of its own (rather than members of the top window) so that it can be tested alone.
class LanguageLoader
{
public:
    // One element of the language files: the table it fills and its child tags in entry order.
    // The last tag is the closing tag: reading it pushes the row.
    struct Element
    {
        QLatin1String name;
        LanguageTable* table;
        std::vector<QLatin1String> tags;
    };

    // folder defaults to <appdir>/Language.
    explicit LanguageLoader(const QString& folder = QString());

    void LoadLanguageFiles();

    static const std::vector<Element>& elements();

private:
    void ParseLabelsRoot();
    void ParseDialogLabels(const Element& element);
    void SkipUnknownElement();
    void reportError(const QString& file);

    QString folder;
    QXmlStreamReader labelReader;
};

#endif
