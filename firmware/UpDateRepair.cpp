/*
 * Checks whether a failed firmware update can be repaired and runs the repair through
 * RepairStages. CheckRepair reads the failure record, refuses device sets it cannot tell apart,
 * fills the Repair* globals, finds the image and counts the devices waiting in boot mode.
 * StartRepair then starts the first stage, and the hub's SigProgress, SigAutoRepair and
 * SigAutoRepairProgress drive the view. The Show* methods set buttons, text and progress bar for
 * each view, and closeByRule decides what closing tells the other pages. StartCheck is the path
 * from the top window, whose receiver search already left the image in RepairFirmwareImage.
 */
#include "UpDateRepair.h"

#include "ConfigStore.h"
#include "DeviceRecords.h"
#include "FirmwareHeader.h"
#include "FirmwareRegistry.h"
#include "FirmwareSearch.h"
#include "FirmwareUpdateState.h"
#include "LanguageTable.h"
#include "NoticeFrame.h"
#include "PostMsg.h"
#include "ReceiverClass.h"
#include "RepairStages.h"
#include "SessionState.h"
#include "Shell.h"
#include "UpgradeRun.h"
#include "ui_UpDateRepair.h"

#include <QKeySequence>

namespace {

// Positions in the AutoRepair element.
enum AutoRepairEntry
{
    // The order is the position in the AutoRepair element: inserting an entry shifts every later
    // text.
    ToolTextEntry,
    CancelEntry,
    NoDeviceEntry,
    SameDeviceEntry,
    NewHong2Entry,
    NoRecieveEntry,
    NoUSBEntry,
    ErrorEntry,
    FileErrorEntry,
    Error2Entry,
    MultiMouseEntry,
    MultiDongleEntry,
    ReadyUpdateEntry,
};
// Positions in the Progress element.
enum ProgressEntry
{
    // The order is the position in the Progress element.
    UpdateNotMoveEntry,
    UpDateSuccessEntry,
    UpDateFailEntry,
};
// The repair caption of the device page's element.
constexpr int RepairDeviceEntry = 2;

// The text of entry k, or the built-in English text when the language files lack it.
QString textOr(const LanguageTable& table, int row, int entry, const QString& fallback)
{
    // An empty text counts as missing.
    const QString text = table.text(row, entry);
    return text.isEmpty() ? fallback : text;
}

} // namespace

UpDateRepair* EnsureUpDateRepairDialog()
{
    // Made once and hidden; later calls return the same dialog until its destructor clears the
    // global.
    if (!UpDateRepairDialog) {
        UpDateRepairDialog = new UpDateRepair;
        UpDateRepairDialog->hide();
    }
    return UpDateRepairDialog;
}

UpDateRepair::UpDateRepair(QWidget* parent) : QDialog(parent), ui(new Ui::UpDateRepair)
{
    ui->setupUi(this);
    // These four appear only when a view shows them.
    ui->NewHong->hide();
    ui->progressBar_2->hide();
    ui->NewHong_2->hide();
    ui->ToolText_2->hide();
    PictureFolder = NoticeFrame::pictureFolder();
    // Without a frame the dialog takes focus itself in showEvent.
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    // PictureFolder must be set first: the style sheets point into it.
    applyStyles();

    PostMsg* hub = PostMsg::instance();
    connect(hub, &PostMsg::SigAutoRepair, this, &UpDateRepair::SlotAutoRepair);
    connect(hub, &PostMsg::SigAutoRepairProgress, this, &UpDateRepair::SlotAutoRepairProgress);
    connect(hub, &PostMsg::SigProgress, this, &UpDateRepair::SlotProgress);
    connect(hub, &PostMsg::SigRepairCheckUpdate, this, &UpDateRepair::SlotRepairCheckUpdate);
    connect(hub, &PostMsg::SigAllLanguage, this, &UpDateRepair::SlotAllLanguage);
    // Called at once so every view's text is set before the first view is shown.
    SlotAllLanguage(CurrentLanguage);
    NoticeFrame::scaleFonts(this);
}

