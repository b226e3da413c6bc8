/*
 * The sensor page shows a device's flash image: report rate, sensor mode, lift-off distance,
 * performance switch and time, DPI levels and DPI light. It writes the user's changes through the
 * field setters. Whole images arrive through SigUpDataLightSensor (a session fill that also drives
 * SensorPageFilled) or SigUpDataSensorUIB, and both go through ShowImage. ShowImage sets
 * UiLoading, so the page's own change handlers write nothing while it fills. Reports from the
 * mouse update single parts, and SlotFormReset shows factory values while offline. The Corded row
 * of the mode box is shown only when a cable, or a high-rate receiver above 1000 Hz, makes Corded
 * the mode.
 */
#include "Sensor.h"
#include "ui_Sensor.h"

#include "BlockingEmit.h"
#include "ConfigStore.h"
#include "DpiCoding.h"
#include "ExeIsRun.h"
#include "FieldSetters.h"
#include "FlashData.h"
#include "LanguageTable.h"
#include "OptionSheets.h"
#include "Paths.h"
#include "PostMsg.h"
#include "SensorDPI.h"
#include "SensorDefinitions.h"
#include "SensorEffect.h"
#include "SensorPageState.h"
#include "SessionState.h"
#include "Shell.h"
#include "UserFolder.h"

#include <QDir>
#include <QListView>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>
#include <iterator>

namespace {

constexpr int LevelCountMax = SensorDPI::LevelCountMax;

// Image byte 0: the rate code of each report-rate button.
constexpr int RateCodes[] = {8, 4, 2, 1, 16, 32, 64};
// Index 3 of RateCodes holds code 1, the button this name marks as 1000 Hz.
constexpr int Rate1000Hz = 3;

// Gives the button index of a rate code: code 16 gives 4. A code that is not in the table gives
// -1.
int rateIndexOf(int code)
{
    const auto* found = std::find(std::begin(RateCodes), std::end(RateCodes), code);
    return found == std::end(RateCodes) ? -1 : int(found - std::begin(RateCodes));
}

// The three codes that follow 1000 Hz in RateCodes.
bool isHighRate(int code)
{
    return code == 16 || code == 32 || code == 64;
}

// The rates a connection carries, as SensorRate::SetRateRange takes them, by device type.
struct RateRangeOfType
{
    uint8_t deviceType;
    int range;
};
constexpr RateRangeOfType RateRanges[] = {{0, 0}, {2, 0}, {1, 1}, {4, 2}, {3, 3}, {5, 3}};

// Device types missing from RateRanges give -1, and callers then leave the rate range as it is.
int rateRangeOf(uint8_t deviceType)
{
    for (const RateRangeOfType& each : RateRanges) {
        if (each.deviceType == deviceType)
            return each.range;
    }
    return -1;
}

// Receivers of 2, 4 and 8 kHz: above 1000 Hz their mouse runs in the Corded mode.
constexpr uint8_t HighRateReceiverTypes[] = {1, 4, 5};

bool isHighRateReceiver(uint8_t deviceType)
{
    return std::find(std::begin(HighRateReceiverTypes), std::end(HighRateReceiverTypes), deviceType) !=
           std::end(HighRateReceiverTypes);
}

// Image byte 13 (units of 10 s) for each row of PerformanceOpen.
constexpr int PerformanceTimes[] = {3, 6, 12, 30, 60, 90};
// Row 1 of PerformanceTimes holds 6, that is 6 × 10 s, one minute.
constexpr int PerformanceTimeOneMinute = 1;

// Row of ModelChoose that stands for Corded. ShowCordedMode shows it and ShowStoredMode hides it
// again.
constexpr int ModeCorded = 2;

// Language entries of SensorLanguageTable.
enum Entry
{
    // The values are explicit because the language table is indexed by them, not by the order
    // listed here.
    FolderMissingEntry = 27,
    DpiTitle = 0,
    RateTitle = 1,
    SettingsHeading = 2,
    ModeCaption = 3,
    LodCaption = 4,
    PerformanceCaption = 5,
    RippleCaption = 6,
    StraightLineCaption = 7,
    MotionSyncCaption = 8,
    PerformanceTimeFirst = 9, // rows 0..5: entries 9..14
    EffectCaption = 15,
    EffectModeFirst = 16, // modes 0..2: entries 16..18
    EffectSpeed = 19,
    EffectBrightness = 20,
    ModeTip = 21,
    LodTip = 22,
    PerformanceTip = 23,
    MotionSyncTip = 24,
    StraightLineTip = 25,
    RippleTip = 26,
};

// Section positions: the light effect takes the performance rows' place when a model has no
// performance switch (XIn1 = 2).
const QPoint EffectAtPerformance(80, 316);
const QPoint EffectTitleAtPerformance(40, 323);
const QPoint EffectBelowPerformance(80, 456);
const QPoint EffectTitleBelowPerformance(40, 463);

// Factory state the reset shows.
constexpr int ResetSliderMaximum = 26000;
constexpr int ResetSliderMinimum = 100;
constexpr int ResetLevels = 5;
constexpr int ResetCurrentLevel = 1;
constexpr int ResetDpi = 800;
constexpr int ResetEffectMode = 2;
constexpr int ResetEffectSpeed = 3;
constexpr int ResetEffectBrightness = 5;

// Each byte becomes two lowercase hex digits, zero-padded: red 255, green 8 and blue 0 give
// "#ff0800".
QString hexColour(const DpiEntry& entry)
{
    return QStringLiteral("#%1%2%3")
        .arg(entry.red, 2, 16, QLatin1Char('0'))
        .arg(entry.green, 2, 16, QLatin1Char('0'))
        .arg(entry.blue, 2, 16, QLatin1Char('0'));
}

// Reads the key from the Drive<n> section of the model that is open at the time of the call.
QString modelValue(const char* key)
{
    return ConfigStore::instance()->value(CurrentModelSection(), QLatin1String(key));
}

// Missing catalogue keys read as empty, which counts as 0.
int modelNumber(const char* key)
{
    return modelValue(key).toInt();
}

} // namespace

