#ifndef DIALOGCHANGE_H
#define DIALOGCHANGE_H

#include "DeviceAllInfo.h"

#include <QList>
#include <QPixmap>
#include <QString>
#include <QWidget>

class QLabel;
class mytoolButtonEnter;

namespace Ui {
class DialogChange;
}

// The device page: the supported devices found on the bus, three to a page, each with its picture,
// online mark, connection and receiver class. A click on a device opens it.
class DialogChange : public QWidget
{
    Q_OBJECT

public:
    // When the page runs its first discovery: at once, or when startDiscovery is called (the top
    // window does so once it is on screen, so that the discovery's notices come over it).
    enum class FirstDiscovery
    {
        Now,
        Later,
    };

    explicit DialogChange(QWidget* parent = nullptr, FirstDiscovery first = FirstDiscovery::Now);
    ~DialogChange() override;

    // Starts decoding the page's background while the window around it is being built.
    static void preloadPictures();

    // Registers the page's USB-change callback, which runs the first discovery at once.
    void startDiscovery();
    // Shows the repair entry and its text when an earlier firmware update failed.
    void showRepairState();
    // Discards the device buttons and builds them again from ListedDevices.
    void rebuildDeviceButtons();
    // Refreshes one listed device and shows its state on its button.
    void updateDeviceButtonImage(int index);
    // Places a dialog over the centre of the page, shifted by dx.
    void placeDialog(QWidget* dialog, int dx = 0) const;

public slots:
    void on_MinButton_clicked();
    void on_CloseButton_clicked();
    void on_RightButton_clicked();
    void on_LeftButton_clicked();
    void on_Repair_clicked();
    void on_comboBox_activated(int index);
    void SlotSameLanguageA(int index);
    void SlotUpDateButton(bool done);
    void SlotEnterKey();
    void slotButtonClicked();
    void SlotAllLanguage(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyStyleSheets();
    void buildPage(int first, int count);
    void removeDeviceButtons();
    void showConnectTip();
    bool refreshAndFindDuplicates();
    void showDuplicateNotice();
    QString offlineTip() const;

    Ui::DialogChange* ui;
    QPixmap Background;
};

// The one device page; the USB-change callback reaches the page through it.
extern DialogChange* DevicePageInstance;
// <appdir>/Picture/DialogChange/
extern QString DevicePagePictureDir;

// Widgets of the listed devices on the current pages, in creation order; position k of the first
// three lists holds device k.
extern QList<mytoolButtonEnter*> DeviceButtons;
extern QList<QLabel*> OfflineMarkers;
extern QList<QLabel*> ConnectionLabels;
extern QList<QLabel*> ClassBadges;

// Texts of the current language.
extern QString ConnectTipText;
extern QString RepairDeviceText;
extern QString OfflineTips1Text;
extern QString OfflineTips2Text;
extern QString MouseIsNewTipText;

// The device page's USB-change callback: finds and lists the devices again.
void OnUsbChangedDevicePage();
void RebuildDeviceButtons();
// Hover refresh of one listed device.
void UpdateDeviceButtonImage(int index);

// The list index carried by a widget name such as "btn2" (prefix "btn"); -1 when there is none.
int ListIndexFromName(const QString& name, const QString& prefix);

#endif
