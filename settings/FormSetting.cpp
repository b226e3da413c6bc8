/*
 * Runs the settings page: language, start at login, pairing, the long-range and receiver-light
 * options, and the receiver and mouse firmware versions with the update entry. Device reports
 * arrive from the PostMsg hub and only show or hide rows, as the model's "Adveanced" items and the
 * device's wired state allow, and fill boxes with their signals blocked so that showing never
 * writes. A user's toggle writes to the receiver through the UsbFinderC calls; when the receiver
 * refuses, the box is reset to what it holds and SigDeviceRefused is emitted. SetVer compares the
 * shown versions against the firmware in the bin folder; the update steps themselves run in the
 * update engine, driven by two one-second timers.
 */
#include "FormSetting.h"
#include "ui_FormSetting.h"

#include "AutostartEntry.h"
#include "BlockingEmit.h"
#include "ConfigStore.h"
#include "DeviceRecords.h"
#include "DeviceReports.h"
#include "ExeIsRun.h"
#include "FirmwareHeader.h"
#include "FirmwareSearch.h"
#include "FirmwareUpdateState.h"
#include "LanguageTable.h"
#include "MacroSettingsStore.h"
#include "Match.h"
#include "MouseSettings.h"
#include "NoticeFrame.h"
#include "OptionSheets.h"
#include "Paths.h"
#include "PostMsg.h"
#include "ReceiverClass.h"
#include "RepairView.h"
#include "ScreenMetrics.h"
#include "SessionState.h"
#include "Shell.h"
#include "StopCloseTime.h"
#include "UpDateWarning.h"
#include "UsbChanges.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDir>
#include <QListView>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>

namespace {

// Tick of both check timers; each tick runs one update step, for the receiver or for the mouse.
constexpr int CheckIntervalMs = 1000;
// Item numbers in the model's "Adveanced" list. AdvancedItem returns "-1" when an item is absent,
// and "-1" hides that section.
constexpr int LongRangeItem = 0;
constexpr int ReceiverLightItem = 1;
// Heights of the scroll contents. The receiver-light layout is 150 px taller, and both links move
// 170 px down with it (540 to 710, 560 to 730).
constexpr int CompactHeight = 630;
constexpr int ReceiverLightHeight = 780;
constexpr int ColumnWidth = 880;
// The receiver type whose light the library reads and sets.
constexpr uint8_t LightReceiverType = 1;

// Entries of the FormSetting language element.
enum Entry
{
    DriverVersionEntry = 0,
    // Label2Entry to Label2Entry + 4 (entries 1-5) fill five captions, and Label9Entry + 1 (10)
    // fills label_10. LightTextEntry gives entries 20-22, and FirstSleepEntry gives entries 28-38
    // for the eleven sleep items.
    Label2Entry = 1,
    PairButtonEntry = 6,
    ReceiveEntry = 7,
    Label9Entry = 9,
    MouseLinkEntry = 11,
    Label11Entry = 12,
    LongRangeTextEntry = 13,
    WiredModeEntry = 14,
    NoDeviceEntry = 15,
    NewLabelEntry = 16,
    SameDeviceEntry = 17,
    VerNewEntry = 18,
    Label14Entry = 19,
    LightTextEntry = 20,
    NoRecieveEntry = 23,
    NoUSBEntry = 24,
    ErrorEntry = 25,
    MultiMouseEntry = 26,
    MultiDongleEntry = 27,
    FirstSleepEntry = 28,
    Label12Entry = 39,
    Label13Entry = 40,
    AutoStartFailedEntry = 44
};

// Company texts of Net.xml.
enum CompanyEntry
{
    CompanyName = 0,
    CompanyNameLong = 1,
    CompanyWeb = 2,
    CompanyWebOther = 3
};

// Where the version widgets go for each language row; rows past the table use the last entry.
struct VersionPlace
{
    int labelX;
    QPoint updateButton; // (-1, -1): not moved
    bool smallButtonFont;
};
// One row per language index. Example: index 3 puts the labels at x 170 and the button at (280,
// 170); a negative index, or any index from 6 up, takes the last row. Row 5 leaves the button in
// place and gives it the small font.
const VersionPlace VersionPlaces[] = {
    {200, {280, 170}, false}, {250, {280, 170}, false}, {150, {330, 170}, false}, {170, {280, 170}, false},
    {280, {330, 170}, false}, {280, {-1, -1}, true},    {235, {285, 155}, false},
};

// Idle light-off time in seconds for each item of the hidden chooser.
constexpr int LightOffSeconds[] = {10, 30, 60, 300, 600, 900, 1200, 1500, 1800, 2100, 2400};

} // namespace

