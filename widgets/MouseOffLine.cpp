#include "MouseOffLine.h"
#include "ui_MouseOffLine.h"

#include "LanguageTable.h"
#include "NoticeFrame.h"
#include "PostMsg.h"

int OfflineNoticeKind = 0;

namespace {

} // namespace

MouseOffLine::MouseOffLine(QWidget* parent) : QDialog(parent), ui(new Ui::MouseOffLine)
{
    ui->setupUi(this);
    connect(PostMsg::instance(), &PostMsg::SigCloseOffOnline, this, &MouseOffLine::on_CloseButton_clicked);
    PictureFolder = NoticeFrame::pictureFolder();
    NoticeFrame::Parts parts;
    parts.frame = ui->MouseOffLineA;
    parts.label = ui->label;
    parts.closeButton = ui->CloseButton;
    parts.textButtons = {ui->NewHong};
    parts.confirmPicture = QStringLiteral("ConFirm.png");
    parts.confirmClickPicture = QStringLiteral("ConFirmClick.png");
    NoticeFrame::decorate(this, parts);
    // The form's label spans the whole frame: its lines keep clear of the frame's sides.
    ui->label->setContentsMargins(NoticeFrame::TextMargin, 0, NoticeFrame::TextMargin, 0);
    connect(PostMsg::instance(), &PostMsg::SigAllLanguage, this, &MouseOffLine::SlotAllLanguage);
    SlotAllLanguage(CurrentLanguage);
    NoticeFrame::scaleFonts(this);
}

MouseOffLine::~MouseOffLine()
{
    delete ui;
}

void MouseOffLine::on_NewHong_clicked()
{
    close();
}

void MouseOffLine::on_CloseButton_clicked()
{
    close();
}

void MouseOffLine::SlotAllLanguage(int index)
{
    // Entry 0 (`label`) and 1 (`Timeout`) are the two wordings; any other kind keeps the form's text.
    if (OfflineNoticeKind == 0 || OfflineNoticeKind == 1)
        NoticeFrame::setText(ui->label, MouseOffLineLanguageTable, index, OfflineNoticeKind);
    NoticeFrame::setText(ui->NewHong, QuestionLanguageTable, index, 2);
}
