/*
 * A slider with a number display for the debounce time. Every value change shows the value in
 * spinBoxA and, once UiReady, writes it with SetDebounceTime. Dragging also updates the display
 * from the handle's position.
 */
#include "DebouncetimeB.h"
#include "ui_DebouncetimeB.h"

#include "FieldSetters.h"
#include "OptionSheets.h"
#include "Paths.h"
#include "Shell.h"

DebouncetimeB::DebouncetimeB(QWidget* parent) : QFrame(parent), ui(new Ui::DebouncetimeB)
{
    ui->setupUi(this);
    PictureFolder = platform::appDir() + QStringLiteral("/Picture/Sensor/");
    ui->spinBoxA->setStyleSheet(OptionSheets::valueDisplay());
    ui->Debunce->setStyleSheet(OptionSheets::thinSlider(PictureFolder));
}

DebouncetimeB::~DebouncetimeB()
{
    delete ui;
}

void DebouncetimeB::on_Debunce_sliderMoved(int position)
{
    ui->spinBoxA->setValue(position);
}

void DebouncetimeB::on_Debunce_valueChanged(int value)
{
    ui->spinBoxA->setValue(value);
    // Before UiReady the display still follows the slider, but nothing is written.
    if (UiReady)
        SetDebounceTime(value);
}
