#ifndef FORMSETTING_H
#define FORMSETTING_H

#include "Brennic.h"
#include "DeviceAllInfo.h"
#include "InputPic.h"
#include "LedInfo.h"
#include "LightModeSet.h"

#include <QByteArray>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>

namespace Ui {
class FormSetting;
}

class QButtonGroup;
class QTimer;
class SteppableTimer;
class UpDateWarning;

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

// The settings page: language, firmware versions and update, pairing, start at login, the
// desktop's mouse settings, long range and the receiver light, the maker's link. It hosts the
// firmware update engine, which runs one step per second of its two check timers.
class FormSetting : public QWidget
{
    Q_OBJECT

public:
    explicit FormSetting(QWidget* parent = nullptr);
    ~FormSetting() override;

    // The page whose engine receives the upgrade messages; null while none exists.
    static FormSetting* EnginePage;

    // Upgrade messages posted to the GUI thread by the library's callbacks.
    void HandleUpgradeMessage(const QByteArray& message);

    // Start the receiver's / the mouse's update (called by the flow itself, no widget has these names).
    void on_Receive_clicked();
    void on_Mouse_clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;

public slots:
    void on_pushButton_clicked();
    void on_pushButton_3_clicked();
    void on_pushButton_2_clicked();
    void SetVerText();
    void on_comboBox_activated(int index);
    void SlotAllLanguage(int index);
    void SlotLanguageSameB(int index);
    void SlotRGBValue(DongleRGB* const& rgb);
    void SlotLightToFrom(int seconds);
    void SlotLongRangeMode(const bool& on);
    void onDongleCheckTimer();
    void onMouseCheckTimer();
    void SlotLabelText(int index, QString text);
    void SlotLabelTextB(QString version, QString newer);
    void SlotScroolChange(int value);
    void SetVer(int index);
    void SlotForm();
    void SlotFormB();
    void SlotFormResetForm();
    void SlotContinue(int index);
    void SlotUpdateFrame(bool visible);
    void on_checkBox_clicked(bool checked);
    void on_checkBox_2_toggled(bool checked);
    void on_ReUntil_toggled(bool checked);
    void on_ReUntil_2_toggled(bool checked);
    void on_ReUntil_3_toggled(bool checked);
    void on_checkBox_2_clicked(bool checked);
    void on_Receive_2_clicked();
    void on_Start();
    bool ChechIsUpDate();
    void SlotCheckUpdate();

private:
    void SetStyles();
    void ShowLongRangeRows(bool visible);
    void ShowReceiverLightRows(bool visible);
    void ApplyCompactLayout();
    void ApplyReceiverLightLayout();
    void ApplyDeviceSections(bool mayShowLongRange);
    // The pairing button and the receiver-firmware row as the open device allows.
    void ShowDeviceKind(const DeviceAllInfo& current);
    void SendReceiverLight(int mode, bool checked);
    void ShowReceiverLightMode(int mode); // checks the box of mode 1 to 3, none for another mode
    // The advanced list item of the open device's model; "-1" when the model lacks it.
    QString AdvancedItem(int item) const;

    // Update engine.
    bool ShowCheckMessage(const QString& text);
    void StartReceiverRun();
    void RunUpdateStep(int step, int kind, QString versionText);
    void FindStep(int kind, const QString& versionText);
    void StartStep(int kind, const QString& versionText);
    void EndStep(int kind);
    void FinishReceiverUpdate();
    void FinishMouseUpdate();
    void EndFlow();
    void FailRun();
    void ShowStartWarning(const QString& text);
    bool WriteUpdateLog();
    void SetWaitingPicture();
    void SetRestingPicture();
    void SetUpToDateText();
    void SetReceiveCaption();
    void UpdateEntry();
    void ArmSilenceWatch();

    // Dialogs the page holds and never shows; they live and follow the hub with the page.
    LedInfo ReceiverLightInfo;
    InputPicA PictureInputA;
    InputPicB PictureInputB;
    LightModeSet LightModeDialog;

    Ui::FormSetting* ui;
    QString PictureFolder;
    QString ButtonTextColour;
    QPoint LabelOrigin;
    QButtonGroup* ReceiverLightGroup = nullptr;
    UpDateWarning* Warning = nullptr;
    SteppableTimer* SilenceWatch = nullptr;
    bool FontsScaled = false;

    // Texts of the current language that the update flow shows.
    QString ReceiveText;
    QString NoDeviceText;
    QString SameDeviceText;
    QString VerNewText;
    QString NoRecieveText;
    QString NoUSBText;
    QString ErrorText;
    QString MultiMouseText;
    QString MultiDongleText;

    // Engine.
    int UpdateStep = 0;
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
    // The image the library upgrades from, owned for the whole run.
    QByteArray RunImage;
    // The update button shows the up-to-date text: the update entry does nothing.
    bool ButtonUpToDate = false;
    // A run's end was shown (success or failure) in the repair dialog.
    bool FinalStateShown = false;
    bool AnyStageSucceeded = false;
    bool AnyStageFailed = false;
};

#endif
