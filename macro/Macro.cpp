/*
 * The macro page keeps stored macros in listWidgetHong and the selected macro's events in
 * listWidgetKey, with repeat-mode boxes beside them. Choosing a macro reads its file through
 * MacroFile and shows its rows through MacroEventList with signals blocked, so showing a macro is
 * no edit. Inserting, amending, deleting or recording events, or changing the repeat controls,
 * sets EventsChanged or RepeatChanged and enables Save. Save writes the shown rows and repeat
 * value to the current macro's file and announces each changed part on the PostMsg hub. ShownMacro
 * tracks the macro on display and ContextMacro the row a context menu acts on.
 */
#include "Macro.h"
#include "ui_Macro.h"

#include "AddDelayTime.h"
#include "DeleteConfirm.h"
#include "ExeIsRun.h"
#include "FieldSetters.h"
#include "FlashData.h"
#include "KeyNumberLimit.h"
#include "LanguageTable.h"
#include "MacroExport.h"
#include "MacroFile.h"
#include "MacroKeyTable.h"
#include "MacroName.h"
#include "MacroStyles.h"
#include "MacroTexts.h"
#include "NoticeFrame.h"
#include "Paths.h"
#include "PostMsg.h"
#include "QuestionDialog.h"
#include "SameMacro.h"
#include "Shell.h"
#include "addKey.h"

#include <QButtonGroup>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTimer>
#include <limits>

using namespace MacroStyles;
using namespace MacroTexts;

namespace {

// Repeat values of line 1 of a macro file with a mode of their own.
constexpr int RepeatUntilReleased = MacroFile::RepeatUntilReleased;
constexpr int RepeatUntilClicked = MacroFile::RepeatUntilClicked;
constexpr int RepeatThirdMode = MacroFile::RepeatThirdMode;
// Button codes of the device image.
constexpr int DeviceButtonCount = int(sizeof(FlashDataMap::buttons) / sizeof(ButtonCode));
// Dialogs of the file actions sit left of and above the page's centre; import's SameMacro a little
// lower.
constexpr int DialogDx = -100;
constexpr int DialogDy = -50;
constexpr int ImportSameMacroDy = -35;
// Pauses in ms before the save and import writes. Other events keep running during them, so both
// actions check again after the wait.
constexpr int SaveWaitMs = 100;
constexpr int ImportWaitMs = 500;

// Gives the child's rectangle in page coordinates: its top-left is mapped up to page and its own
// size is kept. mousePressEvent compares press positions against it. page must be an ancestor of
// child.
QRect rectOn(const QWidget* page, const QWidget* child)
{
    return QRect(child->mapTo(page, QPoint(0, 0)), child->size());
}

} // namespace

Macro::Macro(QWidget* parent) : QWidget(parent), ui(new Ui::Macro)
{
    PictureFolder = platform::appDir() + QStringLiteral("/Picture/Macro/");
    ui->setupUi(this);
    // Both helpers work on listWidgetKey, so they come after setupUi. Recorder also gets Events so
    // it can add the rows it records.
    Events = std::make_unique<MacroEventList>(ui->listWidgetKey, PictureFolder);
    Recorder = std::make_unique<MacroRecorder>(ui->listWidgetKey, Events.get(), this);
    MacroFolder = MacroFile::folder();

    PostMsg* hub = PostMsg::instance();
    connect(hub, &PostMsg::SigButtonToMacro, this, &Macro::SlotButtonToMacro);
    connect(hub, &PostMsg::SigMacroDownLoadData, this, &Macro::SlotMacroDownLoadData);
    connect(hub, &PostMsg::SigSetMacroPage, this, &Macro::SlotSetMacroPage);

    ui->listWidgetHong->setStyleSheet(listStyle(QStringLiteral("listWidgetHong"), PictureFolder));
    ui->listWidgetKey->setStyleSheet(listStyle(QStringLiteral("listWidgetKey"), PictureFolder));
    FillMacroList();
    // The filter lets key presses that move through the macro list load the macro reached.
    ui->listWidgetHong->installEventFilter(this);

    DelayModeGroup = new QButtonGroup(this);
    // Exclusive, so the two delay boxes act as a pair where exactly one is on once one has been
    // checked.
    DelayModeGroup->setExclusive(true);
    for (QAbstractButton* box : {ui->AutoInsertDelay, ui->DefaultDelay})
        DelayModeGroup->addButton(box);
    RepeatModeGroup = new QButtonGroup(this);
    RepeatModeGroup->setExclusive(true);
    for (QAbstractButton* box : {ui->ReUntilLoose, ui->ReUntilClick, ui->ReNumber, ui->ReUntil})
        RepeatModeGroup->addButton(box);

    ui->StartRecord->setFocusPolicy(Qt::NoFocus);
    // Must run before SetSaveActive, which reuses the ButtonColorText set here.
    SetStyles();
    ui->StopRecord->hide();
    // Auto delay is the default. With it, UpdateCapslockTip passes -1 to the recorder; with
    // DefaultDelay checked, it passes DelayTime's value.
    ui->AutoInsertDelay->setChecked(true);
    // Each toggle in the group, on or off, marks the repeat changed. Code that only shows a stored
    // value blocks the group first.
    connect(
        RepeatModeGroup, &QButtonGroup::idToggled, this, [this](int, bool) { MarkRepeatChanged(); },
        Qt::DirectConnection);
    // Nothing is edited yet, so Save starts inactive.
    SetSaveActive(false);

    connect(hub, &PostMsg::SigAllLanguage, this, &Macro::SlotAllLanguage);
    SlotAllLanguage(CurrentLanguage);
}