UpDateRepair::~UpDateRepair()
{
    // The pages reach the dialog through the global: it never names a deleted one.
    if (UpDateRepairDialog == this)
        UpDateRepairDialog = nullptr;
    delete ui;
}

void UpDateRepair::applyStyles()
{
    const QString folder = PictureFolder;
    ui->AutoRepair->setStyleSheet(
        QStringLiteral("#AutoRepair{border:none;border-image:url(%1BackGround.png);}").arg(folder));
    ui->ToolText->setStyleSheet(QStringLiteral("QLabel{color: rgb(%1);background:transparent;}")
                                    .arg(NoticeFrame::colour(QStringLiteral("LabelColor"))));
    // Starts the status in red with the upgrade button usable.
    showStatus(false);
    const QString buttonStyle =
        QStringLiteral("QToolButton{border:none;color: rgb(%1);border-image:url(%2ok_nr.png);}"
                       "QToolButton:hover{border-image:url(%2ok_enter.png);}")
            .arg(NoticeFrame::colour(QStringLiteral("ButtonColor")), folder) +
        NoticeFrame::disabledButtonRule(QStringLiteral("QToolButton"));
    ui->NewHong->setStyleSheet(buttonStyle);
    ui->NewHong_2->setStyleSheet(buttonStyle);
    ui->CloseButton->setStyleSheet(NoticeFrame::closeButtonStyle());
    ui->progressBar_2->setStyleSheet(
        QStringLiteral("QProgressBar{border:2px solid grey;border-radius:5px;background:transparent;"
                       "color:white;text-align:center;}"
                       "QProgressBar::chunk{background-color: rgb(80,240,0);width:20px;}"));
}

void UpDateRepair::setUpgradeButtonMode(UpgradeButtonMode mode)
{
    ButtonMode = mode;
    // RepairFailed mode shows the same caption as CloseDialog; only on_NewHong_2_clicked tells
    // them apart.
    ui->NewHong_2->setText(mode == UpgradeButtonMode::Upgrade ? NewHong2Text : RepairDeviceText);
}

void UpDateRepair::showStatus(bool success)
{
    // Red marks a failure or a plain notice; the label colour marks success, and a successful
    // result also disables NewHong_2.
    ui->ToolText_2->setStyleSheet(
        QStringLiteral("QLabel{color: rgb(%1);background:transparent;}")
            .arg(success ? NoticeFrame::colour(QStringLiteral("LabelColor")) : QStringLiteral("255,0,0")));
    ui->NewHong_2->setEnabled(!success);
}

// Cancel and close still close the dialog; a USB change (the cable plugged in) checks again and a
// check that passes shows the ready view with the button usable.
void UpDateRepair::disableUpgradeButton()
{
    ui->NewHong_2->setEnabled(false);
}

void UpDateRepair::setShortcuts()
{
    // Set again after each view change: Return presses NewHong_2 and Escape presses the cancel
    // button.
    ui->NewHong_2->setShortcut(QKeySequence(Qt::Key_Return));
    ui->NewHong->setShortcut(QKeySequence(Qt::Key_Escape));
}

void UpDateRepair::ResetView()
{
    // The view a check starts from: no text, no progress, every button shown and the Repair
    // caption.
    WriteShown = false;
    showStatus(false);
    setUpgradeButtonMode(UpgradeButtonMode::Upgrade);
    ui->ToolText_2->setText(QString());
    ui->ToolText_2->show();
    ui->NewHong_2->show();
    ui->NewHong->show();
    ui->CloseButton->show();
    ui->progressBar_2->setValue(0);
    ui->progressBar_2->hide();
    ui->NewHong->setText(CancelText);
    setShortcuts();
}

void UpDateRepair::ShowReady()
{
    // Unlike ResetView it enables both close paths and shows the ready text.
    WriteShown = false;
    showStatus(false);
    setUpgradeButtonMode(UpgradeButtonMode::Upgrade);
    ui->NewHong_2->show();
    ui->NewHong->show();
    ui->NewHong->setEnabled(true);
    ui->CloseButton->show();
    ui->CloseButton->setEnabled(true);
    ui->ToolText_2->setText(ReadyUpdateText);
    ui->ToolText_2->show();
    ui->progressBar_2->hide();
    ui->NewHong->setText(CancelText);
    setShortcuts();
}

