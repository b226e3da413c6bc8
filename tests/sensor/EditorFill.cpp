/*
 * Loads a flash image's DPI levels into the SensorDPI editor. UiLoading is set and slider signals
 * are blocked for the whole fill, and both are released only at the end. The level combo and the
 * colours are rebuilt while the combo's own signals are held. The slider range is set before any
 * value, then each level's decoded DPI is shown, with the current level's value also put on the
 * slider.
 */
#include "EditorFill.h"

#include "ConfigStore.h"
#include "DpiCoding.h"
#include "SensorDPI.h"
#include "SensorPageState.h"

namespace sensortest {

namespace {

// Two lowercase hex digits per channel: red 10, green 255 and blue 0 give "#0aff00".
QString hexColour(const DpiEntry& entry)
{
    return QStringLiteral("#%1%2%3")
        .arg(entry.red, 2, 16, QLatin1Char('0'))
        .arg(entry.green, 2, 16, QLatin1Char('0'))
        .arg(entry.blue, 2, 16, QLatin1Char('0'));
}

} // namespace

void fillEditor(SensorDPI& editor, const FlashDataMap& image)
{
    UiLoading = true;
    editor.BlockSliderSignals(true);
    editor.ClearLevelCombo();
    editor.SetLevelCount(image.dpiLevelCount);
    editor.SetCurrentLevel(image.currentDpiLevel);
    SensorName = ConfigStore::instance()->value(CurrentModelSection(), QStringLiteral("Sensor"));
    editor.BlockLevelComboSignals(true);
    // Every one of the LevelCountMax levels is filled, not just the image's count.
    for (int level = 0; level < SensorDPI::LevelCountMax; ++level) {
        editor.SetLevelColor(level, hexColour(image.dpi[level]));
        editor.InsertLevelComboItem(level, QString::number(level + 1));
    }
    editor.BlockLevelComboSignals(false);
    editor.ShowSelectedSwatch(image.currentDpiLevel);
    // Without ranges, the slider keeps its old bounds.
    if (const std::optional<DpiBounds> bounds = LoadDpiRanges()) {
        editor.SetSliderMaximum(bounds->MaxDpiText.toInt());
        editor.SetSliderMinimum(bounds->MinDpiText.toInt());
    }
    for (int level = 0; level < SensorDPI::LevelCountMax; ++level) {
        const int value = DecodeDpiEntry(image.dpi[level].xCode, image.dpi[level].flags);
        editor.SetLevelValueText(level, QString::number(value));
        if (level == image.currentDpiLevel) {
            editor.SetSliderValue(value);
            editor.SetValueDisplay(value);
        }
    }
    // This is the zero-based index of the last level: 4 levels give 3.
    editor.ShowLevels(image.dpiLevelCount - 1);
    editor.SetLevelComboIndex(image.dpiLevelCount - 1);
    editor.MoveLevelMarker(image.currentDpiLevel + 1);
    editor.SelectLevel(image.currentDpiLevel);
    editor.BlockSliderSignals(false);
    UiLoading = false;
}

} // namespace sensortest
