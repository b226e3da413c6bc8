/*
 * The ripple control switch. Attach gives SensorSwitch the check box, its label and
 * SetRippleControl, and each click is passed on to Clicked.
 */
#include "RippeControl.h"
#include "ui_RippeControl.h"

#include "FieldSetters.h"

RippeControl::RippeControl(QWidget* parent) : SensorSwitch(parent), ui(new Ui::RippeControl)
{
    ui->setupUi(this);
    Attach(ui->RippeControl_2, ui->label, &SetRippleControl);
}

RippeControl::~RippeControl()
{
    delete ui;
}

void RippeControl::on_RippeControl_2_clicked(bool checked)
{
    Clicked(checked);
}
