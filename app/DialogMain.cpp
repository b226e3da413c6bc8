#include "DialogMain.h"
#include "ui_DialogMain.h"

#include "Brennic.h"
#include "ConfigStore.h"
#include "ContainReset.h"
#include "DeviceRecords.h"
#include "DeviceReports.h"
#include "Dialog.h"
#include "DialogChange.h"
#include "ExeIsRun.h"
#include "FirmwareCheck.h"
#include "FirmwareHeader.h"
#include "FirmwareUpdateState.h"
#include "LanguageLoader.h"
#include "LanguageTable.h"
#include "LibraryShutdown.h"
#include "Macro.h"
#include "MacroSettingsStore.h"
#include "Match.h"
#include "MouseOffLine.h"
#include "NoticeFrame.h"
#include "Paths.h"
#include "PictureFile.h"
#include "PostMsg.h"
#include "QtTexts.h"
#include "RegistryStore.h"
#include "SessionState.h"
#include "Shell.h"
#include "UpDateRepair.h"
#include "UpDateWarning.h"
#include "UpgradeRun.h"
#include "UsbChanges.h"
#include "Variant.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDebug>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QThread>

namespace {

// The refusal's wording beside the offline notice's two (MouseOffLine/Refused), and where both show.
constexpr int RefusedChangeEntry = 2;
// DialogMain/UpdateRunning: the program is not left while a firmware write runs.
constexpr int UpdateRunningEntry = 2;
// The notices on the program's own files.
constexpr int SettingsNotSavedEntry = 3;
constexpr int FileRefusedEntry = 4;
constexpr int FileUnparsedEntry = 5;
constexpr int OfflineNoticeDy = -20;
// AutoRepair/RecordNotSaved: the record of a failed update could not be written.
constexpr int RecordNotSavedEntry = 13;

// Where an installer leaves the language row for the first start.
QString InstallerKeyPath()
{
    return QStringLiteral("Software/%1/%1/%1").arg(ProductName);
}

} // namespace

DialogMain::DialogMain(QWidget* parent) : QDialog(parent), ui(new Ui::DialogMain)
{
    DialogChange::preloadPictures();
    ui->setupUi(this);
    // Before the pages: the device page's first discovery may already centre a notice over us.
    PlaceOnScreen();
    LanguageLoader().LoadLanguageFiles();
    TakeInstallerLanguage();
    // A row the windows do not have shows row 0, the row their texts then use, in both language
    // boxes too; Macro.ini keeps it until the user picks.
    const int stored = StoredLanguageRow();
    CurrentLanguage = IsLanguageRow(stored) ? stored : 0;
    PictureDir = platform::appDir() + QStringLiteral("/Picture/Dialog/");
    // Every window of the program, in the task bar and the window switcher, carries its mark.
    QApplication::setWindowIcon(platform::readIcon(platform::programMarkPath()));
    // The program lives on in the notification area with no window shown: a notice closing then
    // is not the end of it. Only ShutDown (and the icon's "Exit") ends the program.
    QApplication::setQuitOnLastWindowClosed(false);

    // The first paint shows the device page alone; the rest of the start follows it (FinishStart).
    DevicePage = new DialogChange(this, DialogChange::FirstDiscovery::Later);
    ui->stackedWidgetMain->addWidget(DevicePage);
    ui->stackedWidgetMain->setCurrentIndex(0);

    setWindowTitle(ProductName);
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    setFixedSize(size());

    PostMsg* hub = PostMsg::instance();
    connect(hub, &PostMsg::SigChangeMainDialog, this, &DialogMain::SlotChangeMainDialog);
    connect(hub, &PostMsg::SigChangeSize, this, &DialogMain::SlotChangeSize);
    connect(hub, &PostMsg::SigMouseOffLineo, this, &DialogMain::SlotMouseOffLine);
    connect(hub, &PostMsg::SigDeviceRefused, this, &DialogMain::TellRefusedChange);
    // Queued: the notice waits until the page that changed the setting is done.
    connect(hub, &PostMsg::SigSettingsNotWritten, this, &DialogMain::TellSettingsNotWritten,
            Qt::QueuedConnection);
    connect(hub, &PostMsg::SigRecordNotWritten, this, &DialogMain::TellRecordNotWritten,
            Qt::QueuedConnection);
    connect(hub, &PostMsg::SigAllLanguage, this, &DialogMain::SlotAllLanguage);
    connect(hub, &PostMsg::SigUpPageLight, this, &DialogMain::SlotUpPageLight);
    // Queued, as the settings' notice: over the update dialog's result.
    connect(hub, &PostMsg::SigUpdateRecordNotSaved, this, &DialogMain::TellUpdateRecordNotSaved,
            Qt::QueuedConnection);

    emit hub->SigLanguageSameA(CurrentLanguage);
    emit hub->SigLanguageSameB(CurrentLanguage);
    emit hub->SigAllLanguage(CurrentLanguage);
}

