/*
 * Edits the DPI levels of the sensor page. Each level is a toggle button whose text holds its
 * value, plus a swatch painted from LevelColors; both sit in exclusive button groups, so at most
 * one level and one swatch show selected. Selecting a level checks both, grows them, moves the
 * marker label_8 under it and loads its value into the slider without sending it. A slider change
 * snaps the value, writes it into the checked level's text and passes it to SendDpiValue. The
 * count chooser shows levels up to its index, and a dragged marker dropped under another shown
 * level makes that level current; UiReady, UiLoading, HoldLevelSends, SendNextValue and
 * ApplyingParams decide what is sent.
 */
#include "SensorDPI.h"
#include "ui_SensorDPI.h"

#include "ColourDialog.h"
#include "ConfigStore.h"
#include "DpiCoding.h"
#include "FieldSetters.h"
#include "FlashData.h"
#include "OptionSheets.h"
#include "Paths.h"
#include "SensorPageState.h"
#include "SessionState.h"
#include "Shell.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <iterator>

namespace {

// The object names are colour words but name positions: a level's colour is LevelColors[level].
struct Level
{
    // Pointers to members of Ui::SensorDPI, not widgets, so the table is read against the page's
    // own ui through ui->*.
    QToolButton* Ui::SensorDPI::*button;
    QToolButton* Ui::SensorDPI::*swatch;
    QPoint marker;      // top-left corner of the level marker under this level
    const char* colour; // until the page or the user sets one
};

// The table order is the level order: entry k is level k's button, swatch, marker corner and start
// colour, and the start colour is copied into LevelColors as a decimal "r,g,b" text.
const Level Levels[SensorDPI::LevelCountMax] = {
    {&Ui::SensorDPI::BlueButton, &Ui::SensorDPI::BlueButtonA, {27, 154}, "255,0,0"},
    {&Ui::SensorDPI::BrightRedButton, &Ui::SensorDPI::BrightRedButtonA, {118, 154}, "0,255,0"},
    {&Ui::SensorDPI::RedButton, &Ui::SensorDPI::RedButtonA, {209, 154}, "0,0,255"},
    {&Ui::SensorDPI::YellowButton, &Ui::SensorDPI::YellowButtonA, {300, 154}, "255,255,0"},
    {&Ui::SensorDPI::GreenButton, &Ui::SensorDPI::GreenButtonA, {391, 154}, "255,128,0"},
    {&Ui::SensorDPI::PurpleButton, &Ui::SensorDPI::PurpleButtonA, {483, 154}, "0,255,255"},
    {&Ui::SensorDPI::LightBlueButton, &Ui::SensorDPI::LightBlueButtonA, {573, 154}, "255,255,255"},
    {&Ui::SensorDPI::LightYellowButton, &Ui::SensorDPI::LightYellowButtonA, {664, 154}, "0,212,252"},
};

// The range check used before any index into the level arrays or the table.
bool isLevel(int level)
{
    return level >= 0 && level < SensorDPI::LevelCountMax;
}

// A selected level button grows around its place; a selected swatch widens below it.
QRect selectedButtonRect(const QRect& rect)
{
    // Example: a button placed at (100, 200) becomes the 68 by 70 rectangle at (93, 193).
    return QRect(rect.x() - 7, rect.y() - 7, 68, 70);
}

QRect selectedSwatchRect(const QRect& rect)
{
    // Example: a swatch at (100, 200) becomes the 66 by 14 rectangle at (92, 206).
    return QRect(rect.x() - 8, rect.y() + 6, 66, 14);
}

// Where a dropped marker may land: beyond these x positions there is no level.
constexpr int DropLeft = 15;
constexpr int DropRight = 706;
// With count chooser index c (c + 1 levels shown), the largest x that still lies under a shown level.
constexpr int CountLimits[] = {69, 160, 251, 342, 433, 524, 612};

// The distance d of a drop from the current level's marker point picks the level it lands on.
struct DropZone
{
    // The range from..to is inclusive on both ends.
    int from;
    int to;
    int shift; // the marker's move
    int step;  // levels from the current one
};

// Example: the current level 0 has its marker at x 27; a drop at x 118 gives d = 91, which falls
// in {78, 129}, so the marker moves by 91 to 118 and the level becomes 1. The zones leave gaps
// (for instance d from -50 to 77), and a drop in a gap finds no level.
constexpr DropZone DropZones[] = {
    {78, 129, 91, 1},   {-102, -51, -91, -1},   {168, 214, 182, 2}, {-192, -144, -182, -2},
    {264, 317, 273, 3}, {-284, -236, -273, -3}, {361, 389, 364, 4}, {-369, -327, -364, -4},
    {443, 495, 455, 5}, {-465, -411, -455, -5}, {538, 591, 546, 6}, {-556, -504, -546, -6},
    {623, 669, 637, 7}, {-646, -599, -637, -7},
};

// Returns the first zone whose inclusive range holds the distance, or nullptr for a distance in a
// gap; the pointer is into the static table.
const DropZone* dropZoneOf(int distance)
{
    for (const DropZone& zone : DropZones) {
        if (distance >= zone.from && distance <= zone.to)
            return &zone;
    }
    return nullptr;
}

// A hidden widget keeps its place in the layout, so hiding levels or the value controls does not
// shift the shown ones.
void retainSizeWhenHidden(QWidget* widget)
{
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}

} // namespace

