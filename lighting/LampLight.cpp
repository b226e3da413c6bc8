/*
 * Runs the light-bar page: a fixed table picks which rows each effect mode shows, user edits reach
 * the device through the field setters, and incoming images or a reset fill the widgets without
 * sending. Every edit handler first asks pageMaySend, so while LightUiLoading is set (by ShowImage
 * and SlotFormResetLight) or UiReady is not, handlers only update widgets. Each of the three
 * colour fields sends the whole colour when it changes; SetColourFields, used by presets and the
 * screen strip, stops further sends after the first failure. A language change rewrites every
 * caption and list item from LightLanguageTable.
 */
#include "LampLight.h"
#include "ui_LampLight.h"

#include "BlockingEmit.h"
#include "FieldSetters.h"
#include "LanguageTable.h"
#include "LightPageState.h"
#include "OptionSheets.h"
#include "Paths.h"
#include "PostMsg.h"
#include "ScreenPicker.h"
#include "Shell.h"
#include "StopCloseTime.h"

#include <QListView>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <algorithm>
#include <array>
#include <initializer_list>

namespace {

// Values the form reset restores. The mode is a list index. Brightness and speed are in the
// widgets' 1..10 scale, which is the device value plus one. The idle value is an index into
// frameClose's items, not a time.
constexpr int ModeOff = 0;
constexpr int DefaultMode = 1;
constexpr int DefaultBrightness = 10;
constexpr int DefaultSpeed = 8;
constexpr int DefaultIdleIndex = 3;

// What each effect mode shows besides the mode list, the switch and the idle time.
struct ModeLayout
{
    bool brightness;
    bool speed;
    bool colour;
};

// Indexed by the mode list's index; its seven rows also bound isMode and the number of mode names
// SlotAllLanguage writes.
constexpr std::array<ModeLayout, 7> ModeLayouts = {{
    {false, false, false}, // off
    {true, true, false},   // colour flow
    {true, true, true},    // single colour, breathing
    {true, false, true},   // mixed colour, steady
    {true, true, false},   // neon
    {true, true, false},   // mixed colours, breathing
    {true, false, false},  // static
}};

// Rejects the -1 a combo box reports when it has no current item, and any index past the table.
bool isMode(int index)
{
    return index >= 0 && index < int(ModeLayouts.size());
}

// Entries of the page's language element.
enum LanguageEntry
{
    // Mode names take entries 1 to 7, one per ModeLayouts row, so the brightness caption starts at
    // 8.
    ModeCaption = 0,
    FirstModeItem = 1,
    BrightnessCaption = 8,
    SpeedCaption = 9,
    MovingCaption = 10,
    IdleCaption = 11,
    // Idle-time item names run from here, one entry per SleepTimeUnits item.
    FirstIdleItem = 12,
    ColourCaption = 23,
    PreviewCaption = 24,
    PresetCaption = 25,
    RedCaption = 26,
    GreenCaption = 27,
    BlueCaption = 28
};

// type is the style selector, such as "QLabel"; the picture is centred once, with no border.
QString pictureSheet(const char* type, const QString& picture)
{
    return QStringLiteral("%1{background-image: url(%2); background-position: center; "
                          "background-repeat: no-repeat; border: none;}")
        .arg(QLatin1String(type), picture);
}

// False before UiReady or while the page is being filled; handlers then update the widgets but
// call no setter.
bool pageMaySend()
{
    return UiReady && !LightUiLoading;
}

// Mouse press positions are in page coordinates, so each child's rectangle is mapped into them
// before the hit test.
QRect geometryIn(const QWidget* page, const QWidget* child)
{
    return QRect(child->mapTo(page, QPoint(0, 0)), child->size());
}

} // namespace