Macro::~Macro()
{
    delete ui;
}

void Macro::SetStyles()
{
    const QString pic = PictureFolder;
    const QString text = NoticeFrame::colour(QStringLiteral("ComboxTextColor"));
    const QString select = NoticeFrame::colour(QStringLiteral("ComboxSelectColor"));
    const QString back = NoticeFrame::colour(QStringLiteral("ComboxBackGroundColor"));
    // The last rule makes styles that show the whole list as a menu keep to five visible rows.
    ui->ChooseEvent->setStyleSheet(comboStyle(text, select, back, pic) +
                                   QStringLiteral("QComboBox{combobox-popup: 0;}"));
    // setView gives the combo ownership of this view, so it needs no parent.
    auto* view = new QListView;
    view->setStyleSheet(comboViewStyle(select));
    ui->ChooseEvent->setMaxVisibleItems(5);
    ui->ChooseEvent->setView(view);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    // Kept in a member because SetSaveActive rebuilds the Save style every time it switches.
    ButtonColorText = NoticeFrame::colour(QStringLiteral("ButtonColor"));
    const QString label = NoticeFrame::colour(QStringLiteral("LabelColor"));
    for (QLabel* caption : {ui->label, ui->label_2, ui->label_3, ui->AutoInsertDelayLabel, ui->ReUntilLabel,
                            ui->ReUntilClickLabel, ui->ReUntilLooseLabel})
        caption->setStyleSheet(labelStyle(label));
    for (QCheckBox* box : {ui->AutoInsertDelay, ui->DefaultDelay, ui->ReUntilLoose, ui->ReUntilClick,
                           ui->ReUntil, ui->ReNumber})
        box->setStyleSheet(checkBoxStyle(label, pic));
    for (QToolButton* button : {ui->NewHong, ui->DeleteHong, ui->Amend, ui->DeleteKey})
        button->setStyleSheet(activeButtonStyle(ButtonColorText, pic));
    ui->StopRecord->setStyleSheet(
        recordStyle(ButtonColorText, pic, QStringLiteral("Stop.png"), QStringLiteral("StopHover.png")));
    ui->StartRecord->setStyleSheet(
        recordStyle(ButtonColorText, pic, QStringLiteral("Record.png"), QStringLiteral("RecordHover.png")));
    const QString spin = NoticeFrame::colour(QStringLiteral("LinEditColorSecond"));
    ui->DelayTime->setStyleSheet(spinBoxStyle(spin));
    ui->NumberEdit->setStyleSheet(spinBoxStyle(spin));
}

void Macro::SetSaveActive(bool active)
{
    // Style and enabled state change together. on_Save_clicked reads isEnabled to restore the
    // button after a failed write.
    ui->Save->setStyleSheet(active ? activeButtonStyle(ButtonColorText, PictureFolder)
                                   : inactiveButtonStyle(PictureFolder));
    ui->Save->setEnabled(active);
}

void Macro::MarkRepeatChanged()
{
    // Read by on_Save_clicked, which sends update 1 for a repeat change and then clears the flag.
    RepeatChanged = true;
    SetSaveActive(true);
}

void Macro::MarkEventsChanged()
{
    // Read by on_Save_clicked, which sends update 0 for changed events and then clears the flag.
    EventsChanged = true;
    SetSaveActive(true);
}

// --- Texts -------------------------------------------------------------------------------------

void Macro::SlotAllLanguage(int index)
{
    MacroTexts::showOn(ui, index);
    // The stored strings are used later: the prefix in the delete signal, and the menu texts in
    // the context menu and as the export and import dialog titles.
    MacroTexts::take(index, LabelPrefixEntry, &MacroLabelPrefix);
    MacroTexts::take(index, MenuExportEntry, &MenuExportText);
    MacroTexts::take(index, MenuRenameEntry, &MenuRenameText);
    MacroTexts::take(index, MenuDeleteEntry, &MenuDeleteText);
    MacroTexts::take(index, MenuNewEntry, &MenuNewText);
    MacroTexts::take(index, MenuImportEntry, &MenuImportText);

    // Mouse rows show the new names; renaming is no edit of the macro.
    const QSignalBlocker blocker(ui->listWidgetKey);
    Events->renameMouseRows();
}

void Macro::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    // retranslateUi resets the widgets, so their values are saved first and restored with signals
    // blocked. Without the blocking, NumberEdit would mark the repeat changed just from a language
    // switch.
    const int choice = ui->ChooseEvent->currentIndex();
    const int delay = ui->DelayTime->value();
    const int count = ui->NumberEdit->value();
    const QSignalBlocker blockChoice(ui->ChooseEvent);
    const QSignalBlocker blockDelay(ui->DelayTime);
    const QSignalBlocker blockCount(ui->NumberEdit);
    ui->retranslateUi(this);
    ui->DelayTime->setValue(delay);
    ui->NumberEdit->setValue(count);
    ui->ChooseEvent->setCurrentIndex(choice);
}