void DialogMain::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    if (FinishStartQueued)
        return;
    // Queued, so that the first picture reaches the screen before the rest is built.
    FinishStartQueued = true;
    QMetaObject::invokeMethod(this, &DialogMain::FinishStart, Qt::QueuedConnection);
}

// What the first paint does not show: the configuration window with its pages, the notification-area
// icon and the first discovery. The configuration window comes before the discovery: its button
// page creates the session object that the discovery may already need. Runs once, before anything
// that needs it.
void DialogMain::FinishStart()
{
    if (ConfigWindow)
        return;
    // Without a parent while it is built: its widgets take their designed fonts and are scaled
    // from those, as main scaled the device page, not from the top window's scaled font. Its pages'
    // first language pass sets designed fonts too, so it comes before the scaling, as the device
    // page's came before main's.
    ConfigWindow = new Dialog();
    PostMsg* hub = PostMsg::instance();
    emit hub->SigLanguageSameB(CurrentLanguage);
    emit hub->SigAllLanguage(CurrentLanguage);
    ScaleWidgetFonts(ConfigWindow, FontScaleFactor());
    ui->stackedWidgetMain->addWidget(ConfigWindow);

    TrayIcon = new QSystemTrayIcon();
    TrayIcon->setIcon(platform::readIcon(PictureDir + LogoPicture));
    TrayIcon->setToolTip(ProductName);

    DevicePage->startDiscovery();
    ShowRefusedFiles();
}

// A Config.ini, Macro.ini or registry.ini that was refused or could not be parsed is told once per
// start, over the shown window, with the writes of the language hand-over that failed.
void DialogMain::ShowRefusedFiles()
{
    QStringList refused;
    QStringList unparsed;
    ConfigStore* catalogue = ConfigStore::instance();
    MacroSettingsStore* settings = MacroSettingsStore::instance();
    if (catalogue->refused())
        refused << catalogue->path();
    if (catalogue->unparsed())
        unparsed << catalogue->path();
    if (settings->refused())
        refused << settings->path();
    if (settings->unparsed())
        unparsed << settings->path();
    const platform::SettingsRead registry = platform::RegistryStore::fileStatus();
    RegistryToldAtStart =
        registry == platform::SettingsRead::Refused || registry == platform::SettingsRead::Unparsed;
    if (registry == platform::SettingsRead::Refused)
        refused << platform::RegistryStore::filePath();
    if (registry == platform::SettingsRead::Unparsed)
        unparsed << platform::RegistryStore::filePath();
    const QString refusedText = DialogMainLanguageTable.textOr(
        CurrentLanguage, FileRefusedEntry,
        tr("%1 cannot be read (not a regular file of a sane size); the program runs without it."));
    const QString unparsedText = DialogMainLanguageTable.textOr(
        CurrentLanguage, FileUnparsedEntry, tr("%1 could not be parsed; the program runs without it."));
    QStringList texts;
    for (const QString& path : qAsConst(refused))
        texts << refusedText.arg(path);
    for (const QString& path : qAsConst(unparsed))
        texts << unparsedText.arg(path);
    // The hand-over's failed writes, but for a file told above already.
    const QString notSavedText = DialogMainLanguageTable.textOr(
        CurrentLanguage, SettingsNotSavedEntry, tr("The settings could not be saved to %1: %2."));
    for (const auto& failure : qAsConst(HandOverFailures)) {
        if (refused.contains(failure.first) || unparsed.contains(failure.first))
            continue;
        texts << notSavedText.arg(failure.first, failure.second);
    }
    if (texts.isEmpty())
        return;
    auto* notice = new ExeIsRun(this);
    notice->setAttribute(Qt::WA_DeleteOnClose);
    notice->setObjectName(QStringLiteral("RefusedFilesNotice"));
    notice->ShowText(texts.join(QLatin1Char(' ')));
    NoticeFrame::placeOver(notice, this);
    notice->open();
}

