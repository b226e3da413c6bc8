#ifndef QTTEXTS_H
#define QTTEXTS_H

#include <QString>

// Qt's own texts (the file and colour dialogs, the overwrite question, the message boxes' buttons)
// in the program's language: row 1 of the language tables is Russian and takes Qt's Russian
// translation from the system's Qt translations folder; row 0 (English) and any other row take
// Qt's built-in English. Calling it again switches; a missing translation file leaves English.
void UseQtTexts(int languageRow);

// The translation file row languageRow takes, or an empty string for Qt's built-in texts.
QString QtTextsFile(int languageRow);

#endif