// --- Keys, mouse and small controls --------------------------------------------------------------

void Macro::keyPressEvent(QKeyEvent* event)
{
    // Escape and F12 must not reach the windows around the page.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_F12)
        return;
    QWidget::keyPressEvent(event);
}

void Macro::mousePressEvent(QMouseEvent* event)
{
    // A press beside the spin boxes ends a value being typed into one.
    const QPoint at = event->pos();
    if (!rectOn(this, ui->DelayTime).contains(at) && !rectOn(this, ui->NumberEdit).contains(at)) {
        ui->DelayTime->clearFocus();
        ui->NumberEdit->clearFocus();
        // Focus moves to the page, so neither spin box keeps editing.
        setFocus(Qt::OtherFocusReason);
    }
    // Accepted, so the press does not travel on to the parent widget.
    event->accept();
}

bool Macro::eventFilter(QObject* watched, QEvent* event)
{
    // Moving through the macro list with the keys shows the macro reached, as a click does.
    if (watched == ui->listWidgetHong && event->type() == QEvent::KeyPress)
        QTimer::singleShot(0, this, &Macro::ShowMacroOfKeyboard);
    // Returns the base result, so the list still handles the key. The zero-delay timer runs
    // ShowMacroOfKeyboard only after the list has moved its current row.
    return QWidget::eventFilter(watched, event);
}

void Macro::on_DelayTime_valueChanged(int value)
{
    // A value at or above MaxFixedDelay is set back to it. The setValue re-enters this slot once
    // with the same value, and setting an unchanged value emits nothing more.
    if (value >= MaxFixedDelay)
        ui->DelayTime->setValue(MaxFixedDelay);
}

void Macro::on_NumberEdit_valueChanged(int value)
{
    Q_UNUSED(value);
    // Any count change marks the repeat changed. LoadCurrentMacro and ShowMacro block NumberEdit
    // while they show a stored count.
    MarkRepeatChanged();
}

void Macro::on_listWidgetKey_itemChanged(QListWidgetItem* item)
{
    Q_UNUSED(item);
    // An edited row marks the events for the next save's update signal; the Save button is left as
    // it is.
    EventsChanged = true;
}

// --- The macro list ------------------------------------------------------------------------------

void Macro::FillMacroList()
{
    // Called once from the constructor; names are appended in the order MacroFile::names gives
    // them.
    ui->listWidgetHong->addItems(MacroFile::names());
}

bool Macro::MacroSelected() const
{
    // currentRow is -1 when no macro is selected.
    return ui->listWidgetHong->currentRow() >= 0;
}

void Macro::on_listWidgetHong_clicked(QModelIndex index)
{
    Q_UNUSED(index);
    LoadCurrentMacro();
}

void Macro::LoadCurrentMacro()
{
    // Save goes inactive first, because what gets shown is what the file already holds.
    SetSaveActive(false);
    ui->listWidgetKey->clear();
    {
        // Showing a stored macro is no change to it.
        const QSignalBlocker blockModes(RepeatModeGroup);
        const QSignalBlocker blockCount(ui->NumberEdit);
        ReadMacroFile();
    }
    // A persistent index keeps pointing at the same row when rows before it are added or removed.
    ShownMacro = QPersistentModelIndex(ui->listWidgetHong->currentIndex());
}

void Macro::ShowMacroOfKeyboard()
{
    // The list is disabled while recording, so keyboard moves load nothing then. Comparing with
    // ShownMacro avoids reloading the macro already on display and losing its unsaved edits when a
    // key did not move the selection.
    if (ui->listWidgetHong->isEnabled() && ui->listWidgetHong->currentIndex() != QModelIndex(ShownMacro))
        LoadCurrentMacro();
}

void Macro::ReadMacroFile()
{
    const QListWidgetItem* item = ui->listWidgetHong->currentItem();
    if (!item)
        return;
    ui->listWidgetKey->clear();
    // Set before the read, so it names this macro even when the read fails.
    MacroFilePath = MacroFile::pathOf(item->text());
    MacroFile::Content content;
    if (!MacroFile::read(MacroFilePath, &content)) {
        // Shown empty, the file would be saved over with nothing: say why, and keep it.
        TellUnreadable(item->text());
        return;
    }
    // A file without a repeat line shows an empty event list and leaves the repeat boxes as they
    // were.
    if (!content.hasRepeatLine)
        return;
    ShowRepeatValue(content.repeat);
    for (const MacroFile::Event& event : content.events) {
        // A key row's press flag is the opposite of the file's release flag.
        ui->listWidgetKey->addItem(event.delay ? Events->newDelayRow(event.delayMs)
                                               : Events->newKeyRow(event.kind, event.code, !event.release));
    }
}

void Macro::ShowRepeatValue(int value)
{
    // The three special values each check their own box. Any other value counts repetitions:
    // ReNumber is checked and NumberEdit shows MacroFile::repeatOf(value).
    switch (value) {
    case RepeatUntilReleased:
        ui->ReUntilLoose->setChecked(true);
        break;
    case RepeatUntilClicked:
        ui->ReUntilClick->setChecked(true);
        break;
    case RepeatThirdMode:
        ui->ReUntil->setChecked(true);
        break;
    default:
        ui->ReNumber->setChecked(true);
        ui->NumberEdit->setValue(MacroFile::repeatOf(value));
        break;
    }
}

