#ifndef SENSORRATEB_H
#define SENSORRATEB_H

#include <QFrame>

class QButtonGroup;

namespace Ui {
class SensorRateB;
}

// The report rate as check boxes: a check writes the rate as the rate row does. The 8000 Hz box
// stands outside the exclusive group, so it can be checked together with another. No page places it.
class SensorRateB : public QFrame
{
    Q_OBJECT

public:
    explicit SensorRateB(QWidget* parent = nullptr);
    ~SensorRateB() override;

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

    Ui::SensorRateB* ui;
    QString PictureFolder;
    QButtonGroup* RateGroup = nullptr;
};

#endif
