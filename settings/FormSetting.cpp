#include "FormSetting.h"
#include "ui_FormSetting.h"

#include "AutostartEntry.h"
#include "BlockingEmit.h"
#include "ConfigStore.h"
#include "DeviceRecords.h"
#include "DeviceReports.h"
#include "FirmwareHeader.h"
#include "FirmwareRegistry.h"
#include "FirmwareSearch.h"
#include "FirmwareUpdateState.h"
#include "LanguageTable.h"
#include "MacroSettingsStore.h"
#include "Match.h"
#include "MouseSettings.h"
#include "OptionSheets.h"
#include "Paths.h"
#include "PostMsg.h"
#include "ReceiverClass.h"
#include "RepairView.h"
#include "ScreenMetrics.h"
#include "SessionState.h"
#include "Shell.h"
#include "SteppableTimer.h"
#include "StopCloseTime.h"
#include "ThreadHandOver.h"
#include "UpDateWarning.h"
#include "UpdateFailRecord.h"
#include "UpgradeMessage.h"
#include "UsbChanges.h"
#include "WholeFile.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDir>
#include <QListView>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>
#include <mutex>
#include <vector>

int ReceiverUpdateStatus = 0;
int MouseUpdateStatus = 0;
int UpdateReceiverClass = 0;
int UpdateKind = 0;
int UpdateStageCount = 1;
QTimer* DongleCheckTimer = nullptr;
QTimer* MouseCheckTimer = nullptr;
int UpgradeSilenceMs = 30000;
FormSetting* FormSetting::EnginePage = nullptr;

namespace {

enum Status
{
    StatusIdle = 0,
    StatusUpgrading = 1,
    StatusSucceeded = 2,
    StatusFailed = 3,
    StatusNothing = 4
};

// Second argument of SigProgress: the end states the repair dialog shows.
enum ProgressState
{
    ProgressPercent = 0,
    ProgressFailed = 1,
    ProgressSucceeded = 2,
    ProgressNoWiredMouse = 5
};

constexpr int CheckIntervalMs = 1000;
constexpr int UpgradeTimeout = 10000;
constexpr int BootSearchCount = 5;
constexpr int LongRangeItem = 0;
constexpr int ReceiverLightItem = 1;
constexpr int CompactHeight = 630;
constexpr int ReceiverLightHeight = 780;
constexpr int ColumnWidth = 880;
// The receiver type whose light the library reads and sets.
constexpr uint8_t LightReceiverType = 1;

// Entries of the FormSetting language element.
enum Entry
{
    DriverVersionEntry = 0,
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
    Label13Entry = 40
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
const VersionPlace VersionPlaces[] = {
    {200, {280, 170}, false}, {250, {280, 170}, false}, {150, {330, 170}, false}, {170, {280, 170}, false},
    {280, {330, 170}, false}, {280, {-1, -1}, true},    {235, {285, 155}, false},
};

// Idle light-off time in seconds for each item of the hidden chooser.
constexpr int LightOffSeconds[] = {10, 30, 60, 300, 600, 900, 1200, 1500, 1800, 2100, 2400};

ConfigStore* catalogue()
{
    return ConfigStore::instance();
}

QString currentModelSection()
{
    return ConfigStore::modelSection(CurrentDevice.copy().ModelIndex);
}

int numberOf(const QString& section, const QString& key)
{
    return catalogue()->value(section, key).toInt();
}

// Index of a receiver class in ReceiverBootCounts; -1 for no class.
int bootIndexOf(int receiverClass)
{
    switch (receiverClass) {
    case 1:
        return 0;
    case 2:
        return 1;
    case 4:
        return 2;
    case 8:
        return 3;
    default:
        return -1;
    }
}

QString receiverKeyOf(int receiverClass)
{
    return FirmwareModelKey(FirmwareKindReceiver, receiverClass);
}

// A listed receiver beside a mouse on its cable: the first with a known address of a receiver type.
const DeviceAllInfo* listedReceiver(const QList<DeviceAllInfo>& devices)
{
    for (const DeviceAllInfo& device : devices) {
        if (!device.DongleAddress.isEmpty() && !device.Wired && ReceiverClassOf(device.DeviceType))
            return &device;
    }
    return nullptr;
}

// Library callbacks: no context pointer, any thread. They queue the message under a lock and post
// a bare event to a receiver on the GUI thread, which delivers what is queued; the bytes never
// travel inside Qt's event, and the event's own hand-over is marked.
std::mutex PendingMutex;
std::vector<std::array<unsigned char, 3>> PendingMessages;

class UpgradeMessageReceiver : public QObject
{
public:
    bool event(QEvent* event) override
    {
        HandOverAcquire(this);
        if (event->type() != QEvent::User)
            return QObject::event(event);
        std::vector<std::array<unsigned char, 3>> messages;
        {
            const std::lock_guard<std::mutex> lock(PendingMutex);
            messages.swap(PendingMessages);
        }
        for (const auto& message : messages) {
            if (FormSetting::EnginePage)
                FormSetting::EnginePage->HandleUpgradeMessage(
                    QByteArray(reinterpret_cast<const char*>(message.data()), int(message.size())));
        }
        return true;
    }
};

// Created on the GUI thread with the first page, before any upgrade can start; never freed.
UpgradeMessageReceiver* MessageReceiver = nullptr;

void postUpgradeMessage(const unsigned char* message)
{
    if (!message || !MessageReceiver)
        return;
    {
        const std::lock_guard<std::mutex> lock(PendingMutex);
        PendingMessages.push_back({message[0], message[1], message[2]});
    }
    auto* posted = new QEvent(QEvent::User);
    HandOverRelease(MessageReceiver);
    QCoreApplication::postEvent(MessageReceiver, posted);
}

void OnDongleUpgradeProgress(const unsigned char* message)
{
    postUpgradeMessage(message);
}

void OnMouseUpgradeProgress(const unsigned char* message)
{
    postUpgradeMessage(message);
}

} // namespace

QString UpdateLogPath()
{
    return platform::userDataDir() + QStringLiteral("/Exception/UpDateLog.txt");
}

QByteArray UpdateLogText(const char* const* lines, int count)
{
    QByteArray text;
    for (int i = 0; lines && i < count; ++i)
        text += QString::fromLatin1(lines[i] ? lines[i] : "").toUtf8() + '\n';
    return text;
}

FormSetting::FormSetting(QWidget* parent) : QWidget(parent), ui(new Ui::FormSetting)
{
    ui->setupUi(this);
    for (QWidget* hidden : {static_cast<QWidget*>(ui->NewLabel), static_cast<QWidget*>(ui->Receive_2),
                            static_cast<QWidget*>(ui->TitleButton_8), static_cast<QWidget*>(ui->label_12),
                            static_cast<QWidget*>(ui->label_13), static_cast<QWidget*>(ui->frameClose)})
        hidden->hide();

    PostMsg* hub = PostMsg::instance();
    connect(hub, &PostMsg::SigLanguageSameB, this, &FormSetting::SlotLanguageSameB);
    connect(hub, &PostMsg::SigSetNewVer, this, &FormSetting::SetVerText);
    connect(hub, &PostMsg::SigLightToFrom, this, &FormSetting::SlotLightToFrom);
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
    connect(ui->scrollArea->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int value) { SlotScroolChange(value); });