SensorDPI::SensorDPI(QWidget* parent) : QFrame(parent), ui(new Ui::SensorDPI)
{
    ui->setupUi(this);
    PictureFolder = platform::appDir() + QStringLiteral("/Picture/Sensor/");
    LevelGroup = new QButtonGroup(this);
    LevelGroup->setExclusive(true);
    SwatchGroup = new QButtonGroup(this);
    SwatchGroup->setExclusive(true);

    for (int level = 0; level < LevelCountMax; ++level) {
        QToolButton* button = levelButton(level);
        QToolButton* levelSwatch = swatch(level);
        LevelGroup->addButton(button);
        SwatchGroup->addButton(levelSwatch);
        // The form's geometries are recorded before anything is selected; the toggle handlers
        // shrink buttons and swatches back to these rectangles and grow the selected ones from
        // them.
        LevelRects[size_t(level)] = button->geometry();
        SwatchRects[size_t(level)] = levelSwatch->geometry();
        MarkerPoints[size_t(level)] = Levels[level].marker;
        // Every level starts from its table colour until LoadDefaultLevels, SetLevelColor or
        // SetColor replace it.
        LevelColors[size_t(level)] = QLatin1String(Levels[level].colour);
        // Each lambda captures its level index, so all levels share the same four handlers.
        connect(button, &QToolButton::toggled, this,
                [this, level](bool checked) { LevelToggled(level, checked); });
        connect(button, &QToolButton::clicked, this, [this, level]() { LevelClicked(level); });
        connect(levelSwatch, &QToolButton::toggled, this,
                [this, level](bool checked) { SwatchToggled(level, checked); });
        connect(levelSwatch, &QToolButton::clicked, this, [this, level]() { SwatchClicked(level); });
        retainSizeWhenHidden(button);
    }
    // The slider, the value display and the step buttons keep their places too when hidden.
    for (QWidget* widget : {static_cast<QWidget*>(ui->horizontalSliderC), static_cast<QWidget*>(ui->spinBoxA),
                            static_cast<QWidget*>(ui->ReduceLevelA), static_cast<QWidget*>(ui->AddLevelA)})
        retainSizeWhenHidden(widget);

    ColorDialog = new ColourDialog(this);
    // A chosen colour goes to SetColor, which applies it to whichever swatch is checked.
    connect(ColorDialog, &QColorDialog::colorSelected, this, &SensorDPI::SetColor);

    ButtonColorList =
        ConfigStore::instance()->valueList(QStringLiteral("Option"), QStringLiteral("ButtonColor"));
    ButtonColorText = OptionSheets::themeColour(QStringLiteral("ButtonColor"));
    // The styles use ButtonColorText, so they are applied only after it is read.
    applyStyles();
}

SensorDPI::~SensorDPI()
{
    delete ui;
}