// A settings write that failed keeps the old file; the user learns that the change is not kept.
void DialogMain::TellSettingsNotWritten(const QString& path, const QString& reason)
{
    const QString text = DialogMainLanguageTable.textOr(CurrentLanguage, SettingsNotSavedEntry,
                                                        tr("The settings could not be saved to %1: %2."));
    ExeIsRun::tell(text.arg(path, reason), this);
}

// The program's own records are written at every device opening: a failure is told once, and not
// at all when the start told their file as one that is not replaced.
void DialogMain::TellRecordNotWritten(const QString& path, const QString& reason)
{
    if (RecordFailureTold || RegistryToldAtStart)
        return;
    RecordFailureTold = true;
    TellSettingsNotWritten(path, reason);
}

DialogMain::~DialogMain()
{
    delete TrayIcon;
    delete ui;
}

// A LanguageIndex left by an installer becomes the user's language, taken once. Macro.ini records
// the row it took (Language/InstallerTaken) in the same write as the language and keeps it until
// registry.ini has let the value go, so that a later start does not take it again over a language
// the user chose meanwhile, however long registry.ini cannot be written. A Macro.ini that cannot
// take it leaves it in registry.ini for a later start; this run speaks it all the same. A row the
// program does not have is not taken, and leaves registry.ini as 0 does. Every failed write is told
// with the start's notices.
void DialogMain::TakeInstallerLanguage()
{
    // A registry.ini that is not replaced reads as empty: nothing is taken, and no record cleared.
    const platform::SettingsRead status = platform::RegistryStore::fileStatus();
    if (status == platform::SettingsRead::Refused || status == platform::SettingsRead::Unparsed)
        return;
    platform::RegistryStore registry(InstallerKeyPath());
    MacroSettingsStore* store = MacroSettingsStore::instance();
    const QString name = QStringLiteral("LanguageIndex");
    const QString group = QStringLiteral("Language");
    const QString takenKey = QStringLiteral("InstallerTaken");
    const bool left = registry.contains(name);
    const int row = registry.value(name, 0).toInt();
    if (row != 0 && !IsLanguageRow(row))
        qWarning("DialogMain: the installer's language row %d is not one of the program's; not taken", row);
    const std::optional<QVariant> taken = store->held(group, takenKey);
    const bool takenBefore = taken && taken->toString() == QString::number(row);
    QString why;
    if (left && row != 0 && IsLanguageRow(row) && !takenBefore) {
        const QVariant text(QString::number(row));
        if (!store->setGroup(group, {{group, text}, {takenKey, text}}, &why)) {
            HandOverFailures << qMakePair(store->path(), why);
            return;
        }
    }
    if (left) {
        const platform::WriteResult removed = registry.remove(name);
        if (!removed) {
            HandOverFailures << qMakePair(platform::RegistryStore::filePath(), removed.error);
            return;
        }
    }
    if (store->held(group, takenKey) && !store->setGroup(group, {{takenKey, std::nullopt}}, &why))
        HandOverFailures << qMakePair(store->path(), why);
}