    PictureFolder = platform::appDir() + QStringLiteral("/Picture/FormSetting/");
    RepairView::create();
    Warning = new UpDateWarning;

    ReceiverLightGroup = new QButtonGroup(this);
    ReceiverLightGroup->setExclusive(true);

    SetStyles();
    ui->toolButton_2->hide();
    ui->toolButton_3->hide();

    DongleCheckTimer = new QTimer(this);
    MouseCheckTimer = new QTimer(this);
    connect(DongleCheckTimer, &QTimer::timeout, this, &FormSetting::onDongleCheckTimer);
    connect(MouseCheckTimer, &QTimer::timeout, this, &FormSetting::onMouseCheckTimer);
    DongleCheckTimer->setInterval(CheckIntervalMs);
    MouseCheckTimer->setInterval(CheckIntervalMs);
    SilenceWatch = new SteppableTimer(this);
    connect(SilenceWatch, &SteppableTimer::timeout, this, &FormSetting::FailRun);

    LabelOrigin = ui->label->pos();
    ui->checkBox->setChecked(MacroSettingsStore::instance()
                                 ->value(QStringLiteral("AutoStart"), QStringLiteral("Enable"))
                                 .toInt() == 1);

    ShowLongRangeRows(false);
    ShowReceiverLightRows(false);
    ApplyCompactLayout();
    ReceiverLightGroup->addButton(ui->ReUntil);
    ReceiverLightGroup->addButton(ui->ReUntil_2);
    ReceiverLightGroup->addButton(ui->ReUntil_3);

    connect(hub, &PostMsg::SigAllLanguage, this, &FormSetting::SlotAllLanguage);
    SlotAllLanguage(CurrentLanguage);
    if (!MessageReceiver)
        MessageReceiver = new UpgradeMessageReceiver;
    EnginePage = this;
}

FormSetting::~FormSetting()
{
    if (EnginePage == this)
        EnginePage = nullptr;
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
                       " background-position: center; background-repeat: no-repeat;}"
                       // Disabled for a mouse on its cable: drawn so.
                       "QPushButton:disabled{color: rgb(128,128,128);}")
            .arg(ButtonTextColour, pic));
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
    SetRestingPicture();
}

// ---- Language ----