void UpDateRepair::ShowNotice()
{
    WriteShown = false;
    showStatus(false);
    ui->NewHong->setEnabled(true);
    ui->NewHong->show();
    ui->CloseButton->setEnabled(true);
    ui->CloseButton->show();
    ui->ToolText_2->show();
    // The mode is set before disabling, so the button is visible with its close caption but cannot
    // be pressed; the text is whatever SetNoticeText set before.
    setUpgradeButtonMode(UpgradeButtonMode::CloseDialog);
    ui->NewHong_2->show();
    disableUpgradeButton();
    ui->progressBar_2->hide();
    setShortcuts();
}

void UpDateRepair::SetNoticeText(QString text)
{
    ui->ToolText_2->setText(text);
}

void UpDateRepair::ShowUpgrading()
{
    // WriteShown makes reject ignore Escape and window closes while writing.
    WriteShown = true;
    showStatus(false);
    ui->NewHong_2->hide();
    ui->NewHong->hide();
    ui->CloseButton->show();
    ui->NewHong->setEnabled(false);
    // Both close paths stay hidden or disabled until a result view enables them again.
    ui->CloseButton->setEnabled(false);
    ui->ToolText_2->setText(UpdateNotMoveText);
    ui->ToolText_2->show();
    ui->progressBar_2->show();
    setShortcuts();
}

void UpDateRepair::HideUpgradeControls()
{
    ui->NewHong->hide();
    ui->progressBar_2->hide();
}