// Placed explicitly before the first show: the window manager keeps this position, so Qt knows
// where the window is. A drag and every dialog centred over the window rely on that.
void DialogMain::PlaceOnScreen()
{
    // On a screen smaller than the window its top bar, which drags it, stays on the screen.
    const QRect area = screen()->availableGeometry();
    move(area.x() + qMax(0, (area.width() - width()) / 2),
         area.y() + qMax(0, (area.height() - height()) / 2));
}

void DialogMain::SlotAllLanguage(int index)
{
    UseQtTexts(index);
    TrayMainText = DialogMainLanguageTable.text(index, 0);
    TrayExitText = DialogMainLanguageTable.text(index, 1);
    UpdateRunningText = DialogMainLanguageTable.text(index, UpdateRunningEntry);
}

void DialogMain::SlotChangeMainDialog(int index)
{
    FinishStart();
    UiReady = true;
    if (index == 0) {
        const bool sessionEnds = ui->stackedWidgetMain->currentIndex() == 1;
        PostMsg* hub = PostMsg::instance();
        emit hub->SigSecondPageChange();
        ResetSessionState(SessionReset::Leave);
        emit hub->SigMainPageChange();
        if (sessionEnds) {
            // A recording ends with its session, however the session ends.
            emit hub->SigSetMacroPage();
            CloseSessionDialogs();
        }
        UsbServer_Exit();
        // Gives the library time to wind the session down before discovery runs again.
        QThread::msleep(100);
        ui->stackedWidgetMain->setCurrentIndex(0);
        StartUsbChanged(OnUsbChangedDevicePage, UsbChangedInterval);
        return;
    }
    if (index == 1) {
        ui->stackedWidgetMain->setCurrentIndex(1);
        StartUsbChanged(OnUsbChanged, UsbChangedInterval);
    }
}

// The dialogs of an ended session close with it, unanswered: the configuration window's and the
// notices about its device. They run in event loops nested below this call, which return once it
// has. The repair dialog refuses while it shows a firmware write or takes a failed update over to
// the device page (UpDateRepair::reject).
void DialogMain::CloseSessionDialogs()
{
    ConfigWindow->SessionEnded();
    QList<QPointer<QDialog>> open;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(widget);
        if (dialog && dialog != this && dialog->isVisible())
            open << dialog;
    }
    for (const QPointer<QDialog>& dialog : open) {
        if (dialog && dialog->isVisible())
            dialog->reject();
    }
}

void DialogMain::SlotChangeSize(int index)
{
    FinishStart();
    switch (index) {
    case 0:
        UsbServer_SetPCDriverStatus(0);
        HideToTray();
        break;
    case 1:
        if (RefuseExitDuringWrite())
            break;
        UsbServer_SetPCDriverStatus(0);
        ShutDown();
        break;
    case 2:
        HideToTray();
        break;
    case 3:
        if (!RefuseExitDuringWrite())
            ShutDown();
        break;
    default:
        break;
    }
}

void DialogMain::HideToTray()
{
    // Without a notification area a hidden window could not be brought back: minimise instead.
    const bool trayAvailable = QSystemTrayIcon::isSystemTrayAvailable();
    if (trayAvailable) {
        hide();
    } else {
        MinimisedForTray = true;
        showMinimized();
    }
    // The menu is built anew with the texts of the current language; the previous one goes.
    for (QObject* previous : std::initializer_list<QObject*>{TrayMenu, TrayMainAction, TrayExitAction})
        if (previous)
            previous->deleteLater();
    TrayMainAction = new QAction(TrayMainText, this);
    TrayExitAction = new QAction(TrayExitText, this);
    connect(TrayMainAction, &QAction::triggered, this, &DialogMain::slotActionMain);
    connect(TrayExitAction, &QAction::triggered, this, &DialogMain::slotActionExitApp);
    TrayMenu = new QMenu(this);
    TrayMenu->addAction(TrayMainAction);
    TrayMenu->addSeparator();
    TrayMenu->addAction(TrayExitAction);
    TrayIcon->setContextMenu(TrayMenu);
    if (!TrayConnected) {
        connect(TrayIcon, &QSystemTrayIcon::activated, this, &DialogMain::on_activatedSysTrayIcon);
        TrayConnected = true;
    }
    if (trayAvailable)
        TrayIcon->show();
}

