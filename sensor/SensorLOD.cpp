/*
 * Ties the lift-off-distance list to image byte 5 through SetLiftOffDistance, translating between
 * list entries and byte values. Only the entry count tells whether "0.7mm" heads the list, so
 * AddItem, RemoveItem, SetIndex and the change slot all branch on it. With two entries, the byte
 * is the index plus one.
 */
#include "SensorLOD.h"
#include "ui_SensorLOD.h"

#include "FieldSetters.h"
#include "OptionSheets.h"
#include "Paths.h"
#include "SensorPageState.h"
#include "Shell.h"

namespace {

constexpr int ShortList = 2;
constexpr int LongList = 3;
// With three entries: the entry of each code (byte 5 minus 1) and the code written for each entry.
constexpr int LongListIndexOfCode[LongList] = {1, 2, 0};
// Entry 0 ("0.7mm") writes 3, entry 1 ("1mm") writes 1, entry 2 ("2mm") writes 2. Byte 3 gives
// code 2, which SetIndex maps back to entry 0.
constexpr int LongListByteOfIndex[LongList] = {3, 1, 2};

} // namespace

SensorLOD::SensorLOD(QWidget* parent) : QFrame(parent), ui(new Ui::SensorLOD)
{
    ui->setupUi(this);
    PictureFolder = platform::appDir() + QStringLiteral("/Picture/Sensor/");
    ui->label->setStyleSheet(QStringLiteral("QLabel{color: rgb(") +
                             OptionSheets::themeColour(QStringLiteral("LabelColor")) + QStringLiteral(");}"));
    ui->LOD->setStyleSheet(OptionSheets::comboBox(PictureFolder) +
                           QStringLiteral("QComboBox:disabled{color: rgb(0, 0, 0);}"));
    OptionSheets::installPopupList(ui->LOD, ui->LOD->maxVisibleItems());
}

SensorLOD::~SensorLOD()
{
    delete ui;
}

void SensorLOD::AddItem()
{
    if (ui->LOD->count() == ShortList)
        ui->LOD->insertItem(0, QStringLiteral("0.7mm"));
}

void SensorLOD::RemoveItem()
{
    if (ui->LOD->count() == LongList)
        ui->LOD->removeItem(0);
}

void SensorLOD::SetEnabled(bool on)
{
    ui->LOD->setEnabled(on);
}

void SensorLOD::SetIndex(int code)
{
    if (ui->LOD->count() == LongList) {
        if (code >= 0 && code < LongList)
            ui->LOD->setCurrentIndex(LongListIndexOfCode[code]);
        return;
    }
    ui->LOD->setCurrentIndex(code);
}

void SensorLOD::SetText(QString text)
{
    ui->label->setText(text);
}

void SensorLOD::SetToolTip(QString tip)
{
    ui->label->setToolTip(tip);
}

void SensorLOD::on_LOD_currentIndexChanged(int index)
{
    // Before UiReady, or while the page shows the image's value inside UiLoading, a change writes
    // nothing.
    if (!UiReady || UiLoading)
        return;
    if (ui->LOD->count() == LongList) {
        if (index >= 0 && index < LongList)
            SetLiftOffDistance(LongListByteOfIndex[index]);
        return;
    }
    SetLiftOffDistance(index + 1);
}
