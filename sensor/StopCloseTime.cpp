#include "StopCloseTime.h"
#include "ui_StopCloseTime.h"

#include "ButtonPageState.h"
#include "FieldSetters.h"
#include "OptionSheets.h"
#include "Paths.h"
#include "Shell.h"

#include <QSignalBlocker>
#include <algorithm>

namespace {

constexpr int EntryCount = int(SleepTimeUnits.size());

bool isEntry(int index)
{
    return index >= 0 && index < EntryCount;
}

} // namespace

int SleepTimeIndexOfUnits(int units)
{
    const auto found = std::find(SleepTimeUnits.cbegin(), SleepTimeUnits.cend(), units);
    return found == SleepTimeUnits.cend() ? -1 : int(found - SleepTimeUnits.cbegin());
}

StopCloseTime::StopCloseTime(QWidget* parent) : QFrame(parent), ui(new Ui::StopCloseTime)
{
    ui->setupUi(this);
    PictureFolder = platform::appDir() + QStringLiteral("/Picture/Light/");
    // The list popup of the other drop-down lists: the standard one draws the list's light text on
    // a light background.
    ui->StopClose->setStyleSheet(OptionSheets::comboBox(PictureFolder) +
                                 QStringLiteral("QComboBox{combobox-popup: 0;}"));
    OptionSheets::installPopupList(ui->StopClose, 15);
}

StopCloseTime::~StopCloseTime()
{
    delete ui;
}

void StopCloseTime::SetIndex(int index)
{
    if (!isEntry(index))
        return;
    const QSignalBlocker blocker(ui->StopClose);
    ui->StopClose->setCurrentIndex(index);
}

void StopCloseTime::SetItemText(int index, QString text)
{
    if (!isEntry(index))
        return;
    ui->StopClose->setItemText(index, text);
}

// The list keeps the chosen entry whether or not the write went through.
void StopCloseTime::on_StopClose_activated(int index)
{
    if (!UiReady || ButtonUiLoading || !isEntry(index))
        return;
    SetSleepTime(SleepTimeUnits[size_t(index)]);
}
