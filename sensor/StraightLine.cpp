/*
 * Binds this form's switch and caption to SensorSwitch with SetStraightLine as the setter; its
 * clicks go through Clicked.
 */
#include "StraightLine.h"
#include "ui_StraightLine.h"

#include "FieldSetters.h"

StraightLine::StraightLine(QWidget* parent) : SensorSwitch(parent), ui(new Ui::StraightLine)
{
    ui->setupUi(this);
    Attach(ui->StraightLine_2, ui->label, &SetStraightLine);
}

StraightLine::~StraightLine()
{
    delete ui;
}

void StraightLine::on_StraightLine_2_clicked(bool checked)
{
    Clicked(checked);
}
