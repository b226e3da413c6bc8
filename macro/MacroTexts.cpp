/*
 * Moves texts from one language row onto the macro page and builds the page's notices. showOn()
 * sets the captions and the insert choice's items, and also fills the shared MouseButtonNames
 * array from the button page's table. take() and textOr() read single kept entries. Each notice
 * builder starts from a translated English text, replaces it with the row's entry when that entry
 * is not empty, and then fills in file names and limits.
 */
#include "MacroTexts.h"
#include "ui_Macro.h"

#include "LanguageTable.h"
#include "MacroKeyTable.h"
#include "NoticeFrame.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace MacroTexts {

namespace {

// The entries of the macro page's table shown on its controls, and the button page's mouse-button
// names.
enum ShownEntry
{
    MacroListCaption = 0,
    EventListCaption = 1,
    NewEntry = 2,
    DeleteMacroEntry = 3,
    AmendEntry = 4,
    DeleteKeyEntry = 5,
    StartRecordEntry = 6,
    StopRecordEntry = 7,
    AutoDelayEntry = 8,
    DefaultDelayEntry = 9,
    UntilReleasedEntry = 10,
    UntilClickedEntry = 11,
    ThirdModeEntry = 12,
    RepeatCountEntry = 13,
    InsertCaption = 14,
    // Entries 15, 16 and 17 fill ChooseEvent items 1, 2 and 3, which is why SaveEntry follows at
    // 18.
    FirstChoiceEntry = 15, // ChooseEvent items 1 to 3
    SaveEntry = 18,
    // Shares the value 4 with AmendEntry, but it indexes ButtoninterfaceLanguageTable. Its entries
    // 4 to 8 name the left to back buttons.
    FirstMouseNameEntry = 4 // of the button page's table
};
// The language row whose New entry is also the button's tool tip.
constexpr int ToolTipLanguage = 5;

} // namespace

void showOn(Ui::Macro* ui, int index)
{
    const LanguageTable& table = MacroLanguageTable;
    NoticeFrame::setText(ui->label, table, index, MacroListCaption);
    NoticeFrame::setText(ui->label_2, table, index, EventListCaption);
    // Only language row 5 gets a tool tip, the same text as the button's caption. Every other row
    // clears it.
    ui->NewHong->setToolTip(index == ToolTipLanguage ? table.text(ToolTipLanguage, NewEntry) : QString());
    NoticeFrame::setText(ui->NewHong, table, index, NewEntry);
    NoticeFrame::setText(ui->DeleteHong, table, index, DeleteMacroEntry);
    NoticeFrame::setText(ui->Amend, table, index, AmendEntry);
    NoticeFrame::setText(ui->DeleteKey, table, index, DeleteKeyEntry);
    NoticeFrame::setText(ui->StartRecord, table, index, StartRecordEntry);
    NoticeFrame::setText(ui->StopRecord, table, index, StopRecordEntry);
    NoticeFrame::setText(ui->AutoInsertDelayLabel, table, index, AutoDelayEntry);
    NoticeFrame::setText(ui->DefaultDelay, table, index, DefaultDelayEntry);
    NoticeFrame::setText(ui->ReUntilLooseLabel, table, index, UntilReleasedEntry);
    NoticeFrame::setText(ui->ReUntilClickLabel, table, index, UntilClickedEntry);
    NoticeFrame::setText(ui->ReUntilLabel, table, index, ThirdModeEntry);
    NoticeFrame::setText(ui->ReNumber, table, index, RepeatCountEntry);
    NoticeFrame::setText(ui->label_3, table, index, InsertCaption);
    // Item 1 takes entry 15 and item 3 takes entry 17. An empty entry leaves the item's earlier
    // text.
    for (int item = KeyPressChoice; item <= DelayChoice; ++item) {
        const QString text = table.text(index, FirstChoiceEntry + item - KeyPressChoice);
        if (!text.isEmpty())
            ui->ChooseEvent->setItemText(item, text);
    }
    for (int item = FirstMouseChoice; item <= LastMouseChoice; ++item) {
        const QString name =
            ButtoninterfaceLanguageTable.text(index, FirstMouseNameEntry + item - FirstMouseChoice);
        if (name.isEmpty())
            continue;
        // Item 4 writes MouseButtonNames[0] and item 8 writes MouseButtonNames[4], in MouseButton
        // order, so later readers of the array see this language.
        MouseButtonNames[item - FirstMouseChoice] = name;
        ui->ChooseEvent->setItemText(item, name);
    }
    NoticeFrame::setText(ui->Save, table, index, SaveEntry);
}

void take(int index, KeptEntry entry, QString* target)
{
    const QString text = MacroLanguageTable.text(index, entry);
    if (!text.isEmpty())
        *target = text;
}

QString textOr(int index, KeptEntry entry, const char* english)
{
    // The row's entry comes first. Without it, the English text's Qt translation in the "Macro"
    // context is used, or the English itself when no translation is loaded.
    return MacroLanguageTable.textOr(index, entry, QCoreApplication::translate("Macro", english));
}

// Each text takes all its arguments in one arg() call: a "%1" in a file's name stays as it is.
QString unreadableNotice(int index, const QString& name, const MacroFile::Refusal& refusal)
{
    // Only the file's name is shown, without its folder.
    const QString file = QFileInfo(MacroFile::pathOf(name)).fileName();
    QString text;
    // A file past the event limit gets this notice even when a refusal line is also set.
    if (refusal.pastMaxEvents) {
        text = QCoreApplication::translate(
            "Macro",
            "The macro file %1 holds more than %2 events, the most a macro holds. It is kept as it is.");
        take(index, FileOverLimitEntry, &text);
        return text.arg(file, QString::number(MacroFile::MaxEvents));
    }
    // A line of 0 or below means no line is known, so the general notice follows.
    if (refusal.line > 0) {
        text = QCoreApplication::translate(
            "Macro", "The macro file %1 cannot be read: line %2 is not understood. It is kept as it is.");
        take(index, UnreadableLineEntry, &text);
        return text.arg(file, QString::number(refusal.line));
    }
    text = QCoreApplication::translate("Macro", "The macro file %1 cannot be read. It is kept as it is.");
    take(index, UnreadableFileEntry, &text);
    return text.arg(file);
}

QString insertLimitNotice(int index)
{
    QString text =
        QCoreApplication::translate("Macro", "A macro holds at most %1 events. Nothing was inserted.");
    take(index, InsertOverLimitEntry, &text);
    return text.arg(MacroFile::MaxEvents);
}

QString importLimitNotice(int index, int count)
{
    QString text = QCoreApplication::translate(
        "Macro", "This macro holds %1 events; a macro holds at most %2. It was not imported.");
    take(index, ImportOverLimitEntry, &text);
    return text.arg(QString::number(count), QString::number(MacroFile::MaxEvents));
}

} // namespace MacroTexts
