#ifndef UPDATEREPAIR_H
#define UPDATEREPAIR_H

#include <QDialog>
#include <QString>
#include <QStringList>

namespace Ui {
class UpDateRepair;
}

// Repairs a device whose firmware upgrade failed: reads the failure record, checks the connected
// devices, finds the images and upgrades the receiver, then the mouse. It is also the view of the
// settings page's update flow. Every instance follows the same hub signals; the flow's state is
// the globals below, all on the GUI thread (the library's messages are posted there).
class UpDateRepair : public QDialog
{
    Q_OBJECT

public:
    explicit UpDateRepair(QWidget* parent = nullptr);
    ~UpDateRepair() override;

    // Views.
    void ResetView();
    void ShowReady();
    void ShowNotice();
    void SetNoticeText(QString text);
    void ShowUpgrading();
    void HideUpgradeControls();

    // True when the record and the connected devices allow a repair: exactly one device waits in
    // boot mode for the image, and no running device it also fits is listed beside it; otherwise
    // shows why (or nothing, without a record).
    bool CheckRepair();
    // Starts the repair upgrade found by the last check.
    void StartRepair();
    // Repairs the one listed receiver with the image the last receiver search chose.
    void StartCheck(int mode);

    // Escape, the window manager's close and a session's end: refused while the dialog shows a
    // firmware write (as its close button is) and while it takes a failed update to the device page.
    void reject() override;

public slots:
    void SlotAllLanguage(int index);
    void SlotRepairCheckUpdate();
    void SlotAutoRepair(int index);
    void SlotAutoRepairProgress(int value);
    void SlotProgress(int schedue, int Discrib);

private slots:
    void on_CloseButton_clicked();
    void on_NewHong_clicked();
    void on_NewHong_2_clicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    enum class UpgradeButtonMode
    {
        Upgrade,      // starts the repair, or asks the settings page to update
        CloseDialog,  // captioned RepairDevice: closes the dialog (disabled in a notice)
        RepairFailed, // captioned RepairDevice after a failed update: repairs it
    };

    void setUpgradeButtonMode(UpgradeButtonMode mode);
    void setShortcuts();
    // The status line's colour: the error colour for every message but a success. After a
    // success the repair button has nothing left to do and is disabled.
    void showStatus(bool success);
    void closeByRule();
    // A view whose upgrade button has nothing to start: it waits, disabled, for the next check.
    void disableUpgradeButton();
    void repairFailedUpdate();
    void applyStyles();

    Ui::UpDateRepair* ui;
    QString PictureFolder;
    UpgradeButtonMode ButtonMode = UpgradeButtonMode::Upgrade;

    // Texts of the current language.
    QString ToolTextText, CancelText, NoDeviceText, SameDeviceText, NewHong2Text, NoRecieveText, ErrorText,
        FileErrorText, Error2Text, MultiMouseText, MultiDongleText, ReadyUpdateText, UpdateNotMoveText,
        UpDateSuccessText, UpDateFailText, RepairDeviceText;

    // The upgrading view shows until the write's result (or another view) replaces it.
    bool WriteShown = false;
    // Leaving the session for the repair of a failed update: the dialog stays and checks afterwards.
    bool HandingOver = false;
    bool AutoStarted = false;
    QString ReceiverModel;
    int FailedKind = 0;
    QString Section;
    bool ImageFound = false;
};

// The repair dialog the settings page keeps (UpDateRepairDialog, FirmwareUpdateState.h): created
// hidden, without parent, on the first call; the same instance afterwards. Never freed.
UpDateRepair* EnsureUpDateRepairDialog();

// State of the repair flow (GUI thread).
extern bool RepairUpgradeActive; // from a stage's first progress message to its finished message
extern int RepairStage;          // 0 receiver, 1 mouse
extern int RepairStageCount;     // 2 when both images exist: the bar gives each stage half
extern int RepairLastStage;      // the stage that had failed: 0 receiver, 1 mouse
extern int RepairReceiverClass;  // 1, 2, 4 or 8 from the record; 0 otherwise
extern int RepairCid;
extern int RepairMid;
extern QString RepairMidText; // the matched section's MID as the catalogue holds it
extern QString RepairMouseModel;
// A stage that hears nothing from the library for this long has failed (a SteppableTimer: tests step it).
extern int RepairSilenceTimeoutMs;

#endif
