#include "Macro.h"
#include "ui_Macro.h"

#include "AddDelayTime.h"
#include "ExeIsRun.h"
#include "KeyNumberLimit.h"
#include "KeyboardHook.h"
#include "LanguageTable.h"
#include "MacroFile.h"
#include "MacroKeyTable.h"
#include "NoticeFrame.h"
#include "Paths.h"
#include "PostMsg.h"
#include "addKey.h"

#include <QButtonGroup>
#include <QDir>
#include <QKeyEvent>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTimer>
#include <limits>

bool MacroRecording = false;

namespace {

// The ChooseEvent items, by index.
enum EventChoice
{
    NoChoice = 0,
    KeyPressChoice = 1,
    KeyReleaseChoice = 2,
    DelayChoice = 3,
    FirstMouseChoice = 4, // left, right, middle, forward, back: MouseButton order
    LastMouseChoice = 8
};

// Repeat values of line 1 of a macro file with a mode of their own.
constexpr int RepeatUntilReleased = 254;
constexpr int RepeatUntilClicked = 255;
constexpr int RepeatThirdMode = 253;
constexpr int MaxRepeatCount = 250;

// The macro page's entries of the language file, and the button page's mouse-button names.
enum LanguageEntry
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
    FirstChoiceEntry = 15, // ChooseEvent items 1 to 3
    SaveEntry = 18,
    LabelPrefixEntry = 19,
    MenuExportEntry = 20,
    MenuRenameEntry = 21,
    MenuDeleteEntry = 22,
    MenuNewEntry = 23,
    MenuImportEntry = 24,
    FirstMouseNameEntry = 4 // of the button page's table
};
// The language row whose New entry is also the button's tool tip.
constexpr int ToolTipLanguage = 5;

QString labelStyle(const QString& label)
{
    return QStringLiteral("QLabel{color: rgb(") + label + QStringLiteral(";);}");
}

QString checkBoxStyle(const QString& label, const QString& pic)
{
    return QStringLiteral("QCheckBox{color: rgb(") + label +
           QStringLiteral(";);}QCheckBox:indicator::checked {image: url(") + pic +
           QStringLiteral("CheckBoxCheck.png);}QCheckBox::indicator::unchecked {image: url(") + pic +
           QStringLiteral("CheckBox.png);}");
}

QString activeButtonStyle(const QString& button, const QString& pic)
{
    return QStringLiteral(
               "QToolButton{border:0px;background-position:center;background-repeat:no-repeat;color: rgb(") +
           button + QStringLiteral(";);background-image: url(") + pic +
           QStringLiteral("Button.png);}QToolButton:hover{background-image: url(") + pic +
           QStringLiteral("ButtonHover.png); }QToolButton:pressed{background-image: url(") + pic +
           QStringLiteral("ButtonClick.png); }");
}

QString inactiveButtonStyle(const QString& pic)
{
    return QStringLiteral("QToolButton{border:0px;background-position:center;background-repeat:no-repeat;"
                          "color: rgb(127,127,127);background-image: url(") +
           pic + QStringLiteral("Button.png);}");
}

QString recordStyle(const QString& button, const QString& pic, const QString& normal, const QString& hover)
{
    return QStringLiteral(
               "QPushButton{border:0px;background-position:center;background-repeat:no-repeat;color: rgb(") +
           button + QStringLiteral(";);background-image: url(") + pic + normal +
           QStringLiteral(");}QPushButton:hover{background-image: url(") + pic + hover +
           QStringLiteral("); }");
}

QString spinBoxStyle(const QString& spin)
{
    return QStringLiteral("QSpinBox{background-color: rgb(63, 63, 63);color: rgb(") + spin +
           QStringLiteral(";);border: none;}");
}

QString comboStyle(const QString& text, const QString& select, const QString& back, const QString& pic)
{
    return QStringLiteral("QComboBox{border: 1px solid gray; color: rgb(") + text +
           QStringLiteral("); border-image: url(") + pic +
           QStringLiteral(
               "ComboboxBack.png);}QComboBox::drop-down:button{border-radius:5px; background:rgb(") +
           back + QStringLiteral(");} QComboBox::down-arrow{image: url(") + pic +
           QStringLiteral("Menu.png); right: 8px; }QComboBox::down-arrow:on{ image: url(") + pic +
           QStringLiteral("MenuClicked.png);}QComboBox QAbstractItemView::item{height:25px;}QComboBox "
                          "QAbstractItemView {outline: 0px solid gray; border: 1px  solid gray;color: rgb(") +
           text + QStringLiteral("); border-image: url(") + pic +
           QStringLiteral("ComboboxTextBack.png);selection-background-color: rgb(") + select +
           QStringLiteral("); }");
}