void SensorDPI::applyStyles()
{
    const QString& folder = PictureFolder;
    ui->label->setStyleSheet(OptionSheets::label());
    ui->label_8->setStyleSheet(
        QStringLiteral("#label_8{border:0px;background-position:center;background-repeat:no-repeat;"
                       "background-image: url(") +
        folder + QStringLiteral("Level.png") +
        QStringLiteral(");}#label_8:hover{border:0px;background-position:center;background-repeat:no-repeat;"
                       "background-image: url(") +
        folder + QStringLiteral("LevelHover.png") + QStringLiteral(");}"));
    ui->ChooseEvent->setStyleSheet(OptionSheets::comboBox(folder));
    OptionSheets::installPopupList(ui->ChooseEvent, 5);
    ui->horizontalSliderC->setStyleSheet(OptionSheets::slider(folder));

    const QString valueColour = OptionSheets::themeColour(QStringLiteral("LinEditColorSecond"));
    // The value is a read-only display: drawn without the frame of an input field, and it takes
    // neither the keyboard nor a text cursor.
    ui->spinBoxA->setStyleSheet(QStringLiteral("QSpinBox{background-color: transparent;color: rgb(") +
                                valueColour +
                                QStringLiteral(";);border: none;}QSpinBox:hover{background-color: "
                                               "transparent;color: rgb(") +
                                valueColour + QStringLiteral(";);border: none;}"));
    ui->spinBoxA->setFocusPolicy(Qt::NoFocus);
    if (QLineEdit* text = ui->spinBoxA->findChild<QLineEdit*>())
        text->setCursor(Qt::ArrowCursor);
    ui->ReduceLevelA->setStyleSheet(
        QStringLiteral("#ReduceLevelA{background-image: url(") + folder + QStringLiteral("Reduce.png") +
        QStringLiteral(");border:0px;background-position:center;background-repeat:no-"
                       "repeat;}"));
    ui->AddLevelA->setStyleSheet(
        QStringLiteral("#AddLevelA{background-image: url(") + folder + QStringLiteral("Add.png") +
        QStringLiteral(");border:0px;background-position:center;background-repeat:no-"
                       "repeat;}"));

    // Every level button starts in the unselected picture; every swatch starts red whatever
    // LevelColors holds, until it is restyled by swatchStyle.
    const QString firstButtonStyle =
        QStringLiteral(
            "QToolButton{border:0px;background-position:center;background-repeat:no-repeat;color: rgb(") +
        ButtonColorText + QStringLiteral(";);background-image: url(") + folder + QStringLiteral("MinA.png") +
        QStringLiteral(");}");
    for (int level = 0; level < LevelCountMax; ++level) {
        levelButton(level)->setStyleSheet(firstButtonStyle);
        QToolButton* levelSwatch = swatch(level);
        levelSwatch->setStyleSheet(QLatin1Char('#') + levelSwatch->objectName() +
                                   QStringLiteral("{border:0px;border-radius:3px;background-position:center;"
                                                  "background-repeat:no-repeat;background-color: rgb(255, 0, "
                                                  "0);background-image: url(") +
                                   folder + QStringLiteral("MinB.png") + QStringLiteral(");}"));
    }
}

// The picture name picks the look: MinA for an unselected level, MaxA for the selected one.
QString SensorDPI::levelButtonStyle(const QString& picture) const
{
    return QStringLiteral(
               "QToolButton{border:0px;border-radius:3px;background-position:center;background-repeat:no-"
               "repeat;color: rgb(") +
           ButtonColorText + QStringLiteral(";);background-image: url(") + PictureFolder + picture +
           QStringLiteral(");}");
}

// LevelColors[level] is put inside rgb(...), so it has to hold three decimal numbers joined by
// commas.
QString SensorDPI::swatchStyle(int level, const QString& picture) const
{
    return QStringLiteral(
               "QToolButton{border:0px;border-radius:3px;background-position:center;background-repeat:no-"
               "repeat;background-color:rgb(") +
           LevelColors[size_t(level)] + QStringLiteral(");background-image: url(") + PictureFolder + picture +
           QStringLiteral(");}");
}

// No range check here: callers pass a level already known to be valid.
QToolButton* SensorDPI::levelButton(int level) const
{
    return ui->*Levels[level].button;
}

QToolButton* SensorDPI::swatch(int level) const
{
    return ui->*Levels[level].swatch;
}

// A level's value lives only as its button's text.
int SensorDPI::levelValue(int level) const
{
    // A button text that is empty or not a number reads as 0.
    return levelButton(level)->text().toInt();
}