FormSetting::FormSetting(QWidget* parent) : QWidget(parent), ui(new Ui::FormSetting)
{
    ui->setupUi(this);
    // frameClose is the sleep-time chooser; like the update caption and the other widgets listed,
    // it starts hidden.
    for (QWidget* hidden : {static_cast<QWidget*>(ui->NewLabel), static_cast<QWidget*>(ui->Receive_2),
                            static_cast<QWidget*>(ui->TitleButton_8), static_cast<QWidget*>(ui->label_12),
                            static_cast<QWidget*>(ui->label_13), static_cast<QWidget*>(ui->frameClose)})
        hidden->hide();

    PostMsg* hub = PostMsg::instance();
    connect(hub, &PostMsg::SigLanguageSameB, this, &FormSetting::SlotLanguageSameB);
    connect(hub, &PostMsg::SigSetNewVer, this, &FormSetting::SetVerText);
    connect(hub, &PostMsg::SigLightToFrom, this, &FormSetting::SlotLightToFrom);
    // These three reports and the reset are connected with ConnectBlocking, and each of their
    // slots holds a BlockingSlotScope while it runs.
    ConnectBlocking(&PostMsg::SigRGBValue, this, [this](DongleRGB* const& rgb) { SlotRGBValue(rgb); });
    ConnectBlocking(&PostMsg::SigLongRangeMode, this, [this](const bool& on) { SlotLongRangeMode(on); });
    ConnectBlocking(&PostMsg::SigForm, this, [this]() { SlotForm(); });
    connect(hub, &PostMsg::SigFormB, this, &FormSetting::SlotFormB);
    connect(hub, &PostMsg::SigSetver, this, &FormSetting::SetVer);
    connect(hub, &PostMsg::SigLabelText, this, &FormSetting::SlotLabelText);
    connect(hub, &PostMsg::SigCheckUpdate, this, &FormSetting::SlotCheckUpdate);
    connect(hub, &PostMsg::SigLabelTextB, this, &FormSetting::SlotLabelTextB);
    ConnectBlocking(&PostMsg::SigFormReset, this, [this]() { SlotFormResetForm(); });
    connect(hub, &PostMsg::SigUpdateStart, this, &FormSetting::on_Start);
    connect(hub, &PostMsg::SigUpdateFrame, this, &FormSetting::SlotUpdateFrame);
    connect(hub, &PostMsg::SigContinue, this, &FormSetting::SlotContinue);
    // The scroll position moves label, so it keeps its place in the view while the page scrolls.
    connect(ui->scrollArea->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int value) { SlotScroolChange(value); });

    PictureFolder = platform::appDir() + QStringLiteral("/Picture/FormSetting/");
    // The repair view is created before any update entry shows or resets it.
    RepairView::create();
    // Warning has no parent; the destructor deletes it.
    Warning = new UpDateWarning;

    ReceiverLightGroup = new QButtonGroup(this);
    ReceiverLightGroup->setExclusive(true);

    // SetStyles reads PictureFolder, so the folder must be set first.
    SetStyles();
    ui->toolButton_2->hide();
    ui->toolButton_3->hide();

    // The timers are only created and given their interval here; nothing in this constructor
    // starts them.
    DongleCheckTimer = new QTimer(this);
    MouseCheckTimer = new QTimer(this);
    connect(DongleCheckTimer, &QTimer::timeout, this, &FormSetting::onDongleCheckTimer);
    connect(MouseCheckTimer, &QTimer::timeout, this, &FormSetting::onMouseCheckTimer);
    DongleCheckTimer->setInterval(CheckIntervalMs);
    MouseCheckTimer->setInterval(CheckIntervalMs);

    // The label's place before any scroll; SlotScroolChange offsets it from here.
    LabelOrigin = ui->label->pos();
    // setChecked emits no click, so showing the Macro.ini value does not run on_checkBox_clicked
    // and writes nothing.
    ui->checkBox->setChecked(MacroSettingsStore::instance()
                                 ->value(QStringLiteral("AutoStart"), QStringLiteral("Enable"))
                                 .toInt() == 1);

    // Both device sections start hidden with the short layout until a device report shows them.
    ShowLongRangeRows(false);
    ShowReceiverLightRows(false);
    ApplyCompactLayout();
    // The group makes the three light-mode boxes exclusive, so checking one unchecks the others.
    ReceiverLightGroup->addButton(ui->ReUntil);
    ReceiverLightGroup->addButton(ui->ReUntil_2);
    ReceiverLightGroup->addButton(ui->ReUntil_3);

    connect(hub, &PostMsg::SigAllLanguage, this, &FormSetting::SlotAllLanguage);
    // The first texts are set by a direct call; later language changes come through
    // SigAllLanguage.
    SlotAllLanguage(CurrentLanguage);
}

FormSetting::~FormSetting()
{
    // The timers are children of the page and are deleted with it; only the pointers are cleared
    // here.
    DongleCheckTimer = nullptr;
    MouseCheckTimer = nullptr;
    // A window of its own (no parent): the page owns it.
    delete Warning;
    Warning = nullptr;
    delete ui;
}

void FormSetting::mousePressEvent(QMouseEvent*)
{
    // Taken here: a press on the page never drags the top window.
}