QString comboViewStyle(const QString& select)
{
    return QStringLiteral("QListView::item:selected{background-color: rgb(%1);}"
                          "QListView::item:hover{background-color: rgb(%1);}")
        .arg(select);
}

// A dark field with white text, a solid red selection and no hover highlight, and its wide dark
// scroll bar. The field shows where the list ends: its empty part takes the context menu.
QString listStyle(const QString& name, const QString& pic)
{
    return QStringLiteral(
               "#%1{background-color: rgb(33, 36, 43);border: 1px solid rgb(54, 59, 70);border-radius: 4px;"
               "color: rgb(255, 255, 255);outline: 0px;}"
               "#%1::item:selected:active,#%1::item:selected:!active{background: qlineargradient(x1:0, y1:0, "
               "x2:0, y2:1, stop:0 #ff0400, stop:1 #ff0400);color: rgb(255, 255, 255);}"
               "#%1::item:hover{background: transparent;}"
               "#%1 QScrollBar:vertical{width: 20px;background: rgb(30,30,30);margin: 22px 0px 22px 0px;}"
               "#%1 QScrollBar::handle:vertical{background: rgb(117, 117, 117);border-radius: 3px;"
               "min-height: 30px;margin: 2px 4px 2px 6px;}"
               "#%1 QScrollBar::handle:vertical:pressed{background: rgb(117, 117, 117);}"
               "#%1 QScrollBar::add-line:vertical{height: 25px;background: rgb(30,30,30);"
               "subcontrol-position: bottom;subcontrol-origin: margin;}"
               "#%1 QScrollBar::sub-line:vertical{height: 25px;background: rgb(30,30,30);"
               "subcontrol-position: top;subcontrol-origin: margin;}"
               "#%1 QScrollBar::add-page:vertical,#%1 QScrollBar::sub-page:vertical{background: "
               "rgb(30,30,30);}"
               "#%1 QScrollBar::up-arrow:vertical{border-image: url(%2Up.png);width: 15px;height: 15px;"
               "margin: 1px 2px 1px 4px;}"
               "#%1 QScrollBar::down-arrow:vertical{border-image: url(%2Down.png);width: 15px;height: 15px;"
               "margin: 1px 2px 1px 4px;}")
        .arg(name, pic);
}

// The macro list's context menu in the colours of the page's drop-down list.
QString menuStyle(const QString& text, const QString& select, const QString& back)
{
    return QStringLiteral("QMenu{background-color: rgb(%3);color: rgb(%1);border: 1px solid rgb(54, 59, 70);"
                          "padding: 4px 0px;}QMenu::item{padding: 5px 24px 5px 16px;}"
                          "QMenu::item:selected{background-color: rgb(%2);}")
        .arg(text, select, back);
}

QRect rectOn(const QWidget* page, const QWidget* child)
{
    return QRect(child->mapTo(page, QPoint(0, 0)), child->size());
}

} // namespace

Macro::Macro(QWidget* parent) : QWidget(parent), ui(new Ui::Macro)
{
    PictureFolder = platform::appDir() + QStringLiteral("/Picture/Macro/");
    ui->setupUi(this);
    Events = std::make_unique<MacroEventList>(ui->listWidgetKey, PictureFolder);
    Hook = new KeyboardHook(KeyboardHook::Variant::Page, this);
    MacroFolder = platform::userDataDir() + QStringLiteral("/usersetting/MacroPage");

    PostMsg* hub = PostMsg::instance();
    connect(hub, &PostMsg::SigButtonToMacro, this, &Macro::SlotButtonToMacro);
    connect(hub, &PostMsg::SigMacroDownLoadData, this, &Macro::SlotMacroDownLoadData);
    connect(hub, &PostMsg::SigSetMacroPage, this, &Macro::SlotSetMacroPage);

    ui->listWidgetHong->setStyleSheet(listStyle(QStringLiteral("listWidgetHong"), PictureFolder));
    ui->listWidgetKey->setStyleSheet(listStyle(QStringLiteral("listWidgetKey"), PictureFolder));
    FillMacroList();
    ui->listWidgetHong->installEventFilter(this);

    DelayModeGroup = new QButtonGroup(this);
    DelayModeGroup->setExclusive(true);
    for (QAbstractButton* box : {ui->AutoInsertDelay, ui->DefaultDelay})
        DelayModeGroup->addButton(box);
    RepeatModeGroup = new QButtonGroup(this);
    RepeatModeGroup->setExclusive(true);
    for (QAbstractButton* box : {ui->ReUntilLoose, ui->ReUntilClick, ui->ReNumber, ui->ReUntil})
        RepeatModeGroup->addButton(box);

    ui->StartRecord->setFocusPolicy(Qt::NoFocus);
    SetStyles();
    ui->StopRecord->hide();
    ui->AutoInsertDelay->setChecked(true);
    connect(
        RepeatModeGroup, &QButtonGroup::idToggled, this, [this](int, bool) { MarkRepeatChanged(); },
        Qt::DirectConnection);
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
    auto* view = new QListView;
    view->setStyleSheet(comboViewStyle(select));
    ui->ChooseEvent->setMaxVisibleItems(5);
    ui->ChooseEvent->setView(view);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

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
    ui->Save->setStyleSheet(active ? activeButtonStyle(ButtonColorText, PictureFolder)
                                   : inactiveButtonStyle(PictureFolder));
    ui->Save->setEnabled(active);
}

