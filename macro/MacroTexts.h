#ifndef MACROTEXTS_H
#define MACROTEXTS_H

#include "MacroFile.h"

#include <QString>

namespace Ui {
class Macro;
}

// The macro page's texts in a row of the language files: the entries of the macro page's table
// and the mouse-button names of the button page's. An entry the row lacks leaves the text there is.
namespace MacroTexts {

// The items of the insert choice (ChooseEvent), by index.
enum EventChoice
{
    NoChoice = 0,
    KeyPressChoice = 1,
    KeyReleaseChoice = 2,
    DelayChoice = 3,
    FirstMouseChoice = 4, // left, right, middle, forward, back: MouseButton order
    LastMouseChoice = 8
};

// The entries of the macro page's table that the page keeps rather than shows on a control.
enum KeptEntry
{
    LabelPrefixEntry = 19,
    MenuExportEntry = 20,
    MenuRenameEntry = 21,
    MenuDeleteEntry = 22,
    MenuNewEntry = 23,
    MenuImportEntry = 24,
    UnreadableEntry = 25, // without the file's name: no longer shown
    UnreadableLineEntry = 26,
    UnreadableFileEntry = 27,
    FileOverLimitEntry = 28,
    InsertOverLimitEntry = 29,
    ImportOverLimitEntry = 30,
    // The notices of the file actions.
    NameRefusedEntry = 31,
    NotCreatedEntry = 32,
    NotRenamedEntry = 33,
    NotDeletedEntry = 34,
    NotSavedEntry = 35,
    NotReadEntry = 36,
    NotExportedEntry = 37,
    NotOpenedEntry = 38,
    NothingToImportEntry = 39,
    NotImportedEntry = 40
};

// Puts the texts of language row index on the page's controls (captions, the New button's tool tip,
// the insert choice's items) and the mouse-button names into MouseButtonNames.
void showOn(Ui::Macro* ui, int index);
// Replaces target with entry of language row index when the row has it.
void take(int index, KeptEntry entry, QString* target);
// The notice on the file of macro name that is there but not read whole, in language row index: its
// name and the first line not taken (refusal), or that it holds more than MacroFile::MaxEvents
// events. The macro page's when it shows, saves or exports the macro, the button page's when a
// button is to play it.
QString unreadableNotice(int index, const QString& name, const MacroFile::Refusal& refusal);
// An insert that would take the shown macro past MacroFile::MaxEvents.
QString insertLimitNotice(int index);
// An import of a macro of count events, more than MacroFile::MaxEvents.
QString importLimitNotice(int index, int count);
// Entry of language row index, or the English text where the row has none.
QString textOr(int index, KeptEntry entry, const char* english);

} // namespace MacroTexts

#endif