bool UpDateRepair::CheckRepair()
{
    // Without a valid record nothing changes, not even the view, and the caller shows nothing.
    const UpdateFailRecord record = FirmwareRegistry::readUpdateFailRecord();
    if (!record.valid)
        return false;
    RepairReceiverClass = 0;
    FailedKind = record.kind;
    const QString classField = record.receiverClass;
    const int recordMid = record.mid;

    // Each refusal shows its text in the notice view and returns false in one step.
    auto notice = [this](const QString& text) {
        SetNoticeText(text);
        ShowNotice();
        return false;
    };

    // The failed device waits in boot mode and is written where it waits (UpgradeNeedsCable): a
    // failed mouse is known by its receiver, a receiver by the boot search alone.
    if (ListedDevices.isEmpty()) {
        // With no device listed, a failed mouse needs its receiver and a failed receiver goes on
        // to the boot search; any other kind has nothing to repair.
        if (FailedKind == FirmwareKindMouse)
            return notice(NoRecieveText);
        if (FailedKind != FirmwareKindReceiver)
            return notice(NoDeviceText);
    }
    // The ambiguity checks apply only with two or more listed devices.
    if (ListedDevices.size() > 1) {
        int wired = 0, others = 0;
        DeviceAllInfo lastWired, lastOther;
        for (const DeviceAllInfo& device : ListedDevices) {
            if (device.Wired) {
                ++wired;
                lastWired = device;
            } else {
                ++others;
                lastOther = device;
            }
        }
        if (wired >= 2)
            return notice(MultiMouseText);
        if (others >= 2)
            return notice(MultiDongleText);
        // A mouse on its cable runs (one in boot mode is not listed): beside a failed mouse of its
        // model the library could write it in the failed one's place.
        if (FailedKind == FirmwareKindMouse && wired == 1)
            return notice(MultiMouseText);
        // The one listed receiver belongs to another model than the record's, so it is not the
        // failed one.
        if (FailedKind == FirmwareKindReceiver && others == 1 && lastOther.mid() != recordMid)
            return notice(MultiDongleText);
    }

    int receiverCount = 0;
    if (FailedKind == FirmwareKindReceiver) {
        // Counts each device of ListedDevicesCopy once, when its Pid is in any of the given lists.
        auto countIn = [](const QList<const QStringList*>& lists) {
            int count = 0;
            for (const DeviceAllInfo& device : ListedDevicesCopy) {
                for (const QStringList* list : lists) {
                    if (list->contains(device.Pid)) {
                        ++count;
                        break;
                    }
                }
            }
            return count;
        };
        receiverCount = countIn({&WirelessPidList, &Wireless2PidList, &Wireless4PidList, &Wireless8PidList});
        // Example: one listed receiver in Wireless2PidList with a record class of "2" keeps a
        // count of 1, with "4" gives 0; an unknown class gives 0.
        if (receiverCount == 1) {
            const QStringList* classList = classField == QLatin1String("1")   ? &WirelessPidList
                                           : classField == QLatin1String("2") ? &Wireless2PidList
                                           : classField == QLatin1String("4") ? &Wireless4PidList
                                           : classField == QLatin1String("8") ? &Wireless8PidList
                                                                              : nullptr;
            receiverCount = classList ? countIn({classList}) : 0;
        }
    }

    RepairStage = 0;
    // StartCheck already filled the Repair* globals and left the image; only its presence is
    // taken.
    if (AutoStarted) {
        ImageFound = !RepairFirmwareImage.isEmpty();
    } else {
        const DeviceAllInfo first = ListedDevices.value(0);
        // A failed mouse is reached through its receiver: the first listed device must not be
        // wired and must have the record's MID.
        if (FailedKind == FirmwareKindMouse && (first.Wired || first.mid() != recordMid))
            return notice(NoRecieveText);

        ConfigStore* catalogue = ConfigStore::instance();
        const int total = catalogue->value(QStringLiteral("Option"), QStringLiteral("DeviceTotal")).toInt();
        // Sections are numbered from 1 to DeviceTotal; the first one with the record's MID wins.
        for (int n = 1; n <= total; ++n) {
            const QString section = QStringLiteral("Drive%1").arg(n);
            if (catalogue->value(section, QStringLiteral("MID")).toInt() == recordMid) {
                Section = section;
                break;
            }
        }
        RepairMouseModel = catalogue->value(Section, QString::fromLatin1(MouseFirmwareKey));
        // Any class text but "1", "2", "4" or "8" gives 0, leaving RepairReceiverClass at 0 and
        // ReceiverModel as it was.
        const int receiverClass = classField == QLatin1String("1")   ? 1
                                  : classField == QLatin1String("2") ? 2
                                  : classField == QLatin1String("4") ? 4
                                  : classField == QLatin1String("8") ? 8
                                                                     : 0;
        if (receiverClass != 0) {
            RepairReceiverClass = receiverClass;
            ReceiverModel = catalogue->value(Section, FirmwareModelKey(FirmwareKindReceiver, receiverClass));
        }
        RepairCid = record.cid;
        RepairMidText = catalogue->value(Section, QStringLiteral("MID"));
        RepairMid = RepairMidText.toInt();

        // Both searches only decide whether there are two stages; each replaces
        // RepairFirmwareImage, so the search below runs again to leave the failed kind's image in
        // the holder.
        const bool mouseImage =
            FindRepairFirmwareFile(FirmwareKindMouse, QString(), RepairMouseModel, RepairCid, RepairMid);
        const bool receiverImage =
            FindRepairFirmwareFile(FirmwareKindReceiver, QString(), ReceiverModel, RepairCid, RepairMid);
        // With two stages RepairStages halves each stage's progress, the mouse stage taking 50 to
        // 100.
        RepairStageCount = mouseImage && receiverImage ? 2 : 1;
        if (FailedKind == FirmwareKindReceiver) {
            // RepairLastStage names the failed stage, 0 receiver and 1 mouse; the mouse stage
            // treats a mouse as in boot mode only when it is 1.
            RepairLastStage = 0;
            ImageFound =
                FindRepairFirmwareFile(FirmwareKindReceiver, QString(), ReceiverModel, RepairCid, RepairMid);
        } else {
            RepairLastStage = 1;
            ImageFound =
                FindRepairFirmwareFile(FirmwareKindMouse, QString(), RepairMouseModel, RepairCid, RepairMid);
        }
    }

    // Without an image there is nothing to look for in boot mode, and nothing to write.
    const QByteArray image = RepairFirmwareImage.first();
    // The holder is checked too, since ImageFound from StartCheck rests only on isEmpty.
    if (!ImageFound || image.isEmpty()) {
        ImageFound = false;
        return notice(FileErrorText);
    }
    // The devices in boot mode that this image fits; a negative count means the search failed.
    const int bootCount = BootDevicesFor(image);
    if (bootCount < 0) {
        // The search failed: nothing is known about the devices, so nothing is written.
        RepairRunning = false;
        return notice(ErrorText);
    }
    // Only the device waiting in boot mode is the failed one. Without it (away, or repaired) there is
    // nothing to repair, and a running device that the image fits beside it could be written in its
    // place: the check cannot tell them apart for the library.
    if (bootCount == 1 && receiverCount == 0)
        return true;
    // Reached with no boot device, with several, or with a running receiver counted above: zero
    // gives NoDeviceText, the rest SameDeviceText.
    RepairRunning = false;
    return notice(bootCount == 0 ? NoDeviceText : SameDeviceText);
}

