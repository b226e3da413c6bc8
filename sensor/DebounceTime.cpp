#include "DebounceTime.h"
#include "ui_DebounceTime.h"

#include "ButtonPageState.h"
#include "FieldSetters.h"
#include "LessThree.h"
#include "NoticeFrame.h"
#include "OptionSheets.h"
#include "Paths.h"
#include "Shell.h"

namespace {

// Values up to this one are short enough to warn about.
constexpr int ShortestQuietValue = 8;
// Where the notice stands relative to the centred position over the widget.
constexpr int NoticeOffsetX = -409;
constexpr int NoticeOffsetY = -202;

} // namespace

DebounceTime::DebounceTime(QWidget* parent) : QFrame(parent), ui(new Ui::DebounceTime)
{
    ui->setupUi(this);
    PictureFolder = platform::appDir() + QStringLiteral("/Picture/Buttoninterface/");
    ui->Debunce->setStyleSheet(OptionSheets::comboBox(PictureFolder));
    OptionSheets::installPopupList(ui->Debunce, 5);
}

DebounceTime::~DebounceTime()
{
    delete ui;
}

void DebounceTime::SetIndex(int index)
{
    if (index < 0 || index >= ValueCount)
        return;
    ui->Debunce->setCurrentIndex(index);
}

void DebounceTime::SetItemUnit(int index, QString unit)
{
    if (index < 0 || index >= ValueCount)
        return;
    ui->Debunce->setItemText(index, QString::number(index) + unit);
}

// The notice follows the write whatever its outcome: offline, the top window's offline notice
// (raised by the setter) comes first.
void DebounceTime::on_Debunce_currentIndexChanged(int index)
{
    if (!UiReady || index < 0 || index >= ValueCount)
        return;
    SetDebounceTime(index);
    if (index >= ShortestQuietValue || ButtonUiLoading)
        return;
    LessThree notice;
    NoticeFrame::placeOver(&notice, this, NoticeOffsetX, NoticeOffsetY);
    notice.exec();
}