void FormSetting::SlotAllLanguage(int index)
{
    QFont buttonFont(QStringLiteral("微软雅黑"), 10);
    if (FontsScaled)
        buttonFont.setPointSizeF(buttonFont.pointSizeF() * 96.0 / platform::logicalDpi());
    ui->Receive_2->setFont(buttonFont);
    FontsScaled = true;

    const int placeCount = int(sizeof(VersionPlaces) / sizeof(VersionPlaces[0]));
    const VersionPlace& place = VersionPlaces[index >= 0 && index < placeCount - 1 ? index : placeCount - 1];
    ui->toolButton_2->move(460, 160);
    ui->toolButton_3->move(460, 190);
    ui->label_5->move(place.labelX, 155);
    ui->label_7->move(place.labelX, 185);
    if (place.updateButton.x() >= 0)
        ui->Receive_2->move(place.updateButton);
    if (place.smallButtonFont) {
        QFont small(QStringLiteral("微软雅黑"), 7);
        small.setPointSizeF(small.pointSizeF() * 96.0 / platform::logicalDpi());
        ui->Receive_2->setFont(small);
    }

    const bool shortCompany = index == 1 || index == 2;
    ui->pushButton_4->setText(CompanyInfoTable.text(0, shortCompany ? CompanyName : CompanyNameLong));
    ui->pushButton_3->setText(CompanyInfoTable.text(0, shortCompany ? CompanyWeb : CompanyWebOther));

    const auto text = [&](int entry) { return FormSettingLanguageTable.text(index, entry); };
    ui->label->setText(text(DriverVersionEntry).replace(QStringLiteral("1.2"), QStringLiteral("1.3")));
    QLabel* captions[] = {ui->label_2, ui->label_3, ui->label_4, ui->label_6, ui->label_8};
    for (int i = 0; i < 5; ++i)
        captions[i]->setText(text(Label2Entry + i));
    ui->pushButton_2->setText(text(PairButtonEntry));
    ReceiveText = text(ReceiveEntry);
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
    for (int item = 0; item < int(SleepTimeUnits.size()); ++item)
        ui->frameClose->SetItemText(item, text(FirstSleepEntry + item));
    ui->label_12->setText(text(Label12Entry));
    ui->label_13->setText(text(Label13Entry));
}

void FormSetting::on_comboBox_activated(int index)
{
    MacroSettingsStore::instance()->setValue(QStringLiteral("Language"), QStringLiteral("Language"),
                                             QString::number(index));
    CurrentLanguage = index;
    emit PostMsg::instance()->SigAllLanguage(index);
    emit PostMsg::instance()->SigLanguageSameA(index);
}

void FormSetting::SlotLanguageSameB(int index)
{
    const QSignalBlocker blocker(ui->comboBox);
    ui->comboBox->setCurrentIndex(index);
}

// ---- Sections that depend on the device ----

QString FormSetting::AdvancedItem(int item) const
{
    return catalogue()->item(currentModelSection(), QStringLiteral("Adveanced"), item, QStringLiteral("-1"));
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
    const DeviceAllInfo current = CurrentDevice.copy();
    if (AdvancedItem(ReceiverLightItem) == QLatin1String("-1"))
        ShowReceiverLightRows(false);
    if (AdvancedItem(LongRangeItem) == QLatin1String("-1"))
        ShowLongRangeRows(false);
    else if (mayShowLongRange)
        ShowLongRangeRows(true);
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
    const bool receiverKnown = !current.Wired || (devices.size() == 2 && listedReceiver(devices));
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
    if (!rgb || AdvancedItem(ReceiverLightItem) == QLatin1String("-1") || current.Wired ||
        current.DeviceType != LightReceiverType)
        return;
    ShowReceiverLightRows(true);
    QCheckBox* boxes[] = {ui->ReUntil, ui->ReUntil_2, ui->ReUntil_3};
    const int mode = rgb->mode;
    if (mode >= 1 && mode <= 3) {
        // The reported mode is shown, not sent back.
        const QSignalBlocker first(ui->ReUntil);
        const QSignalBlocker second(ui->ReUntil_2);
        const QSignalBlocker third(ui->ReUntil_3);
        boxes[mode - 1]->setChecked(true);
    }
    ApplyReceiverLightLayout();
}

void FormSetting::SlotLongRangeMode(const bool& on)
{
    BlockingSlotScope scope;
    if (AdvancedItem(LongRangeItem) == QLatin1String("-1"))
        return;
    ShowLongRangeRows(true);
    const QSignalBlocker blocker(ui->checkBox_2);
    ui->checkBox_2->setChecked(on);
}

void FormSetting::SlotLightToFrom(int seconds)
{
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
        ui->checkBox_2->setChecked(read ? state != 0 : !checked);
    }
    emit PostMsg::instance()->SigMouseOffLineo(0);
}