void UpDateRepair::StartRepair()
{
    // A second press while writing, or a start without an image, does nothing.
    if (!ImageFound || RepairRunning)
        return;
    RepairRunning = true;
    ShowUpgrading();
    // The online poll stays off while writing; endFlow in RepairStages turns it on again.
    OnlinePollEnabled = false;
    RepairUpgradeActive = false;
    // Searched again so the holder has the image of the stage that starts: the receiver's when it
    // exists, else the mouse's as stage 1.
    if (!AutoStarted) {
        const int mid = ConfigStore::instance()->value(Section, QStringLiteral("MID")).toInt();
        if (FindRepairFirmwareFile(FirmwareKindReceiver, QString(), ReceiverModel, RepairCid, mid)) {
            RepairStage = 0;
        } else {
            RepairStage = 1;
            if (!FindRepairFirmwareFile(FirmwareKindMouse, QString(), RepairMouseModel, RepairCid, mid)) {
                // The images went away since the check: nothing was repaired, so no success.
                RepairRunning = false;
                OnlinePollEnabled = true;
                ImageFound = false;
                SetNoticeText(FileErrorText);
                ShowNotice();
                return;
            }
        }
    }
    // A stage that does not start has already ended the flow failed; ImageFound then blocks
    // another start.
    ImageFound = StartRepairStage();
}

void UpDateRepair::StartCheck(int mode)
{
    // The mode is not used.
    Q_UNUSED(mode);
    AutoStarted = true;
    // The top window's receiver search left the image; the record of a failure names the
    // listed receiver's model.
    RepairStage = 0;
    RepairLastStage = 0;
    RepairStageCount = 1;
    // Only with exactly one listed device are the globals filled from it; otherwise ImageFound is
    // false below and the notice shows.
    if (ListedDevices.size() == 1) {
        const DeviceAllInfo& receiver = ListedDevices.first();
        ConfigStore* catalogue = ConfigStore::instance();
        Section = ConfigStore::modelSection(receiver.ModelIndex);
        // A class that FirmwareModelKey does not know gives an empty key and so an empty
        // ReceiverModel.
        RepairReceiverClass = ReceiverKHzOf(receiver.DeviceType);
        RepairCid = catalogue->value(QStringLiteral("Option"), QStringLiteral("CID")).toInt();
        RepairMidText = catalogue->value(Section, QStringLiteral("MID"));
        RepairMid = RepairMidText.toInt();
        RepairMouseModel = catalogue->value(Section, QString::fromLatin1(MouseFirmwareKey));
        ReceiverModel =
            catalogue->value(Section, FirmwareModelKey(FirmwareKindReceiver, RepairReceiverClass));
    }
    // The image must already be in RepairFirmwareImage from the top window's search; nothing is
    // searched here.
    ImageFound = ListedDevices.size() == 1 && !RepairFirmwareImage.isEmpty();
    if (!ImageFound) {
        SetNoticeText(FileErrorText);
        ShowNotice();
        return;
    }
    StartRepair();
}

