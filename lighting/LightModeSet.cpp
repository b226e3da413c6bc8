/*
 * Shows a dialog with the light mode list, brightness and speed sliders and a colour editor
 * (fields, +/- buttons, presets and a board picked from the screen) whose preview follows the
 * three fields. None of its handlers calls a device setter: a mode change only changes which rows
 * are shown, and a colour change only redraws the preview. Styles come from the ScreeInfo picture
 * folder and the theme, and texts come from ScreenInfoLanguageTable. The close button emits
 * SigButtonCheck before closing.
 */
#include "LightModeSet.h"
#include "ui_LightModeSet.h"

#include "LanguageTable.h"
#include "LightPresetColors.h"
#include "NoticeFrame.h"
#include "OptionSheets.h"
#include "Paths.h"
#include "PostMsg.h"
#include "ScreenPicker.h"

#include <QMouseEvent>
#include <algorithm>
#include <initializer_list>

namespace {

// Unlike the lighting page, each line's visibility is given on its own rather than derived from a
// hidden slider.
struct ModeLayout
{
    bool line;
    bool line2;
    bool colour;
    bool brightness;
    bool speed;
};

// Indexed by mode list index. For example, mode 3 shows line_2, the brightness slider and the
// colour group and hides line and the speed slider; off shows only the two lines.
constexpr std::array<ModeLayout, 7> ModeLayouts = {{
    {true, true, false, false, false}, // off
    {false, false, false, true, true}, // colour flow
    {false, false, true, true, true},  // single colour, breathing
    {false, true, true, true, false},  // mixed colours, steady
    {false, false, false, true, true}, // neon
    {false, false, false, true, true}, // mixed colours, breathing
    {false, true, false, true, false}, // static (no item here)
}};

// Entries of the ScreenInfo element this dialog reads.
constexpr int ModeCaptionEntry = 5;
// Mode names fill entries 6 to 11, one for each of the six items.
constexpr int FirstModeEntry = 6;
constexpr int ModeItems = 6;
constexpr int BrightnessEntry = 13;
constexpr int SpeedEntry = 14;
constexpr int ColourEntry = 15;
constexpr int PreviewEntry = 16;
constexpr int PresetEntry = 17;
constexpr int RedEntry = 18;
constexpr int GreenEntry = 19;
constexpr int BlueEntry = 20;

// The selector is passed whole, so '#' plus an object name limits the rule to that one widget.
QString pictureSheet(const QString& selector, const QString& picture)
{
    return QStringLiteral("%1{background-image: url(%2);border:0px;background-position:center;"
                          "background-repeat:no-repeat;}")
        .arg(selector, picture);
}

// The field clamps to its range, and any real change emits valueChanged, which redraws the
// preview.
void step(QSpinBox* component, int by)
{
    component->setValue(component->value() + by);
}

} // namespace

LightModeSet::LightModeSet(QWidget* parent) : QDialog(parent), ui(new Ui::LightModeSet)
{
    ui->setupUi(this);
    PicturePath = platform::appDir() + QStringLiteral("/Picture/ScreeInfo/");
    NoticeFrame::applyWindowFlags(this);
    // Each preset sets the three fields in turn. Every field that changes redraws the preview, and
    // a field already at the preset's value emits nothing.
    for (size_t i = 0; i < LightPresetColors.size(); ++i) {
        const LightPreset& preset = LightPresetColors[i];
        PresetButtons[i] =
            findChild<QToolButton*>(QStringLiteral("toolButtonColor") + QLatin1Char(preset.letter));
        connect(PresetButtons[i], &QToolButton::clicked, this, [this, &preset]() {
            ui->RSpinBox->setValue(preset.red);
            ui->GSpinBox->setValue(preset.green);
            ui->BSpinBox->setValue(preset.blue);
        });
    }
    // setStyles also applies the layout of the list's current mode.
    setStyles();
    NoticeFrame::scaleFonts(this);
}

LightModeSet::~LightModeSet()
{
    delete ui;
}

