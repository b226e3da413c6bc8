#ifndef SENSOR_H
#define SENSOR_H

#include "FlashDataMap.h"

#include <QString>
#include <QWidget>

class QListView;

namespace Ui {
class Sensor;
}

// The sensor page of the configuration window: DPI levels with their values and colours, report
// rate, performance mode with its time-out and the DPI light effect of the open mouse; lift-off
// distance, sensor mode and the three sensor switches follow the image but stay hidden.
//
// The page keeps no copy of the settings: it shows the images the session and the wait dialog
// hand it, follows the mouse's DPI, rate and DPI-light reports, and every change of the user goes
// to a setter. While it fills or resets itself UiLoading is set, so that its handlers send nothing.
class Sensor : public QWidget
{
    Q_OBJECT

public:
    explicit Sensor(QWidget* parent = nullptr);
    ~Sensor() override;

public slots:
    void on_Performance_toggled(bool checked);
    // An image from the device or the session's snapshot: SensorPageFilled follows the fill.
    void SlotUpDataSenSorUISensor(const FlashDataMap& image);
    void SlotFormReset();
    void SlotUpDataReportRate(const int& index);
    void SlotUpDataDPI(const int& index);
    void SlotUpDataDPILed(const FlashDataMap& image);
    // An imported image or the wait dialog's snapshot.
    void SlotUpDataSenSorUIB(FlashDataMap image);
    void on_ModelChoose_currentIndexChanged(int index);
    void on_Performance_clicked(bool checked);
    void on_PerformanceOpen_currentIndexChanged(int index);
    void SlotAllLanguage(int index);
    // After the user's rate change: 1 above 1000 Hz, 0 up to it.
    void SlotHideModel(int index);

protected:
    void changeEvent(QEvent* event) override;

private:
    void SetStyles();
    void ShowImage(FlashDataMap image, bool fromSession);
    void ShowDpiLight(const FlashDataMap& image);
    void ShowDpiLevels(const FlashDataMap& image);
    void PlaceSections();
    bool ModeSelectable() const;
    // Corded: row 2 shown, selected and the box disabled; otherwise the stored mode, row 2 hidden.
    void ShowCordedMode();
    void ShowStoredMode(int row);

    Ui::Sensor* ui;
    QString SensorPageDir;
    QString MinDpiText;
    QString MaxDpiText;
    QString SensorPictureDir;
    QListView* ModeListView = nullptr;
    QString SensorModeSelSensors;
    QString LodCalSensors;
    QString RippleSensors;
    QString FixLineSensors;
    QString MotionSyncSensors;
    QString MousepadCalSensors;
    // changeEvent runs before the form is complete (setupUi sets the title).
    bool FormReady = false;
};

#endif
