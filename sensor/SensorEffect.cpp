/*
 * Controls the sensor lighting effect through a three-mode chooser, a speed slider and a
 * brightness slider, each slider mirrored by a number box. The mode decides which slider rows are
 * visible. A change of mode, speed or brightness is sent through the field setters only while the
 * page is ready and not loading. The brightness slider works in positions 1..10, which the
 * Brightness table turns into the stored value; BrightnessPosition converts back for the page.
 */
#include "SensorEffect.h"
#include "ui_SensorEffect.h"

#include "FieldSetters.h"
#include "OptionSheets.h"
#include "Paths.h"
#include "SensorPageState.h"
#include "Shell.h"

#include <QSignalBlocker>

namespace {

// Byte 64 for each brightness position 1..10.
constexpr int Brightness[SensorEffect::BrightnessSteps] = {16, 30, 60, 90, 128, 150, 180, 210, 230, 255};

// Which rows each mode shows: the speed slider with its number, the brightness slider with its
// number; a hidden slider's line takes its place.
struct Rows
{
    bool speed;
    bool light;
};
// Mode 0 shows neither slider, mode 1 only brightness and mode 2 only speed.
constexpr int ModeCount = 3;
constexpr Rows RowsOfMode[ModeCount] = {{false, false}, {false, true}, {true, false}};

// One guard for all three sends, so values set while the page loads only update the widgets.
bool sending()
{
    return UiReady && !UiLoading;
}

} // namespace

SensorEffect::SensorEffect(QWidget* parent) : QFrame(parent), ui(new Ui::SensorEffect)
{
    ui->setupUi(this);
    PictureFolder = platform::appDir() + QStringLiteral("/Picture/Sensor/");
    const QString label = OptionSheets::themeColour(QStringLiteral("LabelColor"));
    const QString labelSheet = QStringLiteral("QLabel{color: rgb(") + label + QStringLiteral(");}");
    // All three labels take the theme's label colour.
    for (QLabel* each : {ui->label, ui->label_15, ui->label_14})
        each->setStyleSheet(labelSheet);

    ui->Model->setStyleSheet(OptionSheets::comboBox(PictureFolder));
    OptionSheets::installPopupList(ui->Model, ui->Model->maxVisibleItems());

    const QString sliderSheet =
        QStringLiteral("QSlider::groove:horizontal { border-radius: 2px;  height: 5px;background:#ffffff}"
                       "QSlider:handle:horizontal{ border-radius: 2px;width:  6px;height: 18px;  "
                       "margin-top: -9px;margin-left: 0px; margin-bottom: -9px;margin-right: 0px; "
                       "border-image: url(") +
        PictureFolder + QStringLiteral("HuaKuai.png") +
        QStringLiteral(");} QSlider:sub-page:horizontal{border-radius: 2px;background-color: rgb(") +
        OptionSheets::themeColour(QStringLiteral("SliderColor")) +
        QStringLiteral(
            ");}QSlider:add-page:horizontal{border-radius: 2px;background-color: rgb(255, 255, 255);}");
    ui->SpeedH->setStyleSheet(sliderSheet);
    ui->LightH->setStyleSheet(sliderSheet);

    const QString numberSheet = QStringLiteral("QSpinBox{color: rgb(") + label +
                                QStringLiteral(");background-color: transparent;border: 0px;}");
    ui->SpeedSpinBox->setStyleSheet(numberSheet);
    ui->LightSpinBox->setStyleSheet(numberSheet);
}

SensorEffect::~SensorEffect()
{
    delete ui;
}

int SensorEffect::BrightnessPosition(int brightness)
{
    // Reverses the table: 128 gives 5 and 255 gives 10; a value not in the table comes back
    // unchanged, so 100 gives 100.
    for (int position = 1; position <= BrightnessSteps; ++position) {
        if (Brightness[position - 1] == brightness)
            return position;
    }
    return brightness;
}

void SensorEffect::SetIndex(int mode)
{
    // A changed index runs on_Model_currentIndexChanged, which shows the mode's rows and sends the
    // mode when sending() holds; the blockers below cover only the later ShowRowsOf call.
    ui->Model->setCurrentIndex(mode);
    const QSignalBlocker speed(ui->SpeedH);
    const QSignalBlocker light(ui->LightH);
    ShowRowsOf(mode);
}

void SensorEffect::SetSpeedValue(int value)
{
    // Signals are not blocked: a changed value also updates the number box and is sent when
    // sending() holds.
    ui->SpeedH->setValue(value);
}

void SensorEffect::SetLightValue(int position)
{
    // Takes a position 1..10, not a stored brightness value; convert with BrightnessPosition
    // first.
    ui->LightH->setValue(position);
}

void SensorEffect::SetSlidersEnabled(bool on)
{
    ui->SpeedH->setEnabled(on);
    ui->LightH->setEnabled(on);
}

void SensorEffect::SetItemText(int item, QString text)
{
    ui->Model->setItemText(item, text);
}

void SensorEffect::SetText(QString text)
{
    ui->label->setText(text);
}

void SensorEffect::SetSpeedText(QString text)
{
    ui->label_14->setText(text);
}

void SensorEffect::SetLightText(QString text)
{
    ui->label_15->setText(text);
}

void SensorEffect::ShowRowsOf(int mode)
{
    // A mode outside 0..2 leaves the rows as they were.
    if (mode < 0 || mode >= ModeCount)
        return;
    const Rows rows = RowsOfMode[mode];
    ui->SpeedH->setVisible(rows.speed);
    ui->SpeedSpinBox->setVisible(rows.speed);
    // The line takes the hidden slider's place.
    ui->line->setVisible(!rows.speed);
    ui->LightH->setVisible(rows.light);
    ui->LightSpinBox->setVisible(rows.light);
    ui->line_2->setVisible(!rows.light);
}

void SensorEffect::on_Model_currentIndexChanged(int index)
{
    ShowRowsOf(index);
    // The rows follow the chooser even when nothing is sent.
    if (sending())
        SetDpiEffectMode(index);
}

void SensorEffect::on_SpeedH_valueChanged(int value)
{
    ui->SpeedSpinBox->setValue(value);
    if (sending())
        SetDpiEffectSpeed(value);
}

void SensorEffect::on_SpeedH_sliderMoved(int position)
{
    // Keeps the number in step with the handle during a drag; nothing is sent here.
    ui->SpeedSpinBox->setValue(position);
}

// The slider's range keeps value within 1..10.
void SensorEffect::on_LightH_valueChanged(int value)
{
    ui->LightSpinBox->setValue(value);
    // Sends the table value for the position: position 3 sends 60.
    if (sending())
        SetDpiEffectBrightness(Brightness[value - 1]);
}

void SensorEffect::on_LightH_sliderMoved(int position)
{
    ui->LightSpinBox->setValue(position);
}
