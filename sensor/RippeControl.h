#ifndef RIPPECONTROL_H
#define RIPPECONTROL_H

#include "SensorSwitch.h"

namespace Ui {
class RippeControl;
}

// The ripple control switch of the sensor page: image byte 10.
class RippeControl : public SensorSwitch
{
    Q_OBJECT

public:
    explicit RippeControl(QWidget* parent = nullptr);
    ~RippeControl() override;

private slots:
    void on_RippeControl_2_clicked(bool checked);

private:
    Ui::RippeControl* ui;
};

#endif