// Returns the previous blocked state, so the caller can restore it.
bool SensorDPI::BlockLevelComboSignals(bool block)
{
    return ui->ChooseEvent->blockSignals(block);
}

void SensorDPI::ClearLevelCombo()
{
    // Clearing moves the current index to -1; the blocker keeps that change from reaching any
    // handler.
    const QSignalBlocker blocker(ui->ChooseEvent);
    ui->ChooseEvent->clear();
}

void SensorDPI::InsertLevelComboItem(int index, QString text)
{
    ui->ChooseEvent->insertItem(index, QIcon(), text);
}

// Unless the combo's signals are blocked, this runs on_ChooseEvent_currentIndexChanged, which
// ignores it while UiLoading is set.
void SensorDPI::SetLevelComboIndex(int index)
{
    ui->ChooseEvent->setCurrentIndex(index);
}

bool SensorDPI::BlockSliderSignals(bool block)
{
    return ui->horizontalSliderC->blockSignals(block);
}

void SensorDPI::SetSliderEnabled(bool enabled)
{
    ui->horizontalSliderC->setEnabled(enabled);
}

void SensorDPI::SetSliderMinimum(int value)
{
    ui->horizontalSliderC->setMinimum(value);
}

void SensorDPI::SetSliderMaximum(int value)
{
    ui->horizontalSliderC->setMaximum(value);
}

// Runs the value-change handler with SendNextValue as it stands, so an unblocked slider may send
// the value.
void SensorDPI::SetSliderValue(int value)
{
    ui->horizontalSliderC->setValue(value);
}

void SensorDPI::SetValueDisplay(int value)
{
    ui->spinBoxA->setValue(value);
}

void SensorDPI::SetLevelValueText(int level, QString text)
{
    if (isLevel(level))
        levelButton(level)->setText(text);
}

// Expects "#rrggbb": the hex pairs at positions 1, 3 and 5 become decimal, so "#ff8000" is stored
// as "255,128,0"; a pair that is not hex reads as 0. The swatch is not repainted here.
void SensorDPI::SetLevelColor(int level, QString colour)
{
    if (!isLevel(level))
        return;
    QStringList parts;
    for (int at = 1; at <= 5; at += 2)
        parts << QString::number(colour.mid(at, 2).toInt(nullptr, 16));
    LevelColors[size_t(level)] = parts.join(QLatin1Char(','));
}

// Only records the level; the marker, buttons and slider stay as they are.
void SensorDPI::SetCurrentLevel(int level)
{
    if (isLevel(level))
        CurrentLevel = level;
}

void SensorDPI::SetLevelCount(int count)
{
    LevelCount = count;
}

// Checking the button starts the toggle chain only if it was unchecked; the direct SwatchToggled
// call makes sure the swatch is widened and the value shown even when the level was already
// checked.
void SensorDPI::SelectLevel(int level)
{
    if (!isLevel(level))
        return;
    levelButton(level)->setChecked(true);
    SwatchToggled(level, true);
}

// n is the last shown level, not a count: n = 3 shows levels 0 to 3.
void SensorDPI::ShowLevels(int n)
{
    if (!isLevel(n))
        return;
    for (int level = 0; level < LevelCountMax; ++level) {
        levelButton(level)->setVisible(level <= n);
        swatch(level)->setVisible(level <= n);
    }
}

// Takes the level counted from 1: level 1 moves the marker to MarkerPoints[0].
void SensorDPI::MoveLevelMarker(int level)
{
    if (level >= 1 && level <= LevelCountMax)
        ui->label_8->move(MarkerPoints[size_t(level - 1)]);
}

// The selected swatch only changes picture and keeps its geometry; every other one goes back to
// its recorded rectangle.
void SensorDPI::ShowSelectedSwatch(int level)
{
    for (int other = 0; other < LevelCountMax; ++other) {
        if (other == level) {
            swatch(other)->setStyleSheet(swatchStyle(other, QStringLiteral("MaxB.png")));
            continue;
        }
        swatch(other)->setGeometry(SwatchRects[size_t(other)]);
        swatch(other)->setStyleSheet(swatchStyle(other, QStringLiteral("MinB.png")));
    }
}