void FormSetting::SendReceiverLight(int mode, bool checked)
{
    if (!UiReady)
        return;
    if (!CurrentDeviceAnswers()) {
        emit PostMsg::instance()->SigMouseOffLineo(0);
        return;
    }
    if (!checked)
        return;
    DongleRGB light = DongleRGBValue.copy();
    light.mode = uint8_t(mode);
    if (UsbFinderC_Set4KDongleRGB(CurrentDevicePath, &light)) {
        DongleRGBValue.set(light);
        return;
    }
    // The receiver did not take it: the boxes show its mode again, the user hears why.
    DongleRGB held{};
    if (UsbFinderC_Get4KDongleRGBValue(CurrentDevicePath, &held))
        DongleRGBValue.set(held);
    else
        held = DongleRGBValue.copy();
    ShowReceiverLightMode(held.mode);
    emit PostMsg::instance()->SigMouseOffLineo(0);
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

void FormSetting::on_checkBox_clicked(bool checked)
{
    const bool written = checked ? platform::AutostartEntry::enable(QCoreApplication::applicationFilePath())
                                 : platform::AutostartEntry::disable();
    if (!written) {
        // Macro.ini keeps telling the truth: the box goes back to what is in place.
        const QSignalBlocker blocker(ui->checkBox);
        ui->checkBox->setChecked(!checked);
        return;
    }
    MacroSettingsStore::instance()->setValue(QStringLiteral("AutoStart"), QStringLiteral("Enable"),
                                             checked ? QStringLiteral("1") : QStringLiteral("0"));
}

void FormSetting::on_pushButton_clicked()
{
    platform::MouseSettings::open();
}

void FormSetting::on_pushButton_3_clicked()
{
    platform::openWebLink(ui->pushButton_3->text());
}

void FormSetting::on_pushButton_2_clicked()
{
    PairFromDevicePage = false; // the open device is the one to pair
    RunPairingDialog(this, -70, -30);
    // However the dialog closed, the session's callbacks take over again.
    StartUsbChanged(OnUsbChanged, UsbChangedInterval);
    if (!UsbServerC_Start(CurrentDevicePath, CurrentDevicePath, OnDeviceData))
        emit PostMsg::instance()->SigMouseOffLineo(0);
}

// ---- Version display and update entry ----

void FormSetting::SetWaitingPicture()
{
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
    ButtonUpToDate = true;
    ui->Receive_2->setText(VerNewText);
}

void FormSetting::SetReceiveCaption()
{
    ButtonUpToDate = false;
    ui->Receive_2->setText(ReceiveText);
}

void FormSetting::SetVerText()
{
    SetUpToDateText();
}

void FormSetting::SlotLabelText(int index, QString text)
{
    if (index == 0) {
        ui->label_5->setText(text);
        CurrentDevice.update([&](DeviceAllInfo& current) { current.DongleVersion = text; });
    } else if (index == 1) {
        ui->label_7->setText(text);
        CurrentDevice.update([&](DeviceAllInfo& current) { current.MouseVersion = text; });
    }
}

void FormSetting::SlotLabelTextB(QString version, QString newer)
{
    ui->label_5->setText(version);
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
        const DeviceAllInfo* beside = devices.size() == 2 ? listedReceiver(devices) : nullptr;
        QString receiverVersion;
        QString mouseVersion;
        if (current.Online) {
            mouseVersion = current.MouseVersion;
            receiverVersion = !current.Wired ? current.DongleVersion
                              : beside       ? beside->DongleVersion
                                             : QString();
        } else {
            receiverVersion = current.DongleVersion;
        }
        const int receiverClass = !current.Wired ? ReceiverKHzOf(current.DeviceType)
                                  : beside       ? ReceiverKHzOf(beside->DeviceType)
                                                 : 0;
        ui->label_5->setText(receiverVersion);
        ui->label_7->setText(mouseVersion);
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
        emit PostMsg::instance()->SigUpdateFrame(newer);
        break;
    }
    case 1:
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
        ReceiverUpToDate = MouseUpToDate = ReceiverUpdateRunning = MouseUpdateRunning = false;
        if (index == 5) {
            const DeviceAllInfo current = CurrentDevice.copy();
            ui->label_5->setText(current.DongleVersion);
            ui->label_7->setText(current.Online ? current.MouseVersion : QString());
        }
        break;
    case 6:
        ui->label_5->clear();
        ui->label_7->clear();
        break;
    default:
        break;
    }
}

void FormSetting::SlotCheckUpdate()
{
    if (UpdateBusy || RepairRunning)
        return;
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
    ReceiverUpToDate = false;
    RepairView::resetView();
    if (ChechIsUpDate()) {
        RepairView::showReady();
        RepairView::showOver(this, -75, -65);
        return;
    }
    if (ReceiverUpToDate) {
        SetUpToDateText();
        return;
    }
    RepairView::showOver(this, -75, -65);
}

// ---- Update engine: the check ----

bool FormSetting::ShowCheckMessage(const QString& text)
{
    RepairView::setNoticeText(text);
    RepairView::showNotice();
    return false;
}