LampLight::LampLight(QWidget* parent) : QWidget(parent), ui(new Ui::LampLight)
{
    ui->setupUi(this);
    PictureFolder = platform::appDir() + QStringLiteral("/Picture/Light/");

    // One handler for the fourteen presets.
    for (size_t i = 0; i < LightPresetColors.size(); ++i) {
        const LightPreset& preset = LightPresetColors[i];
        PresetButtons[i] =
            findChild<QToolButton*>(QStringLiteral("toolButtonColor") + QLatin1Char(preset.letter));
        connect(PresetButtons[i], &QToolButton::clicked, this, [this, &preset]() { ApplyPreset(preset); });
    }

    // The layout alone: the page sends nothing while it is being built.
    ui->line->hide();
    ui->line_2->hide();
    // Called directly instead of through the mode handler, so the first layout is set without any
    // send.
    ApplyModeLayout(ui->LightMod->currentIndex());
    SetStyles();

    PostMsg* hub = PostMsg::instance();
    connect(hub, &PostMsg::SigAllLanguage, this, &LampLight::SlotAllLanguage);
    // Applied once here so the texts match the current language before any SigAllLanguage arrives.
    SlotAllLanguage(CurrentLanguage);
    // Device reads come through this slot with the sliders enabled; SigUpDataLightUIA shows its
    // image with them disabled.
    ConnectBlocking(&PostMsg::SigUpDataLightLight, this,
                    [this](const FlashDataMap& image) { SlotUpDataLightUILight(image); });
    connect(hub, &PostMsg::SigUpDataLightUIA, this, &LampLight::SlotUpDataLightUIA);
    ConnectBlocking(&PostMsg::SigFormReset, this, [this]() { SlotFormResetLight(); });
}

LampLight::~LampLight()
{
    delete ui;
}

void LampLight::SetStyles()
{
    const QString pic = PictureFolder;
    // The last rule keeps styles that show the whole list as a menu to five visible rows.
    ui->LightMod->setStyleSheet(OptionSheets::comboBox(pic) +
                                QStringLiteral("QComboBox{combobox-popup: 0;}"));
    // Seven modes share five visible rows, so the list scrolls and its bar appears only when
    // needed.
    OptionSheets::installPopupList(ui->LightMod, 5)->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    for (QLabel* caption : {ui->label, ui->label_2, ui->label_3, ui->label_4, ui->label_5, ui->label_6,
                            ui->label_8, ui->label_13})
        caption->setStyleSheet(OptionSheets::label());

    const QString label = OptionSheets::themeColour(QStringLiteral("LabelColor"));
    // The theme colour is placed inside rgb(), so it must hold the comma-separated components.
    for (QSpinBox* number : {ui->LightSpinBox_2, ui->SpeedSpinBox_2})
        number->setStyleSheet(
            QStringLiteral("QSpinBox{color: rgb(%1); background: transparent; border: none;}").arg(label));
    const QString field = OptionSheets::themeColour(QStringLiteral("LinEditColorSecond"));
    for (QSpinBox* component : {ui->RSpinBox, ui->GSpinBox, ui->BSpinBox})
        component->setStyleSheet(
            QStringLiteral("QSpinBox{background-color: rgb(0, 0, 0); color: rgb(%1); border: 1px solid gray;}"
                           "QSpinBox:hover{background-color: transparent; color: rgb(%1); "
                           "border: 1px solid gray;}")
                .arg(field));

    for (QSlider* slider : {ui->horizontalLight, ui->horizontalSpeed})
        slider->setStyleSheet(OptionSheets::slider(pic));

    // The toggle shows the Open picture while checked and the Close picture otherwise.
    ui->RippeControl->setStyleSheet(
        QStringLiteral(
            "QToolButton{color: rgb(255, 255, 255); border: none; background-image: url(%1Close.png); "
            "background-position: center; background-repeat: no-repeat;}"
            "QToolButton:checked{background-image: url(%1Open.png);}")
            .arg(pic));
    ui->label_7->setStyleSheet(pictureSheet("QLabel", pic + QStringLiteral("ColorBoard.png")));
    for (QToolButton* reduce : {ui->ReduceR, ui->ReduceG, ui->ReduceB})
        reduce->setStyleSheet(pictureSheet("QToolButton", pic + QStringLiteral("Reduce.png")));
    for (QToolButton* add : {ui->AddR, ui->AddG, ui->AddB})
        add->setStyleSheet(pictureSheet("QToolButton", pic + QStringLiteral("Add.png")));
    ui->labelPreView->setStyleSheet(pictureSheet("QLabel", pic + QStringLiteral("PreviewColor.png")));
    // Picture names use the same letter as the buttons' object names.
    for (size_t i = 0; i < LightPresetColors.size(); ++i)
        PresetButtons[i]->setStyleSheet(
            pictureSheet("QToolButton",
                         pic + QStringLiteral("Color%1.png").arg(QLatin1Char(LightPresetColors[i].letter))));
}