void UpDateRepair::SlotAllLanguage(int index)
{
    const LanguageTable& repair = AutoRepairLanguageTable;
    // The fallback is the label's current text, so a missing entry keeps what the form or the
    // previous language set.
    ToolTextText = textOr(repair, index, ToolTextEntry, ui->ToolText->text());
    CancelText = textOr(repair, index, CancelEntry, tr("Cancel"));
    NoDeviceText = textOr(repair, index, NoDeviceEntry, tr("No device to repair was found."));
    SameDeviceText =
        textOr(repair, index, SameDeviceEntry, tr("Several devices could be repaired. Connect only one."));
    NewHong2Text = textOr(repair, index, NewHong2Entry, tr("Repair"));
    NoRecieveText = textOr(repair, index, NoRecieveEntry, tr("Connect the receiver of this mouse."));
    ErrorText = textOr(repair, index, ErrorEntry, tr("The device cannot be repaired."));
    FileErrorText = textOr(repair, index, FileErrorEntry, tr("No firmware file for this device."));
    Error2Text = textOr(repair, index, Error2Entry, tr("Repair failed."));
    MultiMouseText = textOr(repair, index, MultiMouseEntry, tr("Connect only one mouse."));
    MultiDongleText = textOr(repair, index, MultiDongleEntry, tr("Connect only one receiver."));
    ReadyUpdateText = textOr(repair, index, ReadyUpdateEntry, tr("Ready. Click \"Repair\" to start."));
    UpdateNotMoveText = textOr(ProgressLanguageTable, index, UpdateNotMoveEntry,
                               tr("Updating. Do not unplug or move the device."));
    UpDateSuccessText = textOr(ProgressLanguageTable, index, UpDateSuccessEntry, tr("Update finished."));
    UpDateFailText =
        textOr(ProgressLanguageTable, index, UpDateFailEntry, tr("Update failed. Please try again."));
    RepairDeviceText = textOr(DialogChangeLanguageTable, index, RepairDeviceEntry, tr("Repair the device"));
    ui->ToolText->setText(ToolTextText);
    // The cancel button's caption follows the language at once: some views show it without setting it.
    ui->NewHong->setText(CancelText);
}

void UpDateRepair::SlotRepairCheckUpdate()
{
    // Only a passing check shows the ready view; a failing one has already shown its notice.
    if (CheckRepair())
        ShowReady();
}

void UpDateRepair::SlotAutoRepair(int index)
{
    WriteShown = false;
    // 0 is success and anything else failure, as RepairStages' endFlow sends 0 or 1.
    ui->ToolText_2->setText(index != 0 ? UpDateFailText : UpDateSuccessText);
    setUpgradeButtonMode(UpgradeButtonMode::CloseDialog);
    // showStatus(true) also disables NewHong_2 after a success.
    showStatus(index == 0);
    ui->NewHong->show();
    setShortcuts();
}

void UpDateRepair::SlotAutoRepairProgress(int value)
{
    ui->progressBar_2->setValue(value);
}