void Macro::MarkRepeatChanged()
{
    RepeatChanged = true;
    SetSaveActive(true);
}

void Macro::MarkEventsChanged()
{
    EventsChanged = true;
    SetSaveActive(true);
}

// --- Texts -------------------------------------------------------------------------------------

void Macro::SlotAllLanguage(int index)
{
    const LanguageTable& table = MacroLanguageTable;
    NoticeFrame::setText(ui->label, table, index, MacroListCaption);
    NoticeFrame::setText(ui->label_2, table, index, EventListCaption);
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
        MouseButtonNames[item - FirstMouseChoice] = name;
        ui->ChooseEvent->setItemText(item, name);
    }
    NoticeFrame::setText(ui->Save, table, index, SaveEntry);

    const auto assign = [&](QString& target, int entry) {
        const QString text = table.text(index, entry);
        if (!text.isEmpty())
            target = text;
    };
    assign(MacroLabelPrefix, LabelPrefixEntry);
    assign(MenuExportText, MenuExportEntry);
    assign(MenuRenameText, MenuRenameEntry);
    assign(MenuDeleteText, MenuDeleteEntry);
    assign(MenuNewText, MenuNewEntry);
    assign(MenuImportText, MenuImportEntry);

    // Mouse rows show the new names; renaming is no edit of the macro.
    const QSignalBlocker blocker(ui->listWidgetKey);
    Events->renameMouseRows();
}

void Macro::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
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
        setFocus(Qt::OtherFocusReason);
    }
    event->accept();
}

bool Macro::eventFilter(QObject* watched, QEvent* event)
{
    // Moving through the macro list with the keys shows the macro reached, as a click does.
    if (watched == ui->listWidgetHong && event->type() == QEvent::KeyPress)
        QTimer::singleShot(0, this, &Macro::ShowMacroOfKeyboard);
    return QWidget::eventFilter(watched, event);
}

void Macro::on_DelayTime_valueChanged(int value)
{
    if (value >= MaxFixedDelay)
        ui->DelayTime->setValue(MaxFixedDelay);
}

void Macro::on_NumberEdit_valueChanged(int value)
{
    Q_UNUSED(value);
    MarkRepeatChanged();
}

void Macro::on_listWidgetKey_itemChanged(QListWidgetItem* item)
{
    Q_UNUSED(item);
    EventsChanged = true;
}

// --- The macro list ------------------------------------------------------------------------------

void Macro::FillMacroList()
{
    static const QString Suffix = QStringLiteral(".ini");
    QDir folder(MacroFolder);
    const QStringList files =
        folder.entryList({QStringLiteral("*.ini")}, QDir::Files | QDir::NoSymLinks | QDir::CaseSensitive,
                         QDir::Name | QDir::IgnoreCase);
    QStringList names;
    names.reserve(files.size());
    for (const QString& file : files)
        names << file.left(file.size() - Suffix.size());
    ui->listWidgetHong->addItems(names);
}

bool Macro::MacroSelected() const
{
    return ui->listWidgetHong->currentRow() >= 0;
}

void Macro::on_listWidgetHong_clicked(QModelIndex index)
{
    Q_UNUSED(index);
    LoadCurrentMacro();
}

void Macro::LoadCurrentMacro()
{
    SetSaveActive(false);
    ui->listWidgetKey->clear();
    {
        // Showing a stored macro is no change to it.
        const QSignalBlocker blockModes(RepeatModeGroup);
        const QSignalBlocker blockCount(ui->NumberEdit);
        ReadMacroFile();
    }
    ShownMacro = QPersistentModelIndex(ui->listWidgetHong->currentIndex());
}