void SensorDPI::LoadDefaultLevels()
{
    ConfigStore* store = ConfigStore::instance();
    const QString section = CurrentModelSection();
    // DPIColor is a flat list of r, g, b entries: level k takes entries 3k to 3k+2, and the loop
    // stops at the first incomplete triplet, so seven entries colour levels 0 and 1 only.
    const QStringList colours = store->valueList(section, QStringLiteral("DPIColor"));
    for (int level = 0; level < LevelCountMax && 3 * level + 2 < colours.size(); ++level)
        LevelColors[size_t(level)] = colours.mid(3 * level, 3).join(QLatin1Char(','));

    const QStringList values = store->valueList(section, QStringLiteral("DPIGrade"));
    // With fewer values than levels the values stay as they are, and the colours already read are
    // not repainted.
    if (values.size() < LevelCountMax)
        return;
    for (int level = 0; level < LevelCountMax; ++level) {
        levelButton(level)->setText(values.at(level));
        swatch(level)->setGeometry(SwatchRects[size_t(level)]);
        swatch(level)->setStyleSheet(swatchStyle(level, QStringLiteral("MinB.png")));
    }
}

void SensorDPI::SetTitleText(QString text)
{
    ui->label->setText(text);
}

void SensorDPI::RefreshSwatch(int level)
{
    // Repaints with the swatch's current colour, picking the picture by its checked state; its
    // geometry is left alone.
    const bool selected = swatch(level)->isChecked();
    swatch(level)->setStyleSheet(
        swatchStyle(level, selected ? QStringLiteral("MaxB.png") : QStringLiteral("MinB.png")));
}

void SensorDPI::ShowValueUnsent(int value)
{
    // With SendNextValue false the value-change handler shows and stores the value but sends
    // nothing, then sets the flag back itself.
    SendNextValue = false;
    ui->horizontalSliderC->setValue(value);
    // A value the slider already showed, or a slider whose signals are blocked, runs no value change;
    // the user's next change must still be sent.
    SendNextValue = true;
}

void SensorDPI::LevelToggled(int level, bool checked)
{
    QToolButton* button = levelButton(level);
    const QRect& rect = LevelRects[size_t(level)];
    // Unchecking, done by the exclusive group when another level is checked, only shrinks and
    // repaints the button.
    if (!checked) {
        button->setGeometry(rect);
        button->setStyleSheet(levelButtonStyle(QStringLiteral("MinA.png")));
        return;
    }
    button->setGeometry(selectedButtonRect(rect));
    button->setStyleSheet(levelButtonStyle(QStringLiteral("MaxA.png")));
    // Checking the swatch runs SwatchToggled, which loads this level's value into the slider
    // unsent.
    swatch(level)->setChecked(true);
    // While the page is not ready or is loading, selection changes only the look.
    if (!UiReady || UiLoading)
        return;
    CurrentLevel = level;
    ui->label_8->move(MarkerPoints[size_t(level)]);
    // HoldLevelSends is set by the count chooser when the device did not answer.
    if (!HoldLevelSends)
        SetDpiLevel(level);
}

void SensorDPI::LevelClicked(int level)
{
    // Runs after toggled, which has usually loaded this value already; an equal value emits no
    // valueChanged, so this acts only when the slider shows something else.
    ui->horizontalSliderC->setValue(levelValue(level));
}

void SensorDPI::SwatchToggled(int level, bool checked)
{
    QToolButton* levelSwatch = swatch(level);
    const QRect& rect = SwatchRects[size_t(level)];
    if (!checked) {
        levelSwatch->setGeometry(rect);
        levelSwatch->setStyleSheet(swatchStyle(level, QStringLiteral("MinB.png")));
        return;
    }
    levelSwatch->setGeometry(selectedSwatchRect(rect));
    // Checking the level button runs LevelToggled only if it was unchecked; its own setChecked on
    // the swatch then finds the swatch already checked and emits nothing, so the two handlers do
    // not loop.
    levelButton(level)->setChecked(true);
    levelSwatch->setStyleSheet(swatchStyle(level, QStringLiteral("MaxB.png")));
    ShowValueUnsent(levelValue(level));
}

// The dialog is not preset: it opens with the colour it showed last.
void SensorDPI::SwatchClicked(int)
{
    ColorDialog->show();
}