Sensor::Sensor(QWidget* parent) : QWidget(parent), ui(new Ui::Sensor)
{
    ui->setupUi(this);
    // changeEvent touches ui only once this is set, so change events sent during setupUi are left
    // alone.
    FormReady = true;
    for (QWidget* hidden : std::initializer_list<QWidget*>{ui->frame, ui->frame_3, ui->frame_4, ui->frameLOD,
                                                           ui->label_11, ui->ModelChoose})
        hidden->hide();

    SensorPictureDir = platform::appDir() + QStringLiteral("/Picture/Sensor/");
    SensorPageDir = platform::userDataDir() + QStringLiteral("/usersetting/SensorPage");
    connect(PostMsg::instance(), &PostMsg::SigHideModel, this, &Sensor::SlotHideModel);
    // Creates the sensor page's user folder. If that fails, the reason is captured by value and
    // told in a message box.
    const platform::WriteResult folder = platform::makeUserFolder(SensorPageDir);
    if (!folder)
        QTimer::singleShot(0, this, [this, reason = folder.error] {
            ExeIsRun::tell(SensorLanguageTable
                               .textOr(CurrentLanguage, FolderMissingEntry,
                                       tr("The sensor page's folder is not available: %1."))
                               .arg(reason),
                           this);
        });

    // Level.ini may hold 0, a non-number or a large value, so the editor only ever gets 1 to
    // LevelCountMax levels.
    ui->frameDpi->SetLevelCount(std::clamp(LoadLevelIni(), 1, LevelCountMax));
    SetStyles();

    // The feature lists are read once here. SensorListed then checks them against SensorName on
    // each fill.
    const SensorDefinitions definitions = ParseSensorDefinitions();
    const auto list = [&definitions](SensorDefinitions::Feature feature) {
        return definitions.FeatureLists[size_t(feature)];
    };
    SensorModeSelSensors = list(SensorDefinitions::SensorModeSel);
    LodCalSensors = list(SensorDefinitions::LodCal);
    RippleSensors = list(SensorDefinitions::Ripple);
    FixLineSensors = list(SensorDefinitions::FixLine);
    MotionSyncSensors = list(SensorDefinitions::MotionSync);
    MousepadCalSensors = list(SensorDefinitions::MousepadCal);

    // Session signals go through ConnectBlocking, and each of their slots opens a
    // BlockingSlotScope. SigUpDataSensorUIB and the language signal use plain connections.
    ConnectBlocking(&PostMsg::SigUpDataLightSensor, this,
                    [this](const FlashDataMap& image) { SlotUpDataSenSorUISensor(image); });
    ConnectBlocking(&PostMsg::SigFormReset, this, [this]() { SlotFormReset(); });
    ConnectBlocking(&PostMsg::SigUpDataReportRate, this,
                    [this](const int& index) { SlotUpDataReportRate(index); });
    ConnectBlocking(&PostMsg::SigUpDataDPI, this, [this](const int& index) { SlotUpDataDPI(index); });
    ConnectBlocking(&PostMsg::SigUpDataDPILed, this,
                    [this](const FlashDataMap& image) { SlotUpDataDPILed(image); });
    PostMsg* hub = PostMsg::instance();
    connect(hub, &PostMsg::SigUpDataSensorUIB, this, &Sensor::SlotUpDataSenSorUIB);
    connect(hub, &PostMsg::SigAllLanguage, this, &Sensor::SlotAllLanguage);
    // Applies the current language once now, so the texts are set before any signal arrives.
    SlotAllLanguage(CurrentLanguage);
}