void LightModeSet::setStyles()
{
    const QString pic = PicturePath;
    const QString label = OptionSheets::themeColour(QStringLiteral("LabelColor"));
    for (QLabel* caption : {ui->label, ui->label_2, ui->label_3, ui->label_6, ui->label_7, ui->label_8,
                            ui->label_10, ui->label_11, ui->label_12, ui->label_13})
        caption->setStyleSheet(QStringLiteral("QLabel{color: rgb(%1);}").arg(label));
    // The '#' selector applies the picture rule to each button by its own name.
    for (QToolButton* reduce : {ui->ReduceR, ui->ReduceG, ui->ReduceB})
        reduce->setStyleSheet(
            pictureSheet(QLatin1Char('#') + reduce->objectName(), pic + QStringLiteral("Reduce.png")));
    for (QToolButton* add : {ui->AddR, ui->AddG, ui->AddB})
        add->setStyleSheet(
            pictureSheet(QLatin1Char('#') + add->objectName(), pic + QStringLiteral("Add.png")));
    ui->LightModeSetframe->setStyleSheet(
        pictureSheet(QStringLiteral("#LightModeSetframe"), pic + QStringLiteral("Back.png")));
    ui->CloseButton->setStyleSheet(
        QStringLiteral("QToolButton{border:none;background-image:url(%1CloseButton.png);"
                       "background-position:center;background-repeat:no-repeat;}"
                       "QToolButton:hover{background-image:url(%1CloseHover.png);}"
                       "QToolButton:pressed{background-image:url(%1CloseClick.png);}")
            .arg(pic));
    const QString field = OptionSheets::themeColour(QStringLiteral("LinEditColorSecond"));
    for (QSpinBox* component : {ui->RSpinBox, ui->GSpinBox, ui->BSpinBox})
        component->setStyleSheet(
            QStringLiteral(
                "QSpinBox{background-color: rgb(0,0,0);color: rgb(%1);border: 1px solid gray;}"
                "QSpinBox:hover{background-color: transparent;color: rgb(%1);border: 1px solid gray;}")
                .arg(field));
    // Called as a plain function to apply the first layout; it sends nothing.
    on_LightMod_currentIndexChanged(ui->LightMod->currentIndex());
    ui->LightMod->setStyleSheet(OptionSheets::comboBox(pic) +
                                QStringLiteral("QComboBox{combobox-popup: 0;}"));
    // Five rows are visible at once, so the mode list scrolls past that.
    OptionSheets::installPopupList(ui->LightMod, 5);
    const QString slider = OptionSheets::themeColour(QStringLiteral("SliderColor"));
    // The theme's slider colour fills the part of the groove left of the handle.
    for (QSlider* bar : {ui->horizontalLight, ui->horizontalSpeed})
        bar->setStyleSheet(
            QStringLiteral(
                "QSlider::groove:horizontal{height:5px;border-radius:2px;background:white;}"
                "QSlider::handle:horizontal{width:6px;height:18px;border-radius:2px;margin:-9px -1px;"
                "border-image:url(%1Slider.png);}"
                "QSlider::sub-page:horizontal{background: rgb(%2);border-radius:2px;}"
                "QSlider::add-page:horizontal{background:white;border-radius:2px;}")
                .arg(pic, slider));
    ui->labelPreView->setStyleSheet(
        pictureSheet(QStringLiteral("QLabel"), pic + QStringLiteral("PreviewColor.png")));
    for (size_t i = 0; i < LightPresetColors.size(); ++i)
        PresetButtons[i]->setStyleSheet(
            pictureSheet(QStringLiteral("QToolButton"),
                         pic + QStringLiteral("Color%1.png").arg(QLatin1Char(LightPresetColors[i].letter))));
    ui->label_7->setStyleSheet(
        pictureSheet(QStringLiteral("QLabel"), pic + QStringLiteral("ColorBoard.png")));
}

void LightModeSet::on_LightMod_currentIndexChanged(int index)
{
    // A -1 from an empty list, or an index past the table, leaves the layout as it was.
    if (index < 0 || index >= int(ModeLayouts.size()))
        return;
    const ModeLayout& layout = ModeLayouts[size_t(index)];
    ui->line->setVisible(layout.line);
    ui->line_2->setVisible(layout.line2);
    ui->horizontalLight->setVisible(layout.brightness);
    ui->horizontalSpeed->setVisible(layout.speed);
    for (QWidget* widget : std::initializer_list<QWidget*>{
             ui->label_6, ui->label_7, ui->label_8, ui->labelPreView, ui->label_11, ui->label_10,
             ui->label_12, ui->RSpinBox, ui->GSpinBox, ui->BSpinBox, ui->ReduceR, ui->ReduceG, ui->ReduceB,
             ui->AddR, ui->AddG, ui->AddB, ui->label_13})
        widget->setVisible(layout.colour);
    for (QToolButton* preset : PresetButtons)
        preset->setVisible(layout.colour);
}