void Macro::on_listWidgetHong_customContextMenuRequested(QPoint pos)
{
    QListWidget* list = ui->listWidgetHong;
    QListWidgetItem* item = list->itemAt(pos);
    // Right-clicking a row remembers that row for the menu's actions; clicking empty space leaves
    // no row.
    ContextMacro =
        item ? QPersistentModelIndex(list->model()->index(list->row(item), 0)) : QPersistentModelIndex();
    QMenu menu(this);
    menu.setStyleSheet(menuStyle(NoticeFrame::colour(QStringLiteral("ComboxTextColor")),
                                 NoticeFrame::colour(QStringLiteral("ComboxSelectColor")),
                                 NoticeFrame::colour(QStringLiteral("ComboxBackGroundColor"))));
    // Each action uses the list's font, and its triggered signal runs a Macro slot inside
    // menu.exec below.
    const auto add = [&](const QString& text, void (Macro::*slot)()) {
        QAction* action = menu.addAction(text);
        action->setFont(list->font());
        connect(action, &QAction::triggered, this, slot);
    };
    // On a row the menu offers export, rename and delete; on empty space it offers new and import.
    if (item) {
        add(MenuExportText, &Macro::ExPortMacro);
        add(MenuRenameText, &Macro::RenameMacro);
        add(MenuDeleteText, &Macro::DeleteMacro);
    } else {
        add(MenuNewText, &Macro::CreateMewMacro);
        add(MenuImportText, &Macro::InPortMacro);
    }
    // At the clicked point, which is also right for a menu opened from the keyboard.
    menu.exec(list->viewport()->mapToGlobal(pos));
    // exec returns only after any chosen action has run, so ActionItem saw ContextMacro during
    // that action.
    ContextMacro = QPersistentModelIndex();
    // The press that opened the menu made the clicked row current; the shown macro is again.
    list->setCurrentIndex(QModelIndex(ShownMacro));
}

// --- Macro files ----------------------------------------------------------------------------------

QListWidgetItem* Macro::ActionItem() const
{
    // Inside a context-menu action this is the clicked row; otherwise it is the selected row.
    if (ContextMacro.isValid())
        return ui->listWidgetHong->item(ContextMacro.row());
    return ui->listWidgetHong->currentItem();
}

QListWidgetItem* Macro::ShownItem() const
{
    // Null when no macro is on display, including after the shown row was deleted.
    return ShownMacro.isValid() ? ui->listWidgetHong->item(ShownMacro.row()) : nullptr;
}

bool Macro::NameListed(const QString& name) const
{
    for (int row = 0; row < ui->listWidgetHong->count(); ++row) {
        // Exact comparison, case-sensitive, over every row.
        if (ui->listWidgetHong->item(row)->text() == name)
            return true;
    }
    return false;
}

int Macro::RepeatValue() const
{
    // The boxes are checked in order, and only the counted mode gives NumberEdit's raw value.
    // Example: ReUntilClick checked gives RepeatUntilClicked; ReNumber with 3 gives 3.
    if (ui->ReUntilLoose->isChecked())
        return RepeatUntilReleased;
    if (ui->ReUntilClick->isChecked())
        return RepeatUntilClicked;
    if (ui->ReUntil->isChecked())
        return RepeatThirdMode;
    return ui->NumberEdit->value();
}

QVector<MacroFile::Event> Macro::ShownEvents() const
{
    QVector<MacroFile::Event> events;
    // One event per row in list order. ExPortMacro relies on this when it pairs events.at(row)
    // with item(row).
    for (int row = 0; row < ui->listWidgetKey->count(); ++row) {
        const QListWidgetItem* item = ui->listWidgetKey->item(row);
        events.append(MacroEventList::isDelay(item)
                          ? MacroFile::Event::pause(MacroEventList::delayOf(item))
                          : MacroFile::Event::key(MacroEventList::kindOf(item), MacroEventList::codeOf(item),
                                                  !MacroEventList::isPress(item)));
    }
    return events;
}

void Macro::ShowMacro(const QVector<MacroFile::Event>& events, int repeat)
{
    {
        // All three are blocked, so the rows and the repeat value being shown mark nothing as
        // changed.
        const QSignalBlocker blockModes(RepeatModeGroup);
        const QSignalBlocker blockCount(ui->NumberEdit);
        const QSignalBlocker blockEvents(ui->listWidgetKey);
        ui->listWidgetKey->clear();
        for (const MacroFile::Event& event : events) {
            ui->listWidgetKey->addItem(event.delay
                                           ? Events->newDelayRow(event.delayMs)
                                           : Events->newKeyRow(event.kind, event.code, !event.release));
        }
        ShowRepeatValue(repeat);
    }
    // What is shown now matches the file just written, so both flags are cleared and Save goes
    // inactive.
    EventsChanged = false;
    RepeatChanged = false;
    SetSaveActive(false);
}

void Macro::ShowFileMessage(const QString& text)
{
    // Every file message uses the same ExeIsRun notice at the page's dialog offset.
    ExeIsRun::tell(text, this, DialogDx, DialogDy);
}

