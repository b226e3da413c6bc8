/*
 * Builds the configuration window: a page stack switched by an exclusive group of page buttons,
 * header actions, a battery display and a wait dialog. Signals from the PostMsg hub drive it:
 * returns to the home page, battery readings, recording state and wait requests. A wait asked for
 * while the update dialog shows is deferred, and the event filter replays it once that dialog
 * hides. Closing and going back both save the device snapshot before they hand control to the top
 * window through SigChangeSize or SigChangeMainDialog.
 */
#include "Dialog.h"
#include "ui_Dialog.h"

#include "BlockingEmit.h"
#include "Brennic.h"
#include "Buttoninterface.h"
#include "ConfigStore.h"
#include "DeviceReports.h"
#include "DeviceSnapshot.h"
#include "ExeIsRun.h"
#include "FirmwareUpdateState.h"
#include "FlashData.h"
#include "FormSetting.h"
#include "HoverReset.h"
#include "LampLight.h"
#include "LanguageTable.h"
#include "Macro.h"
#include "Paths.h"
#include "PostMsg.h"
#include "Sensor.h"
#include "Shell.h"
#include "UpDataParam.h"
#include "UpDateRepair.h"
#include "UpgradeRun.h"
#include "Variant.h"

#include <QButtonGroup>
#include <QKeyEvent>

namespace {

// Battery levels below this show the bar in the warning colour.
constexpr int LowBatteryLevel = 16;
// The snapshot's failure beside the offline notice's texts (MouseOffLine/SnapshotFailed).
constexpr int SnapshotFailedEntry = 3;

// Page buttons are checkable, so the third image is the checked state; arg fills %1 to %4 in one
// pass, e.g. dir "/x/" and "Home.png" give url(/x/Home.png).
QString PageButtonStyle(const QString& dir, const QString& normal, const QString& hover,
                        const QString& checked)
{
    return QStringLiteral("QToolButton{border: 0px;background-position:center;background-repeat:no-repeat;"
                          "background-image: url(%1%2);}QToolButton:hover{background-image:  url(%1%3);}"
                          "QToolButton:checked{background-image: url(%1%4);}")
        .arg(dir, normal, hover, checked);
}

// Same layout as the page style, but for buttons that are only pressed, never checked.
QString ActionButtonStyle(const QString& dir, const QString& normal, const QString& hover,
                          const QString& pressed)
{
    return QStringLiteral("QToolButton{border:0px;background-image: url(%1%2);background-position:center;"
                          "background-repeat:no-repeat;}QToolButton:hover{background-image: url(%1%3);}"
                          "QToolButton:pressed{background-image: url(%1%4);}")
        .arg(dir, normal, hover, pressed);
}

QString BatteryBarStyle(int level)
{
    // The chunk colour follows the threshold: level 15 gives rgb(152, 43, 34), level 16 gives
    // rgb(0, 255, 153).
    const char* chunk = level < LowBatteryLevel ? "152, 43, 34" : "0, 255, 153";
    return QStringLiteral("#progressBar{border: none;background-color: transparent;}"
                          "#progressBar::chunk {background-color: rgb(%1);}")
        .arg(QLatin1String(chunk));
}

} // namespace

