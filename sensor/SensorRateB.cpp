/*
 * Hooks seven rate check boxes to ChooseReportRate, the same write the report-rate row uses, so
 * index i here is rate index i there. Each box writes only when its click arrives checked and the
 * UI is ready.
 */
#include "SensorRateB.h"
#include "ui_SensorRateB.h"

#include "OptionSheets.h"
#include "Paths.h"
#include "SensorRate.h"
#include "Shell.h"

#include <QButtonGroup>

SensorRateB::SensorRateB(QWidget* parent) : QFrame(parent), ui(new Ui::SensorRateB)
{
    ui->setupUi(this);
    PictureFolder = platform::appDir() + QStringLiteral("/Picture/Sensor/");
    ui->label->setStyleSheet(OptionSheets::label());
    RateGroup = new QButtonGroup(this);
    RateGroup->setExclusive(true);
    const QString boxStyle = OptionSheets::checkBox(PictureFolder);
    // Six boxes join the exclusive group; all seven share the same check-box sheet.
    for (QCheckBox* box : {ui->Button125HZ, ui->Button250HZ, ui->Button500HZ, ui->Button1000HZ,
                           ui->Button2000HZ, ui->Button4000HZ}) {
        RateGroup->addButton(box);
        box->setStyleSheet(boxStyle);
    }
    ui->Button8000HZ->setStyleSheet(boxStyle);
}

SensorRateB::~SensorRateB()
{
    delete ui;
}

void SensorRateB::on_Button125HZ_clicked(bool checked)
{
    RateClicked(0, checked);
}

void SensorRateB::on_Button250HZ_clicked(bool checked)
{
    RateClicked(1, checked);
}

void SensorRateB::on_Button500HZ_clicked(bool checked)
{
    RateClicked(2, checked);
}

void SensorRateB::on_Button1000HZ_clicked(bool checked)
{
    RateClicked(3, checked);
}

void SensorRateB::on_Button2000HZ_clicked(bool checked)
{
    RateClicked(4, checked);
}

void SensorRateB::on_Button4000HZ_clicked(bool checked)
{
    RateClicked(5, checked);
}

void SensorRateB::on_Button8000HZ_clicked(bool checked)
{
    RateClicked(6, checked);
}

void SensorRateB::RateClicked(int index, bool checked)
{
    // An unchecked box, as the 8000 Hz box gives on a second click, writes nothing.
    if (checked && UiReady)
        ChooseReportRate(index);
}