Sensor::~Sensor()
{
    delete ui;
}

void Sensor::SetStyles()
{
    const QString& pictures = SensorPictureDir;
    // The comboBox sheet plus black text for a disabled box, which matters for the mode box while
    // it shows Corded.
    const QString comboSheet =
        OptionSheets::comboBox(pictures) + QStringLiteral("QComboBox:disabled{color: rgb(0, 0, 0);}");
    ui->ModelChoose->setStyleSheet(comboSheet);
    ui->PerformanceOpen->setStyleSheet(comboSheet);
    // ModeListView is kept so the Corded row can be hidden and shown later. The mode box keeps the
    // row count it already had.
    ModeListView = OptionSheets::installPopupList(ui->ModelChoose, ui->ModelChoose->maxVisibleItems());
    OptionSheets::installPopupList(ui->PerformanceOpen, 5);

    const QString label = OptionSheets::themeColour(QStringLiteral("LabelColor"));
    const QString labelSheet = QStringLiteral("QLabel{color: rgb(") + label + QStringLiteral(");}");
    ui->label_5->setStyleSheet(labelSheet);
    ui->label_11->setStyleSheet(labelSheet);
    ui->Performance->setStyleSheet(QStringLiteral("QCheckBox{color: rgb(") + label +
                                   QStringLiteral(");}QCheckBox::indicator:checked {image: url(") + pictures +
                                   QStringLiteral("CheckBoxChecked.png") +
                                   QStringLiteral(");}QCheckBox::indicator:unchecked {image: url(") +
                                   pictures + QStringLiteral("CheckBox.png") + QStringLiteral(");}"));
    // Each sheet is scoped by object name, so Title.png is not passed on to widgets inside the
    // button.
    for (QToolButton* title : {ui->TitleButton, ui->TitleButton_2, ui->TitleButton_3, ui->TitleButton_4})
        title->setStyleSheet(QLatin1Char('#') + title->objectName() + QStringLiteral("{border-image: url(") +
                             pictures + QStringLiteral("Title.png") + QStringLiteral(");}"));
}