Dialog::Dialog(QWidget* parent) : QWidget(parent), ui(new Ui::Dialog)
{
    ui->setupUi(this);
    // SetStyles reads this directory, so it must be set before the call below.
    PictureDir = platform::appDir() + QStringLiteral("/Picture/Dialog/");
    // Styled before the pages are added: a style sheet set on the frame that holds them would
    // restyle every page once more.
    SetStyles();
    CreatePages();
    // Created without a parent, so the destructor deletes it explicitly.
    WaitDialog = new UpDataParam(nullptr);
    ui->label->hide();
    ui->SetButton->hide();
    // Without a lighting page LightPageWidget stays null; each use of it checks for that.
    if (!HasLightingPage)
        PlaceSecondModel();

    // Exclusive: checking one button, as SlotSecondDialog does with the home button, unchecks the
    // button of the page left.
    PageButtonGroup = new QButtonGroup(this);
    PageButtonGroup->setExclusive(true);
    for (QToolButton* button :
         {ui->ButtonMain, ui->MacroButton, ui->LightsButton, ui->SensorButton, ui->FormSetting})
        PageButtonGroup->addButton(button);

    connect(ui->MinButton, &QToolButton::clicked, this, &Dialog::WindowMin);
    ui->ButtonMain->setChecked(true);

    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    // Fixes the window at the form's designed size; the window has no frame to resize it with.
    setFixedSize(size());
    ui->stackedWidgetDialog->setCurrentWidget(ButtonPageWidget);

    PostMsg* hub = PostMsg::instance();
    connect(hub, &PostMsg::SigSecondPageChange, this, &Dialog::SlotSecondDialog);
    connect(hub, &PostMsg::SigUpDataParam, this, &Dialog::SlotUpDataParam);
    connect(hub, &PostMsg::SigStartRecord, this, &Dialog::SlotStartRecord);
    connect(hub, &PostMsg::SigMouseIndex, this, &Dialog::SlotMouseIndex);
    // A device just opened has reported no battery yet: the form's full bar is no reading.
    connect(hub, &PostMsg::SigSelectMouseInfo, this, [this]() {
        ui->label->hide();
        ui->label_2->hide();
        ui->progressBar->hide();
    });
    ConnectBlocking(&PostMsg::SigBattery, this,
                    [this](const bool& charging, const int& level, const bool& text) {
                        SlotBattery(charging, level, text);
                    });
    // label_3 starts hidden, and nothing in this window shows it again.
    ui->label_3->hide();
}

Dialog::~Dialog()
{
    delete WaitDialog;
    delete ui;
}

// Each page button selects its page by widget, never by index, so this order and a missing
// lighting page never change a button's target.
void Dialog::CreatePages()
{
    ButtonPageWidget = new Buttoninterface(this);
    if (HasLightingPage)
        LightPageWidget = new LampLight(this);
    MacroPageWidget = new Macro(this);
    SensorPageWidget = new Sensor(this);
    SettingPageWidget = new FormSetting(this);

    QStackedWidget* stack = ui->stackedWidgetDialog;
    stack->addWidget(ButtonPageWidget);
    stack->addWidget(SensorPageWidget);
    stack->addWidget(MacroPageWidget);
    if (LightPageWidget)
        stack->addWidget(LightPageWidget);
    stack->addWidget(SettingPageWidget);
}

void Dialog::SetStyles()
{
    const QString& dir = PictureDir;
    ui->ButtonMain->setStyleSheet(PageButtonStyle(dir, "Home.png", "HomeHover.png", "HomeChecked.png"));
    ui->SensorButton->setStyleSheet(
        PageButtonStyle(dir, "Sensor.png", "SensorHover.png", "SensorChecked.png"));
    ui->MacroButton->setStyleSheet(PageButtonStyle(dir, "Macro.png", "MacroHover.png", "MacroChecked.png"));
    ui->LightsButton->setStyleSheet(PageButtonStyle(dir, "Light.png", "LightHover.png", "LightChecked.png"));
    ui->FormSetting->setStyleSheet(
        PageButtonStyle(dir, "Setting.png", "SettingHover.png", "SettingClick.png"));

    ui->UpArrow->setStyleSheet(
        ActionButtonStyle(dir, "PageChange.png", "PageChangeHover.png", "PageChangeClick.png"));
    ui->SetButton->setStyleSheet(
        ActionButtonStyle(dir, "Setting.png", "SettingHover.png", "SettingClick.png"));
    ui->MinButton->setStyleSheet(ActionButtonStyle(dir, "Min.png", "MinHover.png", "MinClick.png"));
    ui->CloseButton->setStyleSheet(ActionButtonStyle(dir, "Close.png", "CloseHover.png", "CloseClick.png"));
    // Both hide under the pointer that clicks them: with the window, or with this page.
    HoverReset::install(ui->UpArrow);
    HoverReset::install(ui->MinButton);

    ui->frame_2->setStyleSheet(QStringLiteral("#frame_2{border-image: url(%1BackGround.png);}").arg(dir));
    ui->BatteryButtonC->setStyleSheet(
        QStringLiteral("#BatteryButtonC{border:0px;background-image: url(%1Battery.png);"
                       "background-position:center;background-repeat:no-repeat;}")
            .arg(dir));
    ui->label->setStyleSheet(QStringLiteral("#label{border-image: url(%1Charg.png);}").arg(dir));
    const QString labelColor =
        ConfigStore::instance()->colour(QStringLiteral("Option"), QStringLiteral("LabelColor"));
    ui->label_2->setStyleSheet(QStringLiteral("#label_2{color: rgb(%1);}").arg(labelColor));
}

