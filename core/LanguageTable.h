#ifndef LANGUAGETABLE_H
#define LANGUAGETABLE_H

#include <QList>
#include <QString>
#include <QStringList>

// Texts of one dialog element: one row per language file, one entry per child tag.
class LanguageTable
{
public:
    void appendRow(const QStringList& row) { rows.append(row); }
    int rowCount() const { return rows.size(); }
    QStringList row(int r) const { return (r >= 0 && r < rows.size()) ? rows.at(r) : QStringList(); }

    // Entry k of row r. A row that was never loaded falls back to row 0; a missing entry is empty.
    QString text(int r, int k) const
    {
        if (rows.isEmpty())
            return QString();
        const QStringList& line = (r >= 0 && r < rows.size()) ? rows.at(r) : rows.first();
        return (k >= 0 && k < line.size()) ? line.at(k) : QString();
    }

    // Entry k of row r, or fallback where the language files give none.
    QString textOr(int r, int k, const QString& fallback) const
    {
        const QString found = text(r, k);
        return found.isEmpty() ? fallback : found;
    }

    void clear() { rows.clear(); }

private:
    QList<QStringList> rows;
};

// The language row every window shows. Texts are read through LanguageTable::text, so a row that
// was never loaded shows row 0.
extern int CurrentLanguage;

// The language rows the windows show, one per language file they load: 0 English, 1 Russian. Both
// language boxes offer these.
constexpr int LanguageRowCount = 2;
inline bool IsLanguageRow(int row)
{
    return row >= 0 && row < LanguageRowCount;
}

// The language row stored in the user's Macro.ini (group Language, key Language); a missing, empty
// or non-numeric value gives 0.
int StoredLanguageRow();

extern LanguageTable DialogChangeLanguageTable;
extern LanguageTable LightLanguageTable;
extern LanguageTable MacroLanguageTable;
extern LanguageTable SensorLanguageTable;
extern LanguageTable ButtoninterfaceLanguageTable;
extern LanguageTable ProgressLanguageTable;
extern LanguageTable UpDataParamLanguageTable;
extern LanguageTable QuestionBLanguageTable;
extern LanguageTable QuestionLanguageTable;
extern LanguageTable MouseOffLineLanguageTable;
extern LanguageTable MatchLanguageTable;
extern LanguageTable AutoRepairLanguageTable;
extern LanguageTable SameMacroLanguageTable;
extern LanguageTable RePairLanguageTable;
extern LanguageTable MakeMacroLanguageTable;
extern LanguageTable ButtonOnlyLanguageTable;
extern LanguageTable LimitLanguageTable;
extern LanguageTable MaxThreeLanguageTable;
extern LanguageTable GroupKeyLanguageTable;
extern LanguageTable FireKeyLanguageTable;
extern LanguageTable DeleteConfirmLanguageTable;
extern LanguageTable EXEIsRunLanguageTable;
extern LanguageTable ContainResetLanguageTable;
extern LanguageTable AddKeyLanguageTable;
extern LanguageTable AddDelayTimeLanguageTable;
extern LanguageTable DialogMainLanguageTable;
extern LanguageTable FormSettingLanguageTable;
extern LanguageTable InportFailLanguageTable;
extern LanguageTable NewVerLanguageTable;
extern LanguageTable LessThreeLanguageTable;
extern LanguageTable ScreenInfoLanguageTable;
extern LanguageTable CompanyInfoTable;

#endif