bool Macro::TellUnreadable(const QString& name)
{
    MacroFile::Refusal why;
    // Returns true only after MacroFile has reported the name unreadable and the reason has been
    // shown. Callers stop when it returns true.
    if (!MacroFile::unreadable(name, &why))
        return false;
    ShowFileMessage(unreadableNotice(CurrentLanguage, name, why));
    return true;
}

bool Macro::RoomFor(MacroEventList::Insertion insertion)
{
    // When the event list has no room for this kind of insertion, the limit notice is shown and
    // the insert is refused.
    if (Events->hasRoomFor(insertion))
        return true;
    ShowFileMessage(insertLimitNotice(CurrentLanguage));
    return false;
}

void Macro::ShowSameMacro(int dy)
{
    SameMacro notice;
    NoticeFrame::placeOver(&notice, this, DialogDx, dy);
    notice.exec();
}

bool Macro::NameFree(const QString& name, int sameMacroDy)
{
    // Validity is checked first. A duplicate is one in the list or one taken on disk, which also
    // catches files that are not listed.
    if (!MacroName::isValid(name)) {
        ShowFileMessage(MacroTexts::textOr(CurrentLanguage, MacroTexts::NameRefusedEntry,
                                           "This name cannot name a macro."));
        return false;
    }
    if (NameListed(name) || MacroFile::taken(name)) {
        ShowSameMacro(sameMacroDy);
        return false;
    }
    return true;
}

void Macro::WaitProcessingEvents(int ms)
{
    WaitWithEvents(ms);
}

void Macro::on_NewHong_clicked()
{
    if (MacroRecording) {
        ShowRecordingNotice(true);
        return;
    }
    QuestionDialog dialog;
    dialog.SetRenameMode(false);
    NoticeFrame::placeOver(&dialog, this, DialogDx, DialogDy);
    dialog.exec();
    const QString name = dialog.EnteredName;
    // An empty name means the dialog gave none; a refused name was already explained by NameFree.
    if (name.isEmpty() || !NameFree(name, DialogDy))
        return;
    QString error;
    // The empty file is written before the list gains the item, so a failed write leaves the list
    // as it was.
    if (!MacroFile::write(MacroFile::pathOf(name), QByteArray(), &error)) {
        qWarning() << "macro" << name << "not created:" << error;
        ShowFileMessage(MacroTexts::textOr(CurrentLanguage, MacroTexts::NotCreatedEntry,
                                           "The macro file could not be created."));
        return;
    }
    MacroFilePath = MacroFile::pathOf(name);
    ui->listWidgetHong->addItem(name);
    ui->listWidgetHong->setCurrentRow(ui->listWidgetHong->count() - 1);
    ShownMacro = QPersistentModelIndex(ui->listWidgetHong->currentIndex());
    ui->listWidgetKey->clear();
    // These two are not blocked, so any change they make marks the repeat changed and enables
    // Save.
    ui->ReNumber->setChecked(true);
    ui->NumberEdit->setValue(1);
}

void Macro::CreateMewMacro()
{
    // The menu's New runs the same steps as the button.
    on_NewHong_clicked();
}

void Macro::RenameMacro()
{
    QListWidgetItem* item = ActionItem();
    if (!item)
        return;
    QuestionDialog dialog;
    dialog.SetRenameMode(true);
    NoticeFrame::placeOver(&dialog, this, DialogDx, DialogDy);
    dialog.exec();
    const QString newName = dialog.EnteredName;
    const QString oldName = item->text();
    // Renaming to the current name is refused as a duplicate, since NameListed finds the row
    // itself.
    if (newName.isEmpty() || !NameFree(newName, DialogDy))
        return;
    // The file is renamed before the row, so a failed rename leaves the list unchanged.
    if (!MacroFile::rename(oldName, newName)) {
        qWarning() << "macro" << oldName << "not renamed to" << newName;
        ShowFileMessage(MacroTexts::textOr(CurrentLanguage, MacroTexts::NotRenamedEntry,
                                           "The macro file could not be renamed."));
        return;
    }
    item->setText(newName);
    // MacroFilePath follows the rename only when the renamed row is the one on display.
    if (item == ShownItem())
        MacroFilePath = MacroFile::pathOf(newName);
    emit PostMsg::instance()->SigMacroRename(oldName, newName);
}

void Macro::on_DeleteHong_clicked()
{
    if (MacroRecording) {
        ShowRecordingNotice(true);
        return;
    }
    QListWidgetItem* item = ActionItem();
    if (!item)
        return;
    DeleteConfirm confirm;
    NoticeFrame::placeOver(&confirm, this, DialogDx, DialogDy);
    confirm.exec();
    // IsOk is false unless the user confirmed.
    if (!confirm.IsOk)
        return;
    const QString name = item->text();
    if (!MacroFile::remove(name)) {
        qWarning() << "macro" << name << "not deleted";
        ShowFileMessage(MacroTexts::textOr(CurrentLanguage, MacroTexts::NotDeletedEntry,
                                           "The macro file could not be deleted."));
        return;
    }
    // Other pages are told the name with MacroLabelPrefix, after the file is gone and before the
    // row is deleted.
    emit PostMsg::instance()->SigDeleteMacroButton(MacroLabelPrefix + name);
    delete item;
    // Whichever row was deleted, the page then shows no macro: ShownMacro is reset, the events are
    // cleared and the selection is removed.
    ShownMacro = QPersistentModelIndex();
    ui->listWidgetKey->clear();
    ui->listWidgetHong->setCurrentRow(-1);
}

