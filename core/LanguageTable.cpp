/*
 * Holds the program-wide language state: the row every window shows, the 32 tables the loader
 * fills from the language files, and the stored row read from Macro.ini through the settings
 * store.
 */
#include "LanguageTable.h"

#include "MacroSettingsStore.h"

// Starts at row 0, the row LanguageTable::text falls back to, so texts show before any row is
// chosen.
int CurrentLanguage = 0;

LanguageTable DialogChangeLanguageTable;
LanguageTable LightLanguageTable;
LanguageTable MacroLanguageTable;
LanguageTable SensorLanguageTable;
LanguageTable ButtoninterfaceLanguageTable;
LanguageTable ProgressLanguageTable;
LanguageTable UpDataParamLanguageTable;
LanguageTable QuestionBLanguageTable;
LanguageTable QuestionLanguageTable;
LanguageTable MouseOffLineLanguageTable;
LanguageTable MatchLanguageTable;
LanguageTable AutoRepairLanguageTable;
LanguageTable SameMacroLanguageTable;
LanguageTable RePairLanguageTable;
LanguageTable MakeMacroLanguageTable;
LanguageTable ButtonOnlyLanguageTable;
LanguageTable LimitLanguageTable;
LanguageTable MaxThreeLanguageTable;
LanguageTable GroupKeyLanguageTable;
LanguageTable FireKeyLanguageTable;
LanguageTable DeleteConfirmLanguageTable;
LanguageTable EXEIsRunLanguageTable;
LanguageTable ContainResetLanguageTable;
LanguageTable AddKeyLanguageTable;
LanguageTable AddDelayTimeLanguageTable;
LanguageTable DialogMainLanguageTable;
LanguageTable FormSettingLanguageTable;
LanguageTable InportFailLanguageTable;
LanguageTable NewVerLanguageTable;
LanguageTable LessThreeLanguageTable;
LanguageTable ScreenInfoLanguageTable;
LanguageTable CompanyInfoTable;

int StoredLanguageRow()
{
    bool ok = false;
    const int row = MacroSettingsStore::instance()
                        ->value(QStringLiteral("Language"), QStringLiteral("Language"))
                        .toInt(&ok);
    // A missing key (empty text) or non-numeric text fails toInt and gives 0; a number outside the
    // loaded rows is returned as it is, and text() then shows row 0 for it.
    return ok ? row : 0;
}