void LampLight::ApplyModeLayout(int index)
{
    if (!isMode(index))
        return;
    const ModeLayout& layout = ModeLayouts[size_t(index)];
    ui->horizontalLight->setVisible(layout.brightness);
    ui->LightSpinBox_2->setVisible(layout.brightness);
    // A hidden slider leaves its line in its place. For example, mode 3 shows the brightness row,
    // hides the speed slider and its number, shows line_2 and shows the colour group.
    ui->line->setVisible(!layout.brightness);
    ui->horizontalSpeed->setVisible(layout.speed);
    ui->SpeedSpinBox_2->setVisible(layout.speed);
    ui->line_2->setVisible(!layout.speed);

    const std::initializer_list<QWidget*> colourGroup = {
        ui->label_6,  ui->label_7, ui->label_8, ui->labelPreView, ui->label_10, ui->label_11,
        ui->label_12, ui->ReduceR, ui->ReduceG, ui->ReduceB,      ui->RSpinBox, ui->GSpinBox,
        ui->BSpinBox, ui->AddR,    ui->AddG,    ui->AddB,         ui->label_13};
    for (QWidget* widget : colourGroup)
        widget->setVisible(layout.colour);
    for (QToolButton* preset : PresetButtons)
        preset->setVisible(layout.colour);
}

void LampLight::on_LightMod_currentIndexChanged(int index)
{
    if (!isMode(index))
        return;
    // While an image is being shown, LightUiLoading is set, so a mode taken from the image only
    // changes the layout.
    if (pageMaySend())
        SetLightMode(index);
    ApplyModeLayout(index);
}

// Keeps the number beside the slider in step while dragging; sending is left to valueChanged.
void LampLight::on_horizontalLight_sliderMoved(int value)
{
    ui->LightSpinBox_2->setValue(value);
}

void LampLight::on_horizontalLight_valueChanged(int value)
{
    ui->LightSpinBox_2->setValue(value);
    // The widgets run 1..10 and the device 0..9, so slider 10 sends 9 and slider 1 sends 0.
    if (pageMaySend())
        SetLightBrightness(value - 1);
}

void LampLight::on_horizontalSpeed_sliderMoved(int value)
{
    ui->SpeedSpinBox_2->setValue(value);
}

void LampLight::on_horizontalSpeed_valueChanged(int value)
{
    ui->SpeedSpinBox_2->setValue(value);
    if (pageMaySend())
        SetLightSpeed(value - 1);
}

void LampLight::on_RippeControl_clicked(bool checked)
{
    // clicked comes only from the user, not from setChecked in ShowImage, so a shown image never
    // sends the toggle.
    if (pageMaySend())
        SetLightToggle(checked ? 1 : 0);
}

void LampLight::on_RSpinBox_valueChanged(int)
{
    // Each component sends the whole colour as all three fields hold it, so one change is one
    // send.
    SendColour();
}

void LampLight::on_GSpinBox_valueChanged(int)
{
    SendColour();
}

void LampLight::on_BSpinBox_valueChanged(int)
{
    SendColour();
}

void LampLight::SendColour()
{
    const int red = ui->RSpinBox->value();
    const int green = ui->GSpinBox->value();
    const int blue = ui->BSpinBox->value();
    // The preview follows every change, even when sending is not allowed.
    ShowPreview(red, green, blue);
    // The failure is recorded for SetColourFields, which then sets the remaining components with
    // their signals blocked.
    if (pageMaySend() && !SetLightColor(red, green, blue))
        ColourSendFailed = true;
}

void LampLight::ShowPreview(int red, int green, int blue)
{
    ui->labelPreView->setStyleSheet(
        QStringLiteral("QLabel{background-color: rgb(%1,%2,%3);border: 2px solid  rgb(220,220,220);}")
            .arg(QString::number(red), QString::number(green), QString::number(blue)));
}

