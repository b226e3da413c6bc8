/*
 * The motion sync switch. Attach gives SensorSwitch the check box, its label and SetMotionSync,
 * and each click is passed on to Clicked.
 */
#include "MotionSync.h"
#include "ui_MotionSync.h"

#include "FieldSetters.h"

MotionSync::MotionSync(QWidget* parent) : SensorSwitch(parent), ui(new Ui::MotionSync)
{
    ui->setupUi(this);
    Attach(ui->MotionSync_2, ui->label, &SetMotionSync);
}

MotionSync::~MotionSync()
{
    delete ui;
}

void MotionSync::on_MotionSync_2_clicked(bool checked)
{
    Clicked(checked);
}