// The second model has no lighting page: its settings button takes the lighting button's place.
void Dialog::PlaceSecondModel()
{
    ui->LightsButton->hide();
    ui->line_6->hide();
    ui->FormSetting->move(ui->LightsButton->pos());
}

// All five, including the lighting button that the second model hides; SlotStartRecord enables or
// disables them together.
QList<QToolButton*> Dialog::PageButtons() const
{
    return {ui->ButtonMain, ui->SensorButton, ui->LightsButton, ui->MacroButton, ui->FormSetting};
}

// The same path as the close button, so the snapshot is saved; DialogMain calls this for a
// window-manager close while this window is shown.
void Dialog::WindowClosed()
{
    on_CloseButton_clicked();
}

void Dialog::WindowMin()
{
    // 0 asks DialogMain to tell the library the host is gone and to hide to the notification area.
    emit PostMsg::instance()->SigChangeSize(0);
}

void Dialog::on_ButtonMain_clicked()
{
    ui->stackedWidgetDialog->setCurrentWidget(ButtonPageWidget);
    // Sent on every return to the home page.
    emit PostMsg::instance()->SigAddMacroButton();
}

void Dialog::on_SensorButton_clicked()
{
    ui->stackedWidgetDialog->setCurrentWidget(SensorPageWidget);
}

void Dialog::on_MacroButton_clicked()
{
    ui->stackedWidgetDialog->setCurrentWidget(MacroPageWidget);
}

void Dialog::on_LightsButton_clicked()
{
    // The lighting button is hidden on the second model, but the check keeps a null page from
    // reaching the stack.
    if (LightPageWidget)
        ui->stackedWidgetDialog->setCurrentWidget(LightPageWidget);
}

void Dialog::on_FormSetting_clicked()
{
    ui->stackedWidgetDialog->setCurrentWidget(SettingPageWidget);
}

void Dialog::on_SetButton_clicked() {}

void Dialog::on_MouseB_clicked() {}

void Dialog::on_MouseC_clicked() {}

void Dialog::SlotMouseIndex(int index)
{
    Q_UNUSED(index);
}

// DialogMain sends this when a session is left, so the next session opens on the home page.
void Dialog::SlotSecondDialog()
{
    ui->ButtonMain->setChecked(true);
    ui->stackedWidgetDialog->setCurrentWidget(ButtonPageWidget);
}

// Runs for each battery reading; the bar and the number, hidden when a device is selected, show
// again from here.
void Dialog::SlotBattery(const bool& IsCharg, const int& Number, const bool& IsText)
{
    BlockingSlotScope scope;
    ui->label->setVisible(IsCharg);
    ui->progressBar->setValue(Number);
    ui->progressBar->show();
    ui->label_2->show();
    // IsText only adds the percent sign: Number 57 shows "57%" when true and "57" when false.
    ui->label_2->setText(IsText ? QString::number(Number) + QLatin1Char('%') : QString::number(Number));
    // Rebuilt on each reading so the colour follows the low-battery threshold.
    ui->progressBar->setStyleSheet(BatteryBarStyle(Number));
}