void FormSetting::SetStyles()
{
    const QString pic = PictureFolder;
    const QString label = OptionSheets::themeColour(QStringLiteral("LabelColor"));
    // Kept for the later sheets of Receive_2, which SetWaitingPicture and SetRestingPicture build.
    ButtonTextColour = OptionSheets::themeColour(QStringLiteral("ButtonColor"));

    ui->FrameSetting->setStyleSheet(QStringLiteral(
        "#FrameSetting{background: transparent; border: none;}"
        "QScrollArea{background: transparent;}"
        "QScrollBar:vertical{width: 13px; background: rgb(30,30,30); margin: 2px 0px 2px 0px;}"
        "QScrollBar::handle:vertical{background: rgb(117,117,117); border-radius: 3px; min-height: 30px;"
        " margin: 0px 2px 0px 2px;}"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical{height: 25px; background: "
        "rgb(30,30,30);}"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical,"
        " QScrollBar::up-arrow:vertical, QScrollBar::down-arrow:vertical{background: transparent;}"));
    ui->scrollAreaWidgetContents->setStyleSheet(QStringLiteral("background-color:transparent;border:none;"));

    const QString labelSheet = QStringLiteral("color: rgb(%1);").arg(label);
    for (QLabel* caption : {ui->label, ui->label_2, ui->label_3, ui->label_4, ui->label_5, ui->label_6,
                            ui->label_7, ui->label_8, ui->label_9, ui->label_10, ui->label_11, ui->label_14})
        caption->setStyleSheet(labelSheet);

    ui->pushButton_2->setStyleSheet(
        QStringLiteral("QPushButton{border: none; color: rgb(%1); background-image: url(%2PariButton.png);"
                       " background-position: center; background-repeat: no-repeat;}")
            .arg(ButtonTextColour, pic)
        // Disabled for a mouse on its cable: drawn so.
        + NoticeFrame::disabledButtonRule(QStringLiteral("QPushButton")));
    const QString link = QStringLiteral("QPushButton{border: none; background: transparent; color: rgb(%1);"
                                        " text-align: %2; padding-right: 1px;}");
    ui->pushButton->setStyleSheet(link.arg(label, QStringLiteral("left")));
    ui->pushButton_3->setStyleSheet(link.arg(label, QStringLiteral("right")));
    ui->pushButton_4->setStyleSheet(link.arg(label, QStringLiteral("right")));

    for (QToolButton* title : {ui->TitleButton_2, ui->TitleButton_3, ui->TitleButton_4, ui->TitleButton_5,
                               ui->TitleButton_6, ui->TitleButton_7, ui->TitleButton_8})
        title->setStyleSheet(
            QStringLiteral("#%1{border-image: url(%2Title.png);}").arg(title->objectName(), pic));
    ui->toolButton->setStyleSheet(QStringLiteral("#toolButton{border-image: url(%1Mouse.png);}").arg(pic));

    ui->comboBox->setStyleSheet(OptionSheets::comboBox(pic) +
                                QStringLiteral("QComboBox{combobox-popup: 0;}"));
    OptionSheets::installPopupList(ui->comboBox, 5);

    for (QCheckBox* box : {ui->checkBox, ui->checkBox_2})
        box->setStyleSheet(QStringLiteral("#%1{color: rgb(255,255,255);}"
                                          "#%1::indicator:unchecked{image: url(%2CheckBox.png);}"
                                          "#%1::indicator:checked{image: url(%2CheckBoxChecked.png);}")
                               .arg(box->objectName(), pic));
    for (QCheckBox* box : {ui->ReUntil, ui->ReUntil_2, ui->ReUntil_3})
        box->setStyleSheet(QStringLiteral("QCheckBox{color: rgb(%1);}"
                                          "QCheckBox::indicator:checked{image: url(%2CheckBoxCheck.png);}"
                                          "QCheckBox::indicator:unchecked{image: url(%2CheckBox2.png);}")
                               .arg(label, pic));
    for (QTextEdit* text : {ui->textEdit, ui->textEdit_2, ui->textEdit_3, ui->textEdit_4})
        text->setStyleSheet(
            QStringLiteral("#%1{border: transparent; background: transparent; color: rgb(%2);}")
                .arg(text->objectName(), label));
    for (QToolButton* mark : {ui->toolButton_2, ui->toolButton_3})
        mark->setStyleSheet(
            QStringLiteral("QToolButton{border: none; color: rgb(255,106,0);"
                           " background-image: url(%1Picture.png); background-position: center;"
                           " background-repeat: no-repeat;}")
                .arg(pic));
    ui->scrollArea->setFrameShape(QFrame::NoFrame);
    // SetRestingPicture uses ButtonTextColour, so it must come after that colour is read above.
    SetRestingPicture();
}

// ---- Language ----

void FormSetting::SlotAllLanguage(int index)
{
    QFont buttonFont(QStringLiteral("微软雅黑"), 10);
    // On the first call the font stays at 10 pt; every later call divides it by the logical DPI
    // over 96. Example: at 120 DPI, 10 * 96 / 120 = 8 pt.
    if (FontsScaled)
        buttonFont.setPointSizeF(buttonFont.pointSizeF() * 96.0 / platform::logicalDpi());
    ui->Receive_2->setFont(buttonFont);
    FontsScaled = true;

    const int placeCount = int(sizeof(VersionPlaces) / sizeof(VersionPlaces[0]));
    // The row is clamped as VersionPlaces describes: an index outside 0..placeCount-2 uses the
    // last row.
    const VersionPlace& place = VersionPlaces[index >= 0 && index < placeCount - 1 ? index : placeCount - 1];
    ui->toolButton_2->move(460, 160);
    ui->toolButton_3->move(460, 190);
    ui->label_5->move(place.labelX, 155);
    ui->label_7->move(place.labelX, 185);
    if (place.updateButton.x() >= 0)
        ui->Receive_2->move(place.updateButton);
    // The small font is always scaled, even on the first call.
    if (place.smallButtonFont) {
        QFont small(QStringLiteral("微软雅黑"), 7);
        small.setPointSizeF(small.pointSizeF() * 96.0 / platform::logicalDpi());
        ui->Receive_2->setFont(small);
    }

    // Language indexes 1 and 2 get the short company name and CompanyWeb; every other index gets
    // the long name and CompanyWebOther.
    const bool shortCompany = index == 1 || index == 2;
    ui->pushButton_4->setText(CompanyInfoTable.text(0, shortCompany ? CompanyName : CompanyNameLong));
    ui->pushButton_3->setText(CompanyInfoTable.text(0, shortCompany ? CompanyWeb : CompanyWebOther));

    const auto text = [&](int entry) { return FormSettingLanguageTable.text(index, entry); };
    // The version text has "1.2" replaced by "1.3" before it is shown.
    ui->label->setText(text(DriverVersionEntry).replace(QStringLiteral("1.2"), QStringLiteral("1.3")));
    QLabel* captions[] = {ui->label_2, ui->label_3, ui->label_4, ui->label_6, ui->label_8};
    // label_2, label_3, label_4, label_6 and label_8 take entries 1 to 5 in that order.
    for (int i = 0; i < 5; ++i)
        captions[i]->setText(text(Label2Entry + i));
    ui->pushButton_2->setText(text(PairButtonEntry));
    ReceiveText = text(ReceiveEntry);
    // At this point VerNewText still holds the previous language's text; it is read below, and the
    // line after that read sets the button again when it is up to date.
    ui->Receive_2->setText(ButtonUpToDate ? VerNewText : ReceiveText);
    ui->label_9->setText(text(Label9Entry));
    ui->label_10->setText(text(Label9Entry + 1));
    ui->pushButton->setText(text(MouseLinkEntry));
    ui->label_11->setText(text(Label11Entry));
    ui->textEdit->setText(text(LongRangeTextEntry));
    UpdateWarningText = text(WiredModeEntry);
    NoDeviceText = text(NoDeviceEntry);
    ui->NewLabel->setText(text(NewLabelEntry));
    SameDeviceText = text(SameDeviceEntry);
    VerNewText = text(VerNewEntry);
    if (ButtonUpToDate)
        ui->Receive_2->setText(VerNewText);
    ui->label_14->setText(text(Label14Entry));
    ui->textEdit_2->setText(text(LightTextEntry));
    ui->textEdit_3->setText(text(LightTextEntry + 1));
    ui->textEdit_4->setText(text(LightTextEntry + 2));
    NoRecieveText = text(NoRecieveEntry);
    NoUSBText = text(NoUSBEntry);
    ErrorText = text(ErrorEntry);
    MultiMouseText = text(MultiMouseEntry);
    MultiDongleText = text(MultiDongleEntry);
    // Item i of the hidden sleep chooser takes entry 28 + i, so the eleven items use entries 28 to
    // 38.
    for (int item = 0; item < int(SleepTimeUnits.size()); ++item)
        ui->frameClose->SetItemText(item, text(FirstSleepEntry + item));
    ui->label_12->setText(text(Label12Entry));
    ui->label_13->setText(text(Label13Entry));
}

void FormSetting::on_comboBox_activated(int index)
{
    // The choice is stored in Macro.ini first. SigAllLanguage then re-texts every page, this one
    // included, and SigLanguageSameA lets the other choosers follow.
    MacroSettingsStore::instance()->setValue(QStringLiteral("Language"), QStringLiteral("Language"),
                                             QString::number(index));
    CurrentLanguage = index;
    emit PostMsg::instance()->SigAllLanguage(index);
    emit PostMsg::instance()->SigLanguageSameA(index);
}

void FormSetting::SlotLanguageSameB(int index)
{
    // activated fires only for user choices, so showing the index here sends no language change;
    // the blocker also keeps currentIndexChanged quiet.
    const QSignalBlocker blocker(ui->comboBox);
    ui->comboBox->setCurrentIndex(index);
}

// ---- Sections that depend on the device ----

QString FormSetting::AdvancedItem(int item) const
{
    // Reads the item from the current model's section of the configuration, with "-1" when it is
    // missing.
    return ConfigStore::instance()->item(ConfigStore::modelSection(CurrentDevice.copy().ModelIndex),
                                         QStringLiteral("Adveanced"), item, QStringLiteral("-1"));
}

void FormSetting::ShowLongRangeRows(bool visible)
{
    for (QWidget* row : {static_cast<QWidget*>(ui->TitleButton_6), static_cast<QWidget*>(ui->label_11),
                         static_cast<QWidget*>(ui->checkBox_2), static_cast<QWidget*>(ui->textEdit)})
        row->setVisible(visible);
}

void FormSetting::ShowReceiverLightRows(bool visible)
{
    for (QWidget* row : {static_cast<QWidget*>(ui->TitleButton_7), static_cast<QWidget*>(ui->label_14),
                         static_cast<QWidget*>(ui->ReUntil), static_cast<QWidget*>(ui->ReUntil_2),
                         static_cast<QWidget*>(ui->ReUntil_3), static_cast<QWidget*>(ui->textEdit_2),
                         static_cast<QWidget*>(ui->textEdit_3), static_cast<QWidget*>(ui->textEdit_4)})
        row->setVisible(visible);
}

void FormSetting::ApplyCompactLayout()
{
    ui->scrollAreaWidgetContents->setFixedSize(ColumnWidth, CompactHeight);
    ui->pushButton_3->move(610, 540);
    ui->pushButton_4->move(405, 560);
}

void FormSetting::ApplyReceiverLightLayout()
{
    ui->scrollAreaWidgetContents->setFixedSize(ColumnWidth, ReceiverLightHeight);
    ui->pushButton_3->move(610, 710);
    ui->pushButton_4->move(405, 730);
}

void FormSetting::ApplyDeviceSections(bool mayShowLongRange)
{
    // Config hides come first, then the device-type and wired rules, which may hide rows again. No
    // branch here shows the receiver-light rows; only SlotRGBValue does.
    const DeviceAllInfo current = CurrentDevice.copy();
    if (AdvancedItem(ReceiverLightItem) == QLatin1String("-1"))
        ShowReceiverLightRows(false);
    // Long-range rows are shown only when mayShowLongRange is true (SlotForm). SlotFormB can hide
    // them but leaves rows that are shown, or hidden, as they are.
    if (AdvancedItem(LongRangeItem) == QLatin1String("-1"))
        ShowLongRangeRows(false);
    else if (mayShowLongRange)
        ShowLongRangeRows(true);
    // A device type for which IsWiredType is false loses the receiver-light rows and gets the
    // short layout.
    if (!IsWiredType(current.DeviceType)) {
        ShowReceiverLightRows(false);
        ApplyCompactLayout();
    }
    if (current.Wired) {
        ShowLongRangeRows(false);
        ShowReceiverLightRows(false);
        ApplyCompactLayout();
    }
    ShowDeviceKind(current);
}

void FormSetting::ShowDeviceKind(const DeviceAllInfo& current)
{
    // Pairing needs the radio, as the pairing dialog says: a mouse on its cable is not paired.
    ui->pushButton_2->setEnabled(!current.Wired);
    // A mouse on its cable alone has no receiver whose firmware could be shown.
    const QList<DeviceAllInfo> devices = DeviceList;
    // A wireless mouse always counts. A mouse on its cable counts only when exactly two devices
    // are listed and ListedReceiver finds the receiver among them.
    const bool receiverKnown = !current.Wired || (devices.size() == 2 && ListedReceiver(devices));
    ui->label_4->setVisible(receiverKnown);
    ui->label_5->setVisible(receiverKnown);
}

void FormSetting::SlotForm()
{
    BlockingSlotScope scope;
    ApplyDeviceSections(true);
}

void FormSetting::SlotFormB()
{
    ApplyDeviceSections(false);
}

void FormSetting::SlotFormResetForm()
{
    BlockingSlotScope scope;
    ShowLongRangeRows(false);
    ShowReceiverLightRows(false);
    // Index 2 is the third sleep entry (6 units, 60 s). SetIndex blocks the chooser's signals, so
    // nothing is written.
    ui->frameClose->SetIndex(2);
    {
        // Filling: the reset shows the box off without telling the receiver or the user.
        const QSignalBlocker blocker(ui->checkBox_2);
        ui->checkBox_2->setChecked(false);
    }
    ApplyCompactLayout();
}

void FormSetting::SlotRGBValue(DongleRGB* const& rgb)
{
    BlockingSlotScope scope;
    const DeviceAllInfo current = CurrentDevice.copy();
    // With no report, no receiver light in the model, a mouse on its cable or another receiver
    // type, the rows stay as they were.
    if (!rgb || AdvancedItem(ReceiverLightItem) == QLatin1String("-1") || current.Wired ||
        current.DeviceType != LightReceiverType)
        return;
    ShowReceiverLightRows(true);
    QCheckBox* boxes[] = {ui->ReUntil, ui->ReUntil_2, ui->ReUntil_3};
    const int mode = rgb->mode;
    // Example: mode 2 checks ReUntil_2, and the group unchecks the others. A mode outside 1..3
    // leaves the current check.
    if (mode >= 1 && mode <= 3) {
        // The reported mode is shown, not sent back.
        const QSignalBlocker first(ui->ReUntil);
        const QSignalBlocker second(ui->ReUntil_2);
        const QSignalBlocker third(ui->ReUntil_3);
        boxes[mode - 1]->setChecked(true);
    }
    // The taller layout makes room for the light rows just shown.
    ApplyReceiverLightLayout();
}

void FormSetting::SlotLongRangeMode(const bool& on)
{
    BlockingSlotScope scope;
    // A model without long range ignores the report entirely, rows included.
    if (AdvancedItem(LongRangeItem) == QLatin1String("-1"))
        return;
    ShowLongRangeRows(true);
    // With toggled blocked, showing the receiver's state does not send it back.
    const QSignalBlocker blocker(ui->checkBox_2);
    ui->checkBox_2->setChecked(on);
}

void FormSetting::SlotLightToFrom(int seconds)
{
    // Example: 300 s shows index 3. Seconds not in the table leave the chooser as it is.
    for (int index = 0; index < int(sizeof(LightOffSeconds) / sizeof(LightOffSeconds[0])); ++index) {
        if (LightOffSeconds[index] == seconds) {
            ui->frameClose->SetIndex(index);
            return;
        }
    }
}

void FormSetting::SlotScroolChange(int value)
{
    ui->label->move(LabelOrigin.x(), LabelOrigin.y() + value + 10);
}

// ---- Device writes ----

void FormSetting::on_checkBox_2_toggled(bool checked)
{
    // Only a toggle seen after UiReady writes; the page's own fills block this box's signals.
    if (!UiReady)
        return;
    if (!CurrentDeviceAnswers()) {
        emit PostMsg::instance()->SigMouseOffLineo(0);
        return;
    }
    if (UsbFinderC_SetLongRangeMode(CurrentDevicePath, checked ? 1 : 0))
        return;
    // The receiver did not take it: the box shows what the receiver holds, the user hears why.
    char state = 0;
    const bool read = UsbFinderC_GetLongRangeMode(CurrentDevicePath, &state) != 0;
    {
        const QSignalBlocker blocker(ui->checkBox_2);
        // When the read-back fails, the box returns to the state it had before the click.
        ui->checkBox_2->setChecked(read ? state != 0 : !checked);
    }
    emit PostMsg::instance()->SigDeviceRefused();
}

void FormSetting::SendReceiverLight(int mode, bool checked)
{
    if (!UiReady)
        return;
    if (!CurrentDeviceAnswers()) {
        emit PostMsg::instance()->SigMouseOffLineo(0);
        return;
    }
    // Checking one box of the exclusive group unchecks the previous one, so each choice arrives
    // once as true and once as false. Only the true one is sent.
    if (!checked)
        return;
    // Only the mode changes; the other stored light values are sent as they are, and they are
    // stored back only on success.
    DongleRGB light = DongleRGBValue.copy();
    light.mode = uint8_t(mode);
    if (UsbFinderC_Set4KDongleRGB(CurrentDevicePath, &light)) {
        DongleRGBValue.set(light);
        return;
    }
    // The receiver did not take it: the boxes show its mode again, the user hears why.
    DongleRGB held{};
    // The receiver's own value is read back; if that read fails too, the last stored value is
    // shown.
    if (UsbFinderC_Get4KDongleRGBValue(CurrentDevicePath, &held))
        DongleRGBValue.set(held);
    else
        held = DongleRGBValue.copy();
    ShowReceiverLightMode(held.mode);
    emit PostMsg::instance()->SigDeviceRefused();
}

void FormSetting::ShowReceiverLightMode(int mode)
{
    QCheckBox* boxes[] = {ui->ReUntil, ui->ReUntil_2, ui->ReUntil_3};
    const QSignalBlocker first(ui->ReUntil);
    const QSignalBlocker second(ui->ReUntil_2);
    const QSignalBlocker third(ui->ReUntil_3);
    // Mode 0 checks no box, which an exclusive group does not allow.
    const bool exclusive = ReceiverLightGroup->exclusive();
    ReceiverLightGroup->setExclusive(false);
    for (int box = 0; box < 3; ++box)
        boxes[box]->setChecked(box + 1 == mode);
    // The group's exclusiveness is put back as it was once the boxes show the mode.
    ReceiverLightGroup->setExclusive(exclusive);
}

void FormSetting::on_ReUntil_toggled(bool checked)
{
    SendReceiverLight(1, checked);
}

void FormSetting::on_ReUntil_2_toggled(bool checked)
{
    SendReceiverLight(2, checked);
}

void FormSetting::on_ReUntil_3_toggled(bool checked)
{
    SendReceiverLight(3, checked);
}

void FormSetting::on_checkBox_2_clicked(bool) {}

// ---- Start at login, links, pairing ----

// Macro.ini and the login entry change together or not at all: Macro.ini first, put back when the
// entry does not follow. The box goes back to what is in place and the one notice says why.
void FormSetting::on_checkBox_clicked(bool checked)
{
    MacroSettingsStore* store = MacroSettingsStore::instance();
    const QString group = QStringLiteral("AutoStart");
    const QString key = QStringLiteral("Enable");
    // The value held before the change, which restore puts back if the login entry fails.
    const std::optional<QVariant> before = store->held(group, key);
    QString why;
    if (store->change(group, key, QVariant(checked ? QStringLiteral("1") : QStringLiteral("0")), &why)) {
        const platform::WriteResult entry =
            checked ? platform::AutostartEntry::enable(QCoreApplication::applicationFilePath())
                    : platform::AutostartEntry::disable();
        // The WriteResult tests true on success; otherwise its error text becomes the reason shown
        // to the user.
        if (entry)
            return;
        store->restore(group, key, before);
        why = entry.error;
    } else {
        // A Macro.ini failure names the file's path before the store's reason.
        why = QStringLiteral("%1: %2").arg(store->path(), why);
    }
    const QSignalBlocker blocker(ui->checkBox);
    // The click has already toggled the box, so !checked is the state still in place.
    ui->checkBox->setChecked(!checked);
    QString text = FormSettingLanguageTable.text(CurrentLanguage, AutoStartFailedEntry);
    // An empty language entry falls back to the translatable English text, which also takes the
    // reason as %1.
    if (text.isEmpty())
        text = tr("The start at login could not be changed: %1.");
    ExeIsRun::tell(text.arg(why), this);
}

void FormSetting::on_pushButton_clicked()
{
    platform::MouseSettings::open();
}

void FormSetting::on_pushButton_3_clicked()
{
    // The link opened is the button's shown text, so it follows the company texts set in
    // SlotAllLanguage.
    platform::openWebLink(ui->pushButton_3->text());
}

void FormSetting::on_pushButton_2_clicked()
{
    PairFromDevicePage = false; // the open device is the one to pair
    RunPairingDialog(this, -70, -30);
    // However the dialog closed, the session's callbacks take over again.
    StartUsbChanged(OnUsbChanged, UsbChangedInterval);
    // The server is restarted on the open device; if it will not start, the page tells the user
    // the mouse is offline.
    if (!UsbServerC_Start(CurrentDevicePath, CurrentDevicePath, OnDeviceData))
        emit PostMsg::instance()->SigMouseOffLineo(0);
}

// ---- Version display and update entry ----

void FormSetting::SetWaitingPicture()
{
    // The waiting picture marks newer firmware as available; SetRestingPicture puts back the plain
    // button.
    ui->Receive_2->setStyleSheet(
        QStringLiteral("QToolButton{border:0px;background-position:center;background-repeat:no-repeat;"
                       "color: rgb(%1);background-image: url(%2WaitUpdate.png);}"
                       "QToolButton::hover{background-image: url(%2WaitUpdateHover.png);}")
            .arg(ButtonTextColour, PictureFolder));
}

void FormSetting::SetRestingPicture()
{
    ui->Receive_2->setStyleSheet(
        QStringLiteral("QToolButton{border:0px;background-position:center;background-repeat:no-repeat;"
                       "color: rgb(%1);border-image: url(%2Confirm.png);}")
            .arg(ButtonTextColour, PictureFolder));
}

void FormSetting::SetUpToDateText()
{
    // While ButtonUpToDate holds, SlotAllLanguage keeps VerNewText on the button and UpdateEntry
    // does nothing.
    ButtonUpToDate = true;
    ui->Receive_2->setText(VerNewText);
}

void FormSetting::SetReceiveCaption()
{
    ButtonUpToDate = false;
    ui->Receive_2->setText(ReceiveText);
}

void FormSetting::ShowReceiverVersion(const QString& text)
{
    ui->label_5->setText(text);
    // The stored versions are what the check timers pass to each update step.
    ReceiverVersion = text;
}

void FormSetting::ShowMouseVersion(const QString& text)
{
    ui->label_7->setText(text);
    MouseVersion = text;
}

void FormSetting::SetVerText()
{
    SetUpToDateText();
}

void FormSetting::SlotLabelText(int index, QString text)
{
    // Index 0 is the receiver and index 1 the mouse; any other index is ignored. The text is also
    // stored into CurrentDevice.
    if (index == 0) {
        ShowReceiverVersion(text);
        CurrentDevice.update([&](DeviceAllInfo& current) { current.DongleVersion = text; });
    } else if (index == 1) {
        ShowMouseVersion(text);
        CurrentDevice.update([&](DeviceAllInfo& current) { current.MouseVersion = text; });
    }
}

void FormSetting::SlotLabelTextB(QString version, QString newer)
{
    ShowReceiverVersion(version);
    // Only the exact string "true" shows the waiting picture; any other text shows the resting
    // one.
    if (newer == QLatin1String("true"))
        SetWaitingPicture();
    else
        SetRestingPicture();
}

void FormSetting::SetVer(int index)
{
    // A refresh while an update runs would compare images against a device mid-flash.
    if (UpdateBusy || RepairRunning)
        return;
    switch (index) {
    case 0: {
        const DeviceAllInfo current = CurrentDevice.copy();
        const QList<DeviceAllInfo> devices = DeviceList;
        const DeviceAllInfo* beside = devices.size() == 2 ? ListedReceiver(devices) : nullptr;
        QString receiverVersion;
        QString mouseVersion;
        // Online: the mouse version is the current one. For the receiver, a wireless mouse uses
        // its own; a mouse on its cable uses the listed receiver, and only when exactly two
        // devices are listed. Offline: no mouse version, and the receiver's stored version.
        if (current.Online) {
            mouseVersion = current.MouseVersion;
            receiverVersion = !current.Wired ? current.DongleVersion
                              : beside       ? beside->DongleVersion
                                             : QString();
        } else {
            receiverVersion = current.DongleVersion;
        }
        // The receiver class picks the matching firmware; 0 when no receiver is known.
        const int receiverClass = !current.Wired ? ReceiverKHzOf(current.DeviceType)
                                  : beside       ? ReceiverKHzOf(beside->DeviceType)
                                                 : 0;
        ShowReceiverVersion(receiverVersion);
        ShowMouseVersion(mouseVersion);
        // Without the bin folder the versions are shown, but nothing is compared and no
        // SigUpdateFrame is sent.
        if (!QDir(platform::appDir() + QStringLiteral("/bin")).exists())
            return;
        MouseFirmwareNewer = IsNewFirmwareAvailable(FirmwareKindMouse, mouseVersion, receiverClass) != 0;
        DongleFirmwareNewer =
            IsNewFirmwareAvailable(FirmwareKindReceiver, receiverVersion, receiverClass) != 0;
        const bool newer = MouseFirmwareNewer || DongleFirmwareNewer;
        if (newer)
            SetWaitingPicture();
        else
            SetRestingPicture();
        // This page's SlotUpdateFrame receives the signal: newer firmware opens the update entry,
        // otherwise the repair view closes.
        emit PostMsg::instance()->SigUpdateFrame(newer);
        break;
    }
    case 1:
        // toolButton_2 is the receiver's mark and toolButton_3 the mouse's, as ShowDeviceMark
        // shows them.
        ui->toolButton_2->hide();
        break;
    case 2:
        ui->toolButton_3->hide();
        break;
    case 3:
        SetReceiveCaption();
        break;
    case 4:
    case 5:
        SetReceiveCaption();
        ui->toolButton_2->hide();
        ui->toolButton_3->hide();
        // Clears every update-state flag, so the next check starts from nothing.
        ReceiverUpToDate = MouseUpToDate = ReceiverUpdateRunning = MouseUpdateRunning = false;
        // Index 5 also shows the stored versions again; the mouse version only while the mouse is
        // online.
        if (index == 5) {
            const DeviceAllInfo current = CurrentDevice.copy();
            ShowReceiverVersion(current.DongleVersion);
            ShowMouseVersion(current.Online ? current.MouseVersion : QString());
        }
        break;
    case 6:
        ShowReceiverVersion(QString());
        ShowMouseVersion(QString());
        break;
    default:
        break;
    }
}

void FormSetting::SlotCheckUpdate()
{
    if (UpdateBusy || RepairRunning)
        return;
    // When CheckForUpdate reports something to do, the repair view is set to its ready state.
    if (ChechIsUpDate())
        RepairView::showReady();
}

void FormSetting::SlotUpdateFrame(bool visible)
{
    if (!visible) {
        RepairView::close();
        return;
    }
    UpdateEntry();
}

void FormSetting::on_Receive_2_clicked()
{
    UpdateEntry();
}

void FormSetting::UpdateEntry()
{
    if (ButtonUpToDate || UpdateBusy || RepairRunning)
        return;
    // ReceiverUpToDate is cleared before the check and read after it.
    ReceiverUpToDate = false;
    RepairView::resetView();
    if (ChechIsUpDate()) {
        RepairView::showReady();
        // The same offsets as ShowStartWarning, so the repair view and the warning open at the
        // same place.
        RepairView::showOver(this, -75, -65);
        return;
    }
    if (ReceiverUpToDate) {
        SetUpToDateText();
        return;
    }
    RepairView::showOver(this, -75, -65);
}

// ---- The update engine's entries and view ----

bool FormSetting::ChechIsUpDate()
{
    return CheckForUpdate();
}

void FormSetting::on_Receive_clicked()
{
    StartReceiverUpdate();
}

void FormSetting::on_Mouse_clicked()
{
    StartMouseUpdate();
}

void FormSetting::on_Start()
{
    StartUpdate();
}

void FormSetting::SlotContinue(int)
{
    ContinueUpdate();
}

void FormSetting::onDongleCheckTimer()
{
    // Each tick passes the current UpdateStep and the version shown for that device.
    RunUpdateStep(UpdateStep, FirmwareKindReceiver, ReceiverVersion);
}

void FormSetting::onMouseCheckTimer()
{
    RunUpdateStep(UpdateStep, FirmwareKindMouse, MouseVersion);
}

// A mouse kind uses toolButton_3; any other kind uses toolButton_2.
void FormSetting::ShowDeviceMark(int kind, bool shown)
{
    (kind == FirmwareKindMouse ? ui->toolButton_3 : ui->toolButton_2)->setVisible(shown);
}

void FormSetting::ShowStartWarning(const QString& text)
{
    Warning->SetText(text);
    const QPoint centre = mapToGlobal(rect().center());
    // Example: a page centre at (500, 400) and a 300 x 200 warning give (500 - 150 - 75, 400 - 100
    // - 65) = (275, 235).
    Warning->move(centre.x() - Warning->width() / 2 - 75, centre.y() - Warning->height() / 2 - 65);
    // Application modal: the rest of the application takes no input while the warning is shown.
    Warning->setWindowModality(Qt::ApplicationModal);
    Warning->show();
}