void Sensor::SlotAllLanguage(int index)
{
    // Looks every entry up in the table for language index. The performance rows and effect modes
    // take consecutive entries from their first entry.
    const auto text = [index](int entry) { return SensorLanguageTable.text(index, entry); };
    ui->frameDpi->SetTitleText(text(DpiTitle));
    ui->frameRate->SetTitle(text(RateTitle));
    ui->label_5->setText(text(SettingsHeading));
    ui->label_11->setText(text(ModeCaption));
    ui->label_11->setToolTip(text(ModeTip));
    ui->frameLOD->SetText(text(LodCaption));
    ui->frameLOD->SetToolTip(text(LodTip));
    ui->Performance->setText(text(PerformanceCaption));
    ui->Performance->setToolTip(text(PerformanceTip));
    ui->frame->SetText(text(RippleCaption));
    ui->frame->SetToolTip(text(RippleTip));
    ui->frame_4->SetText(text(StraightLineCaption));
    ui->frame_4->SetToolTip(text(StraightLineTip));
    ui->frame_3->SetText(text(MotionSyncCaption));
    ui->frame_3->SetToolTip(text(MotionSyncTip));
    for (int row = 0; row < int(std::size(PerformanceTimes)); ++row)
        ui->PerformanceOpen->setItemText(row, text(PerformanceTimeFirst + row));
    ui->frameEffect->SetText(text(EffectCaption));
    for (int mode = 0; mode < 3; ++mode)
        ui->frameEffect->SetItemText(mode, text(EffectModeFirst + mode));
    ui->frameEffect->SetSpeedText(text(EffectSpeed));
    ui->frameEffect->SetLightText(text(EffectBrightness));
}

// ---- User changes ----

void Sensor::on_ModelChoose_currentIndexChanged(int index)
{
    // Corded is the receiver's doing, never a choice sent to the mouse; a mode byte the box has no
    // row for leaves it without one (-1), which is no choice either.
    if (!UiReady || UiLoading || index < 0 || index == ModeCorded)
        return;
    SetSensorMode(index);
}

void Sensor::on_PerformanceOpen_currentIndexChanged(int index)
{
    if (!UiReady || UiLoading || index < 0 || index >= int(std::size(PerformanceTimes)))
        return;
    // A row becomes a time value: row 2 writes 12, that is 120 s.
    SetPerformanceLevel(PerformanceTimes[index]);
}

// A click comes only from the user, so UiLoading is not asked.
void Sensor::on_Performance_clicked(bool checked)
{
    if (UiReady)
        SetPerformanceMode(checked ? 1 : 0);
}

void Sensor::on_Performance_toggled(bool checked)
{
    // toggled fires on clicks and on setChecked alike, so the time list follows the switch during
    // fills too.
    ui->PerformanceOpen->setEnabled(checked);
}

void Sensor::changeEvent(QEvent* event)
{
    // On every change event, once ui exists, the time list's enabled state is set again from the
    // switch.
    if (FormReady)
        ui->PerformanceOpen->setEnabled(ui->Performance->isChecked());
    QWidget::changeEvent(event);
}

// ---- Showing an image ----

void Sensor::SlotUpDataSenSorUISensor(const FlashDataMap& image)
{
    BlockingSlotScope scope;
    ShowImage(image, true);
}

void Sensor::SlotUpDataSenSorUIB(FlashDataMap image)
{
    // No blocking scope here, and fromSession is false, so SensorPageFilled is left untouched.
    ShowImage(image, false);
}

