#ifndef UPDATEENGINE_H
#define UPDATEENGINE_H

#include "DeviceAllInfo.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

class QTimer;

// State of the firmware update engine. All of it lives on the GUI thread: the upgrade callbacks
// only post the library's messages there.
// 0 not started or no single device, 1 upgrading, 2 succeeded, 3 failed, 4 nothing to update.
extern int ReceiverUpdateStatus;
extern int MouseUpdateStatus;
extern int UpdateReceiverClass; // 1, 2, 4 or 8; 0 none
extern int UpdateKind;          // 210 or 211: the kind of the upgrade last started
extern int UpdateStageCount;    // 2 when receiver and mouse are updated in one run
extern QTimer* DongleCheckTimer;
extern QTimer* MouseCheckTimer;
// How long an upgrade may stay silent before it counts as failed (a SteppableTimer: tests step it).
extern int UpgradeSilenceMs;

// The update log of the last failed upgrade: <user>/Exception/UpDateLog.txt.
QString UpdateLogPath();
// The log's contents: each of the library's lines read as Latin-1, written as UTF-8, one a line;
// a missing line is an empty one.
QByteArray UpdateLogText(const char* const* lines, int count);

// A listed receiver beside a mouse on its cable: the first with a known address of a receiver type.
const DeviceAllInfo* ListedReceiver(const QList<DeviceAllInfo>& devices);

// The steps of one device kind's update, one per tick of that kind's check timer.
enum class UpdateStepKind
{
    Find,    // the image and the devices waiting for it
    Start,   // one candidate: the library's upgrade starts
    Started, // the upgrade runs
    Wait,    // until the run has ended
    End,     // the timers stop; the next device's update may follow
};

// The settings page's firmware update engine: checks whether an update or a repair can run,
// steps through the update of the receiver and then the mouse, and follows the upgrade run. It
// holds no widget: it shows its messages through the repair dialog (RepairView) and the hooks
// below, which the page implements. The page inherits it, so the engine's state is the page's.
class UpdateEngine
{
public:
    UpdateEngine();
    virtual ~UpdateEngine();
    UpdateEngine(const UpdateEngine&) = delete;
    UpdateEngine& operator=(const UpdateEngine&) = delete;

    // The engine of the newest page: it receives the run's progress and end; null while none exists.
    static UpdateEngine* ActiveEngine;
    void OnRunProgress(int percent);
    void OnRunEnded(bool success);

protected:
    // The page's mark beside the receiver's (211) or the mouse's (210) version.
    virtual void ShowDeviceMark(int kind, bool shown) = 0;
    // The update button at rest, or telling that the firmware is up to date.
    virtual void SetRestingPicture() = 0;
    virtual void SetUpToDateText() = 0;
    // The warning dialog over the page, when a start finds no single device.
    virtual void ShowStartWarning(const QString& text) = 0;

    // True when an update or repair can start; otherwise the repair dialog shows why.
    bool CheckForUpdate();
    void StartReceiverUpdate();
    void StartMouseUpdate();
    // The repair dialog's start: the receiver first, or the mouse a failed record names.
    void StartUpdate();
    // After one device's update: the other device's, or the end of the flow.
    void ContinueUpdate();
    void RunUpdateStep(UpdateStepKind step, int kind, QString versionText);

    // Texts of the current language that the update flow shows.
    QString NoDeviceText;
    QString SameDeviceText;
    QString VerNewText;
    QString NoRecieveText;
    QString NoUSBText;
    QString ErrorText;
    QString MultiMouseText;
    QString MultiDongleText;

    // The versions the page shows, as the device reported them.
    QString ReceiverVersion;
    QString MouseVersion;

    UpdateStepKind UpdateStep = UpdateStepKind::Find;
    std::array<int, 4> ReceiverBootCounts{}; // classes 1, 2, 4 and 8
    int MouseBootCount = 0;
    QStringList ListedReceiverPaths;
    bool ReportToWarning = false;
    bool ReceiverUpToDate = false;
    bool MouseUpToDate = false;
    bool ReceiverUpdateRunning = false;
    bool MouseUpdateRunning = false;
    QString ModelSection;
    QString ReceiverModel;
    QString RepairReceiverModel;

private:
    bool ShowCheckMessage(const QString& text);
    bool CheckWithoutCable(const DeviceAllInfo& receiver, const QString& mouseModel, int mid);
    void StartRun(QTimer* checkTimer, bool& running);
    void FindStep(int kind, const QString& versionText);
    void StartStep(int kind, const QString& versionText);
    void EndStep(int kind);
    void FinishReceiverUpdate();
    void FinishMouseUpdate();
    void EndFlow();
    void FailRun();
    bool WriteUpdateLog();

    // A run's end was shown (success or failure) in the repair dialog.
    bool FinalStateShown = false;
    bool AnyStageSucceeded = false;
    bool AnyStageFailed = false;
};

#endif