void Macro::ShowMacroOfKeyboard()
{
    if (ui->listWidgetHong->isEnabled() && ui->listWidgetHong->currentIndex() != QModelIndex(ShownMacro))
        LoadCurrentMacro();
}

void Macro::ReadMacroFile()
{
    const QListWidgetItem* item = ui->listWidgetHong->currentItem();
    if (!item)
        return;
    ui->listWidgetKey->clear();
    MacroFilePath = MacroFolder + QLatin1Char('/') + item->text() + QStringLiteral(".ini");
    MacroFile::Content content;
    if (!MacroFile::read(MacroFilePath, &content) || !content.hasRepeatLine)
        return;
    ShowRepeatValue(content.repeat);
    for (const MacroFile::Event& event : content.events) {
        ui->listWidgetKey->addItem(event.delay ? Events->newDelayRow(event.delayMs)
                                               : Events->newKeyRow(event.kind, event.code, !event.release));
    }
}

void Macro::ShowRepeatValue(int value)
{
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
        ui->NumberEdit->setValue(value >= 1 && value <= MaxRepeatCount ? value : 1);
        break;
    }
}

void Macro::on_listWidgetHong_customContextMenuRequested(QPoint pos)
{
    QListWidget* list = ui->listWidgetHong;
    QListWidgetItem* item = list->itemAt(pos);
    ContextMacro =
        item ? QPersistentModelIndex(list->model()->index(list->row(item), 0)) : QPersistentModelIndex();
    QMenu menu(this);
    menu.setStyleSheet(menuStyle(NoticeFrame::colour(QStringLiteral("ComboxTextColor")),
                                 NoticeFrame::colour(QStringLiteral("ComboxSelectColor")),
                                 NoticeFrame::colour(QStringLiteral("ComboxBackGroundColor"))));
    const auto add = [&](const QString& text, void (Macro::*slot)()) {
        QAction* action = menu.addAction(text);
        action->setFont(list->font());
        connect(action, &QAction::triggered, this, slot);
    };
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
    // The press that opened the menu made the clicked row current; the shown macro is again.
    list->setCurrentIndex(QModelIndex(ShownMacro));
}

// Macro files: creating, deleting, saving, renaming, export and import are not built yet.
void Macro::on_NewHong_clicked() {}
void Macro::on_DeleteHong_clicked() {}
void Macro::on_Save_clicked() {}
void Macro::ExPortMacro() {}
void Macro::RenameMacro() {}
void Macro::DeleteMacro() {}
void Macro::CreateMewMacro() {}
void Macro::InPortMacro() {}

// Macros on the device: not built yet.
void Macro::SlotButtonToMacro(FlashDataMap DataMap, int KeyNumer)
{
    Q_UNUSED(DataMap);
    Q_UNUSED(KeyNumer);
}

void Macro::SlotMacroDownLoadData(QString MacroName, int index)
{
    Q_UNUSED(MacroName);
    Q_UNUSED(index);
}

// --- The event list -------------------------------------------------------------------------------

void Macro::AppendKeyItem(int kind, int code, bool press)
{
    if (!MacroSelected())
        return;
    QListWidgetItem* item = Events->newKeyRow(kind, code, press);
    ui->listWidgetKey->addItem(item);
    ui->listWidgetKey->setCurrentItem(item);
}

void Macro::AppendDelayItem(double milliseconds)
{
    if (!MacroSelected())
        return;
    const double bounded = qBound(0.0, milliseconds, double(std::numeric_limits<quint32>::max()));
    ui->listWidgetKey->addItem(Events->newDelayRow(quint32(qRound64(bounded))));
    ui->listWidgetKey->setCurrentRow(ui->listWidgetKey->count() - 2);
}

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
    Events->insertDelay(quint32(qRound64(milliseconds)));
}

template <typename DialogType> void Macro::PlaceEntryDialog(DialogType& dialog)
{
    NoticeFrame::placeOver(&dialog, this, -50, -70);
}