void DialogMain::ShowFromTray(bool announceHost)
{
    showNormal();
    if (announceHost && ui->stackedWidgetMain->currentIndex() == 1)
        UsbServer_SetPCDriverStatus(1);
    // Hiding the icon destroys the widget whose click brought us here: only once it is delivered,
    // and only if the window has not gone back to the tray meanwhile.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (isVisible())
                TrayIcon->hide();
        },
        Qt::QueuedConnection);
}

// A firmware write is seen to its end: leaving the program meanwhile is refused with a notice.
bool DialogMain::RefuseExitDuringWrite()
{
    if (!UpgradeRun::anyAwaited())
        return false;
    ExeIsRun::tell(UpdateRunningText, this);
    return true;
}

// Every way out of the window comes here: the library's USB watch, the session and its callbacks
// end first (ShutDownDeviceLibrary, which main runs again once the loop has returned), then the
// window and the loop.
void DialogMain::ShutDown()
{
    qDebug() << "close";
    ShutDownDeviceLibrary();
    ShuttingDown = true;
    close();
    ShuttingDown = false;
    QCoreApplication::quit();
}

void DialogMain::closeEvent(QCloseEvent* event)
{
    if (ShuttingDown) {
        QDialog::closeEvent(event);
        return;
    }
    // A close the window manager asks for goes the way of the close buttons, so that the
    // snapshot is saved and the library learns that the host is leaving. Queued: Qt ignores a
    // close asked for while this one is being handled.
    event->ignore();
    FinishStart();
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (ui->stackedWidgetMain->currentIndex() == 1)
                ConfigWindow->WindowClosed();
            else
                emit PostMsg::instance()->SigChangeSize(3);
        },
        Qt::QueuedConnection);
}

void DialogMain::on_activatedSysTrayIcon(QSystemTrayIcon::ActivationReason reason)
{
    switch (reason) {
    case QSystemTrayIcon::Context:
        // The menu is the icon's context menu, which Qt opens itself on this click; opening it
        // here again would run a second menu loop inside the icon's own mouse event.
        break;
    case QSystemTrayIcon::DoubleClick:
        ShowFromTray(false);
        break;
    case QSystemTrayIcon::Trigger:
        ShowFromTray(true);
        break;
    default:
        break;
    }
}

void DialogMain::slotActionMain()
{
    ShowFromTray(true);
}

// The tray's exit saves no snapshot; it ends the program as every other way does.
void DialogMain::slotActionExitApp()
{
    if (!RefuseExitDuringWrite())
        ShutDown();
}

void DialogMain::SlotUpPageLight() {}

void DialogMain::on_pushButton_clicked() {}

void DialogMain::SlotMouseOffLine(int index)
{
    // Only a device that is open can be told offline.
    if (ui->stackedWidgetMain->currentIndex() != 1)
        return;
    OfflineNoticeKind = index;
    MouseOffLine notice;
    PlaceCentred(&notice, 0, OfflineNoticeDy);
    OfflineMode = true;
    SessionRestartRequested = true;
    notice.exec();
}

void DialogMain::TellRefusedChange()
{
    ExeIsRun::tell(MouseOffLineLanguageTable.text(CurrentLanguage, RefusedChangeEntry), this, 0,
                   OfflineNoticeDy);
}