void Macro::DeleteMacro()
{
    on_DeleteHong_clicked();
}

void Macro::on_Save_clicked()
{
    if (MacroRecording) {
        ShowRecordingNotice(true);
        return;
    }
    const bool wasActive = ui->Save->isEnabled();
    // Disabled at once, so a second click during the wait does nothing. wasActive brings the
    // button back if the save fails.
    SetSaveActive(false);
    const QListWidgetItem* item = ui->listWidgetHong->currentItem();
    if (!item)
        return;
    // Taken before the wait: the write goes to this macro whatever happens meanwhile.
    const QString name = item->text();
    const QString path = MacroFile::pathOf(name);
    // The file text is built from the page as it stands now, before the wait.
    const QByteArray content = MacroFile::text(QString::number(RepeatValue()), ShownEvents());
    WaitProcessingEvents(SaveWaitMs);
    // An unreadable file was shown empty, so the page's rows are not written over it.
    if (TellUnreadable(name)) {
        qWarning() << "macro" << name << "not saved over its unreadable file";
        SetSaveActive(wasActive);
        return;
    }
    QString error;
    if (!MacroFile::write(path, content, &error)) {
        qWarning() << "macro" << name << "not saved:" << error;
        SetSaveActive(wasActive);
        ShowFileMessage(MacroTexts::textOr(CurrentLanguage, MacroTexts::NotSavedEntry,
                                           "The macro could not be saved to %1: %2.")
                            .arg(QFileInfo(path).fileName(), error));
        return;
    }
    MacroFilePath = path;
    PostMsg* hub = PostMsg::instance();
    // Both signals may go out. Example: changing only NumberEdit sends just (name, 1).
    if (EventsChanged) {
        emit hub->SigUpDataMacro(name, 0);
        EventsChanged = false;
    }
    if (RepeatChanged) {
        emit hub->SigUpDataMacro(name, 1);
        RepeatChanged = false;
    }
}

void Macro::ExPortMacro()
{
    QListWidgetItem* item = ActionItem();
    if (!item)
        return;
    const QString name = item->text();
    // The list shows nothing of a file it could not read: the export would keep nothing of it.
    if (TellUnreadable(name))
        return;
    QVector<MacroExport::Row> rows;
    int repeat = 1;
    // The macro on display is exported from the page, unsaved edits included. Any other macro is
    // read from its file.
    if (item == ShownItem()) {
        repeat = RepeatValue();
        const QVector<MacroFile::Event> events = ShownEvents();
        for (int row = 0; row < events.size(); ++row) {
            const QListWidgetItem* shown = ui->listWidgetKey->item(row);
            rows.append({shown->text(), shown->icon(), events.at(row)});
        }
    } else {
        MacroFile::Content content;
        if (!MacroFile::read(MacroFile::pathOf(name), &content)) {
            ShowFileMessage(MacroTexts::textOr(CurrentLanguage, MacroTexts::NotReadEntry,
                                               "The macro file could not be read."));
            return;
        }
        // Without a repeat line, the default of 1 repetition stays.
        if (content.hasRepeatLine)
            repeat = MacroFile::repeatOf(content.repeat);
        for (const MacroFile::Event& event : qAsConst(content.events)) {
            // The row exists only to supply the text and icon the export stores, and it is deleted
            // at the end of each pass.
            const std::unique_ptr<QListWidgetItem> shown(
                event.delay ? Events->newDelayRow(event.delayMs)
                            : Events->newKeyRow(event.kind, event.code, !event.release));
            rows.append({shown->text(), shown->icon(), event});
        }
    }

    const QString target =
        MacroExport::chooseFile(this, true, MenuExportText.isEmpty() ? tr("Export macro") : MenuExportText);
    if (target.isEmpty())
        return;
    QString error;
    if (!MacroExport::writeFile(target, name, repeat, rows, &error)) {
        qWarning() << "macro" << name << "not exported to" << target << error;
        ShowFileMessage(MacroTexts::textOr(CurrentLanguage, MacroTexts::NotExportedEntry,
                                           "The macro could not be exported to %1: %2.")
                            .arg(QFileInfo(target).fileName(), error));
    }
}

