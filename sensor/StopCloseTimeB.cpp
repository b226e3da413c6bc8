/*
 * Turns a sleep-time slider position into a SleepTimeUnits entry, shows it in the spin box in
 * seconds or minutes, and writes it with SetSleepTime. sliderMoved only refreshes the display;
 * valueChanged refreshes it and also writes.
 */
#include "StopCloseTimeB.h"
#include "ui_StopCloseTimeB.h"

#include "FieldSetters.h"
#include "LightPageState.h"
#include "OptionSheets.h"
#include "Paths.h"
#include "Shell.h"
#include "StopCloseTime.h"

namespace {

// A unit is 10 s, so six units make a minute.
constexpr int UnitsPerMinute = 6;

// The SleepTimeUnits entry of slider position 1..11; -1 outside.
int entryOf(int position)
{
    const int entry = position - 1;
    return entry >= 0 && entry < int(SleepTimeUnits.size()) ? entry : -1;
}

} // namespace

StopCloseTimeB::StopCloseTimeB(QWidget* parent) : QFrame(parent), ui(new Ui::StopCloseTimeB)
{
    ui->setupUi(this);
    PictureFolder = platform::appDir() + QStringLiteral("/Picture/Sensor/");
    ui->spinBoxA->setStyleSheet(OptionSheets::valueDisplay());
    ui->StopClose->setStyleSheet(OptionSheets::thinSlider(PictureFolder));
}

StopCloseTimeB::~StopCloseTimeB()
{
    delete ui;
}

void StopCloseTimeB::ShowPosition(int position)
{
    const int entry = entryOf(position);
    if (entry < 0)
        return;
    const int units = SleepTimeUnits[size_t(entry)];
    // Example: position 2 is 3 units, under six, so it shows 30 with the seconds suffix; position
    // 5 is 60 units, so it shows 10 with the minutes suffix.
    const bool minutes = units >= UnitsPerMinute;
    ui->spinBoxA->setSuffix(minutes ? MinutesSuffix : SecondsSuffix);
    ui->spinBoxA->setValue(minutes ? units / UnitsPerMinute : units * 10);
}

void StopCloseTimeB::on_StopClose_sliderMoved(int position)
{
    ShowPosition(position);
}

void StopCloseTimeB::on_StopClose_valueChanged(int position)
{
    ShowPosition(position);
    const int entry = entryOf(position);
    if (entry >= 0 && UiReady && !LightUiLoading)
        SetSleepTime(SleepTimeUnits[size_t(entry)]);
}