void SensorDPI::SetColor(QColor color)
{
    int level = 0;
    // Finds the first checked swatch; with none checked level ends at LevelCountMax and the colour
    // is dropped.
    while (level < LevelCountMax && !swatch(level)->isChecked())
        ++level;
    if (!isLevel(level))
        return;
    LevelColors[size_t(level)] =
        QStringLiteral("%1,%2,%3")
            .arg(QString::number(color.red()), QString::number(color.green()), QString::number(color.blue()));
    // The colour is kept and shown even when it is not sent.
    if (UiReady && !UiLoading)
        SetDpiColor(level, color.red(), color.green(), color.blue());
    RefreshSwatch(level);
}

// On this early path the raw slider value is shown, and the level's text and the device stay
// unchanged.
void SensorDPI::on_horizontalSliderC_valueChanged(int value)
{
    // Only a change that would be sent asks the device; the editor's own slider sets do not.
    if (SendNextValue && UiReady && !UiLoading && !FlashDataDeviceAnswers()) {
        ui->spinBoxA->setValue(value);
        return;
    }
    // The value is snapped to the DPI ranges, and a positive page step from the snap replaces the
    // slider's.
    const DpiSnap snap = SnapDpiValue(value, DPIRangeCount, DPIRangeTexts);
    if (snap.pageStep > 0)
        ui->horizontalSliderC->setPageStep(snap.pageStep);
    int target = -1;
    // The exclusive group allows at most one checked level; if none is checked, no text changes
    // and target stays -1.
    for (int level = 0; level < LevelCountMax && target < 0; ++level) {
        if (levelButton(level)->isChecked())
            target = level;
    }
    if (target >= 0)
        levelButton(target)->setText(QString::number(snap.value));
    ui->spinBoxA->setValue(snap.value);
    // The unsent path from ShowValueUnsent ends here, after the display and the level text are
    // updated.
    if (!SendNextValue) {
        SendNextValue = true;
        return;
    }
    // While ApplyingParams is set the value is stored but not sent.
    if (!ApplyingParams)
        SendDpiValue(target, snap.value);
}

// With tracking off the value follows on release; meanwhile the display shows where it would land.
void SensorDPI::on_horizontalSliderC_sliderMoved(int position)
{
    // Only the display and the page step follow the drag; the level text and the device wait for
    // valueChanged.
    const DpiSnap snap = SnapDpiValue(position, DPIRangeCount, DPIRangeTexts);
    if (snap.pageStep > 0)
        ui->horizontalSliderC->setPageStep(snap.pageStep);
    ui->spinBoxA->setValue(snap.value);
}

void SensorDPI::on_AddLevelA_clicked()
{
    // Once the page is ready, a device that does not answer blocks the step; before that the step
    // is shown anyway.
    if (UiReady && !FlashDataDeviceAnswers())
        return;
    // The step starts from the displayed value, which is the snapped one, not the raw slider
    // position.
    StepValue(StepDpiUp(ui->spinBoxA->value(), DPIRangeCount, DPIRangeTexts));
}

void SensorDPI::on_ReduceLevelA_clicked()
{
    if (UiReady && !FlashDataDeviceAnswers())
        return;
    StepValue(StepDpiDown(ui->spinBoxA->value(), DPIRangeCount, DPIRangeTexts));
}

// The slider keeps the value within its range; an unchanged value sends nothing.
void SensorDPI::StepValue(int value)
{
    // Marks the coming change as the user's, so valueChanged sends it.
    SendNextValue = true;
    ui->horizontalSliderC->setValue(value);
}