void Macro::InPortMacro()
{
    const QString source =
        MacroExport::chooseFile(this, false, MenuImportText.isEmpty() ? tr("Import macro") : MenuImportText);
    if (source.isEmpty())
        return;
    MacroExport::Macro macro;
    QString why;
    bool opened = false;
    const bool read = MacroExport::readFile(source, &macro, &why, &opened);
    // opened tells an unopenable file apart from one that opened but held nothing usable.
    if (!opened) {
        ShowFileMessage(
            MacroTexts::textOr(CurrentLanguage, MacroTexts::NotOpenedEntry, "The file could not be opened."));
        return;
    }
    if (!read) {
        qWarning() << "import of" << source << "refused:" << why;
        ShowFileMessage(MacroTexts::textOr(CurrentLanguage, MacroTexts::NothingToImportEntry,
                                           "This file holds no macro that can be imported."));
        return;
    }
    // The same event limit as a macro file; nothing is written above it.
    if (macro.events.size() > MacroFile::MaxEvents) {
        qWarning() << "import of" << source << "refused:" << macro.events.size() << "events";
        ShowFileMessage(importLimitNotice(CurrentLanguage, macro.events.size()));
        return;
    }
    if (!NameFree(macro.name, ImportSameMacroDy))
        return;
    const QString path = MacroFile::pathOf(macro.name);
    // The content is built before the wait from the imported data, not from the page.
    const QByteArray content = MacroFile::text(QString::number(macro.repeat), macro.events);
    WaitProcessingEvents(ImportWaitMs);
    QString error;
    // The wait let other actions run: the name must still be free.
    if (NameListed(macro.name) || MacroFile::taken(macro.name) || !MacroFile::write(path, content, &error)) {
        qWarning() << "macro" << macro.name << "not imported:" << error;
        ShowFileMessage(MacroTexts::textOr(CurrentLanguage, MacroTexts::NotImportedEntry,
                                           "The macro could not be imported."));
        return;
    }
    MacroFilePath = path;
    ui->listWidgetHong->addItem(macro.name);
    ui->listWidgetHong->setCurrentRow(ui->listWidgetHong->count() - 1);
    ShownMacro = QPersistentModelIndex(ui->listWidgetHong->currentIndex());
    // ShowMacro leaves Save inactive, because the page now matches the file written.
    ShowMacro(macro.events, macro.repeat);
}

// --- Macros on the device -------------------------------------------------------------------------

void Macro::SlotButtonToMacro(FlashDataMap DataMap, int KeyNumer)
{
    // Runs inside the button page's blocking fill: no dialog, no wait.
    if (KeyNumer < 0 || KeyNumer >= DeviceButtonCount) {
        qWarning() << "device macro of button" << KeyNumer << "ignored";
        return;
    }
    const QString name = MacroFile::nameOf(DataMap.macros[KeyNumer]);
    // When takeDeviceMacro declines the button's macro, nothing is listed or announced.
    if (!MacroFile::takeDeviceMacro(DataMap.macros[KeyNumer], DataMap.buttons[KeyNumer].param2))
        return;
    // A name already listed is not added twice.
    if (!NameListed(name))
        ui->listWidgetHong->addItem(name);
    emit PostMsg::instance()->SigAddMacroButton();
}

void Macro::SlotMacroDownLoadData(QString MacroName, int index)
{
    if (index < 0 || index >= DeviceButtonCount)
        return;
    // The button code is taken from a copy of FlashData.
    const ButtonCode code = FlashData.copy().buttons[index];
    // NUL characters are removed so the name can match the row text.
    MacroName.remove(QChar(0));
    const QListWidgetItem* shown = ShownItem();
    // Sends only when the macro on display is also the selected one, has this name and UiReady is
    // set.
    if (!shown || shown != ui->listWidgetHong->currentItem() || shown->text() != MacroName || !UiReady)
        return;
    // The record is built from the rows on screen, not from the file, so unsaved edits go with it.
    SetButtonMacro(index, code, MacroFile::toRecord(MacroName, ShownEvents()));
}

// --- The event list -------------------------------------------------------------------------------

void Macro::InsertKeyEvent(int kind, int code, bool press)
{
    Events->insertKey(kind, code, press);
}

void Macro::InsertMouseClick(int bit)
{
    Events->insertMouseClick(bit);
}

void Macro::InsertDelay(double milliseconds)
{
    // The delay is rounded to whole milliseconds: 12.6 becomes 13.
    Events->insertDelay(quint32(qRound64(milliseconds)));
}

template <typename DialogType> void Macro::PlaceEntryDialog(DialogType& dialog)
{
    // Key and delay dialogs sit 50 px left of and 70 px above the page's centre offset.
    NoticeFrame::placeOver(&dialog, this, -50, -70);
}

void Macro::on_ChooseEvent_activated(int index)
{
    // Both key choices open the key dialog. The event is a press only for KeyPressChoice.
    if (index == KeyPressChoice || index == KeyReleaseChoice) {
        if (!RoomFor(MacroEventList::KeyInsertion))
            return;
        addKey dialog;
        PlaceEntryDialog(dialog);
        // The macro is checked again after the dialog, because the selection may have changed
        // while it was open.
        if (dialog.exec() != QDialog::Accepted || !dialog.Confirmed || !MacroSelected())
            return;
        int kind = 0;
        int code = 0;
        // The chosen key name becomes the kind and code stored in the row.
        MacroKeyTable::EventOfName(dialog.KeyName, &kind, &code);
        InsertKeyEvent(kind, code, index == KeyPressChoice);
        MarkEventsChanged();
    } else if (index == DelayChoice) {
        if (!RoomFor(MacroEventList::DelayInsertion))
            return;
        AddDelayTime dialog;
        PlaceEntryDialog(dialog);
        dialog.exec();
        // A delay also needs a selected event row.
        if (!dialog.Confirmed || !MacroSelected() || ui->listWidgetKey->currentRow() < 0)
            return;
        InsertDelay(dialog.DelayValue);
        MarkEventsChanged();
    } else if (index >= FirstMouseChoice && index <= LastMouseChoice) {
        if (!MacroSelected() || !RoomFor(MacroEventList::ClickInsertion))
            return;
        // The offset from FirstMouseChoice picks the mouse button, and MacroKeyTable gives its
        // bit. Example: FirstMouseChoice + 1 gives MouseButton(1).
        InsertMouseClick(MacroKeyTable::MouseButtonBit(MouseButton(index - FirstMouseChoice)));
        MarkEventsChanged();
    }
}

