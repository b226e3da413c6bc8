/*
 * Edits up to eight DPI levels side by side: each row's check box selects the current level, its
 * colour button opens a shared colour dialog, and its slider produces a snapped value that the
 * row's display shows and that is then sent. The per-widget slots all pass a level 0..7 to
 * ValueChanged, LevelToggled or ColourClicked, which find the row's widgets through row(). The
 * count chooser hides the rows past the chosen index. When the current level would be hidden, it
 * swaps that level's value and colour into the new last row. Sends happen only once UiReady is
 * set, UiLoading is clear and the device answers.
 */
#include "SensorDPIB.h"
#include "ui_SensorDPIB.h"

#include "ColourDialog.h"
#include "DpiCoding.h"
#include "FieldSetters.h"
#include "FlashData.h"
#include "MySlider.h"
#include "OptionSheets.h"
#include "Paths.h"
#include "SensorPageState.h"
#include "SessionState.h"
#include "Shell.h"

#include <QButtonGroup>
#include <QSignalBlocker>
#include <memory>
#include <vector>

namespace {

constexpr int LevelCount = SensorDPIB::LevelCountMax;

bool isLevel(int level)
{
    return level >= 0 && level < LevelCount;
}

// Starting colour of each level, indexed by level; the colour buttons still show red until
// ShowChosenColour first restyles them.
const std::array<const char*, LevelCount> DefaultColours = {"#ff0000", "#ffff00", "#ffaa00", "#00ff00",
                                                            "#aaffff", "#aa55ff", "#9f0000", "#00d4d4"};

// "#rrggbb", lower case.
QString colourText(const QColor& colour)
{
    // Each component becomes two lower-case hex digits, zero-padded: QColor(255, 128, 0) gives
    // "#ff8000".
    auto pair = [](int component) { return QStringLiteral("%1").arg(component, 2, 16, QLatin1Char('0')); };
    return QLatin1Char('#') + pair(colour.red()) + pair(colour.green()) + pair(colour.blue());
}

} // namespace

SensorDPIB::SensorDPIB(QWidget* parent) : QFrame(parent), ui(new Ui::SensorDPIB)
{
    ui->setupUi(this);
    PictureFolder = platform::appDir() + QStringLiteral("/Picture/Sensor/");
    for (int level = 0; level < LevelCount; ++level)
        LevelColors[size_t(level)] = QLatin1String(DefaultColours[size_t(level)]);
    // The group is exclusive, so checking one level's box unchecks the previous one, which then
    // emits a toggled(false) that LevelToggled ignores.
    LevelGroup = new QButtonGroup(this);
    LevelGroup->setExclusive(true);
    ColorDialog = new ColourDialog(this);
    // One dialog serves all rows; ColorLevel, set by ColourClicked, tells SetColor which level the
    // chosen colour belongs to.
    connect(ColorDialog, &QColorDialog::colorSelected, this, &SensorDPIB::SetColor);

    ui->label->setStyleSheet(OptionSheets::label());
    ui->ChooseEvent->setStyleSheet(OptionSheets::comboBox(PictureFolder));
    OptionSheets::installPopupList(ui->ChooseEvent, 5);
    const QString sliderStyle = OptionSheets::slider(PictureFolder);
    const QString displayStyle = OptionSheets::valueDisplay();
    const QString boxStyle = OptionSheets::checkBox(PictureFolder);
    for (int level = 0; level < LevelCount; ++level) {
        const Row r = row(level);
        r.slider->setStyleSheet(sliderStyle);
        r.display->setStyleSheet(displayStyle);
        // The id selector limits the sheet to this one button; every button starts red, whatever
        // its level's colour is.
        r.colour->setStyleSheet(
            QLatin1Char('#') + r.colour->objectName() +
            QStringLiteral("{border:0px;border-radius:3px;background-position:center;"
                           "background-repeat:no-repeat;background-color: rgb(255, 0, 0);}"));
        r.level->setStyleSheet(boxStyle);
    }
    // The group holds only the level check boxes, not the colour buttons.
    for (int level = 0; level < LevelCount; ++level)
        LevelGroup->addButton(row(level).level);
}

SensorDPIB::~SensorDPIB()
{
    delete ui;
}