void SensorDPI::on_ChooseEvent_currentIndexChanged(int index)
{
    // index is the last shown level, so the count is index + 1.
    if (UiLoading || !isLevel(index))
        return;
    // Asked once: offline the levels still change on screen and the user is told once.
    const bool answers = !UiReady || FlashDataDeviceAnswers();
    const int previous = CurrentLevel;
    PreviousLevel = previous;
    // Example: with level 5 current and index 2 chosen, levels 5 and 2 swap colours and values,
    // level 2 is checked and becomes current, the marker moves under it and the count becomes 3.
    if (previous > index) {
        // The current level would disappear: it changes places with the new last level.
        const QString previousColour = LevelColors[size_t(previous)];
        const int previousValue = levelValue(previous);
        LevelColors[size_t(previous)] = LevelColors[size_t(index)];
        RefreshSwatch(previous);
        levelButton(previous)->setText(QString::number(levelValue(index)));
        LevelColors[size_t(index)] = previousColour;
        RefreshSwatch(index);
        ui->label_8->move(MarkerPoints[size_t(index)]);
        levelButton(index)->setText(QString::number(previousValue));
        // Offline, checking the new level must not run SetDpiLevel from LevelToggled.
        HoldLevelSends = !answers;
        levelButton(index)->setChecked(true);
        HoldLevelSends = false;
        LevelCount = index + 1;
        CurrentLevel = index;
        if (UiReady && answers) {
            // The copy of FlashData supplies the entries of both swapped levels.
            const FlashDataMap image = FlashData.copy();
            SetDpiEntries(image.dpi[index], image.dpi[previous], index, previous, index);
        }
    }
    // The levels are shown or hidden whether or not the device answered.
    ShowLevels(index);
    if (UiReady && answers)
        SendFlashDataChange([index](FlashDataMap& image) { image.dpiLevelCount = uint8_t(index + 1); });
}

void SensorDPI::mousePressEvent(QMouseEvent* event)
{
    // A press starts a drag only when it lands on the marker; DragOffset keeps the grab point, so
    // the marker does not jump under the pointer.
    if (event->buttons() == Qt::NoButton)
        return;
    if (ui->label_8->geometry().contains(event->pos())) {
        MarkerDragging = true;
        DragOffset = event->pos() - ui->label_8->pos();
    }
}

void SensorDPI::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() == Qt::NoButton || !MarkerDragging)
        return;
    // Leaving DragArea ends the drag as a drop at that point.
    if (DragArea.contains(event->pos()))
        ui->label_8->move(event->pos() - DragOffset);
    else
        ReleaseMarker(event->pos());
}

void SensorDPI::mouseReleaseEvent(QMouseEvent* event)
{
    // Every release runs the drop logic, even without a drag; a release away from the marker only
    // puts it back home.
    ReleaseMarker(event->pos());
}

bool SensorDPI::CheckLevelButton(int level)
{
    // Returns false only when the page is ready, not loading, and the device does not answer;
    // otherwise it checks the level, if valid, and returns true.
    if (UiReady && !UiLoading && !FlashDataDeviceAnswers())
        return false;
    if (isLevel(level))
        levelButton(level)->setChecked(true);
    return true;
}

// A drop snaps the marker to the level it lands under and makes that level current; anything else
// puts it back under the current level.
void SensorDPI::ReleaseMarker(const QPoint& position)
{
    MarkerDragging = false;
    const QPoint home = MarkerPoints[size_t(CurrentLevel)];
    const int x = position.x();
    // A drop off the marker, or left of 15 or right of 706, returns the marker home.
    if (!ui->label_8->geometry().contains(position) || x < DropLeft || x > DropRight) {
        ui->label_8->move(home);
        return;
    }
    const int shownIndex = ui->ChooseEvent->currentIndex();
    // Example: with chooser index 2 (three levels) the limit is 251, so a drop at x 300 goes home
    // and the current level is sent again.
    if (shownIndex >= 0 && shownIndex < int(std::size(CountLimits)) && x > CountLimits[shownIndex]) {
        ui->label_8->move(home);
        if (UiReady)
            SetDpiLevel(CurrentLevel);
        return;
    }
    const DropZone* zone = dropZoneOf(x - home.x());
    // A drop in a gap, or one that would step past the first or last level, returns the marker
    // home.
    if (!zone || !isLevel(CurrentLevel + zone->step)) {
        ui->label_8->move(home);
        return;
    }
    // The marker lands on home.x + shift, which is the target level's marker x: 27 + 91 = 118 for
    // level 1.
    ui->label_8->move(home.x() + zone->shift, home.y());
    // CurrentLevel changes before CheckLevelButton, which decides whether the button is checked
    // and the level sent.
    CurrentLevel += zone->step;
    if (CheckLevelButton(CurrentLevel) && UiReady)
        SetDpiLevel(CurrentLevel);
}
