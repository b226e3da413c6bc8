#ifndef LAMPLIGHT_H
#define LAMPLIGHT_H

#include "FlashDataMap.h"
#include "LightPresetColors.h"

#include <QWidget>
#include <array>

namespace Ui {
class LampLight;
}

class QSpinBox;
class QToolButton;

// The lighting page: effect mode, colour (number fields, presets, a strip picked from the screen),
// brightness, speed, light off while moving and the idle light-off time of the light bar. Every
// edit goes to the mouse through its field setter; device reads, light-bar reports, snapshots and
// imports fill the page without sending anything back.
class LampLight : public QWidget
{
    Q_OBJECT

public:
    explicit LampLight(QWidget* parent = nullptr);
    ~LampLight() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private slots:
    void on_AddR_clicked();
    void on_AddG_clicked();
    void on_AddB_clicked();
    void on_ReduceR_clicked();
    void on_ReduceG_clicked();
    void on_ReduceB_clicked();
    void on_RSpinBox_valueChanged(int value);
    void on_GSpinBox_valueChanged(int value);
    void on_BSpinBox_valueChanged(int value);
    void on_horizontalLight_valueChanged(int value);
    void on_horizontalSpeed_valueChanged(int value);
    void on_LightMod_currentIndexChanged(int index);

public slots:
    void SlotUpDataLightUILight(const FlashDataMap& image);
    void SlotUpDataLightUIA(FlashDataMap image);
    void SlotFormResetLight();

private slots:
    void on_RippeControl_clicked(bool checked);
    void on_horizontalLight_sliderMoved(int value);
    void on_horizontalSpeed_sliderMoved(int value);

public slots:
    void SlotAllLanguage(int index);

private:
    void SetStyles();
    // The rows and the colour group that mode index shows; indexes outside the table change nothing.
    void ApplyModeLayout(int index);
    void ShowImage(const FlashDataMap& image, bool slidersEnabled);
    void ShowPreview(int red, int green, int blue);
    // The offline guard of the +/- buttons, the presets and the strip: false (after the offline
    // notice) when the page may send and the device does not answer.
    bool ColourActionAllowed() const;
    void StepComponent(QSpinBox* component, int step);
    void SendColour();
    // Sets the three colour fields in order, as a preset or the strip does.
    void SetColourFields(int red, int green, int blue);
    void ApplyPreset(const LightPreset& preset);
    void PickColour();

    Ui::LampLight* ui;
    QString PictureFolder;
    // The preset buttons in the order of LightPresetColors.
    std::array<QToolButton*, LightPresetColors.size()> PresetButtons{};
    bool ColourSendFailed = false; // a colour send of SetColourFields failed
};

#endif