SensorDPIB::Row SensorDPIB::row(int level) const
{
    // Any level other than 0..6, negatives included, maps to the last row, so callers must keep
    // level within 0..7 themselves.
    switch (level) {
    case 0:
        return {ui->MA, ui->BlueButtonA, ui->horizontalSliderA, ui->spinBoxA};
    case 1:
        return {ui->MB, ui->BrightRedButtonA, ui->horizontalSliderB, ui->spinBoxB};
    case 2:
        return {ui->MC, ui->RedButtonA, ui->horizontalSliderC, ui->spinBoxC};
    case 3:
        return {ui->MD, ui->YellowButtonA, ui->horizontalSliderD, ui->spinBoxD};
    case 4:
        return {ui->ME, ui->GreenButtonA, ui->horizontalSliderE, ui->spinBoxE};
    case 5:
        return {ui->MF, ui->PurpleButtonA, ui->horizontalSliderF, ui->spinBoxF};
    case 6:
        return {ui->MG, ui->LightBlueButtonA, ui->horizontalSliderG, ui->spinBoxG};
    default:
        return {ui->MH, ui->LightYellowButtonA, ui->horizontalSliderH, ui->spinBoxH};
    }
}

void SensorDPIB::ShowLevels(int n)
{
    if (!isLevel(n))
        return;
    for (int level = 0; level < LevelCount; ++level) {
        const Row r = row(level);
        // n is the last shown index: n = 2 shows rows 0, 1 and 2 and hides rows 3..7.
        const bool shown = level <= n;
        r.level->setVisible(shown);
        r.colour->setVisible(shown);
        r.slider->setVisible(shown);
        r.display->setVisible(shown);
    }
}

void SensorDPIB::ShowChosenColour(int level)
{
    // Replaces the whole sheet, including the red starting colour, with the level's stored colour;
    // level is not range-checked here.
    row(level).colour->setStyleSheet(
        QStringLiteral("QToolButton{border:0px;border-radius:3px;background-position:center;"
                       "background-repeat:no-repeat;background-color:") +
        LevelColors[size_t(level)] + QStringLiteral(";}"));
}

// Index n stands for n + 1 levels. When the current level would disappear it changes places with
// the new last level, in the editor and in the image.
void SensorDPIB::on_ChooseEvent_currentIndexChanged(int index)
{
    // While UiLoading is set the chooser is being filled, so no count change runs.
    if (UiLoading || !isLevel(index))
        return;
    // Asked once: offline the rows still change and the user is told once.
    const bool answers = !UiReady || FlashDataDeviceAnswers();
    const int previous = CurrentLevel;
    PreviousLevel = previous;
    // Example: with current level 5 and index 2 (three levels), level 5's value and colour move to
    // row 2 and row 2's move to row 5, row 2 is checked and CurrentLevel becomes 2. When previous
    // <= index, the current level stays visible and only the shown rows and the count change.
    if (previous > index) {
        // The blockers keep the setValue calls from reaching ValueChanged, which would snap and
        // send each swapped value; they are released when the vector goes out of scope.
        std::vector<std::unique_ptr<QSignalBlocker>> blockers;
        for (int level = 0; level < LevelCount; ++level)
            blockers.emplace_back(new QSignalBlocker(row(level).slider));
        const Row p = row(previous);
        const Row n = row(index);
        // Values are read from the displays, which hold the snapped values that ValueChanged last
        // wrote.
        const int previousValue = p.display->value();
        const int newValue = n.display->value();
        std::swap(LevelColors[size_t(previous)], LevelColors[size_t(index)]);
        p.slider->setValue(newValue);
        p.display->setValue(newValue);
        n.slider->setValue(previousValue);
        n.display->setValue(previousValue);
        ShowChosenColour(previous);
        ShowChosenColour(index);
        // Checking the box fires LevelToggled through toggled; when the device is offline,
        // HoldLevelSends keeps that from sending SetDpiLevel, and the flag is cleared right after.
        HoldLevelSends = !answers;
        n.level->setChecked(true);
        HoldLevelSends = false;
        // Set here too, because LevelToggled returns early when the device is offline or the page
        // is not ready.
        CurrentLevel = index;
        if (UiReady && answers) {
            // SetDpiEntries receives the image's entries for both levels, copied after the level
            // selection above.
            const FlashDataMap image = FlashData.copy();
            SetDpiEntries(image.dpi[index], image.dpi[previous], index, previous, index);
        }
    }
    ShowLevels(index);
    if (UiReady && answers)
        SendFlashDataChange([index](FlashDataMap& image) { image.dpiLevelCount = uint8_t(index + 1); });
}

