#include "GroupMaxThree.h"
#include "ui_GroupMaxThree.h"

#include "LanguageTable.h"
#include "NoticeFrame.h"
#include "PostMsg.h"

GroupMaxThree::GroupMaxThree(QWidget* parent) : QDialog(parent), ui(new Ui::GroupMaxThree)
{
    ui->setupUi(this);
    PicturePath = NoticeFrame::pictureFolder();
    NoticeFrame::Parts parts;
    parts.frame = ui->MaxThree;
    parts.label = ui->label;
    parts.closeButton = ui->CloseButton;
    parts.textButtons = {ui->NewHong};
    NoticeFrame::decorate(this, parts);
    connect(PostMsg::instance(), &PostMsg::SigAllLanguage, this, &GroupMaxThree::SlotAllLanguage);
    SlotAllLanguage(CurrentLanguage);
    NoticeFrame::scaleFonts(this);
}

GroupMaxThree::~GroupMaxThree()
{
    delete ui;
}

void GroupMaxThree::on_CloseButton_clicked()
{
    close();
}

void GroupMaxThree::on_NewHong_clicked()
{
    close();
}

void GroupMaxThree::SlotAllLanguage(int index)
{
    NoticeFrame::setText(ui->label, MaxThreeLanguageTable, index, 0);
    NoticeFrame::setText(ui->NewHong, QuestionLanguageTable, index, 2);
}
