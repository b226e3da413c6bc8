#ifndef MACROTEXTS_H
#define MACROTEXTS_H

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
    UnreadableEntry = 25
};

// Puts the texts of language row index on the page's controls (captions, the New button's tool tip,
// the insert choice's items) and the mouse-button names into MouseButtonNames.
void showOn(Ui::Macro* ui, int index);
// Replaces target with entry of language row index when the row has it.
void take(int index, KeptEntry entry, QString* target);
// The notice on a macro file that is there but cannot be read, in language row index: the macro
// page's when it shows or saves the macro, the button page's when a button is to play it.
QString unreadableNotice(int index);

} // namespace MacroTexts

#endif