void SensorDPIB::ValueChanged(int level, int value)
{
    const Row r = row(level);
    // When the page is ready and not loading but the device does not answer, the display follows
    // the slider unsnapped and nothing is sent.
    if (UiReady && !UiLoading && !FlashDataDeviceAnswers()) {
        r.display->setValue(value);
        return;
    }
    // The page step and value come from the DPI range list; a page step of 0 or less leaves the
    // slider's step as it was. The slider keeps the raw value and only the display shows the
    // snapped one.
    const DpiSnap snap = SnapDpiValue(value, DPIRangeCount, DPIRangeTexts);
    if (snap.pageStep > 0)
        r.slider->setPageStep(snap.pageStep);
    r.display->setValue(snap.value);
    // The first value change after construction only sets SendNextValue; every later one is sent
    // unless ApplyingParams is set.
    if (!SendNextValue) {
        SendNextValue = true;
        return;
    }
    if (!ApplyingParams)
        SendDpiValue(level, snap.value);
}

void SensorDPIB::LevelToggled(int level, bool checked)
{
    // Only a newly checked box acts; an uncheck, loading, a page that is not ready or an offline
    // count change sends nothing and leaves CurrentLevel as it is.
    if (!checked || !UiReady || UiLoading || HoldLevelSends)
        return;
    CurrentLevel = level;
    SetDpiLevel(level);
}

void SensorDPIB::ColourClicked(int level)
{
    // ColorLevel stays set after the dialog closes, so SetColor applies each later chosen colour
    // to this level until another colour button is clicked.
    ColorLevel = level;
    // show() returns at once; the chosen colour arrives later through colorSelected.
    ColorDialog->show();
}

void SensorDPIB::SetColor(QColor color)
{
    if (!isLevel(ColorLevel))
        return;
    // The components are read back from the text: "#ff8000" gives 255, 128 and 0.
    const QString text = colourText(color);
    LevelColors[size_t(ColorLevel)] = text;
    const int red = text.midRef(1, 2).toInt(nullptr, 16);
    const int green = text.midRef(3, 2).toInt(nullptr, 16);
    const int blue = text.midRef(5, 2).toInt(nullptr, 16);
    // The colour is stored and shown even when it is not sent.
    if (UiReady && !UiLoading)
        SetDpiColor(ColorLevel, red, green, blue);
    ShowChosenColour(ColorLevel);
}

// Each of these slots passes its row's level 0..7 on.
void SensorDPIB::on_horizontalSliderA_valueChanged(int value)
{
    ValueChanged(0, value);
}
void SensorDPIB::on_horizontalSliderB_valueChanged(int value)
{
    ValueChanged(1, value);
}
void SensorDPIB::on_horizontalSliderC_valueChanged(int value)
{
    ValueChanged(2, value);
}
void SensorDPIB::on_horizontalSliderD_valueChanged(int value)
{
    ValueChanged(3, value);
}
void SensorDPIB::on_horizontalSliderE_valueChanged(int value)
{
    ValueChanged(4, value);
}
void SensorDPIB::on_horizontalSliderF_valueChanged(int value)
{
    ValueChanged(5, value);
}
void SensorDPIB::on_horizontalSliderG_valueChanged(int value)
{
    ValueChanged(6, value);
}
void SensorDPIB::on_horizontalSliderH_valueChanged(int value)
{
    ValueChanged(7, value);
}

void SensorDPIB::on_MA_toggled(bool checked)
{
    LevelToggled(0, checked);
}
void SensorDPIB::on_MB_toggled(bool checked)
{
    LevelToggled(1, checked);
}
void SensorDPIB::on_MC_toggled(bool checked)
{
    LevelToggled(2, checked);
}
void SensorDPIB::on_MD_toggled(bool checked)
{
    LevelToggled(3, checked);
}
void SensorDPIB::on_ME_toggled(bool checked)
{
    LevelToggled(4, checked);
}
void SensorDPIB::on_MF_toggled(bool checked)
{
    LevelToggled(5, checked);
}
void SensorDPIB::on_MG_toggled(bool checked)
{
    LevelToggled(6, checked);
}
void SensorDPIB::on_MH_toggled(bool checked)
{
    LevelToggled(7, checked);
}

void SensorDPIB::on_BlueButtonA_clicked()
{
    ColourClicked(0);
}
void SensorDPIB::on_BrightRedButtonA_clicked()
{
    ColourClicked(1);
}
void SensorDPIB::on_RedButtonA_clicked()
{
    ColourClicked(2);
}
void SensorDPIB::on_YellowButtonA_clicked()
{
    ColourClicked(3);
}
void SensorDPIB::on_GreenButtonA_clicked()
{
    ColourClicked(4);
}
void SensorDPIB::on_PurpleButtonA_clicked()
{
    ColourClicked(5);
}
void SensorDPIB::on_LightBlueButtonA_clicked()
{
    ColourClicked(6);
}
void SensorDPIB::on_LightYellowButtonA_clicked()
{
    ColourClicked(7);
}
