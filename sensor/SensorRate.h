#ifndef SENSORRATE_H
#define SENSORRATE_H

#include <QFrame>

class QButtonGroup;

namespace Ui {
class SensorRate;
}

// Rate index 0..6 = 125, 250, 500, 1000, 2000, 4000, 8000 Hz.
constexpr int ReportRateCount = 7;
// A rate the user chose: writes its code (image byte 0) and, when that went through, tells the page
// whether the rate is above 1000 Hz (SigHideModel). An index outside 0..6 does nothing.
void ChooseReportRate(int index);

// The report-rate row of the sensor page: a title and one checkable button per rate, at most one
// checked. A click of the user writes the rate's code (image byte 0) and tells the page whether
// the new rate is above 1000 Hz (SigHideModel). The page shows the device's rate with SetIndex
// and hides the rates the receiver cannot carry with SetRateRange; neither writes anything.
class SensorRate : public QFrame
{
    Q_OBJECT

public:
    explicit SensorRate(QWidget* parent = nullptr);
    ~SensorRate() override;

    // Rate index 0..6 = 125, 250, 500, 1000, 2000, 4000, 8000 Hz; other values change nothing.
    void SetIndex(int index);
    // 0: up to 1000 Hz, 1: up to 4000 Hz, 2: up to 2000 Hz, 3: up to 8000 Hz; other values change
    // nothing. A hidden button keeps its check.
    void SetRateRange(int range);
    void SetTitle(QString text);

private slots:
    void on_Button125HZ_clicked(bool checked);
    void on_Button250HZ_clicked(bool checked);
    void on_Button500HZ_clicked(bool checked);
    void on_Button1000HZ_clicked(bool checked);
    void on_Button2000HZ_clicked(bool checked);
    void on_Button4000HZ_clicked(bool checked);
    void on_Button8000HZ_clicked(bool checked);

private:
    void RateClicked(int index, bool checked);

    Ui::SensorRate* ui;
    QString PictureFolder;
    QButtonGroup* RateGroup = nullptr;
};

#endif