bool LampLight::ColourActionAllowed() const
{
    // The setters' notice ignores this page's loading flag, so it is tested first.
    if (!pageMaySend())
        return true;
    // Reached only when a send could follow; while the page is loading, the action goes ahead and
    // changes the widgets alone.
    return IsDeviceOnline();
}

// Checks the device once; the send itself comes from the field's valueChanged handler through
// SendColour.
void LampLight::StepComponent(QSpinBox* component, int step)
{
    if (!ColourActionAllowed())
        return;
    // The field keeps to 0..255: a step past either end changes and sends nothing.
    component->setValue(component->value() + step);
}

void LampLight::on_AddR_clicked()
{
    StepComponent(ui->RSpinBox, 1);
}

void LampLight::on_AddG_clicked()
{
    StepComponent(ui->GSpinBox, 1);
}

void LampLight::on_AddB_clicked()
{
    StepComponent(ui->BSpinBox, 1);
}

void LampLight::on_ReduceR_clicked()
{
    StepComponent(ui->RSpinBox, -1);
}

void LampLight::on_ReduceG_clicked()
{
    StepComponent(ui->GSpinBox, -1);
}

void LampLight::on_ReduceB_clicked()
{
    StepComponent(ui->BSpinBox, -1);
}

// Each component that changes sends the colour as the fields hold it then: up to three images.
// Once a send has failed, and been told, the remaining components are only shown: one click, one
// notice.
void LampLight::SetColourFields(int red, int green, int blue)
{
    // Cleared first, so a failure from an earlier preset or pick does not silence this one.
    ColourSendFailed = false;
    const std::pair<QSpinBox*, int> components[] = {
        {ui->RSpinBox, red}, {ui->GSpinBox, green}, {ui->BSpinBox, blue}};
    for (const auto& [component, value] : components) {
        // A blocker on nullptr blocks nothing. For example, going from 10,20,30 to a preset of
        // 255,0,0: if red's send fails, green and blue are set under the blocker and send nothing.
        const QSignalBlocker shownOnly(ColourSendFailed ? component : nullptr);
        component->setValue(value);
    }
    // Redrawn from the fields because blocked components skip SendColour, and a value equal to the
    // old one emits no change at all.
    ShowPreview(ui->RSpinBox->value(), ui->GSpinBox->value(), ui->BSpinBox->value());
}

void LampLight::ApplyPreset(const LightPreset& preset)
{
    // One device check covers the whole preset, not one per component.
    if (!ColourActionAllowed())
        return;
    SetColourFields(preset.red, preset.green, preset.blue);
}

void LampLight::PickColour()
{
    if (!ColourActionAllowed())
        return;
    // With no colour under the cursor, the fields stay as they were.
    const std::optional<QColor> colour = platform::colourUnderCursor();
    if (!colour)
        return;
    SetColourFields(colour->red(), colour->green(), colour->blue());
}

void LampLight::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->pos();
    const std::initializer_list<QSpinBox*> components = {ui->RSpinBox, ui->GSpinBox, ui->BSpinBox};
    const bool inComponent = std::any_of(components.begin(), components.end(), [&](QSpinBox* component) {
        return geometryIn(this, component).contains(at);
    });
    if (!inComponent) {
        for (QSpinBox* component : components)
            component->clearFocus();
        setFocus(Qt::OtherFocusReason);
    }
    // Each number field the press misses gives up its focus to the page; the two fields are
    // checked in turn.
    for (QSpinBox* number : {ui->LightSpinBox_2, ui->SpeedSpinBox_2}) {
        if (!geometryIn(this, number).contains(at)) {
            number->clearFocus();
            setFocus(Qt::OtherFocusReason);
        }
    }
    // The strip's rectangle counts even while the colour group is hidden.
    if (QRect(ui->label_7->mapTo(this, QPoint(0, 0)), ui->label_7->size()).contains(at))
        PickColour();
}