void Sensor::ShowImage(FlashDataMap image, bool fromSession)
{
    // The level count and the current level index the editor's levels and the image's entries.
    ClampDpiLevels(image);
    // One copy of the device info serves the whole fill.
    const DeviceAllInfo device = CurrentDevice.copy();

    ui->frameDpi->ClearLevelCombo();
    // Slider signals stay blocked until the end, so setting bounds and values emits nothing.
    ui->frameDpi->BlockSliderSignals(true);
    ui->frameDpi->SetSliderEnabled(true);
    ui->frameEffect->SetSlidersEnabled(true);
    // For a session fill, SensorPageFilled stays false until every part below is shown.
    if (fromSession)
        SensorPageFilled = false;
    UiLoading = true;

    ui->frameDpi->SetLevelCount(image.dpiLevelCount);
    ui->frameDpi->SetCurrentLevel(image.currentDpiLevel);

    // A cable carries 2000 and 4000 Hz as 1000 Hz (8000 Hz stays).
    ui->frameRate->SetIndex(rateIndexOf(image.reportRate));
    if (device.Wired && (image.reportRate == 16 || image.reportRate == 32))
        ui->frameRate->SetIndex(Rate1000Hz);

    // SensorName must be set before ShowDpiLevels: LoadDpiRanges and DecodeDpiEntry read it to
    // pick table or formula.
    SensorName = modelValue("Sensor");
    // Only sensor 3950 gets the extra LOD item.
    if (SensorName == QLatin1String("3950"))
        ui->frameLOD->AddItem();
    else
        ui->frameLOD->RemoveItem();

    if (ModeSelectable()) {
        ui->ModelChoose->setEnabled(true);
        // Corded is shown for a cable, or for a 2, 4 or 8 kHz receiver running above 1000 Hz.
        // Otherwise the stored sensorMode row is shown.
        if (device.Wired || (isHighRateReceiver(device.DeviceType) && isHighRate(image.reportRate)))
            ShowCordedMode();
        else
            ShowStoredMode(image.sensorMode);
    } else {
        ui->ModelChoose->setEnabled(false);
    }

    // The stored distance starts at 1, so distance 1 shows row 0.
    ui->frameLOD->SetIndex(image.liftOffDistance - 1);
    ui->Performance->setChecked(image.performanceMode != 0);
    ui->PerformanceOpen->setEnabled(image.performanceMode != 0);
    // A time that is not in PerformanceTimes leaves the row as it was.
    const auto* time =
        std::find(std::begin(PerformanceTimes), std::end(PerformanceTimes), image.performanceTime);
    if (time != std::end(PerformanceTimes))
        ui->PerformanceOpen->setCurrentIndex(int(time - std::begin(PerformanceTimes)));

    ui->frame->SetChecked(image.rippleControl != 0);
    ui->frame_4->SetChecked(image.straightLine != 0);
    ui->frame_3->SetChecked(image.motionSync != 0);
    ShowDpiLight(image);

    ShowDpiLevels(image);
    PlaceSections();

    if (const int range = rateRangeOf(device.DeviceType); range >= 0)
        ui->frameRate->SetRateRange(range);
    // LOD can only be used for sensors listed under LodCal.
    ui->frameLOD->SetEnabled(SensorListed(LodCalSensors, SensorName));
    // Built and filled, but not offered.
    for (QWidget* hidden : std::initializer_list<QWidget*>{ui->frame, ui->frame_4, ui->frame_3})
        hidden->hide();

    ui->frameDpi->BlockSliderSignals(false);
    // UiLoading is cleared before SensorPageFilled is set, so handlers write again from here on.
    UiLoading = false;
    if (fromSession)
        SensorPageFilled = true;
}

void Sensor::ShowDpiLevels(const FlashDataMap& image)
{
    SensorDPI* editor = ui->frameDpi;
    // More grades than entries would read the light block as levels.
    const int grades = std::clamp(modelNumber("DPIMaxGrade"), 0, LevelCountMax);
    // Combo signals are blocked while rows are inserted, so no level-count change is written.
    editor->BlockLevelComboSignals(true);
    for (int level = 0; level < grades; ++level) {
        editor->SetLevelColor(level, hexColour(image.dpi[level]));
        editor->InsertLevelComboItem(level, QString::number(level + 1));
    }
    editor->BlockLevelComboSignals(false);
    editor->ShowSelectedSwatch(image.currentDpiLevel);

    // A model without a usable DPIRange keeps the bounds the slider has.
    if (const std::optional<DpiBounds> bounds = LoadDpiRanges()) {
        MinDpiText = bounds->MinDpiText;
        MaxDpiText = bounds->MaxDpiText;
        editor->SetSliderMaximum(MaxDpiText.toInt());
        editor->SetSliderMinimum(MinDpiText.toInt());
    }
    for (int level = 0; level < grades; ++level) {
        // With the formula and a sensor other than 3395/3950, xCode 15 and flags 0 give (15 + 1) ×
        // 50 = 800. Flags 0x22 give (15 + 1) × 100 = 1600.
        const int dpi = DecodeDpiEntry(image.dpi[level].xCode, image.dpi[level].flags);
        editor->SetLevelValueText(level, QString::number(dpi));
        // Only the current level moves the slider and the value display.
        if (level == image.currentDpiLevel) {
            editor->SetSliderValue(dpi);
            editor->SetValueDisplay(dpi);
        }
    }
    // Combo row i stands for i + 1 levels: 5 levels show row 4, whose text is "5".
    editor->ShowLevels(image.dpiLevelCount - 1);
    editor->SetLevelComboIndex(image.dpiLevelCount - 1);
    // The marker counts from 1 while the level index counts from 0.
    editor->MoveLevelMarker(image.currentDpiLevel + 1);
    editor->SelectLevel(image.currentDpiLevel);
}