void DialogMain::TellUpdateRecordNotSaved(const QString& path, const QString& reason)
{
    const QString text = AutoRepairLanguageTable.textOr(
        CurrentLanguage, RecordNotSavedEntry,
        tr("The record of the failed firmware update could not be saved to %1: %2. Repair the device "
           "before you close the program: the next start will not offer its repair."));
    ExeIsRun::tell(text.arg(path, reason), this);
}

void DialogMain::PlaceCentred(QWidget* dialog, int dx, int dy) const
{
    const QPoint origin = mapToGlobal(QPoint(0, 0));
    dialog->move(origin.x() + (width() - dialog->width()) / 2 + dx,
                 origin.y() + (height() - dialog->height()) / 2 + dy);
}

void DialogMain::keyPressEvent(QKeyEvent* event)
{
    if (MacroRecording)
        return;
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_F12:
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit PostMsg::instance()->SigEnterKey();
        return;
    case Qt::Key_Space:
        if (ui->stackedWidgetMain->currentIndex() != 0)
            PairAndResumeSession(true);
        else
            PairOnDevicePage();
        return;
    default:
        // Plain widget handling: the dialog's own Escape and default-button keys stay unused.
        QWidget::keyPressEvent(event);
    }
}

// Pairing replaces the session's data callback; it gets it back afterwards.
void DialogMain::PairAndResumeSession(bool pairFromDevicePage)
{
    PairFromDevicePage = pairFromDevicePage;
    RunPairingDialog(this);
    const char* path = CurrentDevicePath;
    // On the device page no device is open: only an open device that cannot be reached is told.
    const bool deviceOpen = ui->stackedWidgetMain->currentIndex() != 0;
    if (!UsbServerC_Start(path, path, OnDeviceData) && deviceOpen)
        emit PostMsg::instance()->SigMouseOffLineo(0);
}

// Pairs the one listed wireless device unless exactly one of its firmware images should be
// brought up to date first.
void DialogMain::PairOnDevicePage()
{
    if (ListedDevices.size() != 1 || ListedDevices.first().Wired)
        return;
    const FirmwareCheck check =
        FirmwareCheck::of(ListedDevices.first(), FirmwareCheck::UnnamedReceiver::SearchedIf1kHz);
    if (!check.mouseVersionKnown || check.receiverDiffers == check.mouseDiffers) {
        PairAndResumeSession(false);
        return;
    }
    // The one image due is written over the radio unless it needs the mouse on its cable, which
    // the one listed wireless device is not on.
    if (UpgradeNeedsCable(check.mouseDiffers ? FirmwareKindMouse : FirmwareKindReceiver)) {
        UpDateWarning warning;
        warning.SetText(UpdateWarningText);
        PlaceCentred(&warning, -20, 0);
        warning.exec();
        return;
    }
    ContainReset question;
    question.SetText(MouseIsNewTipText);
    PlaceCentred(&question, -20, 0);
    question.exec();
    if (!question.IsOk)
        return;
    // The receiver is brought up to date in a repair dialog of its own, with the image found above.
    UpDateRepair repair;
    PlaceCentred(&repair, 0, 0);
    repair.StartCheck(0);
    repair.exec();
}

void DialogMain::mousePressEvent(QMouseEvent* event)
{
    PressPos = event->globalPos();
    PressWindowPos = pos();
    DragOffset = PressPos - PressWindowPos;
}

void DialogMain::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() != Qt::LeftButton || isMaximized() || DragOffset.isNull())
        return;
    move(event->globalPos() - DragOffset);
}

void DialogMain::mouseReleaseEvent(QMouseEvent* event)
{
    Q_UNUSED(event);
    DragOffset = QPoint();
}

void DialogMain::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !MinimisedForTray || isMinimized())
        return;
    // Restored from the task bar: the same as showing the window from the notification area.
    MinimisedForTray = false;
    if (ui->stackedWidgetMain->currentIndex() == 1)
        UsbServer_SetPCDriverStatus(1);
}
