#ifndef DIALOGMAIN_H
#define DIALOGMAIN_H

#include <QDialog>
#include <QPoint>
#include <QString>
#include <QSystemTrayIcon>

class DialogChange;
class Dialog;
class QAction;
class QMenu;

namespace Ui {
class DialogMain;
}

// The program's only top-level window: a stack of the device page (0) and the configuration
// window (1), the notification-area icon, the window-wide keys, the offline notice and the
// orderly shutdown.
class DialogMain : public QDialog
{
    Q_OBJECT

public:
    explicit DialogMain(QWidget* parent = nullptr);
    ~DialogMain() override;

private slots:
    void SlotChangeMainDialog(int index);
    void SlotChangeSize(int index);
    void SlotMouseOffLine(int index);
    void SlotUpPageLight();
    void on_activatedSysTrayIcon(QSystemTrayIcon::ActivationReason reason);
    void slotActionMain();
    void slotActionExitApp();
    void SlotAllLanguage(int index);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // The one orderly shutdown every way out ends in; a test's window may hold it back, so that a
    // way out that should have been refused fails the test instead of ending it.
    virtual void ShutDown();

private:
    // A device that answers refused a change: told as such, with no offline state and no re-read.
    void TellRefusedChange();
    void TellSettingsNotWritten(const QString& path, const QString& reason);
    void TellRecordNotWritten(const QString& path, const QString& reason);
    // The form has no push button: nothing to do. A plain member, so that connecting the form's
    // slots by name does not look for it.
    void on_pushButton_clicked();

    void FinishStart();
    void CloseSessionDialogs();
    void ShowRefusedFiles();
    void TakeInstallerLanguage();
    void PlaceOnScreen();
    void HideToTray();
    void ShowFromTray(bool announceHost);
    bool RefuseExitDuringWrite();
    void PairOnDevicePage();
    void PairAndResumeSession(bool pairFromDevicePage);
    // The failure record of an update could not be written: the run keeps it; the user learns that
    // the device should be repaired before the program ends.
    void TellUpdateRecordNotSaved(const QString& path, const QString& reason);
    void PlaceCentred(QWidget* dialog, int dx = 0, int dy = 0) const;

    QMenu* TrayMenu = nullptr;
    QSystemTrayIcon* TrayIcon = nullptr;
    QAction* TrayMainAction = nullptr;
    QAction* TrayExitAction = nullptr;
    Ui::DialogMain* ui;
    QPoint DragOffset;
    QPoint PressPos;
    QPoint PressWindowPos;
    DialogChange* DevicePage = nullptr;
    QString PictureDir;
    Dialog* ConfigWindow = nullptr;
    bool ShuttingDown = false;
    bool FinishStartQueued = false;
    QString TrayMainText;
    QString TrayExitText;
    QString UpdateRunningText;
    // Without a notification area the window is minimised instead of hidden.
    bool MinimisedForTray = false;
    bool TrayConnected = false;
    // registry.ini was told at the start as a file that is not replaced.
    bool RegistryToldAtStart = false;
    bool RecordFailureTold = false;
    // The writes of the installer's language hand-over that failed (file, reason), told with the
    // start's notices.
    QList<QPair<QString, QString>> HandOverFailures;
};

#endif