bool FormSetting::ChechIsUpDate()
{
    UpdateReceiverClass = 0;
    MouseBootCount = 0;
    const UpdateFailRecord record = UpdateFailRecord::parse(FirmwareRegistry::readUpdateFailInfo());
    const bool hasRecord = record.valid;
    const int recordKind = record.kind;
    const QString recordClass = record.receiverClass;
    const int recordCid = record.cid;
    const int recordMid = record.mid;

    ModelSection = currentModelSection();
    const QString mouseModel = catalogue()->value(ModelSection, QLatin1String(MouseFirmwareKey));
    const int mid = numberOf(ModelSection, QStringLiteral("MID"));
    ConfiguredCid = numberOf(QStringLiteral("Option"), QStringLiteral("CID"));
    const QList<DeviceAllInfo> devices = DeviceList;

    if (devices.isEmpty())
        return ShowCheckMessage(ErrorText);

    if (devices.size() >= 3) {
        int wired = 0;
        for (const DeviceAllInfo& device : devices)
            wired += device.Wired ? 1 : 0;
        const int receivers = devices.size() - wired;
        if (receivers >= 2)
            RepairView::setNoticeText(MultiDongleText);
        if (wired >= 2)
            RepairView::setNoticeText(MultiMouseText);
        RepairView::showNotice();
        return false;
    }

    if (devices.size() == 2) {
        if (!devices.at(0).Wired && !devices.at(1).Wired)
            return ShowCheckMessage(NoUSBText);
        if (devices.at(0).mid() != devices.at(1).mid())
            return ShowCheckMessage(NoRecieveText);
        const DeviceAllInfo* receiver = listedReceiver(devices);
        if (!receiver)
            return ShowCheckMessage(NoRecieveText);
        UpdateReceiverClass = ReceiverKHzOf(receiver->DeviceType);
        ReceiverModel = catalogue()->value(ModelSection, receiverKeyOf(UpdateReceiverClass));
        const bool receiverFound =
            FindFirmwareFile(FirmwareKindReceiver, ui->label_5->text(), ReceiverModel, ConfiguredCid, mid);
        const bool mouseFound =
            FindFirmwareFile(FirmwareKindMouse, ui->label_7->text(), mouseModel, ConfiguredCid, mid);
        MouseFirmwareNewer = mouseFound;
        if (receiverFound) {
            UpdateStageCount = mouseFound ? 2 : 1;
            return true;
        }
        if (mouseFound) {
            UpdateStageCount = 1;
            return true;
        }
        ReceiverUpToDate = true;
        return ShowCheckMessage(VerNewText);
    }

    const DeviceAllInfo& device = devices.first();
    if (!hasRecord)
        return ShowCheckMessage(device.Wired ? NoRecieveText : NoUSBText);

    if (recordKind == FirmwareKindReceiver) {
        if (!device.Wired || device.mid() != recordMid)
            return ShowCheckMessage(NoUSBText);
    } else if (recordKind == FirmwareKindMouse) {
        MouseBootCount = 1;
        if (device.Wired || device.mid() != recordMid)
            return ShowCheckMessage(NoRecieveText);
    } else {
        return ShowCheckMessage(ErrorText);
    }
    const int failedClass = recordClass.toInt();
    if (bootIndexOf(failedClass) >= 0 && QString::number(failedClass) == recordClass) {
        UpdateReceiverClass = failedClass;
        RepairReceiverModel = catalogue()->value(ModelSection, receiverKeyOf(failedClass));
    }
    if (device.cid() != recordCid)
        return ShowCheckMessage(ErrorText);
    if (recordKind == FirmwareKindReceiver)
        FindFirmwareFile(FirmwareKindReceiver, QString(), RepairReceiverModel, recordCid, mid);
    else
        FindFirmwareFile(FirmwareKindMouse, QString(), mouseModel, recordCid, mid);
    const QByteArray image = ChosenFirmwareImage.first();
    if (image.isEmpty())
        return ShowCheckMessage(NoDeviceText);
    int count = BootSearchCount;
    if (UsbUpgradeC_FindBootDevices(reinterpret_cast<const unsigned char*>(image.constData()), image.size(),
                                    &count) < 0)
        return ShowCheckMessage(ErrorText);
    if (count == 0)
        return ShowCheckMessage(NoDeviceText);
    if (count != 1)
        return ShowCheckMessage(SameDeviceText);
    const bool other =
        recordKind == FirmwareKindReceiver
            ? FindFirmwareFile(FirmwareKindMouse, ui->label_7->text(), mouseModel, ConfiguredCid, mid)
            : FindFirmwareFile(FirmwareKindReceiver, ui->label_5->text(), RepairReceiverModel, ConfiguredCid,
                               mid);
    UpdateStageCount = other ? 2 : 1;
    return true;
}

// ---- Update engine: starting ----

void FormSetting::StartReceiverRun()
{
    UpdateBusy = 1;
    UpdateStep = 0;
    ui->toolButton_2->hide();
    ui->toolButton_3->hide();
    OnlinePollEnabled = false;
    DongleCheckTimer->start();
    ReceiverUpdateRunning = true;
}

void FormSetting::on_Receive_clicked()
{
    const DeviceAllInfo current = CurrentDevice.copy();
    const QList<DeviceAllInfo> devices = DeviceList;
    UpdateReceiverClass = 0;
    if (!current.Wired) {
        UpdateReceiverClass = ReceiverKHzOf(current.DeviceType);
    } else if (devices.size() == 2) {
        for (const DeviceAllInfo& device : devices) {
            if (!device.DongleAddress.isEmpty() && !device.Wired && ReceiverClassOf(device.DeviceType))
                UpdateReceiverClass = ReceiverKHzOf(device.DeviceType);
        }
    }
    if (MouseUpdateRunning)
        return;
    if (ReceiverUpToDate) {
        EndFlow();
        return;
    }
    StartReceiverRun();
}

