#ifndef DIALOG_H
#define DIALOG_H

#include <QString>
#include <QWidget>

class Buttoninterface;
class FormSetting;
class LampLight;
class Macro;
class QButtonGroup;
class QToolButton;
class Sensor;
class UpDataParam;

namespace Ui {
class Dialog;
}

// The configuration window: page 1 of the top window. It holds the configuration pages with their
// page buttons, the battery display, the wait dialog of every session read and the header actions
// back, minimise and close.
class Dialog : public QWidget
{
    Q_OBJECT

public:
    explicit Dialog(QWidget* parent = nullptr);
    ~Dialog() override;

public slots:
    void WindowClosed();
    void WindowMin();
    // The session has ended: a wait deferred behind the update dialog is dropped.
    void SessionEnded();

private slots:
    void on_ButtonMain_clicked();
    void on_SensorButton_clicked();
    void on_MacroButton_clicked();
    void on_LightsButton_clicked();
    void on_UpArrow_clicked();
    void on_SetButton_clicked();
    void SlotSecondDialog();
    void SlotUpDataParam(int index);
    void SlotStartRecord(int index);
    void SlotBattery(const bool& IsCharg, const int& Number, const bool& IsText);
    void SlotMouseIndex(int index);
    void on_CloseButton_clicked();
    void on_FormSetting_clicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Buttons the form does not have: nothing to do. Plain members, so that connecting the form's
    // slots by name does not look for them.
    void on_MouseB_clicked();
    void on_MouseC_clicked();

    void CreatePages();
    void SetStyles();
    void PlaceSecondModel();
    void SaveSnapshot();
    QList<QToolButton*> PageButtons() const;

    Ui::Dialog* ui;
    QButtonGroup* PageButtonGroup = nullptr;
    Buttoninterface* ButtonPageWidget = nullptr;
    LampLight* LightPageWidget = nullptr;
    Macro* MacroPageWidget = nullptr;
    Sensor* SensorPageWidget = nullptr;
    FormSetting* SettingPageWidget = nullptr;
    UpDataParam* WaitDialog = nullptr;
    // A wait asked for while the update dialog was shown: it runs once that closes.
    bool WaitDeferred = false;
    QString PictureDir;
};

#endif