// Discrib picks the view: 0 sets the progress, 1 a failure offering the repair, 2 success (endFlow
// sends it with 0), 3 and 4 hide cancel, 5 a failure for want of the cable, 6 a plain failure
// (endFlow's failure).
void UpDateRepair::SlotProgress(int schedue, int Discrib)
{
    auto failure = [this] {
        WriteShown = false;
        showStatus(false);
        ui->ToolText_2->setText(UpDateFailText);
        ui->ToolText_2->show();
        ui->NewHong->show();
        ui->CloseButton->setEnabled(true);
        ui->NewHong->setEnabled(true);
    };
    switch (Discrib) {
    case 0:
        ui->progressBar_2->setValue(schedue);
        break;
    case 1:
        // In this mode NewHong_2 runs repairFailedUpdate.
        setUpgradeButtonMode(UpgradeButtonMode::RepairFailed);
        ui->NewHong->show();
        ui->NewHong_2->show();
        failure();
        break;
    case 2:
        WriteShown = false;
        setUpgradeButtonMode(UpgradeButtonMode::CloseDialog);
        ui->ToolText_2->setText(UpDateSuccessText);
        ui->ToolText_2->show();
        showStatus(true);
        ui->progressBar_2->setValue(100);
        ui->NewHong->show();
        ui->NewHong_2->show();
        ui->CloseButton->setEnabled(true);
        ui->NewHong->setEnabled(true);
        break;
    case 3:
        ui->NewHong->hide();
        break;
    // As 3, and the progress also returns to 0.
    case 4:
        ui->NewHong->hide();
        ui->progressBar_2->setValue(0);
        break;
    case 5:
        setUpgradeButtonMode(UpgradeButtonMode::CloseDialog);
        ui->NewHong_2->show();
        failure();
        // The mouse's stage did not start for want of its cable: nothing to repair.
        disableUpgradeButton();
        ui->progressBar_2->setValue(50);
        break;
    case 6:
        failure();
        break;
    default:
        break;
    }
    // Every code, known or not, sets the shortcuts again.
    setShortcuts();
}

void UpDateRepair::closeByRule()
{
    // While a stage reports progress, closing does nothing.
    if (RepairUpgradeActive)
        return;
    // A visible progress bar means a write ran: at 100 the other pages hear SigSetNewVer,
    // otherwise an open session is sent back to the device page; a hidden bar just closes.
    if (!ui->progressBar_2->isHidden()) {
        if (ui->progressBar_2->value() == 100)
            emit PostMsg::instance()->SigSetNewVer();
        else if (DeviceSessionActive)
            emit PostMsg::instance()->SigChangeMainDialog(0);
    }
    close();
}

void UpDateRepair::on_CloseButton_clicked()
{
    closeByRule();
}

void UpDateRepair::on_NewHong_clicked()
{
    closeByRule();
}

// The update failed and left its record: the repair runs at once in this dialog, from the device
// page, where no session holds the devices (as the device page's repair entry runs it). The
// session's end closes its dialogs but this one, which then shows the check's answer, or the
// repair's progress and result. A check that finds the repair impossible leaves its message with the
// button disabled; a USB change checks again.
void UpDateRepair::repairFailedUpdate()
{
    // Without a record there is nothing to repair, so the dialog closes by the same rule.
    if (!FirmwareRegistry::readUpdateFailRecord().valid) {
        closeByRule();
        return;
    }
    if (DeviceSessionActive) {
        // HandingOver is set only across the emit, so a reject arriving meanwhile is ignored and
        // the dialog stays open.
        HandingOver = true;
        emit PostMsg::instance()->SigChangeMainDialog(0);
        HandingOver = false;
    }
    // The check starts from a clean view, so its notice or the upgrading view replaces the failure
    // view.
    ResetView();
    if (CheckRepair())
        StartRepair();
}

void UpDateRepair::reject()
{
    // Escape comes here, and so does closing the visible dialog, since QDialog routes its close
    // event through reject; both are ignored while writing or handing over.
    if (WriteShown || HandingOver)
        return;
    QDialog::reject();
}

void UpDateRepair::on_NewHong_2_clicked()
{
    // The order matters: a failed update's repair first, then a finished write closes by rule,
    // then a plain close, and only then a start, here without a session or through SigUpdateStart
    // with one.
    if (ButtonMode == UpgradeButtonMode::RepairFailed) {
        repairFailedUpdate();
        return;
    }
    if (!RepairUpgradeActive && !ui->progressBar_2->isHidden()) {
        closeByRule();
        return;
    }
    if (ButtonMode == UpgradeButtonMode::CloseDialog) {
        close();
        return;
    }
    if (!DeviceSessionActive)
        StartRepair();
    else
        emit PostMsg::instance()->SigUpdateStart();
}

// Frameless and modal over the device page: it takes the keyboard for Return and Escape.
void UpDateRepair::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Called after the base handling, once the dialog is visible.
    activateWindow();
}