// Reads the fields rather than taking values, so any path that changes them can call it.
void LightModeSet::showPreview()
{
    ui->labelPreView->setStyleSheet(
        QStringLiteral("QLabel{background-color: rgb(%1,%2,%3);border: 2px solid  rgb(220,220,220);}")
            .arg(QString::number(ui->RSpinBox->value()), QString::number(ui->GSpinBox->value()),
                 QString::number(ui->BSpinBox->value())));
}

void LightModeSet::on_AddR_clicked()
{
    step(ui->RSpinBox, 1);
}

void LightModeSet::on_AddG_clicked()
{
    step(ui->GSpinBox, 1);
}

void LightModeSet::on_AddB_clicked()
{
    step(ui->BSpinBox, 1);
}

void LightModeSet::on_ReduceR_clicked()
{
    step(ui->RSpinBox, -1);
}

void LightModeSet::on_ReduceG_clicked()
{
    step(ui->GSpinBox, -1);
}

void LightModeSet::on_ReduceB_clicked()
{
    step(ui->BSpinBox, -1);
}

void LightModeSet::on_RSpinBox_valueChanged(int)
{
    // Every field change, whether from typing, steps, presets or the board, redraws the preview at
    // once.
    showPreview();
}

void LightModeSet::on_GSpinBox_valueChanged(int)
{
    showPreview();
}

void LightModeSet::on_BSpinBox_valueChanged(int)
{
    showPreview();
}

void LightModeSet::SlotAllLanguage(int index)
{
    const LanguageTable& table = ScreenInfoLanguageTable;
    NoticeFrame::setText(ui->label, table, index, ModeCaptionEntry);
    // Stops at whichever is smaller, the six names or the list's items; an empty text keeps the
    // item's current text.
    for (int i = 0; i < ModeItems && i < ui->LightMod->count(); ++i) {
        const QString text = table.text(index, FirstModeEntry + i);
        if (!text.isEmpty())
            ui->LightMod->setItemText(i, text);
    }
    NoticeFrame::setText(ui->label_2, table, index, BrightnessEntry);
    NoticeFrame::setText(ui->label_3, table, index, SpeedEntry);
    NoticeFrame::setText(ui->label_6, table, index, ColourEntry);
    NoticeFrame::setText(ui->label_8, table, index, PreviewEntry);
    NoticeFrame::setText(ui->label_13, table, index, PresetEntry);
    NoticeFrame::setText(ui->label_11, table, index, RedEntry);
    NoticeFrame::setText(ui->label_10, table, index, GreenEntry);
    NoticeFrame::setText(ui->label_12, table, index, BlueEntry);
}

void LightModeSet::on_CloseButton_clicked()
{
    // The signal goes out before the dialog closes.
    emit PostMsg::instance()->SigButtonCheck();
    close();
}

void LightModeSet::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->pos();
    const std::initializer_list<QSpinBox*> components = {ui->RSpinBox, ui->GSpinBox, ui->BSpinBox};
    const auto inside = [this, at](const QWidget* child) {
        return QRect(child->mapTo(this, QPoint(0, 0)), child->size()).contains(at);
    };
    // Focus leaves the colour fields unless the press lands inside one of them.
    if (std::none_of(components.begin(), components.end(), inside)) {
        for (QSpinBox* component : components)
            component->clearFocus();
        setFocus(Qt::OtherFocusReason);
    }
    // The board's rectangle counts even while the colour group is hidden.
    if (!inside(ui->label_7))
        return;
    // Without a colour under the cursor, the fields stay as they were; otherwise each field set
    // below redraws the preview when it changes.
    const std::optional<QColor> colour = platform::colourUnderCursor();
    if (!colour)
        return;
    ui->RSpinBox->setValue(colour->red());
    ui->GSpinBox->setValue(colour->green());
    ui->BSpinBox->setValue(colour->blue());
    showPreview();
}
