#include "ConfigActions.h"

#include "Brennic.h"
#include "ContainReset.h"
#include "ExportConfig.h"
#include "FlashData.h"
#include "NoticeFrame.h"
#include "SessionState.h"
#include "UpDataParam.h"
#include "Worker.h"

#include <QTimer>

namespace ConfigActions {

namespace {

// Where the button page places the reset and import dialogs.
constexpr int WaitDialogDx = -75;
constexpr int WaitDialogDy = -65;

} // namespace

void exportConfig(QWidget* page, const QString& title)
{
    FlashDataMap image;
    if (!TakeExportImage(page, &image))
        return;
    const QString path = ChooseConfigFile(page, true, title);
    QString reason;
    if (!path.isEmpty() && !ExportDeviceImage(path, image, &reason))
        ShowExportFailed(page, path, reason);
}

void importConfig(QWidget* page, const QString& title)
{
    // The check tells the user when the mouse does not answer.
    if (!FlashDataDeviceAnswers())
        return;
    ApplyingParams = true;
    const QString path = ChooseConfigFile(page, false, title);
    if (!path.isEmpty()) {
        // The wait dialog takes its import text from this flag when it is made.
        ImportInProgress = 1;
        {
            UpDataParam wait;
            wait.StartApplyTimer();
            wait.ImportPending = true;
            wait.ImportFileName = path;
            NoticeFrame::placeOver(&wait, page, WaitDialogDx, WaitDialogDy);
            wait.exec();
        }
        ImportInProgress = 0;
    }
    ApplyingParams = false;
}

void restoreFactorySettings(QWidget* page)
{
    if (!FlashDataDeviceAnswers())
        return;
    {
        ContainReset question;
        NoticeFrame::placeOver(&question, page, WaitDialogDx, WaitDialogDy);
        question.exec();
        if (!question.IsOk)
            return;
    }
    ApplyingParams = true;
    if (OnlinePollTimer)
        OnlinePollTimer->stop();
    UsbServer_SetBatteryOptimizeEnable(0);
    // The image goes once as it is, then the mouse restores its factory settings. A mouse that
    // refuses the image gets no reset command (the refusal is told); battery
    // optimisation, which its reset report would switch on again, comes back here.
    if (SendFlashDataChange([](FlashDataMap&) {})) {
        UsbServer_SetClearSetting();
        UpDataParam wait;
        wait.StartApplyTimer();
        wait.WaitForPages = true;
        RequestSessionPass();
        NoticeFrame::placeOver(&wait, page, WaitDialogDx, WaitDialogDy);
        wait.exec();
    } else {
        UsbServer_SetBatteryOptimizeEnable(1);
    }
    ApplyingParams = false;
    if (OnlinePollTimer)
        OnlinePollTimer->start();
}

} // namespace ConfigActions
