/*
 * Maps the seven report-rate buttons, in rate order, onto a table of image-byte-0 codes with an
 * above-1000-Hz flag, and writes a clicked rate through SetReportRate. Member pointers into the
 * form let the constructor, SetIndex and SetRateRange reach each button by its rate index. The
 * exclusive button group keeps at most one button checked. The check-box variant also calls
 * ChooseReportRate.
 */
#include "SensorRate.h"
#include "ui_SensorRate.h"

#include "FieldSetters.h"
#include "OptionSheets.h"
#include "Paths.h"
#include "PostMsg.h"
#include "Shell.h"

#include <QButtonGroup>

namespace {

struct Rate
{
    int code; // image byte 0
    int high; // SigHideModel after a successful write
};

constexpr int RateCount = ReportRateCount;
// Example: index 4 (2000 Hz) writes code 16 and, once the write succeeds, emits SigHideModel(1);
// index 3 (1000 Hz) writes 1 and emits 0.
constexpr Rate Rates[RateCount] = {{8, 0}, {4, 0}, {2, 0}, {1, 0}, {16, 1}, {32, 1}, {64, 1}};

QToolButton* Ui::SensorRate::*const RateButtons[RateCount] = {
    &Ui::SensorRate::Button125HZ,  &Ui::SensorRate::Button250HZ,  &Ui::SensorRate::Button500HZ,
    &Ui::SensorRate::Button1000HZ, &Ui::SensorRate::Button2000HZ, &Ui::SensorRate::Button4000HZ,
    &Ui::SensorRate::Button8000HZ,
};

// Which of the 2000, 4000 and 8000 Hz buttons each rate range shows.
constexpr int RangeCount = 4;
constexpr bool UpperRatesShown[RangeCount][3] = {
    {false, false, false},
    {true, true, false},
    {true, false, false},
    {true, true, true},
};
// Rate index of the 2000 Hz button, the first column of UpperRatesShown.
constexpr int FirstUpperRate = 4;

} // namespace

void ChooseReportRate(int index)
{
    if (index < 0 || index >= RateCount)
        return;
    // A refused write emits nothing, so the page's SigHideModel state stays as it was.
    if (SetReportRate(Rates[index].code))
        emit PostMsg::instance()->SigHideModel(Rates[index].high);
}

SensorRate::SensorRate(QWidget* parent) : QFrame(parent), ui(new Ui::SensorRate)
{
    ui->setupUi(this);
    PictureFolder = platform::appDir() + QStringLiteral("/Picture/Sensor/");
    RateGroup = new QButtonGroup(this);
    RateGroup->setExclusive(true);

    const QString buttonColour = OptionSheets::themeColour(QStringLiteral("ButtonColor"));
    ui->label->setStyleSheet(OptionSheets::label());
    // One sheet serves all seven buttons: the ReportRate picture normally and the ReportRateClick
    // picture while checked, in the theme's button colour.
    const QString buttonStyle =
        QStringLiteral(
            "QToolButton{border:0px;background-position:center;background-repeat:no-repeat;color: rgb(") +
        buttonColour + QStringLiteral(";);padding-left:0px;background-image: url(") + PictureFolder +
        QStringLiteral("ReportRate.png") +
        QStringLiteral(");}QToolButton:checked{padding-left:0px;background-image: url(") + PictureFolder +
        QStringLiteral("ReportRateClick.png") + QStringLiteral("); }");

    for (int index = 0; index < RateCount; ++index) {
        QToolButton* button = ui->*RateButtons[index];
        // Joining the group is what makes a click on one button uncheck the others.
        RateGroup->addButton(button);
        button->setStyleSheet(buttonStyle);
    }
}

SensorRate::~SensorRate()
{
    delete ui;
}

void SensorRate::SetIndex(int index)
{
    if (index < 0 || index >= RateCount)
        return;
    (ui->*RateButtons[index])->setChecked(true);
}

void SensorRate::SetRateRange(int range)
{
    if (range < 0 || range >= RangeCount)
        return;
    // Only the three upper buttons change visibility; 125 to 1000 Hz stay as they are.
    for (int upper = 0; upper < 3; ++upper)
        (ui->*RateButtons[FirstUpperRate + upper])->setVisible(UpperRatesShown[range][upper]);
}

void SensorRate::SetTitle(QString text)
{
    ui->label->setText(text);
}

void SensorRate::on_Button125HZ_clicked(bool checked)
{
    RateClicked(0, checked);
}

void SensorRate::on_Button250HZ_clicked(bool checked)
{
    RateClicked(1, checked);
}

void SensorRate::on_Button500HZ_clicked(bool checked)
{
    RateClicked(2, checked);
}

void SensorRate::on_Button1000HZ_clicked(bool checked)
{
    RateClicked(3, checked);
}

void SensorRate::on_Button2000HZ_clicked(bool checked)
{
    RateClicked(4, checked);
}

void SensorRate::on_Button4000HZ_clicked(bool checked)
{
    RateClicked(5, checked);
}

void SensorRate::on_Button8000HZ_clicked(bool checked)
{
    RateClicked(6, checked);
}

// A click on the checked button arrives checked as well and writes its rate again. A refused
// write leaves the clicked button checked until the page shows the device's rate again.
void SensorRate::RateClicked(int index, bool checked)
{
    // A click that arrives before UiReady writes nothing.
    if (checked && UiReady)
        ChooseReportRate(index);
}