void Macro::on_Amend_clicked()
{
    if (MacroRecording) {
        ShowRecordingNotice(true);
        return;
    }
    QListWidgetItem* item = ui->listWidgetKey->currentItem();
    if (!item)
        return;
    if (MacroEventList::isDelay(item)) {
        AddDelayTime dialog;
        // SetDelay takes an int, so stored delays above the int range open at the largest int.
        dialog.SetDelay(int(qMin<quint32>(MacroEventList::delayOf(item), std::numeric_limits<int>::max())));
        PlaceEntryDialog(dialog);
        dialog.exec();
        if (!dialog.Confirmed)
            return;
        Events->setDelay(item, quint32(dialog.DelayValue));
    } else {
        const QString held =
            MacroKeyTable::NameOfEvent(MacroEventList::kindOf(item), MacroEventList::codeOf(item));
        addKey dialog;
        dialog.SetKey(held);
        PlaceEntryDialog(dialog);
        if (dialog.exec() != QDialog::Accepted || !dialog.Confirmed)
            return;
        // Only a chosen key changes the row: a key outside the table gives no name.
        if (dialog.KeyName.isEmpty() || dialog.KeyName == held)
            return;
        int kind = 0;
        int code = 0;
        MacroKeyTable::EventOfName(dialog.KeyName, &kind, &code);
        Events->setKeyOfPair(item, kind, code);
    }
    // Enables Save after an amend; the flags that choose the update signals stay as they are.
    SetSaveActive(true);
}

void Macro::on_DeleteKey_clicked()
{
    if (MacroRecording) {
        ShowRecordingNotice(true);
        return;
    }
    if (!MacroSelected())
        return;
    // Only a row actually removed marks the events changed.
    if (Events->removeCurrent())
        MarkEventsChanged();
}

// --- Recording ------------------------------------------------------------------------------------

void Macro::ShowRecordingNotice(bool pleaseStop)
{
    ExeIsRun notice;
    // pleaseStop shows the text used when an action is tried during recording. The other text is
    // used when Start has no macro to record into.
    if (pleaseStop)
        notice.ShowPleaseStopText();
    else
        notice.ShowLabel2Text();
    NoticeFrame::placeOver(&notice, this, -100, -50);
    notice.exec();
}

void Macro::on_StartRecord_clicked()
{
    if (!MacroSelected()) {
        ShowRecordingNotice(false);
        return;
    }
    // Announces the start to other pages; RestoreIdleControls sends 1 at the end.
    emit PostMsg::instance()->SigStartRecord(0);
    ui->ChooseEvent->setEnabled(false);
    // Set up front, so the save after recording sends the events update.
    EventsChanged = true;
    ui->StartRecord->hide();
    ui->StopRecord->show();
    // Recording replaces the macro's events, and the macro list is disabled so the macro on
    // display cannot change meanwhile.
    ui->listWidgetKey->clear();
    ui->DelayTime->hide();
    ui->NumberEdit->hide();
    ui->listWidgetHong->setEnabled(false);
    Recorder->start(
        [this](int keyCode, bool down, bool repeat) { UpdateCapslockTip(keyCode, down, repeat); });
}

void Macro::UpdateCapslockTip(int keyCode, bool downOrUp, bool aotu)
{
    Q_UNUSED(aotu);
    // -1 lets the recorder use measured delays; otherwise every inserted delay is DelayTime's
    // value.
    const int fixedDelay = ui->AutoInsertDelay->isChecked() ? -1 : ui->DelayTime->value();
    // Only when take returns true is the limit notice shown.
    if (!Recorder->take(keyCode, downOrUp, fixedDelay))
        return;
    // The controls stay as they are while recording until Stop.
    KeyNumberLimit notice;
    NoticeFrame::placeOver(&notice, this, -100, -50);
    notice.exec();
}

void Macro::RestoreIdleControls()
{
    // Shared by Stop and by a page switch, so both end recording the same way.
    emit PostMsg::instance()->SigStartRecord(1);
    Recorder->stop();
    ui->StopRecord->hide();
    ui->StartRecord->show();
    ui->DelayTime->show();
    ui->NumberEdit->show();
    ui->listWidgetHong->setEnabled(true);
    ui->ChooseEvent->setEnabled(true);
}

void Macro::on_StopRecord_clicked()
{
    RestoreIdleControls();
    // The recorded rows differ from the file, so Save is enabled.
    SetSaveActive(true);
}

void Macro::SlotSetMacroPage()
{
    RestoreIdleControls();
    // Leaving the page ends any recording and leaves Save inactive.
    SetSaveActive(false);
}