void FormSetting::on_Mouse_clicked()
{
    const DeviceAllInfo current = CurrentDevice.copy();
    const QList<DeviceAllInfo> devices = DeviceList;
    if (current.Wired &&
        (devices.isEmpty() || !devices.first().Wired || devices.first().mid() != current.mid())) {
        emit PostMsg::instance()->SigProgress(0, ProgressNoWiredMouse);
        FinalStateShown = true;
        AnyStageFailed = true;
        EndFlow();
        return;
    }
    if (MouseUpToDate) {
        SetUpToDateText();
        EndFlow();
        return;
    }
    if (ReceiverUpdateRunning)
        return;
    UpdateBusy = 1;
    UpdateStep = 0;
    ui->toolButton_3->hide();
    ui->toolButton_2->hide();
    OnlinePollEnabled = false;
    MouseCheckTimer->start();
    MouseUpdateRunning = true;
}

void FormSetting::on_Start()
{
    if (ReceiverUpdateRunning || MouseUpdateRunning || RepairRunning)
        return;
    ReceiverBootCounts.fill(0);
    FinalStateShown = AnyStageSucceeded = AnyStageFailed = false;
    ReceiverUpdateStatus = MouseUpdateStatus = StatusIdle;
    RepairView::showUpgrading();
    const bool found = FindFirmwareFile(FirmwareKindReceiver, ui->label_5->text(), RepairReceiverModel,
                                        ConfiguredCid, numberOf(ModelSection, QStringLiteral("MID")));
    if (!found && MouseBootCount == 1) {
        ReportToWarning = true;
        on_Mouse_clicked();
    } else if (!ReceiverUpToDate) {
        StartReceiverRun();
    } else {
        SetRestingPicture();
        SlotContinue(0);
    }
}

void FormSetting::SlotContinue(int)
{
    ReceiverBootCounts.fill(0);
    if (MouseFirmwareNewer &&
        (ReceiverUpdateStatus == StatusSucceeded || ReceiverUpdateStatus == StatusNothing)) {
        ReportToWarning = true;
        on_Mouse_clicked();
        return;
    }
    if (DongleFirmwareNewer && (MouseUpdateStatus == StatusSucceeded || MouseUpdateStatus == StatusNothing)) {
        ReportToWarning = true;
        on_Receive_clicked();
        return;
    }
    EndFlow();
}

// ---- Update engine: the steps ----

void FormSetting::onDongleCheckTimer()
{
    RunUpdateStep(UpdateStep, FirmwareKindReceiver, ui->label_5->text());
}

void FormSetting::onMouseCheckTimer()
{
    RunUpdateStep(UpdateStep, FirmwareKindMouse, ui->label_7->text());
}

void FormSetting::RunUpdateStep(int step, int kind, QString versionText)
{
    int& status = kind == FirmwareKindReceiver ? ReceiverUpdateStatus : MouseUpdateStatus;
    switch (step) {
    case 0:
        FindStep(kind, versionText);
        break;
    case 1:
        StartStep(kind, versionText);
        break;
    case 2:
        status = StatusUpgrading;
        UpdateStep = 3;
        break;
    case 3:
        if (status != StatusUpgrading)
            UpdateStep = 4;
        break;
    case 4:
        EndStep(kind);
        break;
    default:
        break;
    }
}

void FormSetting::FindStep(int kind, const QString& versionText)
{
    const QString section = currentModelSection();
    ConfiguredCid = numberOf(QStringLiteral("Option"), QStringLiteral("CID"));
    ConfiguredMid = numberOf(section, QStringLiteral("MID"));
    const DeviceAllInfo current = CurrentDevice.copy();
    bool found = false;
    if (kind == FirmwareKindMouse) {
        found = FindFirmwareFile(FirmwareKindMouse, versionText,
                                 catalogue()->value(section, QLatin1String(MouseFirmwareKey)), ConfiguredCid,
                                 ConfiguredMid);
    } else {
        const int bootIndex = bootIndexOf(UpdateReceiverClass);
        const QString model = catalogue()->value(section, receiverKeyOf(UpdateReceiverClass));
        // Classes other than 1 count only when the catalogue names their model.
        if (bootIndex >= 0 && (UpdateReceiverClass == 1 || !model.isEmpty())) {
            found = FindFirmwareFile(FirmwareKindReceiver, QString(), model, ConfiguredCid, ConfiguredMid);
            const QByteArray image = ChosenFirmwareImage.first();
            // A failed search counts -1: the start step then tells the user instead of guessing.
            if (found && !image.isEmpty() &&
                UsbUpgradeC_FindBootDevices(reinterpret_cast<const unsigned char*>(image.constData()),
                                            image.size(), &ReceiverBootCounts[size_t(bootIndex)]) < 0)
                ReceiverBootCounts[size_t(bootIndex)] = -1;
        }
        ListedReceiverPaths.clear();
        for (const DeviceAllInfo& device : DeviceList) {
            if (device.Wired)
                continue;
            if (current.Wired)
                ListedReceiverPaths << device.DevicePath;
            else if (device.DevicePath == current.DevicePath)
                ListedReceiverPaths << current.DevicePath;
        }
    }
    if (found || UpdateReceiverClass == 0) {
        UpdateStep = 1;
        return;
    }
    if (kind == FirmwareKindReceiver) {
        ReceiverUpdateStatus = StatusNothing;
        FinishReceiverUpdate();
        ReceiverUpToDate = true;
    } else {
        MouseUpdateStatus = StatusNothing;
        FinishMouseUpdate();
        MouseUpToDate = true;
    }
    UpdateStep = 4;
}