void LampLight::ShowImage(const FlashDataMap& image, bool slidersEnabled)
{
    // Sliders are enabled for device reads and disabled for SigUpDataLightUIA images.
    ui->horizontalLight->setEnabled(slidersEnabled);
    ui->horizontalSpeed->setEnabled(slidersEnabled);
    // Set before any widget changes, so handlers that are not blocked below, such as the mode
    // list's, change only the layout.
    LightUiLoading = true;
    {
        // The blocked sliders and colour fields emit nothing, so neither a setter nor SendColour
        // runs; for that reason the numbers beside the sliders are set by hand.
        const QSignalBlocker light(ui->horizontalLight);
        const QSignalBlocker speed(ui->horizontalSpeed);
        const QSignalBlocker red(ui->RSpinBox);
        const QSignalBlocker green(ui->GSpinBox);
        const QSignalBlocker blue(ui->BSpinBox);
        const LedBarBlock& bar = image.ledBar;
        // The widgets keep to 1..10: a stored 10 or more shows as 10.
        ui->horizontalLight->setValue(bar.brightness + 1);
        ui->LightSpinBox_2->setValue(bar.brightness + 1);
        ui->horizontalSpeed->setValue(bar.speed + 1);
        ui->SpeedSpinBox_2->setValue(bar.speed + 1);
        ui->RSpinBox->setValue(bar.red);
        ui->GSpinBox->setValue(bar.green);
        ui->BSpinBox->setValue(bar.blue);
        // Drawn here because the blocked fields never reach SendColour.
        ShowPreview(bar.red, bar.green, bar.blue);
    }
    // A mode past the table leaves the list without a current item and the layout as it was.
    ui->LightMod->setCurrentIndex(image.ledBar.on ? image.ledBar.mode : ModeOff);
    // setChecked emits no clicked, so the toggle is shown without a send.
    ui->RippeControl->setChecked(image.lightOffWhileMoving != 0);
    // The stored time is turned into the index of the matching idle item.
    ui->frameClose->SetIndex(SleepTimeIndexOfUnits(image.sleepTime));
    // Cleared only after every widget is set, so every change above is show-only.
    LightUiLoading = false;
}

void LampLight::SlotUpDataLightUILight(const FlashDataMap& image)
{
    BlockingSlotScope scope;
    ShowImage(image, true);
}

void LampLight::SlotUpDataLightUIA(FlashDataMap image)
{
    ShowImage(image, false);
}

void LampLight::SlotFormResetLight()
{
    BlockingSlotScope scope;
    // Signals stay live here. The flag keeps handlers from sending, and the mode change still
    // applies mode 1's layout: brightness and speed are shown and the colour group is hidden. The
    // colour fields keep their values.
    LightUiLoading = true;
    ui->LightMod->setCurrentIndex(DefaultMode);
    ui->horizontalLight->setValue(DefaultBrightness);
    ui->horizontalSpeed->setValue(DefaultSpeed);
    // Also set directly, because a slider already at its default emits no valueChanged and its
    // number would not be refreshed.
    ui->LightSpinBox_2->setValue(DefaultBrightness);
    ui->SpeedSpinBox_2->setValue(DefaultSpeed);
    ui->RippeControl->setChecked(false);
    ui->frameClose->SetIndex(DefaultIdleIndex);
    LightUiLoading = false;
}

void LampLight::SlotAllLanguage(int index)
{
    const LanguageTable& table = LightLanguageTable;
    const auto text = [&](int entry) { return table.text(index, entry); };
    ui->label->setText(text(ModeCaption));
    // Mode i takes entry FirstModeItem + i, so mode 0 reads entry 1 and mode 6 reads entry 7.
    for (int item = 0; item < int(ModeLayouts.size()); ++item)
        ui->LightMod->setItemText(item, text(FirstModeItem + item));
    ui->label_2->setText(text(BrightnessCaption));
    ui->label_3->setText(text(SpeedCaption));
    ui->label_4->setText(text(MovingCaption));
    ui->label_5->setText(text(IdleCaption));
    for (int item = 0; item < int(SleepTimeUnits.size()); ++item)
        ui->frameClose->SetItemText(item, text(FirstIdleItem + item));
    ui->label_6->setText(text(ColourCaption));
    ui->label_8->setText(text(PreviewCaption));
    ui->label_13->setText(text(PresetCaption));
    // The red, green and blue captions are label_11, label_10 and label_12, in that order.
    ui->label_11->setText(text(RedCaption));
    ui->label_10->setText(text(GreenCaption));
    ui->label_12->setText(text(BlueCaption));
}