void Dialog::SlotUpDataParam(int index)
{
    // Index 1 marks the wait as covering the pages; any other index leaves the flag as it was.
    if (index == 1)
        WaitDialog->WaitForPages = true;
    // One wait at a time: a session pass asking while it runs joins it; running the dialog again
    // would nest its event loop in its own.
    if (WaitDialog->isVisible() || WaitDialog->waiting())
        return;
    // Never over the update dialog, whose message it would hide.
    if (UpDateRepairDialog && UpDateRepairDialog->isVisible()) {
        if (!WaitDeferred) {
            // The filter is installed once however many requests arrive during the deferral;
            // eventFilter removes it and replays the wait.
            WaitDeferred = true;
            UpDateRepairDialog->installEventFilter(this);
        }
        return;
    }
    // The timer is started before the visibility check, so the work runs even when the wait is
    // never shown.
    WaitDialog->StartApplyTimer();
    // Hidden in the notification area the wait runs unseen: its timer does the work all the same.
    if (!window()->isVisible() || window()->isMinimized())
        return;
    const QPoint origin = mapToGlobal(QPoint(0, 0));
    // Centred over this window and 20 pixels above centre: a 1000-pixel width and a 400-pixel wait
    // give x = origin + 300.
    WaitDialog->move(origin.x() + (width() - WaitDialog->width()) / 2,
                     origin.y() + (height() - WaitDialog->height()) / 2 - 20);
    WaitDialog->exec();
}

// DialogMain calls this when it closes a session's dialogs; removing the filter keeps the update
// dialog's later hide from replaying a wait for a session that has ended.
void Dialog::SessionEnded()
{
    if (!WaitDeferred)
        return;
    WaitDeferred = false;
    UpDateRepairDialog->removeEventFilter(this);
}

void Dialog::SlotStartRecord(int index)
{
    // Index 1 enables every page button and 0 disables them; any other index changes nothing.
    if (index != 0 && index != 1)
        return;
    for (QToolButton* button : PageButtons())
        button->setEnabled(index == 1);
}

// Keeps the image last read from the device for showing it while the device is offline. A snapshot
// that cannot be written (full disk, a link in its place) keeps the old file, and the user is told
// that only this copy failed: the device keeps its settings.
void Dialog::SaveSnapshot()
{
    const QString name = SnapshotFileName.copy();
    QString reason;
    // An empty name means there is nothing to save, and a successful save tells the user nothing.
    if (name.isEmpty() || SaveDeviceSnapshot(name, FlashData.copy(), &reason))
        return;
    QString text = MouseOffLineLanguageTable.text(CurrentLanguage, SnapshotFailedEntry);
    if (text.isEmpty())
        text = tr("The offline copy of the device's settings could not be saved to %1: %2. The device keeps "
                  "its settings.");
    // %1 takes the full file path and %2 the reason that the save call gave back.
    ExeIsRun::tell(text.arg(SnapshotFilePath(name), reason), this);
}

void Dialog::on_CloseButton_clicked()
{
    // A running firmware write refuses the close (DialogMain tells it) before anything is saved.
    if (!UpgradeRun::anyAwaited())
        SaveSnapshot();
    // 1 asks DialogMain to shut down; during a firmware write it refuses and tells the user
    // instead.
    emit PostMsg::instance()->SigChangeSize(1);
}

void Dialog::on_UpArrow_clicked()
{
    // The snapshot is saved and the wait runs before UsbServer_Exit, so both happen while the
    // session is still open.
    UsbServer_SetPCDriverStatus(0);
    SaveSnapshot();
    ui->ButtonMain->setChecked(true);
    WaitWithEvents(100);
    UsbServer_Exit();
    PostMsg* hub = PostMsg::instance();
    // 0 makes DialogMain reset the session and go back to the device page.
    emit hub->SigChangeMainDialog(0);
}

void Dialog::keyPressEvent(QKeyEvent* event)
{
    // Swallowed here, so neither key reaches the parent.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_F12)
        return;
    QWidget::keyPressEvent(event);
}

bool Dialog::eventFilter(QObject* watched, QEvent* event)
{
    if (WaitDeferred && watched == UpDateRepairDialog && event->type() == QEvent::Hide) {
        WaitDeferred = false;
        watched->removeEventFilter(this);
        // Queued, so the wait starts once the update dialog has finished hiding, not inside its
        // hide handling; the flag chooses the index that SlotUpDataParam receives.
        QMetaObject::invokeMethod(
            this, [this]() { SlotUpDataParam(WaitDialog->WaitForPages ? 1 : 0); }, Qt::QueuedConnection);
    }
    // The hide still goes on to the update dialog; the filter only watches it.
    return QWidget::eventFilter(watched, event);
}

void Dialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QWidget::changeEvent(event);
}