// Models with XIn1 = 2 have no performance switch: the light effect moves up in its place. Once
// hidden, the switch stays hidden.
void Sensor::PlaceSections()
{
    // The title, the heading and the time list are shown on every fill, and the mode caption and
    // LOD are hidden. A performance switch hidden once is never shown again here.
    ui->TitleButton_4->show();
    ui->label_5->show();
    ui->label_11->hide();
    ui->frameLOD->hide();
    const bool noPerformanceSwitch = modelNumber("XIn1") == 2;
    if (noPerformanceSwitch)
        ui->Performance->hide();
    ui->PerformanceOpen->show();
    // Without the switch, the light effect and its title move up into the performance rows' place.
    ui->frameEffect->move(noPerformanceSwitch ? EffectAtPerformance : EffectBelowPerformance);
    ui->TitleButton_3->move(noPerformanceSwitch ? EffectTitleAtPerformance : EffectTitleBelowPerformance);
}

// Mode 1 and 2 with the light on show the stored mode; other modes leave the list as it is.
void Sensor::ShowDpiLight(const FlashDataMap& image)
{
    // Speed is always shown, and brightness is shown through BrightnessPosition.
    const DpiLedBlock& light = image.dpiLed;
    if (light.on == 0)
        ui->frameEffect->SetIndex(0);
    else if (light.mode == 1 || light.mode == 2)
        ui->frameEffect->SetIndex(light.mode);
    ui->frameEffect->SetSpeedValue(light.speed);
    ui->frameEffect->SetLightValue(SensorEffect::BrightnessPosition(light.brightness));
}

bool Sensor::ModeSelectable() const
{
    // Mode selection is offered only for sensors listed under SensorModeSel.
    return SensorListed(SensorModeSelSensors, SensorName);
}

void Sensor::ShowCordedMode()
{
    // The row is unhidden before it is selected, and the box is then disabled so Corded cannot be
    // picked away.
    ModeListView->setRowHidden(ModeCorded, false);
    ui->ModelChoose->setCurrentIndex(ModeCorded);
    ui->ModelChoose->setEnabled(false);
}

void Sensor::ShowStoredMode(int row)
{
    ui->ModelChoose->setEnabled(true);
    // The stored row is selected before the Corded row is hidden.
    ui->ModelChoose->setCurrentIndex(row);
    ModeListView->setRowHidden(ModeCorded, true);
}

// ---- Resetting ----