void FormSetting::StartStep(int kind, const QString& versionText)
{
    const bool mouse = kind == FirmwareKindMouse;
    int& status = mouse ? MouseUpdateStatus : ReceiverUpdateStatus;
    int candidates = 0;
    if (mouse) {
        candidates = MouseBootCount;
        for (const DeviceAllInfo& device : DeviceList)
            candidates += device.Wired ? 1 : 0;
    } else {
        const bool searchFailed = std::any_of(ReceiverBootCounts.begin(), ReceiverBootCounts.end(),
                                              [](int count) { return count < 0; });
        for (int count : ReceiverBootCounts)
            candidates += count;
        candidates = searchFailed ? -1 : candidates + ListedReceiverPaths.size();
    }
    if (candidates != 1) {
        status = StatusIdle;
        if (mouse)
            FinishMouseUpdate();
        else
            FinishReceiverUpdate();
        const QString text = candidates < 0    ? ErrorText
                             : candidates == 0 ? (mouse ? UpdateWarningText : NoDeviceText)
                                               : SameDeviceText;
        if (ReportToWarning) {
            ShowStartWarning(text);
            ReportToWarning = false;
        } else {
            (mouse ? ui->toolButton_3 : ui->toolButton_2)->show();
        }
        AnyStageFailed = true;
        UpdateStep = 4;
        return;
    }

    const QString section = currentModelSection();
    bool found = false;
    if (mouse) {
        found = FindFirmwareFile(FirmwareKindMouse, versionText,
                                 catalogue()->value(section, QLatin1String(MouseFirmwareKey)), ConfiguredCid,
                                 ConfiguredMid);
    } else {
        int bootClass = 0;
        const int classes[] = {1, 2, 4, 8};
        for (int receiverClass : classes) {
            if (ReceiverBootCounts[size_t(bootIndexOf(receiverClass))] == 1) {
                bootClass = receiverClass;
                break;
            }
        }
        if (bootClass) {
            found = FindFirmwareFile(FirmwareKindReceiver, QString(),
                                     catalogue()->value(section, receiverKeyOf(bootClass)), ConfiguredCid,
                                     ConfiguredMid);
        } else if (UpdateReceiverClass == 4 || UpdateReceiverClass == 8 || UpdateReceiverClass == 2) {
            int version = 0;
            const QByteArray path = ListedReceiverPaths.value(0).toUtf8();
            const QString slaveVersion =
                UsbFinderC_GetSlaveVersion(path.constData(), &version) ? VersionText(version) : QString();
            found = FindFirmwareFile(FirmwareKindReceiver, slaveVersion,
                                     catalogue()->value(section, receiverKeyOf(UpdateReceiverClass)),
                                     ConfiguredCid, ConfiguredMid);
        } else {
            found =
                FindFirmwareFile(FirmwareKindReceiver, versionText,
                                 catalogue()->value(section, receiverKeyOf(1)), ConfiguredCid, ConfiguredMid);
        }
    }
    RunImage = ChosenFirmwareImage.first();
    if (!found || RunImage.isEmpty()) {
        status = StatusNothing;
        if (mouse) {
            FinishMouseUpdate();
            MouseUpToDate = true;
        } else {
            FinishReceiverUpdate();
            ReceiverUpToDate = true;
        }
        UpdateStep = 4;
        return;
    }
    UpdateKind = kind;
    const unsigned char started =
        UsbUpgrade_Start(reinterpret_cast<const unsigned char*>(RunImage.constData()), RunImage.size(),
                         mouse ? OnMouseUpgradeProgress : OnDongleUpgradeProgress, UpgradeTimeout);
    status = StatusUpgrading;
    UpdateStep = started ? 2 : 3;
    if (!started) {
        FailRun();
        return;
    }
    ArmSilenceWatch();
}

void FormSetting::ArmSilenceWatch()
{
    SilenceWatch->start(UpgradeSilenceMs);
}

void FormSetting::EndStep(int kind)
{
    SilenceWatch->stop();
    if (kind == FirmwareKindReceiver) {
        ReceiverUpdateRunning = false;
        FinishReceiverUpdate();
    } else {
        MouseUpdateRunning = false;
        FinishMouseUpdate();
    }
    ReportToWarning = false;
    DongleCheckTimer->stop();
    MouseCheckTimer->stop();
    if (kind == FirmwareKindReceiver && ReceiverUpdateStatus != StatusFailed && MouseBootCount == 1) {
        ReportToWarning = true;
        on_Mouse_clicked();
        return;
    }
    SlotContinue(0);
}

void FormSetting::FinishReceiverUpdate()
{
    if (ReceiverUpdateStatus == StatusNothing) {
        ui->toolButton_2->hide();
        SetRestingPicture();
    } else if (ReceiverUpdateStatus == StatusSucceeded) {
        ui->toolButton_2->hide();
        SetRestingPicture();
        DongleFirmwareNewer = false;
    }
    UpdateStep = 4;
}

