#ifndef SENSOREFFECT_H
#define SENSOREFFECT_H

#include <QFrame>
#include <QString>

namespace Ui {
class SensorEffect;
}

// The DPI indicator light of the sensor page: a mode (0 off, 1 steady, 2 breathing), the breathing
// speed 1-5 and the steady brightness in ten steps, written into the DPI light block (bytes 63-66).
// Only the slider the mode uses is shown; a grey line stands in for the other. Changes of the user
// are written at once; so are changes the page makes outside UiLoading (a DPI-light report).
class SensorEffect : public QFrame
{
    Q_OBJECT

public:
    explicit SensorEffect(QWidget* parent = nullptr);
    ~SensorEffect() override;

    static constexpr int BrightnessSteps = 10;
    // The slider position of a stored brightness (16 -> 1 ... 255 -> 10); other bytes unchanged.
    static int BrightnessPosition(int brightness);

    // Mode 0-2: selects it (its change runs as a choice does) and shows its rows.
    void SetIndex(int mode);
    void SetSpeedValue(int value);
    void SetLightValue(int position);
    void SetSlidersEnabled(bool on);
    void SetItemText(int item, QString text);
    void SetText(QString text);
    void SetSpeedText(QString text);
    void SetLightText(QString text);

private slots:
    void on_Model_currentIndexChanged(int index);
    void on_SpeedH_valueChanged(int value);
    void on_SpeedH_sliderMoved(int position);
    void on_LightH_valueChanged(int value);
    void on_LightH_sliderMoved(int position);

private:
    void ShowRowsOf(int mode);

    Ui::SensorEffect* ui;
    QString PictureFolder;
};

#endif