void Macro::on_ChooseEvent_activated(int index)
{
    if (index == KeyPressChoice || index == KeyReleaseChoice) {
        addKey dialog;
        PlaceEntryDialog(dialog);
        if (dialog.exec() != QDialog::Accepted || !dialog.Confirmed || !MacroSelected())
            return;
        int kind = 0;
        int code = 0;
        MacroKeyTable::EventOfName(dialog.KeyName, &kind, &code);
        InsertKeyEvent(kind, code, index == KeyPressChoice);
        MarkEventsChanged();
    } else if (index == DelayChoice) {
        AddDelayTime dialog;
        PlaceEntryDialog(dialog);
        dialog.exec();
        if (!dialog.Confirmed || !MacroSelected() || ui->listWidgetKey->currentRow() < 0)
            return;
        InsertDelay(dialog.DelayValue);
        MarkEventsChanged();
    } else if (index >= FirstMouseChoice && index <= LastMouseChoice) {
        if (!MacroSelected())
            return;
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
        PlaceEntryDialog(dialog);
        dialog.exec();
        if (!dialog.Confirmed)
            return;
        Events->setDelay(item, quint32(dialog.DelayValue));
    } else {
        addKey dialog;
        PlaceEntryDialog(dialog);
        if (dialog.exec() != QDialog::Accepted || !dialog.Confirmed)
            return;
        int kind = 0;
        int code = 0;
        MacroKeyTable::EventOfName(dialog.KeyName, &kind, &code);
        Events->setKey(item, kind, code);
    }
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
    if (Events->removeCurrent())
        MarkEventsChanged();
}

// --- Recording ------------------------------------------------------------------------------------

void Macro::ShowRecordingNotice(bool pleaseStop)
{
    ExeIsRun notice;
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
    emit PostMsg::instance()->SigStartRecord(0);
    RecordedEventCount = 0;
    ui->ChooseEvent->setEnabled(false);
    EventsChanged = true;
    Hook->Install();
    Hook->KeyCallback = [this](int keyCode, bool down, bool repeat) {
        UpdateCapslockTip(keyCode, down, repeat);
    };
    ui->StartRecord->hide();
    ui->StopRecord->show();
    MacroRecording = true;
    FirstRecordedEvent = true;
    HeldKeys.clear();
    ui->listWidgetKey->clear();
    ui->DelayTime->hide();
    ui->NumberEdit->hide();
    ui->listWidgetHong->setEnabled(false);
}

void Macro::UpdateCapslockTip(int keyCode, bool downOrUp, bool aotu)
{
    Q_UNUSED(aotu);
    if (!MacroRecording) {
        RecordTimer.start();
        return;
    }
    if (downOrUp) {
        if (HeldKeys.contains(keyCode))
            return;
        HeldKeys.insert(keyCode);
    } else {
        HeldKeys.remove(keyCode);
    }

    if (FirstRecordedEvent) {
        FirstRecordedEvent = false;
    } else {
        const qint64 delay =
            ui->AutoInsertDelay->isChecked() ? RecordTimer.elapsed() : ui->DelayTime->value();
        AppendDelayItem(double(delay));
    }
    RecordTimer.start();

    const MacroKeyTable::Key* key = MacroKeyTable::keyOfVirtualKey(keyCode);
    if (!key) {
        // The delay row stays; the next key follows it directly.
        FirstRecordedEvent = true;
        return;
    }
    ++RecordedEventCount;
    AppendKeyItem(key->kind, key->code, downOrUp);
    if (RecordedEventCount >= MaxRecordedKeys)
        EndRecordingAtLimit();
}

void Macro::EndRecordingAtLimit()
{
    MacroRecording = false;
    RecordedEventCount = 0;
    Hook->Uninstall();
    // A press whose release the limit cut off would leave the key held when the macro plays.
    for (const int held : qAsConst(HeldKeys)) {
        const MacroKeyTable::Key* key = MacroKeyTable::keyOfVirtualKey(held);
        if (!key)
            continue;
        for (int row = ui->listWidgetKey->count() - 1; row >= 0; --row) {
            const QListWidgetItem* item = ui->listWidgetKey->item(row);
            if (!MacroEventList::isDelay(item) && MacroEventList::isPress(item) &&
                MacroEventList::kindOf(item) == key->kind && MacroEventList::codeOf(item) == key->code) {
                Events->removeKeyRow(row);
                break;
            }
        }
    }
    HeldKeys.clear();

    KeyNumberLimit notice;
    NoticeFrame::placeOver(&notice, this, -100, -50);
    notice.exec();
}

void Macro::RestoreIdleControls()
{
    emit PostMsg::instance()->SigStartRecord(1);
    Hook->Uninstall();
    RecordedEventCount = 0;
    ui->StopRecord->hide();
    ui->StartRecord->show();
    ui->DelayTime->show();
    ui->NumberEdit->show();
    ui->listWidgetHong->setEnabled(true);
    MacroRecording = false;
    ui->ChooseEvent->setEnabled(true);
    HeldKeys.clear();
}

void Macro::on_StopRecord_clicked()
{
    RestoreIdleControls();
    SetSaveActive(true);
}

void Macro::SlotSetMacroPage()
{
    RestoreIdleControls();
    SetSaveActive(false);
}