void FormSetting::FinishMouseUpdate()
{
    if (MouseUpdateStatus == StatusNothing) {
        ui->toolButton_3->hide();
        SetUpToDateText();
        SetRestingPicture();
    } else if (MouseUpdateStatus == StatusSucceeded) {
        ui->toolButton_3->hide();
        SetRestingPicture();
        MouseFirmwareNewer = false;
    }
    UpdateStep = 4;
}

// The whole run is over: the poll and the busy flag come back once, and the repair dialog is left
// in a final state even when a stage never ran.
void FormSetting::EndFlow()
{
    if (DongleCheckTimer->isActive() || MouseCheckTimer->isActive())
        return;
    SilenceWatch->stop();
    OnlinePollEnabled = true;
    UpdateBusy = 0;
    if (!FinalStateShown && RepairView::view() == RepairView::View::Upgrading) {
        emit PostMsg::instance()->SigProgress(0, AnyStageFailed || !AnyStageSucceeded ? ProgressFailed
                                                                                      : ProgressSucceeded);
    }
    FinalStateShown = true;
}

void FormSetting::ShowStartWarning(const QString& text)
{
    Warning->SetText(text);
    const QPoint centre = mapToGlobal(rect().center());
    Warning->move(centre.x() - Warning->width() / 2 - 75, centre.y() - Warning->height() / 2 - 65);
    Warning->setWindowModality(Qt::ApplicationModal);
    Warning->show();
}

// ---- Update engine: the library's messages ----

void FormSetting::HandleUpgradeMessage(const QByteArray& bytes)
{
    if (ReceiverUpdateStatus != StatusUpgrading && MouseUpdateStatus != StatusUpgrading)
        return;
    const UpgradeMessage message =
        UpgradeMessage::decode(reinterpret_cast<const unsigned char*>(bytes.constData()));
    if (message.type == UpgradeMessage::Ignored)
        return;
    ArmSilenceWatch();
    PostMsg* hub = PostMsg::instance();
    if (message.type == UpgradeMessage::Progress) {
        const int p = message.percent;
        if (ReceiverUpdateStatus == StatusUpgrading)
            emit hub->SigProgress(UpdateStageCount == 1 ? p : p / 2, ProgressPercent);
        if (MouseUpdateStatus == StatusUpgrading)
            emit hub->SigProgress(UpdateStageCount == 1 ? p : p / 2 + 50, ProgressPercent);
        return;
    }
    if (!message.success) {
        FailRun();
        return;
    }
    SilenceWatch->stop();
    FirmwareHeader header;
    const QString version = FirmwareHeader::fromBytes(RunImage, &header) ? header.versionText() : QString();
    const bool receiver = ReceiverUpdateStatus == StatusUpgrading;
    if (receiver) {
        ReceiverUpdateStatus = StatusSucceeded;
        if (UpdateStageCount == 1) {
            emit hub->SigProgress(0, ProgressSucceeded);
            FinalStateShown = true;
        }
        emit hub->SigLabelText(0, version);
    }
    if (MouseUpdateStatus == StatusUpgrading) {
        MouseUpdateStatus = StatusSucceeded;
        FirmwareRegistry::writeMouseVersion(
            catalogue()->value(QStringLiteral("Option"), QStringLiteral("CID")),
            catalogue()->value(currentModelSection(), QStringLiteral("MID")), version);
        emit hub->SigProgress(0, ProgressSucceeded);
        FinalStateShown = true;
        emit hub->SigLabelText(1, version);
    }
    AnyStageSucceeded = true;
    // The record goes only when the kind it names is the one that has just been repaired.
    const UpdateFailRecord record = UpdateFailRecord::parse(FirmwareRegistry::readUpdateFailInfo());
    if (record.valid && record.kind == UpdateKind)
        FirmwareRegistry::removeUpdateFailInfo();
}

// A failed, refused or silent upgrade: the log, the record, the failure state; nothing chains.
void FormSetting::FailRun()
{
    SilenceWatch->stop();
    if (ReceiverUpdateStatus != StatusUpgrading && MouseUpdateStatus != StatusUpgrading)
        return;
    WriteUpdateLog();
    MouseFirmwareNewer = false;
    DongleFirmwareNewer = false;
    if (ReceiverUpdateStatus == StatusUpgrading)
        ReceiverUpdateStatus = StatusFailed;
    if (MouseUpdateStatus == StatusUpgrading)
        MouseUpdateStatus = StatusFailed;
    AnyStageFailed = true;
    FinalStateShown = true;
    emit PostMsg::instance()->SigProgress(0, ProgressFailed);
    FirmwareRegistry::writeUpdateFailInfo(UpdateKind, UpdateReceiverClass, ConfiguredCid, ConfiguredMid);
}

bool FormSetting::WriteUpdateLog()
{
    const QString path = UpdateLogPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    const platform::WriteResult written =
        platform::writeWholeFile(path, UpdateLogText(UsbUpgradeC_GetLogs(), BRENNIC_UPGRADE_LOG_LINES));
    // The failure itself is already shown; a log that could not be written leaves the old one.
    if (!written)
        qWarning("update log not written: %s", qPrintable(written.error));
    return written.ok;
}
