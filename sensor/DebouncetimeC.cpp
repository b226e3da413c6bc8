/*
 * "+" and "-" buttons step the debounce value in spinBoxA by one. Once UiReady is set, each step
 * writes the value the box then shows with SetDebounceTime. "+" stops at 20 and "-" stops at 1.
 */
#include "DebouncetimeC.h"
#include "ui_DebouncetimeC.h"

#include "FieldSetters.h"
#include "OptionSheets.h"
#include "Paths.h"
#include "Shell.h"

#include <algorithm>

namespace {

constexpr int HighestValue = 20;
// "-" stops here, although the display goes down to 0.
constexpr int LowestStepDown = 1;

} // namespace

DebouncetimeC::DebouncetimeC(QWidget* parent) : QFrame(parent), ui(new Ui::DebouncetimeC)
{
    ui->setupUi(this);
    PictureFolder = platform::appDir() + QStringLiteral("/Picture/Sensor/");
    ui->spinBoxA->setStyleSheet(OptionSheets::valueDisplay());
    ui->AddLevelA->setStyleSheet(
        QStringLiteral("#AddLevelA{background-image: url(") + PictureFolder + QStringLiteral("Add.png") +
        QStringLiteral(");border:0px;background-position:center;background-repeat:no-repeat;}"));
    ui->ReduceLevelA->setStyleSheet(
        QStringLiteral("#ReduceLevelA{background-image: url(") + PictureFolder +
        QStringLiteral("Reduce.png") +
        QStringLiteral(");border:0px;background-position:center;background-repeat:no-repeat;}"));
}

DebouncetimeC::~DebouncetimeC()
{
    delete ui;
}

void DebouncetimeC::on_AddLevelA_clicked()
{
    const int value = ui->spinBoxA->value();
    if (value >= HighestValue)
        return;
    ui->spinBoxA->setValue(value + 1);
    // The write reads the value back from the box, so a value the box clamped to its own range is
    // the one that is sent.
    if (UiReady)
        SetDebounceTime(ui->spinBoxA->value());
}

void DebouncetimeC::on_ReduceLevelA_clicked()
{
    const int value = ui->spinBoxA->value();
    if (value == LowestStepDown)
        return;
    // std::max keeps the step from going below the box's minimum: with value 0 and minimum 0 the
    // box stays at 0.
    ui->spinBoxA->setValue(std::max(value - 1, ui->spinBoxA->minimum()));
    if (UiReady)
        SetDebounceTime(ui->spinBoxA->value());
}
