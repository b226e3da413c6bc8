#ifndef MOTIONSYNC_H
#define MOTIONSYNC_H

#include "SensorSwitch.h"

namespace Ui {
class MotionSync;
}

// The motion sync switch of the sensor page: image byte 7.
class MotionSync : public SensorSwitch
{
    Q_OBJECT

public:
    explicit MotionSync(QWidget* parent = nullptr);
    ~MotionSync() override;

private slots:
    void on_MotionSync_2_clicked(bool checked);

private:
    Ui::MotionSync* ui;
};

#endif