// The device is offline and has no snapshot: the model's factory look. SensorName, the DPI ranges
// and SensorPageFilled stay as they are.
void Sensor::SlotFormReset()
{
    BlockingSlotScope scope;
    // UiLoading keeps the mode and time handlers from writing the factory values.
    UiLoading = true;
    SensorDPI* editor = ui->frameDpi;
    editor->SetSliderMaximum(ResetSliderMaximum);
    editor->SetSliderMinimum(ResetSliderMinimum);
    editor->LoadDefaultLevels();
    editor->ClearLevelCombo();
    for (int level = 0; level < ResetLevels; ++level)
        editor->InsertLevelComboItem(level, QString::number(level + 1));
    editor->BlockLevelComboSignals(false);
    editor->ShowLevels(ResetLevels - 1);
    editor->SetLevelComboIndex(ResetLevels - 1);
    editor->MoveLevelMarker(ResetCurrentLevel + 1);
    editor->SelectLevel(ResetCurrentLevel);

    ui->frameLOD->SetIndex(0);
    ui->Performance->setEnabled(true);
    ui->Performance->setChecked(true);
    ui->frame_3->SetChecked(true);
    editor->SetSliderValue(ResetDpi);
    editor->SetValueDisplay(ResetDpi);

    const DeviceAllInfo device = CurrentDevice.copy();
    // Only for a known device type: the rate range is set, 1000 Hz is shown and mode row 0 is
    // picked with signals blocked, so nothing is written.
    if (const int range = rateRangeOf(device.DeviceType); range >= 0) {
        ui->frameRate->SetRateRange(range);
        ui->frameRate->SetIndex(Rate1000Hz);
        const QSignalBlocker blocker(ui->ModelChoose);
        ui->ModelChoose->setCurrentIndex(0);
    }
    // On a cable, Corded is shown with signals blocked.
    if (device.Wired) {
        const QSignalBlocker blocker(ui->ModelChoose);
        ui->ModelChoose->setCurrentIndex(ModeCorded);
    }
    {
        const QSignalBlocker blocker(ui->PerformanceOpen);
        // Row 1 is one minute. The blocker keeps the time from being written.
        ui->PerformanceOpen->setCurrentIndex(PerformanceTimeOneMinute);
    }
    ui->frameLOD->SetIndex(0);
    ui->frameEffect->SetIndex(ResetEffectMode);
    ui->frameEffect->SetSpeedValue(ResetEffectSpeed);
    ui->frameEffect->SetLightValue(ResetEffectBrightness);
    ui->Performance->setChecked(false);
    ui->PerformanceOpen->setEnabled(false);
    ui->frame_3->SetChecked(true);
    ui->frame_4->SetChecked(false);
    ui->frame->SetChecked(false);
    UiLoading = false;
}

// ---- Reports of the mouse ----

void Sensor::SlotUpDataReportRate(const int& index)
{
    BlockingSlotScope scope;
    // The report carries a rate code, not a row. Unknown codes are ignored.
    const int rate = rateIndexOf(index);
    if (rate < 0)
        return;
    ui->frameRate->SetIndex(rate);
    // A wired device, or a sensor without mode selection, only gets the rate button updated.
    if (!ModeSelectable() || CurrentDevice.copy().Wired)
        return;
    // Not a fill: leaving Corded writes the stored mode back through the box's handler.
    if (isHighRate(index))
        ShowCordedMode();
    else
        ShowStoredMode(FlashData.read([](const FlashDataMap& image) { return int(image.sensorMode); }));
}

// The mouse's DPI button: the level is shown as current without being written back.
void Sensor::SlotUpDataDPI(const int& index)
{
    BlockingSlotScope scope;
    // With UiReady false, handlers triggered by the level changes below do not write back. The
    // slot ends with UiReady true whatever it was before.
    UiReady = false;
    // The marker moves for any index. Selection and current level change only for 0 to
    // LevelCountMax - 1.
    ui->frameDpi->MoveLevelMarker(index + 1);
    if (index >= 0 && index < LevelCountMax) {
        ui->frameDpi->SelectLevel(index);
        ui->frameDpi->SetCurrentLevel(index);
    }
    UiReady = true;
}

// Outside UiLoading: a reported light that differs from the page is written back once.
void Sensor::SlotUpDataDPILed(const FlashDataMap& image)
{
    BlockingSlotScope scope;
    ShowDpiLight(image);
}

void Sensor::SlotHideModel(int index)
{
    // Index 1 with a high-rate receiver shows Corded, and index 0 on a wireless device shows the
    // stored mode. Any other pair changes nothing.
    if (!ModeSelectable())
        return;
    const DeviceAllInfo device = CurrentDevice.copy();
    if (index == 1 && isHighRateReceiver(device.DeviceType))
        ShowCordedMode();
    else if (index == 0 && !device.Wired)
        ShowStoredMode(FlashData.read([](const FlashDataMap& image) { return int(image.sensorMode); }));
}
