#ifndef STRAIGHTLINE_H
#define STRAIGHTLINE_H

#include "SensorSwitch.h"

namespace Ui {
class StraightLine;
}

// The straight-line correction switch of the sensor page: image byte 9.
class StraightLine : public SensorSwitch
{
    Q_OBJECT

public:
    explicit StraightLine(QWidget* parent = nullptr);
    ~StraightLine() override;

private slots:
    void on_StraightLine_2_clicked(bool checked);

private:
    Ui::StraightLine* ui;
};

#endif
