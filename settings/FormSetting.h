#ifndef FORMSETTING_H
#define FORMSETTING_H

#include "Brennic.h"
#include "DeviceAllInfo.h"
#include "InputPic.h"
#include "LedInfo.h"
#include "LightModeSet.h"
#include "UpdateEngine.h"

#include <QPoint>
#include <QString>
#include <QWidget>

namespace Ui {
class FormSetting;
}

class QButtonGroup;
class UpDateWarning;

// The settings page: language, firmware versions and update, pairing, start at login, the
// desktop's mouse settings, long range and the receiver light, the maker's link. It is the view of
// the firmware update engine (UpdateEngine.h), which runs one step per second of its two check timers.
class FormSetting : public QWidget, protected UpdateEngine
{
    Q_OBJECT

public:
    explicit FormSetting(QWidget* parent = nullptr);
    ~FormSetting() override;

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

    // The update engine's view.
    void ShowDeviceMark(int kind, bool shown) override;
    void ShowStartWarning(const QString& text) override;
    void SetWaitingPicture();
    void SetRestingPicture() override;
    void SetUpToDateText() override;
    void SetReceiveCaption();
    // The version labels and the engine's values together.
    void ShowReceiverVersion(const QString& text);
    void ShowMouseVersion(const QString& text);
    void UpdateEntry();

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
    bool FontsScaled = false;

    // The update button's caption of the current language.
    QString ReceiveText;
    // The update button shows the up-to-date text: the update entry does nothing.
    bool ButtonUpToDate = false;
};

#endif
